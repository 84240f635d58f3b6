// selection.cpp: SELECTION and its class table (ACCESS/ASSIGN START, FINISH).
#include "host/gui/selection.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

const ClassInfo& Selection::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Selection, Pair>("SELECTION", [](ClassInfo& c) {
    c.Access("START", [](Object& s) { return Usual(static_cast<Selection&>(s).Start()); })
        .Assign("START", [](Object& s, const Usual& v) {
          static_cast<Selection&>(s).Start(LongArg(v, 0, "SELECTION:START"));
        })
        .Access("FINISH", [](Object& s) { return Usual(static_cast<Selection&>(s).Finish()); })
        .Assign("FINISH", [](Object& s, const Usual& v) {
          static_cast<Selection&>(s).Finish(LongArg(v, 0, "SELECTION:FINISH"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Selection::StaticClass();

}  // namespace

}  // namespace tabrix
