// selector_footer_test.cpp: the row selector (button faces, the rest of the band, the current-row
// and new-record markers, marker rectangles) and the footer row (cell frames and backgrounds,
// the values handed to DRAWVALUE, alignment, fonts and colours), painted into a DIB.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/gui/point.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A colour no system colour and no test brush has: what the capture starts with.
constexpr COLORREF kPaper = RGB(250, 240, 230);
// The fixtures build their brushes and colours from these same numbers, for example Color(10, 200,
// 30) for kGreen, and the pixel counts compare for equality. A change here has to be made in those
// calls as well.
constexpr COLORREF kGreen = RGB(10, 200, 30);
constexpr COLORREF kBlue = RGB(20, 40, 220);
constexpr COLORREF kRed = RGB(210, 20, 20);

// Tests prove that something was not painted by counting pixels that still have kPaper, so the
// whole bitmap has to be covered before the painter runs. FillRect does not leave the brush
// selected into the device context, which is why it can be deleted straight after.
void FillPaper(const Capture& capture) {
  HBRUSH paper = CreateSolidBrush(kPaper);
  const RECT all{0, 0, capture.Width(), capture.Height()};
  FillRect(capture.Dc(), &all, paper);
  DeleteObject(paper);
}

// For a rectangle whose pixels should all have one colour, this is the count CountColor has to
// return: a 50 x 20 footer cell gives 1000. An inverted rectangle can give a negative number, so
// callers pass ordered ones.
int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The text rectangle inside a cell framed by g.
RECT Inside(const RECT& c, const TxGrid& g) {
  // Each side loses the line thickness plus that side's own spacing, so unequal spacings shift the
  // text as well as shrinking it. The grid lines are taken by reference: a view without any must
  // be compared with the cell itself.
  return RECT{c.left + g.Width() + g.SpaceLeft(), c.top + g.Height() + g.SpaceTop(),
              c.right - g.Width() - g.SpaceRight(), c.bottom - g.Height() - g.SpaceBottom()};
}

// ---------------------------------------------------------------------------------------------
// Row selector

// A WS_CHILD grid (client area = window) with a selector 17 wide, a caption 25 high, no footer
// and rows of 20 pixels; no scroll bars. The selector's marker rectangles are then 13 x 16.
class SelectorPainting : public BindingTest {
 protected:
  // The sizes give the numbers used below: markers are inset by 2 on each side, so 17 - 4 = 13
  // wide and 20 - 4 = 16 high. The green data view brush makes the band beside and below the faces
  // distinguishable from both paper and button face.
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeProbe(300, 200);
    FixLayout(*grid_, {.selector = 17, .caption = 25, .footer = 0, .row = 20});
    grid_->dataView_->Background(MakeRef<Brush>(Color(10, 200, 30)));
  }
  // Binds `records` records and sizes the grid so that `rows` rows are visible.
  void Bind(int records, int rows = 10) {
    grid_->Use(MakeArrayServer(records));
    // The last row is given half its height and still counts as visible: ten rows of 20 under a
    // caption of 25 need 25 + 180 + 10 = 215 pixels. The formula reads rowHeight_, so a test that
    // wants another row height sets it before calling Bind.
    SizeGrid(*grid_, 300, grid_->captionHeight_ + (rows - 1) * grid_->rowHeight_ + grid_->rowHeight_ / 2);
    // A failed ASSERT leaves Bind but not the calling test, which then goes on with the wrong row
    // count; its later failures follow from this one.
    ASSERT_EQ(grid_->visibleRowCount_, rows);
  }
  // The bitmap is taller than the 215 pixel grid of a ten-row Bind, so painting beyond the
  // selector would show up in the counts. EXPECT is used because the ASSERT macros return without
  // a value and cannot stand in a function that returns a Capture.
  Capture Paint(const RECT* update = nullptr) {
    Capture capture(300, 300);
    FillPaper(capture);
    RECT client{};
    GetClientRect(grid_->Handle(), &client);
    EXPECT_TRUE(grid_->DrawSelector(capture.Dc(), update ? *update : client));
    return capture;
  }
  // Goes through GetSelectorRect, so tests that count pixels inside a marker also depend on that
  // method; its results are checked against hand-computed rectangles in the first test.
  RECT Marker(int row, int recNo) {
    RECT r{};
    EXPECT_TRUE(grid_->GetSelectorRect(row, recNo, r));
    return r;
  }
  // The top of the face of buffer position k (1-based).
  int FaceTop(int k) const { return grid_->selectorArea_.top + grid_->captionHeight_ + (k - 1) * grid_->rowHeight_; }
  // Inside the face's button edge, clear of any marker.
  COLORREF FaceInside(const Capture& capture, int k) const {
    // Seen from the marker rectangle, which is inset by 2, this pixel is at offset 1, 1. The
    // triangle of the 13 x 16 rectangle starts at offset 3 from the left, so a current row still
    // shows plain face colour here.
    return capture.Pixel(grid_->selectorArea_.left + 3, FaceTop(k) + 3);
  }
  Ref<LayoutProbe> grid_;
};

