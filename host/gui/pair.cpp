// pair.cpp: PAIR and its class table (ACCESS/ASSIGN FIRST, SECOND).
#include "host/gui/pair.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

Pair::Pair(Args args)
    : first_(LongArg(Arg(args, 0), 0, "PAIR:INIT")), second_(LongArg(Arg(args, 1), 0, "PAIR:INIT")) {}

const ClassInfo& Pair::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Pair>("PAIR", [](ClassInfo& c) {
    c.Access("FIRST", [](Object& s) { return Usual(static_cast<Pair&>(s).First()); })
        .Assign("FIRST", [](Object& s, const Usual& v) {
          static_cast<Pair&>(s).First(LongArg(v, 0, "PAIR:FIRST"));
        })
        .Access("SECOND", [](Object& s) { return Usual(static_cast<Pair&>(s).Second()); })
        .Assign("SECOND", [](Object& s, const Usual& v) {
          static_cast<Pair&>(s).Second(LongArg(v, 0, "PAIR:SECOND"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Pair::StaticClass();

}  // namespace

}  // namespace tabrix
