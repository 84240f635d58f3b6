// range.cpp: RANGE and its class table (ACCESS/ASSIGN MIN, MAX).
#include "host/gui/range.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

const ClassInfo& Range::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Range, Pair>("RANGE", [](ClassInfo& c) {
    c.Access("MIN", [](Object& s) { return Usual(static_cast<Range&>(s).Min()); })
        .Assign("MIN", [](Object& s, const Usual& v) {
          static_cast<Range&>(s).Min(LongArg(v, 0, "RANGE:MIN"));
        })
        .Access("MAX", [](Object& s) { return Usual(static_cast<Range&>(s).Max()); })
        .Assign("MAX", [](Object& s, const Usual& v) {
          static_cast<Range&>(s).Max(LongArg(v, 0, "RANGE:MAX"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Range::StaticClass();

}  // namespace

}  // namespace tabrix
