// tx_view_style.h: TxViewStyle (class TXVIEWSTYLE), the colours, alignment, font and grid lines
// of one area, and the alignment values.
#pragma once

#include <cstdint>

#include "host/dadar/tx_grid.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/font.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Alignment values: the low byte horizontal, the second byte vertical, 0 leaving a part open.
constexpr int32_t TXALIGN_LEFT = 0x001;
constexpr int32_t TXALIGN_RIGHT = 0x002;
constexpr int32_t TXALIGN_CENTER = 0x003;
constexpr int32_t TXALIGN_TOP = 0x100;
constexpr int32_t TXALIGN_BOTTOM = 0x200;
constexpr int32_t TXALIGN_VCENTER = 0x300;

// Every item may be unset: null (ALIGNMENT 0). The late-bound assigns and the constructor take NIL
// or the null object to unset an item and refuse an object of another class with HostError (type
// mismatch): FOREGROUND a COLOR, BACKGROUND a BRUSH, FONT a FONT, GRID a TXGRID, ALIGNMENT a
// number.
class TxViewStyle : public Object {
 public:
  TxViewStyle() = default;
  TxViewStyle(Ref<Color> foreground, Ref<Brush> background, int32_t alignment,
              Ref<tabrix::Font> font, Ref<TxGrid> grid)
      : foreground_(std::move(foreground)), background_(std::move(background)),
        alignment_(alignment), font_(std::move(font)), grid_(std::move(grid)) {}
  // TXVIEWSTYLE{foreground, background, alignment, font, grid}.
  explicit TxViewStyle(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Ref<Color> Foreground() const { return foreground_; }
  virtual void Foreground(Ref<Color> v) { foreground_ = std::move(v); }
  virtual Ref<Brush> Background() const { return background_; }
  virtual void Background(Ref<Brush> v) { background_ = std::move(v); }
  virtual int32_t Alignment() const { return alignment_; }
  virtual void Alignment(int32_t v) { alignment_ = v; }
  virtual Ref<tabrix::Font> Font() const { return font_; }
  virtual void Font(Ref<tabrix::Font> v) { font_ = std::move(v); }
  virtual Ref<TxGrid> Grid() const { return grid_; }
  virtual void Grid(Ref<TxGrid> v) { grid_ = std::move(v); }

 private:
  Ref<Color> foreground_;
  Ref<Brush> background_;
  int32_t alignment_ = 0;
  Ref<tabrix::Font> font_;
  Ref<TxGrid> grid_;
};

}  // namespace tabrix
