// field_access.cpp: the installed field callbacks.
#include "host/rt/expr/field_access.h"

#include <utility>

namespace tabrix {
namespace {

// Keeps one process-wide pair of field callbacks, made on first use. Installing swaps the pair and
// hands back the old one; reading and writing test the callback first, since calling an empty
// std::function throws.
FieldResolver& Installed() {
  static FieldResolver resolver;
  return resolver;
}

}  // namespace

FieldResolver SetFieldAccess(FieldResolver resolver) {
  return std::exchange(Installed(), std::move(resolver));
}

bool ReadField(Symbol alias, Symbol field, Usual& value) {
  const FieldResolver& r = Installed();
  return r.read && r.read(alias, field, value);
}

bool WriteField(Symbol alias, Symbol field, const Usual& value) {
  const FieldResolver& r = Installed();
  return r.write && r.write(alias, field, value);
}

}  // namespace tabrix