TEST_F(SelectorPainting, MarkerRectanglesOfBufferedRowsAndOfRowsOutOfView) {
  Bind(30, 8);
  // With row 10 at the top, rows 10 to 17 are buffered. Rows 9 and 19 therefore lie before and
  // after the window, which gives the three branches checked below.
  grid_->SetFirstRow(10);
  ASSERT_EQ(grid_->firstVisibleRowNo_, 10);
  const int left = grid_->selectorArea_.left + 2;
  const int right = grid_->selectorArea_.right - 2;
  const int captionBottom = grid_->captionArea_.bottom;
  const int rh = grid_->rowHeight_;
  // Buffered: the row's band below the caption, inset by 2.
  EXPECT_PRED2(Same, Marker(10, 10), (RECT{left, captionBottom + 2, right, captionBottom + rh - 2}));
  // Row 12 is the third buffered row: with the caption ending at 25, its band runs from 65 to 85
  // and the marker from 67 to 83.
  EXPECT_PRED2(Same, Marker(12, 12), (RECT{left, captionBottom + 2 * rh + 2, right, captionBottom + 3 * rh - 2}));
  // Found by the record number; the row number is not used then.
  EXPECT_PRED2(Same, Marker(99, 12), Marker(12, 12));
  // Before the window: above the selector by the rows and the caption.
  const int above = -rh - (grid_->captionArea_.bottom - grid_->captionArea_.top);
  // Record 999 does not exist among the 30, so the row number has to decide. For row 9 the offset
  // is (9 - 10) x 20 - 25 = -45, and the marker runs from -43 to -27 relative to the selector's
  // top.
  EXPECT_PRED2(Same, Marker(9, 999),
               (RECT{left, grid_->selectorArea_.top + above + 2, right, grid_->selectorArea_.top + above + rh - 2}));
  // After the window: the buffered heights plus VISIBLEROWCOUNT rows more than the number says.
  const int below = 8 * rh + (19 - 10 + 8) * rh;
  // For row 19 the offset is 160 for the eight buffered rows plus 17 x 20 = 340, together 500. The
  // caption height is not part of this sum, unlike in the branch for earlier rows.
  EXPECT_PRED2(Same, Marker(19, 999),
               (RECT{left, grid_->selectorArea_.top + below + 2, right, grid_->selectorArea_.top + below + rh - 2}));
}

TEST_F(SelectorPainting, WithoutSelectorTheRectangleIsStillAnsweredButNoMarkerIsDrawn) {
  Bind(3);
  grid_->selectorEnabled_ = false;
  // The flag alone does not move anything; the areas follow at the recalculation, and the
  // assertion after it makes sure the selector has really collapsed to width 0.
  grid_->Recalculate();
  ASSERT_EQ(grid_->selectorArea_.right - grid_->selectorArea_.left, 0);
  const RECT r = Marker(1, 1);
  // The inset of 2 on both sides is applied to a width of 0 as well, giving 0 - 4 = -4. Callers
  // get true with an inverted rectangle, so success does not mean that there is an area to paint.
  EXPECT_EQ(r.right - r.left, -4);
  EXPECT_EQ(r.bottom - r.top, grid_->rowHeight_ - 4);
  Capture capture(300, 300);
  FillPaper(capture);
  // Both painters report success although they leave all 90000 pixels alone: having no selector is
  // not an error for them.
  EXPECT_TRUE(grid_->DrawSelectorState(capture.Dc(), 1, 1, true));
  EXPECT_TRUE(grid_->DrawSelector(capture.Dc(), RECT{0, 0, 300, 300}));
  EXPECT_EQ(capture.CountColor(RECT{0, 0, 300, 300}, kPaper), 300 * 300);
}

// How far the faces reach: three records give three faces, skipEof adds one for the end-of-file
// row, and gridInEmptyArea extends them over all ten rows whatever skipEof says.
struct FaceCase {
  bool gridInEmptyArea;
  bool skipEof;
  int faces;  // of three records in ten rows
};

class SelectorFaces : public SelectorPainting, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(SelectorFaces, RecordRowsGetFacesTheRestTheBackground) {
  const FaceCase& c = GetParam();
  // Both flags are set before Bind so that binding and sizing already run with them.
  grid_->gridInEmptyArea_ = c.gridInEmptyArea;
  grid_->skipEofEnabled_ = c.skipEof;
  Bind(3);
  const Capture capture = Paint();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(capture.Pixel(grid_->selectorArea_.left + 3, 3), face) << "the caption corner";
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(FaceInside(capture, k), k <= c.faces ? face : kGreen) << "row " << k;
  }
  // With ten faces there is no rest to check: FaceTop(11) is 25 + 200 = 225, below the 215 pixel
  // high grid, and the rectangle would be inverted.
  if (c.faces < 10) {
    const RECT rest{grid_->selectorArea_.left, FaceTop(c.faces + 1), grid_->selectorArea_.right,
                    grid_->selectorArea_.bottom};
    EXPECT_EQ(capture.CountColor(rest, kGreen), Area(rest));
  }
  EXPECT_EQ(capture.CountColor(RECT{grid_->selectorArea_.right, 0, 300, 300}, kPaper),
            (300 - grid_->selectorArea_.right) * 300)
      << "nothing outside the selector";
  capture.SaveIfFailed("selector_faces");
}

INSTANTIATE_TEST_SUITE_P(EndOfFileRows, SelectorFaces,
                         ::testing::Values(FaceCase{false, false, 3}, FaceCase{false, true, 4},
                                           FaceCase{true, false, 10}, FaceCase{true, true, 10}));

TEST_F(SelectorPainting, AnUnboundGridHasNoCaptionCorner) {
  grid_->Recalculate();
  const Capture capture = Paint();
  EXPECT_EQ(capture.Pixel(grid_->selectorArea_.left + 3, 3), kPaper);
  // Without a visible row the missing faces would prove nothing, so the test insists that there is
  // room for some.
  ASSERT_GT(grid_->visibleRowCount_, 0);
  const RECT rest{grid_->selectorArea_.left, FaceTop(1), grid_->selectorArea_.right, grid_->selectorArea_.bottom};
  EXPECT_EQ(capture.CountColor(rest, kGreen), Area(rest)) << "no faces, the background below the caption";
}

TEST_F(SelectorPainting, TheRestFallsBackToTheWindowBrushThenTheSystemWindowColour) {
  Bind(2);
  // Two records leave the rest starting at FaceTop(3) = 25 + 40 = 65. The rectangle stays valid
  // for all three paints because only brushes and views change, not the layout.
  const RECT rest{grid_->selectorArea_.left, FaceTop(3), grid_->selectorArea_.right, grid_->selectorArea_.bottom};
  grid_->dataView_->Background(nullptr);
  grid_->Background(MakeRef<Brush>(Color(20, 40, 220)));
  EXPECT_EQ(Paint().CountColor(rest, kBlue), Area(rest));
  // No recalculation follows the change: the brush is looked up again at each paint. The last step
  // removes the data view itself, so the painter must cope with a null view and not just with a
  // view that has no brush.
  grid_->Background(nullptr);
  EXPECT_EQ(Paint().CountColor(rest, GetSysColor(COLOR_WINDOW)), Area(rest));
  grid_->dataView_ = nullptr;
  EXPECT_EQ(Paint().CountColor(rest, GetSysColor(COLOR_WINDOW)), Area(rest));
}

