// tx_grid.cpp: TXGRID, its defaults per style and its class table (ACCESS/ASSIGN STYLE, WIDTH,
// HEIGHT, SPACELEFT, SPACETOP, SPACERIGHT, SPACEBOTTOM, OVERLAPPED, FLAT, FOREGROUND; ACCESS
// BACKGROUNDLIST).
#include "host/dadar/tx_grid.h"

#include "host/gui/brush.h"
#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// The stripe list: brushes only.
class BrushList final : public TxItemList {
 public:
  BrushList() : TxItemList(Brush::StaticClass().Name()) {}
};

}  // namespace

TxGrid::TxGrid(int32_t style) : style_(style), backgroundList_(MakeRef<BrushList>()) {
  switch (style) {
    case 1: width_ = 1; height_ = 1; overlapped_ = true; break;
    case 2: height_ = 1; overlapped_ = true; break;
    case 3: width_ = 1; overlapped_ = true; break;
    case 4: width_ = 2; height_ = 2; break;
    default: break;
  }
}

TxGrid::TxGrid(Args args) : TxGrid(LongArg(Arg(args, 0), 1, "TXGRID:INIT")) {}

const ClassInfo& TxGrid::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxGrid>("TXGRID", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxGrid& { return static_cast<TxGrid&>(s); };
    // The whole-number members, by name, getter and setter.
    struct LongMember {
      const char* name;
      int32_t (TxGrid::*get)() const;
      void (TxGrid::*set)(int32_t);
    };
    static const LongMember kLongs[] = {
        {"STYLE", &TxGrid::Style, &TxGrid::Style},
        {"WIDTH", &TxGrid::Width, &TxGrid::Width},
        {"HEIGHT", &TxGrid::Height, &TxGrid::Height},
        {"SPACELEFT", &TxGrid::SpaceLeft, &TxGrid::SpaceLeft},
        {"SPACETOP", &TxGrid::SpaceTop, &TxGrid::SpaceTop},
        {"SPACERIGHT", &TxGrid::SpaceRight, &TxGrid::SpaceRight},
        {"SPACEBOTTOM", &TxGrid::SpaceBottom, &TxGrid::SpaceBottom},
    };
    for (const LongMember& m : kLongs) {
      c.Access(m.name, [self, get = m.get](Object& s) { return Usual((self(s).*get)()); })
          .Assign(m.name, [self, set = m.set, name = m.name](Object& s, const Usual& v) {
            (self(s).*set)(LongArg(v, 0, name));
          });
    }
    c.Access("OVERLAPPED", [self](Object& s) { return Usual(self(s).Overlapped()); })
        .Assign("OVERLAPPED", [self](Object& s, const Usual& v) {
          self(s).Overlapped(LogicArg(v, false, "TXGRID:OVERLAPPED"));
        })
        .Access("FLAT", [self](Object& s) { return Usual(self(s).Flat()); })
        .Assign("FLAT", [self](Object& s, const Usual& v) { self(s).Flat(LogicArg(v, false, "TXGRID:FLAT")); })
        .Access("FOREGROUND", [self](Object& s) { return ObjectOrNull(self(s).Foreground()); })
        .Assign("FOREGROUND", [self](Object& s, const Usual& v) {
          self(s).Foreground(ObjectArg<Color>(v, "TXGRID:FOREGROUND"));
        })
        .Access("BACKGROUNDLIST", [self](Object& s) { return ObjectOrNull(self(s).BackgroundList()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxGrid::StaticClass();

}  // namespace

}  // namespace tabrix
