// cell_grid_test.cpp: txgridDrawCellGrid draws every TXGRID style into a DIB section: fill,
// line positions and thickness, OVERLAPPED, line colour, the push-button frame and FLAT.
#include "host/dadar/cell_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "host/rt/host_error.h"
#include "tests/support/gui.h"

namespace tabrix {
namespace {

// Draws single cells with txgridDrawCellGrid into a white off-screen capture and checks the result
// pixel by pixel. CellDrawing does its drawing in the constructor, so a test sets up its TxGrid
// and Brush first and afterwards only reads colours through At and Count. The parameterised
// LineStyles suite covers fill and edge lines, and the tests after it cover thickness and colour,
// a missing brush or grid, the push-button style and refused arguments. Button frames are compared
// with what DrawFrameControl paints in the same place, because their colours depend on the system.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(220, 0, 0);
// Right and bottom are exclusive, so the cell covers columns 5 to 34 and rows 3 to 16. A white
// margin of 5 columns and 3 rows stays on each side, where a stray pixel would show.
constexpr RECT kCell{5, 3, 35, 17};  // 30 x 14, inside a 40 x 20 capture

// A white capture with one cell drawn into it.
class CellDrawing {
 public:
  // Either pointer may be null. The white fill has to come before the cell, because the tests
  // count white pixels as untouched. EXPECT is used since an ASSERT macro contains a return that
  // does not compile in a constructor.
  CellDrawing(const TxGrid* grid, Brush* brush) : capture_(40, 20) {
    RECT all{0, 0, 40, 20};
    FillRect(capture_.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(txgridDrawCellGrid(capture_.Dc(), grid, brush, &kCell));
  }
  COLORREF At(int x, int y) const { return capture_.Pixel(x, y); }
  int Count(const RECT& r, COLORREF c) const { return capture_.CountColor(r, c); }
  const test::Capture& Capture() const { return capture_; }

 private:
  test::Capture capture_;
};

int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// Which edges of kCell a style draws with the default line thickness of 1.
struct LineCase {
  int style;
  bool overlapped;
  // The expected edges: true asks for the black line colour, false for the green fill reaching
  // right up to that edge.
  bool left, top, right, bottom;
};

class LineStyles : public testing::TestWithParam<LineCase> {};

TEST_P(LineStyles, DrawOneFilledCellWithItsLines) {
  const LineCase& c = GetParam();
  TxGrid grid(c.style);
  grid.Width(1);
  grid.Height(1);
  grid.Overlapped(c.overlapped);
  Brush green(Color(0, 160, 0));
  CellDrawing cell(&grid, &green);
  const RECT all{0, 0, 40, 20};
  // 800 pixels less the cell's 420 leaves 380 white ones. A gap in the cell raises the count and a
  // pixel painted outside lowers it.
  EXPECT_EQ(cell.Count(all, kWhite), 40 * 20 - Area(kCell)) << "the whole cell is covered, nothing else";
  // The middle of each edge is probed because a corner pixel belongs to two edges and could be
  // black through the other line.
  const int midX = 20;
  const int midY = 10;
  EXPECT_EQ(cell.At(kCell.left, midY), c.left ? kBlack : kGreen) << "left edge";
  EXPECT_EQ(cell.At(midX, kCell.top), c.top ? kBlack : kGreen) << "top edge";
  EXPECT_EQ(cell.At(kCell.right - 1, midY), c.right ? kBlack : kGreen) << "right edge";
  EXPECT_EQ(cell.At(midX, kCell.bottom - 1), c.bottom ? kBlack : kGreen) << "bottom edge";
  EXPECT_EQ(cell.At(kCell.left + 1, kCell.top + 1), kGreen) << "inside";
  EXPECT_EQ(cell.At(kCell.right - 2, kCell.bottom - 2), kGreen) << "inside";
  // A line runs the whole length of its edge.
  if (c.right) {
    // 17 - 3 = 14 pixels, the corner included; the bottom line below is counted with the same
    // corner pixel.
    EXPECT_EQ(cell.Count(RECT{kCell.right - 1, kCell.top, kCell.right, kCell.bottom}, kBlack), 14);
  }
  if (c.bottom) {
    EXPECT_EQ(cell.Count(RECT{kCell.left, kCell.bottom - 1, kCell.right, kCell.bottom}, kBlack), 30);
  }
  cell.Capture().SaveIfFailed("CellGridStyle" + std::to_string(c.style) + (c.overlapped ? "o" : ""));
}

// Overlapped cells leave out their left and top lines: style 1 drops from four lines to two,
// styles 2 and 3 from two to one. Style 9 shows that a number with no lines of its own still fills
// the cell.
INSTANTIATE_TEST_SUITE_P(
    CellGrid, LineStyles,
    testing::Values(LineCase{0, true, false, false, false, false},
                    LineCase{1, true, false, false, true, true},
                    LineCase{1, false, true, true, true, true},
                    LineCase{2, true, false, false, false, true},
                    LineCase{2, false, false, true, false, true},
                    LineCase{3, true, false, false, true, false},
                    LineCase{3, false, true, false, true, false},
                    LineCase{9, false, false, false, false, false}));

TEST(CellGrid, LinesTakeTheGridsThicknessAndColour) {
  TxGrid grid(1);
  // Width is the thickness of the vertical lines and Height that of the horizontal ones; two
  // different numbers reveal a mix-up.
  grid.Width(2);
  grid.Height(3);
  grid.Foreground(MakeRef<Color>(220, 0, 0));
  Brush green(Color(0, 160, 0));
  CellDrawing cell(&grid, &green);
  EXPECT_EQ(cell.Count(RECT{kCell.right - 2, kCell.top, kCell.right, kCell.bottom - 3}, kRed), 2 * 11);
  EXPECT_EQ(cell.Count(RECT{kCell.left, kCell.bottom - 3, kCell.right, kCell.bottom}, kRed), 30 * 3);
  // Pixel (32, 13) is the first one inside both lines.
  EXPECT_EQ(cell.At(kCell.right - 3, kCell.bottom - 4), kGreen);
  EXPECT_EQ(cell.Count(kCell, kBlack), 0);
}

TEST(CellGrid, WithoutABrushTheCellIsButtonFace) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  TxGrid grid(1);
  CellDrawing lined(&grid, nullptr);
  EXPECT_EQ(lined.At(10, 8), face);
  EXPECT_EQ(lined.At(kCell.right - 1, 8), kBlack);
  CellDrawing noGrid(nullptr, nullptr);
  EXPECT_EQ(noGrid.Count(kCell, face), Area(kCell)) << "no grid: style 0";