TEST_F(SelectorPainting, OnlyFacesThatMeetTheUpdateRectangleArePainted) {
  Bind(5);
  // The strip covers y = 70 to 72 of the third face, which starts at 65. FaceInside samples y =
  // 68, outside the strip, so finding face colour there shows that a touched face is painted
  // whole; the bitmap has no clip that would cut it.
  const RECT update{0, FaceTop(3) + 5, 300, FaceTop(3) + 8};
  const Capture capture = Paint(&update);
  EXPECT_EQ(capture.Pixel(3, 3), kPaper) << "caption corner";
  EXPECT_EQ(FaceInside(capture, 2), kPaper);
  EXPECT_EQ(FaceInside(capture, 3), GetSysColor(COLOR_BTNFACE)) << "the whole face, not only the strip";
  EXPECT_EQ(FaceInside(capture, 4), kPaper);
  // This rectangle crosses every row but begins at x = 200, right of the selector, so the
  // horizontal position alone must rule out the faces and the caption corner.
  const RECT missing{200, 0, 300, 300};
  EXPECT_EQ(Paint(&missing).CountColor(RECT{0, 0, 300, 300}, kPaper), 300 * 300);
}

TEST_F(SelectorPainting, TheCurrentRowCarriesTheTriangleUnlessItIsNotBuffered) {
  Bind(5);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  // Row and record number are set directly, without moving the record pointer. DrawSelector needs
  // both: the steps below spoil one at a time and the marker disappears each time.
  grid_->currentRow_ = 2;
  grid_->currentRecNo_ = 2;
  {
    const Capture capture = Paint();
    // The triangle points right: its columns are 11, 9, 7, 5, 3 and 1 pixels high, 36 together.
    // Later tests use that 36 as the sign of one complete marker in the default layout.
    EXPECT_EQ(capture.CountColor(Marker(2, 2), text), 11 + 9 + 7 + 5 + 3 + 1);
    EXPECT_EQ(capture.CountColor(Marker(1, 1), text), 0);
    capture.SaveIfFailed("selector_current");
  }
  // The row number 2 is still on screen, but record 999 is not buffered, so no face may carry the
  // triangle, not even the one at row 2.
  grid_->currentRecNo_ = 999;
  const Capture capture = Paint();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(capture.CountColor(Marker(k, k), text), 0) << "row " << k;
  grid_->currentRow_ = 0;
  grid_->currentRecNo_ = 2;
  EXPECT_EQ(Paint().CountColor(Marker(2, 2), text), 0) << "CURRENTROW 0: no current row";
}

// The marker in a marker rectangle w x 16 (selector width w + 4): height n, left and top offsets.
struct MarkerCase {
  // The listed cases fit n = min(width - 2, 16 - spaceTop - 2), lowered by one when even. Width 13
  // with spacing 6 gives min(11, 8) = 8, so 7; width 14 with spacing 0 gives min(12, 14) = 12, so
  // 11.
  int selectorWidth;
  int spaceTop;
  int alignment;  // of the data view
  bool eofRow;
  // For the triangle this is the height of its first column; the new-record square has sides of n
  // - 1, so n = 11 stands for 10 x 10 pixels.
  int n;
  int dx;
  int dy;
};

class SelectorMarkers : public SelectorPainting, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(SelectorMarkers, ShapeAndPlace) {
  const MarkerCase& c = GetParam();
  // The selector width has to be in place before Bind, whose layout pass turns it into the
  // selector area from which the marker rectangle is taken.
  grid_->selectorWidth_ = c.selectorWidth;
  grid_->skipEofEnabled_ = true;
  grid_->dataView_->Grid()->SpaceTop(c.spaceTop);
  grid_->dataView_->Alignment(c.alignment);
  Bind(3);
  // The end-of-file record number is read after Bind, once the three records are there; its row is
  // the one after them, 4. Making that row eligible for a marker is what skipEofEnabled_ is for
  // here.
  const int recNo = c.eofRow ? grid_->eofRecNo_ : 2;
  const int row = c.eofRow ? 4 : 2;
  const RECT r = Marker(row, recNo);
  ASSERT_EQ(r.bottom - r.top, 16);
  Capture capture(300, 300);
  FillPaper(capture);
  EXPECT_TRUE(grid_->DrawSelectorState(capture.Dc(), row, recNo, true));
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const int x0 = r.left + c.dx;
  const int y0 = r.top + c.dy;
  int expected = 0;
  // Every pixel of the marker rectangle is compared with the shape computed from n, dx and dy, so
  // a marker that is right in size but off by one pixel fails at named offsets.
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      bool in = false;
      if (c.eofRow) {
        in = x >= x0 && x < x0 + c.n - 1 && y >= y0 && y < y0 + c.n - 1;
      } else {
        // Column i starts i pixels lower and ends i pixels higher than the first. With n = 11,
        // column 0 has 11 pixels and column 5 covers y0 + 5 alone; an odd n is what makes the tip
        // a single pixel.
        const int i = x - x0;
        in = i >= 0 && i < (c.n + 1) / 2 && y >= y0 + i && y < y0 + c.n - i;
      }
      expected += in;
      EXPECT_EQ(capture.Pixel(x, y), in ? text : kPaper) << "at " << x - r.left << ", " << y - r.top;
    }
  }
  // Guards against a case whose numbers describe an empty shape, which an unpainted rectangle
  // would match.
  EXPECT_GT(expected, 0);
  EXPECT_EQ(capture.CountColor(RECT{0, 0, 300, 300}, kPaper), 300 * 300 - expected) << "nothing outside";
  capture.SaveIfFailed("selector_marker");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SelectorMarkers,
    ::testing::Values(MarkerCase{17, 1, 0, false, 11, 3, 1},        // 13 x 16, the top spacing
                      MarkerCase{18, 0, 0, false, 11, 3, 0},        // 14 x 16: n 12 made odd
                      MarkerCase{17, 1, 0x200, false, 11, 3, 0},    // bottom: bottom - n - n / 2
                      MarkerCase{17, 1, 0x300, false, 11, 3, 2},    // centred
                      MarkerCase{17, 3, 0x001, false, 11, 3, 2},    // spacing above the centre
                      MarkerCase{17, 6, 0, false, 7, 4, 4},         // n 8 made odd
                      MarkerCase{17, 1, 0, true, 11, 1, 1},         // the new-record square
                      MarkerCase{17, 6, 0x300, true, 7, 3, 4}));

