// tx_view_style.cpp: TXVIEWSTYLE and its class table (ACCESS/ASSIGN FOREGROUND, BACKGROUND,
// ALIGNMENT, FONT, GRID).
#include "host/dadar/tx_view_style.h"

#include "host/gui/typed_arg.h"

namespace tabrix {

// Holds the drawing attributes of an area and does no drawing itself. Late-bound values pass
// through the same ObjectArg and LongArg conversions in the constructor and in the assigns, then
// are stored as typed references or a number. The objects are shared by reference, so a change
// made inside a grid or font object shows in each style that holds it, while an assign here only
// swaps this style's reference.
TxViewStyle::TxViewStyle(Args args)
    : foreground_(ObjectArg<Color>(Arg(args, 0), "TXVIEWSTYLE:INIT")),
      background_(ObjectArg<Brush>(Arg(args, 1), "TXVIEWSTYLE:INIT")),
      alignment_(LongArg(Arg(args, 2), 0, "TXVIEWSTYLE:INIT")),
      font_(ObjectArg<tabrix::Font>(Arg(args, 3), "TXVIEWSTYLE:INIT")),
      grid_(ObjectArg<TxGrid>(Arg(args, 4), "TXVIEWSTYLE:INIT")) {}

const ClassInfo& TxViewStyle::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxViewStyle>("TXVIEWSTYLE", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxViewStyle& { return static_cast<TxViewStyle&>(s); };
    c.Access("FOREGROUND", [self](Object& s) { return ObjectOrNull(self(s).Foreground()); })
        .Assign("FOREGROUND", [self](Object& s, const Usual& v) {
          // The conversion runs before the setter, so a refused value leaves the old colour in
          // place.
          self(s).Foreground(ObjectArg<Color>(v, "TXVIEWSTYLE:FOREGROUND"));
        })
        .Access("BACKGROUND", [self](Object& s) { return ObjectOrNull(self(s).Background()); })
        .Assign("BACKGROUND", [self](Object& s, const Usual& v) {
          self(s).Background(ObjectArg<Brush>(v, "TXVIEWSTYLE:BACKGROUND"));
        })
        .Access("ALIGNMENT", [self](Object& s) { return Usual(self(s).Alignment()); })
        .Assign("ALIGNMENT", [self](Object& s, const Usual& v) {
          // Horizontal and vertical parts travel in one number: right and vertically centred is
          // 0x002 + 0x300 = 0x302. NIL becomes 0, which leaves both open.
          self(s).Alignment(LongArg(v, 0, "TXVIEWSTYLE:ALIGNMENT"));
        })
        .Access("FONT", [self](Object& s) { return ObjectOrNull(self(s).Font()); })
        .Assign("FONT", [self](Object& s, const Usual& v) {
          // The qualified name is needed because inside this class plain Font means the accessor.
          self(s).Font(ObjectArg<tabrix::Font>(v, "TXVIEWSTYLE:FONT"));
        })
        .Access("GRID", [self](Object& s) { return ObjectOrNull(self(s).Grid()); })
        .Assign("GRID", [self](Object& s, const Usual& v) {
          self(s).Grid(ObjectArg<TxGrid>(v, "TXVIEWSTYLE:GRID"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxViewStyle::StaticClass();

}  // namespace

}  // namespace tabrix
