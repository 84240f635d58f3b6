// member_args.cpp: conversions of late-bound arguments of the grid's members.
#include "grid/core/member_args.h"

#include "host/rt/host_error.h"

namespace tabrix {

Symbol GridSymbolArg(const Usual& value, const char* operation) {
  if (value.IsNil()) return {};
  if (value.IsSymbol()) return value.AsSymbol();
  if (value.IsString()) return Symbol::Intern(value.AsText());
  throw HostError(ErrorKind::TypeMismatch, "symbol required", operation, {value});
}

}  // namespace tabrix