TEST_F(SelectorPainting, MarkersTooSmallAreLeftOut) {
  // Set before Bind, which computes the window height from it: 25 + 9 x 6 + 3 = 82. The marker
  // height left is 6 - 4 = 2, too little for a shape, and DrawSelectorState still answers true.
  grid_->rowHeight_ = 6;  // marker rectangles 13 x 2
  Bind(3);
  Capture capture(300, 300);
  FillPaper(capture);
  EXPECT_TRUE(grid_->DrawSelectorState(capture.Dc(), 2, 2, true));
  EXPECT_EQ(capture.CountColor(RECT{0, 0, 300, 300}, kPaper), 300 * 300);
}

TEST_F(SelectorPainting, ADisabledGridDrawsTheMarkerInGreyText) {
  Bind(3);
  // The state is taken from the window itself, so disabling it after binding is enough; size and
  // place of the triangle stay the same and only the colour differs.
  EnableWindow(grid_->Handle(), FALSE);
  Capture capture(300, 300);
  FillPaper(capture);
  grid_->DrawSelectorState(capture.Dc(), 2, 2, true);
  const RECT r = Marker(2, 2);
  EXPECT_EQ(capture.CountColor(r, GetSysColor(COLOR_GRAYTEXT)), 36);
  EXPECT_EQ(capture.CountColor(r, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

TEST_F(SelectorPainting, TheEndOfFileRowShowsNoMarkerWhileItCannotBecomeCurrent) {
  Bind(3);
  const int eof = grid_->eofRecNo_;
  const RECT r = Marker(4, eof);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Drawing and erasing are both ignored here. Erasing matters as much as drawing: this row has no
  // face, and filling the rectangle would leave a patch of button colour on the background.
  for (bool show : {true, false}) {
    Capture capture(300, 300);
    FillPaper(capture);
    grid_->DrawSelectorState(capture.Dc(), 4, eof, show);
    EXPECT_EQ(capture.CountColor(RECT{0, 0, 300, 300}, kPaper), 300 * 300) << "show " << show;
  }
  // Once the row can become current, erasing works on it. The rectangle taken earlier remains
  // valid, since the flag does not move rows: 13 x 16 = 208 pixels of face colour are expected.
  grid_->skipEofEnabled_ = true;
  Capture capture(300, 300);
  FillPaper(capture);
  grid_->DrawSelectorState(capture.Dc(), 4, eof, false);
  EXPECT_EQ(capture.CountColor(r, face), Area(r));
}

TEST_F(SelectorPainting, ErasingFillsTheMarkerRectangleOnlyAndNeedsABufferedRow) {
  Bind(3);
  grid_->currentRow_ = 2;
  grid_->currentRecNo_ = 2;
  // Not const, because the erase below paints into this same bitmap, on top of the complete face
  // with its triangle.
  Capture capture = Paint();
  const RECT r = Marker(2, 2);
  ASSERT_GT(capture.CountColor(r, GetSysColor(COLOR_WINDOWTEXT)), 0);
  // The face's corner lies 2 pixels outside the marker rectangle on both axes. Its colour is
  // remembered before erasing so that the test need not know how the system draws a button edge.
  const COLORREF edge = capture.Pixel(grid_->selectorArea_.left, FaceTop(2));
  EXPECT_TRUE(grid_->DrawSelectorState(capture.Dc(), 2, 2, false));
  EXPECT_EQ(capture.CountColor(r, GetSysColor(COLOR_BTNFACE)), Area(r));
  EXPECT_EQ(capture.Pixel(grid_->selectorArea_.left, FaceTop(2)), edge) << "the face's border stays";
  // A record that is not buffered: nothing, neither drawn nor erased.
  Capture paper(300, 300);
  FillPaper(paper);
  // Row 2 is on screen, but the record number decides, as it does for GetSelectorRect's buffered
  // rows. Here there is no fallback to a position computed from the row number.
  grid_->DrawSelectorState(paper.Dc(), 2, 999, true);
  grid_->DrawSelectorState(paper.Dc(), 2, 999, false);
  EXPECT_EQ(paper.CountColor(RECT{0, 0, 300, 300}, kPaper), 300 * 300);
}

TEST_F(SelectorPainting, TheDeviceContextIsRestored) {
  Bind(3);
  grid_->currentRow_ = 1;
  grid_->currentRecNo_ = 1;
  Capture capture(300, 300);
  HDC dc = capture.Dc();
  // The pen is compared by handle: leaving another one selected would change the caller's later
  // drawing and keep that pen from being deleted.
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  grid_->DrawSelector(dc, RECT{0, 0, 300, 300});
  grid_->DrawSelectorState(dc, 1, 1, true);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  RECT clip{};
  // A clip region left behind would make the box smaller than the bitmap or the region complex.
  // With row and record 1 current, both painters have had something to draw before this check.
  EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
  EXPECT_PRED2(Same, clip, (RECT{0, 0, 300, 300})) << "no clipping left behind";
}

TEST_F(SelectorPainting, MembersByName) {
  Bind(3);
  const Usual self{Ref<Object>(grid_)};
  RECT r{};
  EXPECT_TRUE(Send(self, "GETSELECTORRECT"_sym, 2, 2, Usual(Ptr{&r})).AsLogic());
  EXPECT_PRED2(Same, r, Marker(2, 2));
  // The late-bound forms take the rectangle as a pointer; a null one is answered with false and
  // not dereferenced. The same holds for DRAWSELECTOR below.
  EXPECT_FALSE(Send(self, "GETSELECTORRECT"_sym, 2, 2, Usual(Ptr{nullptr})).AsLogic());
  Capture capture(300, 300);
  FillPaper(capture);
  EXPECT_TRUE(Send(self, "DRAWSELECTORSTATE"_sym, Usual(Ptr{capture.Dc()}), 2, 2, true).AsLogic());
  // Counted before DRAWSELECTOR runs, because painting the faces covers the marker drawn here for
  // row 2.
  EXPECT_EQ(capture.CountColor(r, GetSysColor(COLOR_WINDOWTEXT)), 36);
  RECT all{0, 0, 300, 300};
  EXPECT_TRUE(Send(self, "DRAWSELECTOR"_sym, Usual(Ptr{capture.Dc()}), Usual(Ptr{&all})).AsLogic());
  EXPECT_EQ(FaceInside(capture, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(Send(self, "DRAWSELECTOR"_sym, Usual(Ptr{capture.Dc()}), Usual(Ptr{nullptr})).AsLogic());
}

// ---------------------------------------------------------------------------------------------
// Footer

// What one DRAWVALUE call of the footer got, and the device context's font and text colour then.
struct ValueCall {
  // The objects passed for grid lines, font and colour are reduced to flags telling whether they
  // were null; the footer tests need no more of them.
  Symbol view;
  Usual value;
  RECT rect{};
  bool noGrid = false;
  bool noFont = false;
  bool noColor = false;
  int32_t alignment = 0;
  DWORD lineMode = 0;
  bool selected = false;
  bool deleted = false;
  bool enabled = false;
  bool current = false;
  // Text colour and font are read while the call is running. The painter puts the caller's back at
  // the end, so afterwards the device context would no longer tell what a cell was drawn with.
  COLORREF textColor = 0;
  HGDIOBJ font = nullptr;
};

// A grid that records its DRAWVALUE calls instead of drawing values.
class FooterProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  bool DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid, Ref<tabrix::Font> font,
                 int32_t alignment, DWORD lineMode, Ref<Color> color, bool selected, bool deleted, bool enabled,
                 bool current) override {
    // The braces fill ValueCall by position, so the order here has to follow its members; two
    // swapped bool values would compile without a word.
    calls.push_back(ValueCall{view, value, rect, !grid, !font, !color, alignment, lineMode, selected, deleted,
                              enabled, current, GetTextColor(dc), GetCurrentObject(dc, OBJ_FONT)});
    // True tells the painter that the value was drawn. Since nothing really is, the centre of a
    // cell shows its pure background and can be tested with a single pixel.
    return true;
  }
  std::vector<ValueCall> calls;
};

// A 300 x 200 WS_CHILD grid: selector 17, caption 25, footer 20, rows of 20, no scroll bars;
// seven columns of 50 over 30 records, footers "F1" .. "F7".
class FooterPainting : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeShownProbe<FooterProbe>(300, 200);
    FixLayout(*grid_, {.selector = 17, .caption = 25, .footer = 20, .row = 20});
    grid_->Use(MakeRef<TxArrayServer>(WideStructure(7), WideRows(30, 7)));
    int n = 0;
    // The columns come from the binding, so widths and footers are set after Use, and the
    // recalculation afterwards makes the layout follow the new widths.
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) {
      column->Width(50);
      column->Footer(Usual("F" + std::to_string(++n)));
    }
    grid_->Recalculate();
    ASSERT_EQ(grid_->footerArea_.bottom - grid_->footerArea_.top, 20);
  }
  // n counts from 1 through the open columns, so closing a column renumbers those behind it.
  Ref<TxDataColumn> Column(int n) { return grid_->ColumnOpenList()[n - 1]; }
  // The footer cell of the k-th painted column, from the footer's left edge.
  RECT CellAt(int k) const {
    // Relies on the 50 pixel columns of SetUp. k is the place on screen, not the column number:
    // with columns 3 and 4 scrolled away, CellAt(3) belongs to column 5. CellAt(6) ends at 17 +
    // 300 = 317, beyond the window.
    const RECT& f = grid_->footerArea_;
    return RECT{f.left + (k - 1) * 50, f.top, f.left + k * 50, f.bottom};
  }
  Capture Paint(const RECT* update = nullptr) {
    Capture capture(300, 200);
    FillPaper(capture);
    // Cleared so that calls describes just the latest paint, whose entries then stand in painting
    // order from the left.
    grid_->calls.clear();
    EXPECT_TRUE(grid_->DrawFooter(capture.Dc(), update ? *update : grid_->footerArea_));
    return capture;
  }
  // A view style with only a background (and the given grid lines, null: none).
  static Ref<TxViewStyle> BackgroundView(COLORREF colour, Ref<TxGrid> grid = nullptr) {
    // The null and zero arguments leave text colour, alignment and font open, so that the grid's
    // footer view supplies them for the cell.
    return MakeRef<TxViewStyle>(nullptr, MakeRef<Brush>(*Color::FromColorRef(colour)), 0, nullptr, std::move(grid));
  }
  Ref<FooterProbe> grid_;
};

