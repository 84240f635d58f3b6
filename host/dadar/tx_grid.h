// tx_grid.h: TxGrid (class TXGRID), the grid-line and cell-frame settings of one area of a grid.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/gui/color.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/txsystem/tx_item_list.h"

namespace tabrix {

// Styles: 0 no lines, 1 a vertical line at each cell's right edge and a horizontal line at its
// bottom, 2 horizontal lines only, 3 vertical lines only, 4 a push-button frame around each cell.
//
// TXGRID(n) starts with these values (they decide the row height: a data row is the text height
// + 2 x (HEIGHT + 1) high, so the data grid TXGRID(1) gives text height + 4):
//
//   STYLE       WIDTH HEIGHT OVERLAPPED  SPACELEFT SPACETOP SPACERIGHT SPACEBOTTOM
//   0           0     0      FALSE       2         0        2          0
//   1           1     1      TRUE        2         0        2          0
//   2           0     1      TRUE        2         0        2          0
//   3           1     0      TRUE        2         0        2          0
//   4           2     2      FALSE       2         0        2          0
//   any other   0     0      FALSE       2         0        2          0
//
// and FLAT FALSE, FOREGROUND null (black lines), an empty BACKGROUNDLIST. WIDTH and HEIGHT are the
// thickness of the vertical and horizontal lines (for style 4 the width of the button edge);
// OVERLAPPED: neighbouring cells share the lines between them, so a cell owns only its right and
// bottom lines; not overlapped, every cell has its own lines on all sides. FLAT draws style-4
// frames and check boxes flat. Assigning STYLE changes only the style, not the other values.
class TxGrid : public Object {
 public:
  explicit TxGrid(int32_t style = 1);
  // TXGRID{style}; NIL gives style 1.
  explicit TxGrid(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Style() const { return style_; }
  virtual void Style(int32_t v) { style_ = v; }
  virtual int32_t Width() const { return width_; }
  virtual void Width(int32_t v) { width_ = v; }
  virtual int32_t Height() const { return height_; }
  virtual void Height(int32_t v) { height_ = v; }
  virtual int32_t SpaceLeft() const { return spaceLeft_; }
  virtual void SpaceLeft(int32_t v) { spaceLeft_ = v; }
  virtual int32_t SpaceTop() const { return spaceTop_; }
  virtual void SpaceTop(int32_t v) { spaceTop_ = v; }
  virtual int32_t SpaceRight() const { return spaceRight_; }
  virtual void SpaceRight(int32_t v) { spaceRight_ = v; }
  virtual int32_t SpaceBottom() const { return spaceBottom_; }
  virtual void SpaceBottom(int32_t v) { spaceBottom_ = v; }
  virtual bool Overlapped() const { return overlapped_; }
  virtual void Overlapped(bool v) { overlapped_ = v; }
  virtual bool Flat() const { return flat_; }
  virtual void Flat(bool v) { flat_ = v; }
  // The line colour; null: black.
  virtual Ref<Color> Foreground() const { return foreground_; }
  virtual void Foreground(Ref<Color> v) { foreground_ = std::move(v); }
  // The backgrounds of the data rows in turn: a list of BRUSHes, never null.
  virtual Ref<TxItemList> BackgroundList() const { return backgroundList_; }
  // The part of a cell inside its lines and spacing: where its value is drawn.
  RECT TextRect(const RECT& cell) const {
    return RECT{cell.left + Width() + SpaceLeft(), cell.top + Height() + SpaceTop(),
                cell.right - Width() - SpaceRight(), cell.bottom - Height() - SpaceBottom()};
  }
  // The data rows are painted with backgrounds in turn.
  bool HasStripes() const {
    const Ref<TxItemList> list = BackgroundList();
    return list && list->Count() > 0;
  }

 private:
  int32_t style_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t spaceLeft_ = 2;
  int32_t spaceTop_ = 0;
  int32_t spaceRight_ = 2;
  int32_t spaceBottom_ = 0;
  bool overlapped_ = false;
  bool flat_ = false;
  Ref<Color> foreground_;
  Ref<TxItemList> backgroundList_;
};

}  // namespace tabrix
