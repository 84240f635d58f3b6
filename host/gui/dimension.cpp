// dimension.cpp: DIMENSION and its class table (ACCESS/ASSIGN WIDTH, HEIGHT).
#include "host/gui/dimension.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

Dimension::Dimension(Args args)
    : width_(LongArg(Arg(args, 0), 0, "DIMENSION:INIT")),
      height_(LongArg(Arg(args, 1), 0, "DIMENSION:INIT")) {}

const ClassInfo& Dimension::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Dimension>("DIMENSION", [](ClassInfo& c) {
    c.Access("WIDTH", [](Object& s) { return Usual(static_cast<Dimension&>(s).Width()); })
        .Assign("WIDTH", [](Object& s, const Usual& v) {
          static_cast<Dimension&>(s).Width(LongArg(v, 0, "DIMENSION:WIDTH"));
        })
        .Access("HEIGHT", [](Object& s) { return Usual(static_cast<Dimension&>(s).Height()); })
        .Assign("HEIGHT", [](Object& s, const Usual& v) {
          static_cast<Dimension&>(s).Height(LongArg(v, 0, "DIMENSION:HEIGHT"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Dimension::StaticClass();

}  // namespace

}  // namespace tabrix