TEST_F(FooterPainting, FrozenAndVisibleScrollingColumnsSideBySide) {
  grid_->Freeze(2);
  // Scrolling to column 5 hides 3 and 4 between the frozen and the scrolling part. The five
  // columns left take 250 pixels and fit beside the selector, hence exactly five calls.
  grid_->SetFirstColumn(5);
  std::vector<std::pair<int32_t, int32_t>> loops;
  grid_->GetColumnLoops(loops);
  ASSERT_EQ(loops, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {5, 7}}));
  Paint();
  ASSERT_EQ(grid_->calls.size(), 5u);
  const char* expected[] = {"F1", "F2", "F5", "F6", "F7"};
  const Ref<TxGrid> g = grid_->footerView_->Grid();
  for (int k = 1; k <= 5; ++k) {
    const ValueCall& call = grid_->calls[k - 1];
    SCOPED_TRACE(expected[k - 1]);
    EXPECT_EQ(call.value.AsText(), expected[k - 1]);
    // The third to fifth rectangles are the real check: they follow the frozen columns without a
    // gap for the hidden ones.
    EXPECT_PRED2(Same, call.rect, Inside(CellAt(k), *g));
    // The value's class decides, texts break at their line breaks only; no grid, font or colour
    // of the cell's own; never selected, deleted or current.
    EXPECT_TRUE(call.view.IsNull());
    EXPECT_EQ(call.lineMode, 1u);
    EXPECT_TRUE(call.noGrid && call.noFont && call.noColor);
    EXPECT_FALSE(call.selected || call.deleted || call.current);
    EXPECT_TRUE(call.enabled);
  }
}

