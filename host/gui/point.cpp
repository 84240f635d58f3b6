// point.cpp: POINT and its class table (ACCESS/ASSIGN X, Y).
#include "host/gui/point.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

Point::Point(Args args)
    : x_(LongArg(Arg(args, 0), 0, "POINT:INIT")), y_(LongArg(Arg(args, 1), 0, "POINT:INIT")) {}

const ClassInfo& Point::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Point>("POINT", [](ClassInfo& c) {
    c.Access("X", [](Object& s) { return Usual(static_cast<Point&>(s).X()); })
        .Assign("X", [](Object& s, const Usual& v) {
          static_cast<Point&>(s).X(LongArg(v, 0, "POINT:X"));
        })
        .Access("Y", [](Object& s) { return Usual(static_cast<Point&>(s).Y()); })
        .Assign("Y", [](Object& s, const Usual& v) {
          static_cast<Point&>(s).Y(LongArg(v, 0, "POINT:Y"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Point::StaticClass();

}  // namespace

}  // namespace tabrix