  // As host values, the way the presentation members answer them.
  test::Capture capture(40, 20);
  RECT cell = kCell;
  EXPECT_TRUE(txgridDrawCellGrid(capture.Dc(), Usual(MakeRef<TxGrid>(1)), Usual::NullObject(), &cell));
  EXPECT_EQ(capture.Pixel(10, 8), face);
  EXPECT_EQ(capture.Pixel(kCell.right - 1, 8), kBlack);
}

TEST(CellGrid, StyleFourIsAPushButtonWhoseFaceTheBrushFills) {
  // The frame as Windows draws a push button in the same place.
  test::Capture reference(40, 20);
  // A copy, since DrawFrameControl takes a pointer to a RECT it may change and kCell is constant.
  RECT r = kCell;
  DrawFrameControl(reference.Dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH);

  TxGrid grid(4);
  // Choosing style 4 gives this thickness without a call to Width; the edge test below relies on
  // the same 2 pixels.
  EXPECT_EQ(grid.Width(), 2);
  Brush green(Color(0, 160, 0));
  CellDrawing cell(&grid, &green);
  for (int x = kCell.left; x < kCell.right; ++x) {
    for (int y = kCell.top; y < kCell.bottom; ++y) {
      // The frame is columns 5, 6, 33 and 34 and rows 3, 4, 15 and 16, which leaves 26 x 10 pixels
      // for the brush.
      const bool edge = x < kCell.left + 2 || x >= kCell.right - 2 || y < kCell.top + 2 || y >= kCell.bottom - 2;
      ASSERT_EQ(cell.At(x, y), edge ? reference.Pixel(x, y) : kGreen) << x << "," << y;
    }
  }
  EXPECT_NE(cell.At(kCell.left, kCell.top), cell.At(kCell.right - 1, kCell.bottom - 1)) << "raised: light and dark";

  CellDrawing plain(&grid, nullptr);
  EXPECT_EQ(plain.At(20, 10), GetSysColor(COLOR_BTNFACE)) << "no brush: the button's own face";
  cell.Capture().SaveIfFailed("CellGridButton");
}

TEST(CellGrid, AFlatButtonHasAOnePixelEdge) {
  test::Capture reference(40, 20);
  RECT r = kCell;
  DrawFrameControl(reference.Dc(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT);
  TxGrid grid(4);
  grid.Flat(true);
  Brush green(Color(0, 160, 0));
  CellDrawing cell(&grid, &green);
  EXPECT_EQ(cell.At(kCell.left, 10), reference.Pixel(kCell.left, 10));
  EXPECT_EQ(cell.At(kCell.right - 1, 10), reference.Pixel(kCell.right - 1, 10));
  // One pixel in, the brush already shows; the raised button still has its frame here.
  EXPECT_EQ(cell.At(kCell.left + 1, 10), kGreen);
  EXPECT_EQ(cell.At(kCell.right - 2, kCell.bottom - 2), kGreen);
}

TEST(CellGrid, EmptyRectanglesDrawNothingAndMissingArgumentsAreRefused) {
  test::Capture capture(10, 10);
  RECT all{0, 0, 10, 10};
  FillRect(capture.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TxGrid grid(4);
  // Left equals right, so the rectangle has no width although it is 4 high. The call still answers
  // true.
  RECT empty{5, 5, 5, 9};
  EXPECT_TRUE(txgridDrawCellGrid(capture.Dc(), &grid, nullptr, &empty));
  EXPECT_EQ(capture.CountColor(all, kWhite), 100);
  EXPECT_THROW(txgridDrawCellGrid(nullptr, &grid, nullptr, &all), HostError);
  EXPECT_THROW(txgridDrawCellGrid(capture.Dc(), Usual(MakeRef<Brush>(Color(0, 0, 0))), Usual(), &all), HostError)
      << "a brush where the grid goes";
  EXPECT_THROW(txgridDrawCellGrid(capture.Dc(), &grid, nullptr, nullptr), HostError);
}

}  // namespace
}  // namespace tabrix