TEST_F(FooterPainting, NoOpenColumnsPaintNothing) {
  // Switched on to show that having no open columns takes precedence: otherwise the whole footer
  // would be empty area and get a framed cell.
  grid_->gridInEmptyArea_ = true;
  grid_->Clear();
  ASSERT_EQ(grid_->ColumnOpenCount(), 0);
  const Capture capture = Paint();
  EXPECT_EQ(capture.CountColor(RECT{0, 0, 300, 200}, kPaper), 300 * 200);
  EXPECT_TRUE(grid_->calls.empty());
}

TEST_F(FooterPainting, CellBackgroundsFromTheColumnsFooterViewElseTheGrids) {
  grid_->footerView_->Background(MakeRef<Brush>(Color(10, 200, 30)));
  // Columns 1 and 3 keep no view of their own. Testing both neighbours shows that column 2's brush
  // is used for its cell alone and the grid's returns after it.
  Column(2)->FooterView(BackgroundView(kBlue));
  const Capture capture = Paint();
  const RECT c1 = CellAt(1);
  const RECT c2 = CellAt(2);
  const RECT c3 = CellAt(3);
  // The button frame of the footer view's grid lines, its face filled with the brush.
  EXPECT_EQ(capture.Pixel((c1.left + c1.right) / 2, (c1.top + c1.bottom) / 2), kGreen);
  EXPECT_NE(capture.Pixel(c1.left, c1.top), kGreen) << "the frame";
  EXPECT_EQ(capture.Pixel((c2.left + c2.right) / 2, (c2.top + c2.bottom) / 2), kBlue);
  EXPECT_NE(capture.Pixel(c2.left, c2.top), kBlue) << "the grid's frame for a view without grid lines";
  EXPECT_EQ(capture.Pixel((c3.left + c3.right) / 2, (c3.top + c3.bottom) / 2), kGreen);
  capture.SaveIfFailed("footer_backgrounds");
}

TEST_F(FooterPainting, AColumnsOwnGridLinesSetTheTextRectangle) {
  // Removing the grid's lines leaves column 2 as the one cell with any. The unequal spacings of 3
  // above and 1 below would reveal a painter that mixes up top and bottom.
  grid_->footerView_->Grid(nullptr);
  Ref<TxGrid> lines = MakeRef<TxGrid>(1);
  lines->SpaceTop(3);
  lines->SpaceBottom(1);
  Column(2)->FooterView(BackgroundView(kBlue, lines));
  Paint();
  ASSERT_EQ(grid_->calls.size(), 6u);  // 17 + 6 x 50 > 300: the sixth column is partly visible
  EXPECT_PRED2(Same, grid_->calls[0].rect, CellAt(1)) << "no grid lines: the cell itself";
  EXPECT_PRED2(Same, grid_->calls[1].rect, Inside(CellAt(2), *lines));
}

TEST_F(FooterPainting, AnInvisibleFooterIsAPlainFill) {
  grid_->footerView_->Background(MakeRef<Brush>(Color(10, 200, 30)));
  Column(2)->FooterVisible(false);
  Column(2)->FooterView(BackgroundView(kBlue));
  {
    const Capture capture = Paint();
    // The blue view of the column is ignored too, and the count over the full 50 x 20 cell leaves
    // no room for a frame. Of the six columns on screen, five still hand over a value.
    EXPECT_EQ(capture.CountColor(CellAt(2), kGreen), Area(CellAt(2))) << "the grid's brush, no frame";
    EXPECT_EQ(grid_->calls.size(), 5u);
  }
  grid_->footerView_->Background(nullptr);
  const Capture capture = Paint();
  EXPECT_EQ(capture.CountColor(CellAt(2), GetSysColor(COLOR_BTNFACE)), Area(CellAt(2)));
}

TEST_F(FooterPainting, ANilFooterGetsItsCellButNoValueAnEmptyTextBoth) {
  grid_->footerView_->Background(MakeRef<Brush>(Color(10, 200, 30)));
  Column(1)->Footer(Usual());
  Column(2)->Footer(Usual(""));
  const Capture capture = Paint();
  EXPECT_EQ(capture.Pixel((CellAt(1).left + CellAt(1).right) / 2, CellAt(1).top + 10), kGreen);
  ASSERT_FALSE(grid_->calls.empty());
  // NIL in column 1 makes no call, so the first entry is column 2 with its empty text and the
  // second is F3. The first cell's background is still painted.
  EXPECT_EQ(grid_->calls[0].value.AsText(), "");
  EXPECT_EQ(grid_->calls[1].value.AsText(), "F3");
}

struct AlignmentCase {
  // Low digit horizontal, 0x300 part vertical; each part is settled by itself. A non-zero part of
  // the column wins, then the grid's, and a horizontal part still 0 comes from the type. Grid
  // 0x200, column 0x300 and type N give 0x300 + 2 = 0x302.
  int32_t gridAlignment;
  int32_t columnAlignment;  // -1: the column has no footer view
  const char* valType;
  const char* viewAs;  // "": none
  int32_t expected;
};

