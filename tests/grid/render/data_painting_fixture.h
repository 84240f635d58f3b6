// data_painting_fixture.h: what the data-painting tests share: a grid that records each value it
// is asked to draw, bound to four columns (text, logic, memo, number) of four records laid out in
// cells of 60 x 20 pixels, and captures to paint it into.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// Colours the painting tests tell apart; none is a system colour.
constexpr COLORREF kMarker = RGB(250, 0, 250);    // what the capture holds before painting
constexpr COLORREF kBack = RGB(0, 128, 255);      // the data view's background
constexpr COLORREF kSelected = RGB(200, 50, 0);   // SELECTEDBACKGROUND
constexpr COLORREF kInactive = RGB(90, 90, 20);
constexpr COLORREF kStripe1 = RGB(10, 200, 10);
constexpr COLORREF kStripe2 = RGB(200, 200, 10);

// A 360 x 150 client area without selector and scroll bars: caption 20, footer 10, rows of 20,
// so the data area is {0, 20, 360, 140} with 7 rows; four open columns of 60, none frozen; grid
// lines of 1 that do not overlap.
constexpr int kWidth = 360;
constexpr int kHeight = 150;
constexpr int kColumnWidth = 60;
constexpr int kRowHeight = 20;
constexpr int kRecords = 4;

// One DRAWVALUE call as the grid made it.
struct ValueCall {
  Symbol kind;
  Usual value;
  RECT rect{};
  Ref<tabrix::Font> font;
  int32_t alignment = 0;
  DWORD lineMode = 0;
  Ref<Color> color;
  bool selected = false;
  bool deleted = false;
  bool enabled = false;
  bool current = false;
};

// Records DRAWVALUE calls (drawing them only when drawValues is set) and answers ISACTIVE with
// `active` while that is set. With plainPainter set each value is drawn the way a plain painter
// would: in a saved context clipped to the value's rectangle, with the system font selected first
// when the value has a font of its own.
class PaintGrid : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  bool DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid,
                 Ref<tabrix::Font> font, int32_t alignment, DWORD lineMode, Ref<Color> color,
                 bool selected, bool deleted, bool enabled, bool current) override;
  bool IsActive() override { return active ? *active : LayoutProbe::IsActive(); }

  std::vector<ValueCall> calls;
  bool drawValues = false;
  bool plainPainter = false;
  std::optional<bool> active;
};

// A field column whose VALTYPE is "O".
class ObjectColumn : public TxDataColumn {
 public:
  explicit ObjectColumn(Args args) : TxDataColumn(args) {}
  std::string ValType() override { return "O"; }
};

class DataPaintingTest : public BindingTest {
 protected:
  void SetUp() override;

  // Binds a new server of that many records {"Name<i>", i odd, "Memo<i>", i}, columns of 60.
  void Bind(int records);
  // Gives the column (null: the grid's data view) a grid of lines of 1 with stripes kStripe1,
  // kStripe2.
  void Stripe(const Ref<TxDataColumn>& column);
  // The outer rectangle (GETCELLRECT) and the background box (inside the column's lines) of the
  // buffered row of recNo; BoxAt by row position.
  RECT Outer(int column, int32_t recNo);
  RECT Box(int column, int32_t recNo);
  RECT BoxAt(int column, int position);
  // The buffered cell of an open column in the row of recNo (null when there is none).
  CellEntry* CellOf(int column, int32_t recNo);
  // The first recorded call whose rectangle's centre lies in the cell, or null.
  const ValueCall* CallIn(int column, int32_t recNo);
  // A capture of the client size filled with kMarker and prepared by INITDC; the recorded calls
  // are cleared before draw runs.
  Capture Paint(const std::function<void(HDC)>& draw);
  static void Fill(Capture& capture, COLORREF color);

  Ref<PaintGrid> grid_;
  Ref<TxArrayServer> server_;
};

}  // namespace tabrix::test