class FooterAlignment : public FooterPainting, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(FooterAlignment, ColumnPartsOverTheGridsAndAHorizontalDefaultByType) {
  const AlignmentCase& c = GetParam();
  grid_->footerView_->Alignment(c.gridAlignment);
  Column(1)->ValType(c.valType);
  Column(1)->ViewValueAs(*c.viewAs ? Symbol::Intern(c.viewAs) : Symbol());
  // -1 leaves the column without a view, while 0 gives it one that sets no alignment. Both must
  // lead to the grid's values, as the last case shows: 0x100 from the grid and right for a number,
  // 0x102.
  if (c.columnAlignment >= 0) Column(1)->FooterView(MakeRef<TxViewStyle>(nullptr, nullptr, c.columnAlignment, nullptr, nullptr));
  // Restricting the update to the first cell leaves exactly one recorded call, so the other
  // columns' types play no part.
  const RECT only = CellAt(1);
  Paint(&only);
  ASSERT_EQ(grid_->calls.size(), 1u);
  EXPECT_EQ(grid_->calls[0].alignment, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FooterAlignment,
    ::testing::Values(AlignmentCase{0, -1, "N", "", TXALIGN_RIGHT},
                      AlignmentCase{0, -1, "D", "", TXALIGN_LEFT},
                      AlignmentCase{0, -1, "C", "", TXALIGN_LEFT},
                      AlignmentCase{0, -1, "C", "PUSHBUTTON", TXALIGN_LEFT},
                      AlignmentCase{0x300, 2, "C", "", 0x302},
                      AlignmentCase{0x200, 0x300, "N", "", 0x302},
                      AlignmentCase{0x203, -1, "N", "", 0x203},
                      AlignmentCase{0x001, 0x100, "N", "", 0x101},
                      AlignmentCase{0x100, 0, "N", "", 0x102}));

TEST_F(FooterPainting, FontAndTextColourOfTheGridForTheRowOfTheColumnForItsCell) {
  Ref<tabrix::Font> shared = MakeRef<tabrix::Font>("Tahoma", 9);
  Ref<tabrix::Font> own = MakeRef<tabrix::Font>("Courier", 10);
  grid_->footerView_->Font(shared);
  grid_->footerView_->Foreground(MakeRef<Color>(10, 200, 30));
  Column(1)->FooterView(MakeRef<TxViewStyle>(MakeRef<Color>(210, 20, 20), nullptr, 0, own, nullptr));
  Capture capture(300, 200);
  HDC dc = capture.Dc();
  // Blue differs from both view colours, so the final check can tell a restored text colour from
  // one left over from a cell. DrawFooter is called directly because Paint would create its own
  // device context.
  SetTextColor(dc, kBlue);
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  // calls is not cleared here; the indexes below hold as long as no paint message has reached the
  // grid before.
  grid_->DrawFooter(dc, grid_->footerArea_);
  ASSERT_GE(grid_->calls.size(), 2u);
  EXPECT_EQ(grid_->calls[0].textColor, kRed);
  EXPECT_EQ(grid_->calls[0].font, own->Handle());
  // The second cell has no view, so it must be back to the colour and font of the row after the
  // first cell used its own.
  EXPECT_EQ(grid_->calls[1].textColor, kGreen);
  EXPECT_EQ(grid_->calls[1].font, shared->Handle());
  EXPECT_EQ(GetTextColor(dc), kBlue) << "restored";
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
}

TEST_F(FooterPainting, ADisabledGridKeepsFontsButNoViewColoursOrBackgrounds) {
  Ref<tabrix::Font> shared = MakeRef<tabrix::Font>("Tahoma", 9);
  grid_->footerView_->Font(shared);
  grid_->footerView_->Foreground(MakeRef<Color>(10, 200, 30));
  grid_->footerView_->Background(MakeRef<Brush>(Color(10, 200, 30)));
  Column(2)->FooterView(MakeRef<TxViewStyle>(MakeRef<Color>(210, 20, 20), MakeRef<Brush>(Color(20, 40, 220)), 0,
                                             nullptr, nullptr));
  Column(3)->FooterVisible(false);
  EnableWindow(grid_->Handle(), FALSE);
  Capture capture(300, 200);
  FillPaper(capture);
  HDC dc = capture.Dc();
  const COLORREF prepared = GetSysColor(COLOR_GRAYTEXT);
  // The disabled footer sets no text colour and leaves the one it finds, so the caller has to
  // select the grey beforehand. Fonts do not depend on the state and still come from the footer
  // view.
  SetTextColor(dc, prepared);
  grid_->DrawFooter(dc, grid_->footerArea_);
  ASSERT_GE(grid_->calls.size(), 2u);
  for (const ValueCall& call : grid_->calls) {
    EXPECT_FALSE(call.enabled);
    EXPECT_EQ(call.textColor, prepared);
    EXPECT_EQ(call.font, shared->Handle());
  }
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int k : {1, 2}) {
    EXPECT_EQ(capture.Pixel((CellAt(k).left + CellAt(k).right) / 2, CellAt(k).top + 10), face) << "cell " << k;
  }
  EXPECT_EQ(capture.CountColor(CellAt(3), face), Area(CellAt(3))) << "a plain fill without the grid's brush";
  // Catches brush colour anywhere in the bitmap, including the cells that are not sampled above.
  EXPECT_EQ(capture.CountColor(RECT{0, 0, 300, 200}, kGreen) + capture.CountColor(RECT{0, 0, 300, 200}, kBlue), 0);
}

TEST_F(FooterPainting, TheEmptyAreaGetsAFramedCellOnlyWithGridInEmptyArea) {
  // Closes from the last column down to the third, so the numbers of the columns still to be
  // closed do not shift.
  for (int n = 7; n > 2; --n) grid_->CloseColumn(Usual(n));
  ASSERT_EQ(grid_->ColumnOpenCount(), 2);
  grid_->footerView_->Background(MakeRef<Brush>(Color(10, 200, 30)));
  const RECT rest{CellAt(3).left, grid_->footerArea_.top, grid_->footerArea_.right, grid_->footerArea_.bottom};
  // The rest runs from 17 + 100 = 117 to the right edge of the footer. It must remain completely
  // paper here, since the footer painter does not own it without gridInEmptyArea.
  EXPECT_EQ(Paint().CountColor(rest, kPaper), Area(rest)) << "left to the background painting";
  grid_->gridInEmptyArea_ = true;
  const Capture capture = Paint();
  EXPECT_EQ(capture.Pixel((rest.left + rest.right) / 2, rest.top + 10), kGreen);
  EXPECT_NE(capture.Pixel(rest.right - 1, rest.bottom - 1), kGreen) << "framed";
  // The cell over the empty area has a background and a frame but no column, so it adds no value
  // to the two real ones.
  EXPECT_EQ(grid_->calls.size(), 2u);
  capture.SaveIfFailed("footer_empty_area");
}

TEST_F(FooterPainting, CellsOutsideTheUpdateRectangleAreSkippedButCounted) {
  // A strip 10 pixels wide inside the third cell. The recorded rectangle must nevertheless be the
  // full cell's: skipped columns still advance the position, and a touched cell is not cut down to
  // the update rectangle.
  const RECT third{CellAt(3).left + 10, grid_->footerArea_.top, CellAt(3).left + 20, grid_->footerArea_.bottom};
  const Capture capture = Paint(&third);
  ASSERT_EQ(grid_->calls.size(), 1u);
  EXPECT_EQ(grid_->calls[0].value.AsText(), "F3");
  EXPECT_PRED2(Same, grid_->calls[0].rect, Inside(CellAt(3), *grid_->footerView_->Grid()));
  EXPECT_EQ(capture.CountColor(CellAt(2), kPaper), Area(CellAt(2)));
}

TEST_F(FooterPainting, ByName) {
  Capture capture(300, 200);
  RECT update = grid_->footerArea_;
  const Usual self{Ref<Object>(grid_)};
  EXPECT_TRUE(Send(self, "DRAWFOOTER"_sym, Usual(Ptr{capture.Dc()}), Usual(Ptr{&update})).AsLogic());
  // Six, because the sixth column starts at 267 and is partly visible while the seventh would
  // start at 317.
  EXPECT_EQ(grid_->calls.size(), 6u);
  EXPECT_FALSE(Send(self, "DRAWFOOTER"_sym, Usual(Ptr{capture.Dc()}), Usual(Ptr{nullptr})).AsLogic());
}

// ---------------------------------------------------------------------------------------------
// In the window: the paint handler and REDRAW reach the selector and the footer painters.

class SelectorFooterInWindow : public SelectorPainting {
 protected:
  void SetUp() override {
    SelectorPainting::SetUp();
    // The base fixture has no footer, so its height is set before binding and recalculating make
    // room for it. The five rows end at 25 + 100 = 125, well above the footer in the 200 pixel
    // high window.
    grid_->footerHeight_ = 20;
    grid_->footerView_->Background(MakeRef<Brush>(Color(20, 40, 220)));
    grid_->Use(MakeArrayServer(5));
    grid_->Recalculate();
  }
  // Paints the whole grid through WM_PAINT and copies its client area.
  Capture PaintWindow() {
    // UpdateWindow sends WM_PAINT directly to the window procedure, but only if there is an update
    // region; invalidating first guarantees one, and the painting is finished when the client area
    // is copied.
    InvalidateRect(grid_->Handle(), nullptr, TRUE);
    UpdateWindow(grid_->Handle());
    return Capture::OfClient(grid_->Handle());
  }
  RECT FooterCell(int column) {
    RECT r{};
    EXPECT_TRUE(grid_->GetFooterRect(column, r));
    return r;
  }
};

TEST_F(SelectorFooterInWindow, APaintShowsFacesTheCurrentRowMarkerAndTheFooterCells) {
  // Binding makes the first record current, which is where the marker of this test comes from; no
  // field is set by hand here.
  ASSERT_EQ(grid_->currentRecNo_, 1);
  const Capture capture = PaintWindow();
  EXPECT_EQ(FaceInside(capture, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(capture.CountColor(Marker(1, 1), GetSysColor(COLOR_WINDOWTEXT)), 36);
  const RECT c = FooterCell(1);
  EXPECT_EQ(capture.Pixel(c.left + 2, (c.top + c.bottom) / 2), kBlue) << "the footer view's brush";
  capture.SaveIfFailed("selector_footer_window");
}

TEST_F(SelectorFooterInWindow, FooterValuesAreDrawnByTypeInTheirHalfOfTheCell) {
  grid_->footerView_->Foreground(MakeRef<Color>(210, 20, 20));
  grid_->ColumnOpenList()[0]->Footer(Usual(88));     // ID, numeric: right
  grid_->ColumnOpenList()[1]->Footer(Usual("WW"));   // NAME, text: left
  const Capture capture = PaintWindow();
  const Ref<TxGrid> g = grid_->footerView_->Grid();
  for (int column : {1, 2}) {
    SCOPED_TRACE(column);
    const RECT t = Inside(FooterCell(column), *g);
    const int middle = (t.left + t.right) / 2;
    const RECT left{t.left, t.top, middle, t.bottom};
    const RECT right{middle, t.top, t.right, t.bottom};
    // Ink is whatever is not background, so smoothed glyph edges count too. The text must be
    // narrower than half the cell, because one stray pixel in the other half fails the test.
    const int inkLeft = Area(left) - capture.CountColor(left, kBlue);
    const int inkRight = Area(right) - capture.CountColor(right, kBlue);
    EXPECT_GT(column == 1 ? inkRight : inkLeft, 0);
    EXPECT_EQ(column == 1 ? inkLeft : inkRight, 0);
  }
  capture.SaveIfFailed("footer_values_window");
}

TEST_F(SelectorFooterInWindow, RedrawOfTheSelectorStatePaintsAtOnceOrInvalidates) {
  const RECT r = Marker(3, 3);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  // Brings the window up to date first. Row 3 is not current, so its marker can come only from the
  // Redraw call that follows.
  PaintWindow();
  EXPECT_TRUE(grid_->Redraw("SELECTORSTATE"_sym, true, 3, 3, true));
  EXPECT_EQ(Capture::OfClient(grid_->Handle()).CountColor(r, text), 36);
  EXPECT_TRUE(grid_->Redraw("SELECTORSTATE"_sym, true, 3, 3, false));
  EXPECT_EQ(Capture::OfClient(grid_->Handle()).CountColor(r, text), 0);
  // Empties the update region, so the box read at the end contains nothing but what the last
  // Redraw invalidated.
  Validate(grid_->Handle());
  // Called with NIL and without the last argument, Redraw leaves the painting to a later WM_PAINT
  // and invalidates exactly the marker rectangle, not the whole face.
  grid_->Redraw("SELECTORSTATE"_sym, Usual(), 3, 3);
  EXPECT_PRED2(Same, UpdateBox(grid_->Handle()), r);
}

}  // namespace
}  // namespace tabrix::test
