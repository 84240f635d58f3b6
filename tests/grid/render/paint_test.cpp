// paint_test.cpp: the paint entry (layers, INTERNALMOVE, the paint and erase messages), the
// background, INITDC, the caption row and the grid lines, painted into DIBs and checked by pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/rt/class_info.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Colours told apart by the tests; none is a system colour.
constexpr COLORREF kMarker = RGB(250, 0, 250);   // the capture before painting
constexpr COLORREF kBack = RGB(0, 128, 255);     // the data view's background
constexpr COLORREF kControl = RGB(20, 160, 90);  // the control's own background
constexpr COLORREF kCaption = RGB(230, 200, 40); // the caption view's background
constexpr COLORREF kLine = RGB(160, 30, 30);     // the data grid's line colour
constexpr COLORREF kOwn = RGB(30, 30, 160);      // a column grid's own line colour

// Splits the COLORREF into its channels, so that a colour handed to the grid can later be compared
// with pixels by the same constant.
Ref<Brush> BrushOf(COLORREF c) { return MakeRef<Brush>(Color(GetRValue(c), GetGValue(c), GetBValue(c))); }
Ref<Color> ColorOf(COLORREF c) { return MakeRef<Color>(GetRValue(c), GetGValue(c), GetBValue(c)); }

// One DRAWVALUE call of the caption row, with the text colour in force.
struct ValueCall {
  Symbol kind;
  Usual value;
  // The text rectangle as DRAWVALUE got it, already inside the cell's frame and padding, not the
  // cell itself.
  RECT rect{};
  int32_t alignment = 0;
  DWORD lineMode = 0;
  bool enabled = false;
  // Read from the DC at the time of the call, not taken from the color argument, so it shows what
  // the text would really have been drawn in.
  COLORREF textColor = 0;
};

// Logs the layers DRAW calls (then paints them) with their rectangles, the INTERNALMOVE seen during
// the paint, and records DRAWVALUE calls without drawing.
class PaintProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  bool DrawBackground(HDC dc, const RECT& update) override {
    // The flag is sampled inside the paint because DRAW puts the old value back before the test
    // gets control again.
    moveDuringPaint = internalMove_;
    layers.push_back("BACKGROUND " + Text(update));
    return LayoutProbe::DrawBackground(dc, update);
  }
  bool DrawSelector(HDC dc, const RECT& update) override {
    layers.push_back("SELECTOR " + Text(update));
    return LayoutProbe::DrawSelector(dc, update);
  }
  bool DrawCaption(HDC dc, const RECT& update) override {
    layers.push_back("CAPTION " + Text(update));
    return LayoutProbe::DrawCaption(dc, update);
  }
  bool DrawGrid(HDC dc, const RECT& update) override {
    layers.push_back("GRID " + Text(update));
    return LayoutProbe::DrawGrid(dc, update);
  }
  bool DrawData(HDC dc, const RECT& update) override {
    layers.push_back("DATA " + Text(update));
    return LayoutProbe::DrawData(dc, update);
  }
  bool DrawFooter(HDC dc, const RECT& update) override {
    layers.push_back("FOOTER " + Text(update));
    return LayoutProbe::DrawFooter(dc, update);
  }
  // Logged without a rectangle, since this layer is given a cell and not an update area.
  bool DrawFocus(HDC dc, int32_t column, int32_t row, int32_t recNo) override {
    layers.push_back("FOCUS");
    return LayoutProbe::DrawFocus(dc, column, row, recNo);
  }
  bool DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid,
                 Ref<tabrix::Font> font, int32_t alignment, DWORD lineMode, Ref<Color> color,
                 bool selected, bool deleted, bool enabled, bool current) override {
    // With recording off the value is really drawn, as the whole-window tests need.
    if (!recordValues) {
      return LayoutProbe::DrawValue(dc, view, value, rect, grid, font, alignment, lineMode, color,
                                    selected, deleted, enabled, current);
    }
    // Nothing is drawn while recording, so text cannot cover the pixels a test probes inside a
    // cell.
    values.push_back({view, value, rect, alignment, lineMode, enabled, GetTextColor(dc)});
    return true;
  }

  // The flag alone decides, so a test can switch the information area on without setting up real
  // content for it.
  bool IsInfoVisible() override { return infoVisible; }
  // Logs the call and paints nothing; the area comes as a pointer here, unlike in the other
  // layers.
  bool DrawInfo(HDC, const RECT* update) override {
    layers.push_back("INFO " + Text(*update));
    return false;
  }

  std::vector<std::string> layers;
  bool infoVisible = false;
  bool moveDuringPaint = false;
  bool recordValues = false;
  std::vector<ValueCall> values;
};

// A 300 x 200 client area: selector 20, caption 25, footer 15, rows of 20, no scroll bars; the
// two columns ID ("N") and NAME ("C") of 50 pixels over 3 records, so the data area is
// {20, 25, 300, 185} with 9 rows: records in rows 1 to 3 (y 25 to 85), the end-of-file row and
// placeholders below. The data view has the background kBack and lines in kLine.
class Painting : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeShownProbe<PaintProbe>(300, 200);
    // Fixed sizes replace font and system metrics, so the pixel coordinates in the tests hold on
    // any machine. ID then covers x 20 to 70 and NAME x 70 to 120.
    FixLayout(*grid_, {.selector = 20, .caption = 25, .footer = 15, .row = 20});
    grid_->dataView_->Background(BrushOf(kBack));
    grid_->dataView_->Grid()->Foreground(ColorOf(kLine));
    grid_->Use(MakeArrayServer(3));
    // The widths are set once the server is in use, and Recalculate must follow before the layout
    // is checked.
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(50);
    grid_->Recalculate();
    // The tests use literal coordinates that rest on this layout. A fatal failure in SetUp makes
    // gtest skip the test body, so a wrong layout is reported here once and not as many odd pixel
    // counts.
    ASSERT_PRED2(Same, grid_->dataArea_, (RECT{20, 25, 300, 185}));
    ASSERT_EQ(grid_->visibleRowCount_, 9);
    // Drops the update region and the log entries left by showing and filling the grid, so a test
    // sees only the paint it asks for.
    Validate(grid_->Handle());
    grid_->layers.clear();
  }
  // A capture of the client size filled with kMarker, painted by draw.
  Capture Paint(const std::function<void(HDC)>& draw) {
    // The marker fill tells untouched pixels from painted ones: whatever is still kMarker after
    // draw was left alone by the layer.
    Capture capture(300, 200);
    const RECT all{0, 0, 300, 200};
    HBRUSH marker = CreateSolidBrush(kMarker);
    FillRect(capture.Dc(), &all, marker);
    DeleteObject(marker);
    // InitDC and the layers change the font, the text colour and perhaps the clipping. Restoring
    // the DC keeps these from outliving the paint and deselects the font before the capture is
    // used further.
    const int saved = SaveDC(capture.Dc());
    // The layers are called directly here, not through DRAW, so the DC has to be prepared first.
    grid_->InitDC(capture.Dc());
    draw(capture.Dc());
    RestoreDC(capture.Dc(), saved);
    // GDI may batch its calls; the DIB's bits are only sure to be up to date after a flush.
    GdiFlush();
    return capture;
  }
  // Rectangles are half open as in GDI, so {69, 25, 70, 85} is one pixel wide and 60 high: 60
  // pixels.
  static int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }
  // Every pixel of r has colour c.
  static ::testing::AssertionResult All(const Capture& capture, const RECT& r, COLORREF c) {
    // Only exact matches count, and the failure message gives the number found, which helps to
    // tell a line shifted by one pixel from one that is missing. An empty rectangle would pass
    // with 0 of 0.
    const int count = capture.CountColor(r, c);
    if (count == Area(r)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(r) << ": " << count << " of " << Area(r) << " pixels";
  }
  HWND Hwnd() const { return grid_->Handle(); }
  RECT Client() const { return RECT{0, 0, 300, 200}; }

  Ref<PaintProbe> grid_;
};

// ---- DRAWBACKGROUND and INITDC

TEST_F(Painting, BackgroundFillsWhatNoCellCovers) {
  const Capture c = Paint([&](HDC dc) { grid_->DrawBackground(dc, Client()); });
  // The selector, caption and record cells (x 0 to 120, y 0 to 85) and the footer cells are left.
  EXPECT_TRUE(All(c, {0, 0, 120, 85}, kMarker));
  // Only the part of the footer under the two columns is left; its corner at the left and the rest
  // at the right are checked below.
  EXPECT_TRUE(All(c, {20, 185, 120, 200}, kMarker));
  // Right of the columns from the caption row down, and below the records, the end-of-file row
  // included.
  EXPECT_TRUE(All(c, {120, 0, 300, 185}, kBack));
  EXPECT_TRUE(All(c, {0, 85, 120, 185}, kBack));
  EXPECT_TRUE(All(c, {120, 185, 300, 200}, kBack));
  // The footer's selector corner.
  EXPECT_TRUE(All(c, {0, 185, 20, 200}, GetSysColor(COLOR_BTNFACE)));
  c.SaveIfFailed("paint_background");
}

// The data view's brush comes first, then the control's, then the window colour. A disabled grid
// skips the data view's brush even when it has one.
TEST_F(Painting, BackgroundBrushFallsBackByState) {
  struct Case {
    const char* name;
    bool dataViewBackground;
    bool controlBackground;
    bool enabled;
    COLORREF expected;
  };
  const std::vector<Case> cases = {
      {"data view", true, true, true, kBack},
      {"control", false, true, true, kControl},
      {"window colour", false, false, true, GetSysColor(COLOR_WINDOW)},
      {"disabled: the control's", true, true, false, kControl},
      {"disabled: the window colour", true, false, false, GetSysColor(COLOR_WINDOW)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Both brushes and the enabled state are set in each round, null included, so no case inherits
    // anything from the one before it.
    grid_->dataView_->Background(k.dataViewBackground ? BrushOf(kBack) : nullptr);
    grid_->Background(k.controlBackground ? BrushOf(kControl) : nullptr);
    EnableWindow(Hwnd(), k.enabled);
    const Capture c = Paint([&](HDC dc) { grid_->DrawBackground(dc, Client()); });
    // The area right of the columns is enough as a sample, since no cell covers it in any of the
    // cases.
    EXPECT_TRUE(All(c, {120, 0, 300, 185}, k.expected));
    c.SaveIfFailed(std::string("paint_background_") + k.name);
  }
}

TEST_F(Painting, WithTheEmptyAreaRuledOnlyTheStripsAreFilled) {
  // The scroll bar takes its room at the bottom of the client area, which leaves a strip below the
  // footer once the layout is recalculated.
  grid_->horizontalScrollBarMode_ = "ALWAYS"_sym;
  grid_->Recalculate();
  grid_->gridInEmptyArea_ = true;
  const int strip = grid_->footerArea_.bottom;
  // Without this check an empty strip would make the first expectation below pass without testing
  // anything.
  ASSERT_LT(strip, 200);
  const Capture c = Paint([&](HDC dc) { grid_->DrawBackground(dc, Client()); });
  EXPECT_TRUE(All(c, {0, strip, 300, 200}, GetSysColor(COLOR_BTNFACE))) << "below the footer";
  EXPECT_TRUE(All(c, {0, grid_->footerArea_.top, 20, strip}, GetSysColor(COLOR_BTNFACE)));
  // The caption row and the data area stay untouched, the part right of the columns included: in
  // this mode DRAWCAPTION and DRAWGRID fill them.
  EXPECT_TRUE(All(c, {20, 0, 300, grid_->footerArea_.top}, kMarker));
  c.SaveIfFailed("paint_background_empty_area");
}

TEST_F(Painting, WithoutColumnsTheWholeUpdateIsFilled) {
  grid_->Clear();
  ASSERT_EQ(grid_->columnOpenCount_, 0);
  const RECT update{10, 10, 200, 150};
  const Capture c = Paint([&](HDC dc) { grid_->DrawBackground(dc, update); });
  EXPECT_TRUE(All(c, update, kBack));
  // A pixel outside the update rectangle shows that the fill keeps to it and does not take the
  // whole client area.
  EXPECT_EQ(c.Pixel(5, 5), kMarker);

  Validate(Hwnd());
  grid_->layers.clear();
  InvalidateRect(Hwnd(), nullptr, FALSE);
  UpdateWindow(Hwnd());
  // The update covers the caption, data and footer areas too, yet without columns DRAW stops after
  // the first two layers.
  EXPECT_EQ(grid_->layers, (std::vector<std::string>{"BACKGROUND " + Text(Client()), "SELECTOR " + Text(Client())}));
}

TEST_F(Painting, InitDcSetsTransparentTextTheDataFontAndTheTextColour) {
  // Without a font in the data view, INITDC falls back to the stock font ANSI_VAR_FONT.
  grid_->dataView_->Font(nullptr);
  // Only the DC's attributes are read in this test, so a tiny bitmap will do.
  Capture c(10, 10);
  EXPECT_TRUE(grid_->InitDC(c.Dc()));
  EXPECT_EQ(GetBkMode(c.Dc()), TRANSPARENT);
  EXPECT_EQ(GetCurrentObject(c.Dc(), OBJ_FONT), GetStockObject(ANSI_VAR_FONT));
  EXPECT_EQ(GetTextColor(c.Dc()), GetSysColor(COLOR_WINDOWTEXT));

  auto font = MakeRef<tabrix::Font>("Tahoma", 12);
  grid_->dataView_->Font(font);
  EnableWindow(Hwnd(), FALSE);
  EXPECT_TRUE(grid_->InitDC(c.Dc()));
  // Comparing handles proves that the view's own font object is selected, not just one that looks
  // alike.
  EXPECT_EQ(GetCurrentObject(c.Dc(), OBJ_FONT), font->Handle());
  EXPECT_EQ(GetTextColor(c.Dc()), GetSysColor(COLOR_GRAYTEXT));
}

// ---- DRAW

TEST_F(Painting, DrawCallsTheLayersThatMeetTheUpdateRectangle) {
  struct Case {
    const char* name;
    RECT invalid;
    bool selector;
    std::vector<std::string> expected;
  };
  // The background, selector and grid layers get the update rectangle as it is, the caption and
  // data layers only their share. For {10, 20, 60, 40} the caption row gives {20, 20, 60, 25} and
  // the data area {20, 25, 60, 40}. The selector layer is called even when the update lies right
  // of the selector, as in the first case.
  const std::vector<Case> cases = {
      {"caption only", {30, 5, 60, 15}, true,
       {"BACKGROUND {30, 5, 60, 15}", "SELECTOR {30, 5, 60, 15}", "CAPTION {30, 5, 60, 15}"}},
      {"caption and data", {10, 20, 60, 40}, true,
       {"BACKGROUND {10, 20, 60, 40}", "SELECTOR {10, 20, 60, 40}", "CAPTION {20, 20, 60, 25}",
        "GRID {10, 20, 60, 40}", "DATA {20, 25, 60, 40}"}},
      {"footer without the selector", {100, 190, 150, 200}, false,
       {"BACKGROUND {100, 190, 150, 200}", "FOOTER {100, 190, 150, 200}"}},
      {"selector only", {2, 50, 12, 60}, true, {"BACKGROUND {2, 50, 12, 60}", "SELECTOR {2, 50, 12, 60}"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Set directly and without Recalculate, so the case changes only whether the layer is called.
    grid_->selectorEnabled_ = k.selector;
    Validate(Hwnd());
    grid_->layers.clear();
    InvalidateRect(Hwnd(), &k.invalid, FALSE);
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the log is complete when it
    // returns.
    UpdateWindow(Hwnd());
    EXPECT_EQ(grid_->layers, k.expected);
    // The paint must validate the update region; if it did not, Windows would keep generating
    // WM_PAINT.
    EXPECT_TRUE(UpdateRects(Hwnd()).empty());
  }
}

TEST_F(Painting, AnInformationAreaStandsInForTheDataAndTheFooter) {
  // GRID, DATA and FOOTER must be missing from the log although the whole client area is invalid;
  // the caption row is still drawn.
  grid_->infoVisible = true;
  InvalidateRect(Hwnd(), nullptr, FALSE);
  UpdateWindow(Hwnd());
  const std::string all = Text(Client());
  EXPECT_EQ(grid_->layers, (std::vector<std::string>{"BACKGROUND " + all, "SELECTOR " + all,
                                                     "CAPTION {20, 0, 300, 25}", "INFO " + all}));
}

TEST_F(Painting, InternalMoveIsSetForThePaintAndPutBack) {
  // Both starting values are needed: with false alone, a paint that simply cleared the flag at the
  // end would pass too.
  for (bool before : {false, true}) {
    SCOPED_TRACE(before);
    grid_->internalMove_ = before;
    // The first round leaves this true, so it must be reset or the second round would prove
    // nothing.
    grid_->moveDuringPaint = false;
    InvalidateRect(Hwnd(), nullptr, FALSE);
    UpdateWindow(Hwnd());
    EXPECT_TRUE(grid_->moveDuringPaint);
    EXPECT_EQ(grid_->internalMove_, before);
  }
}

TEST_F(Painting, PaintAndEraseMessagesAreAnsweredByTheGrid) {
  InvalidateRect(Hwnd(), nullptr, FALSE);
  EXPECT_EQ(SendMessageA(Hwnd(), WM_PAINT, 0, 0), 0);
  EXPECT_TRUE(UpdateRects(Hwnd()).empty());
  EXPECT_FALSE(grid_->layers.empty());

  Capture c(300, 200);
  const RECT all = Client();
  HBRUSH marker = CreateSolidBrush(kMarker);
  FillRect(c.Dc(), &all, marker);
  DeleteObject(marker);
  // The answer 1 tells Windows that the background is dealt with. The DC passed in must stay all
  // marker, as the background is painted by DRAW.
  EXPECT_EQ(SendMessageA(Hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(c.Dc()), 0), 1);
  GdiFlush();
  EXPECT_TRUE(All(c, all, kMarker)) << "nothing is erased";
}

TEST_F(Painting, TheWindowShowsItsBackgroundCaptionsAndLines) {
  InvalidateRect(Hwnd(), nullptr, FALSE);
  UpdateWindow(Hwnd());
  const Capture c = Capture::OfClient(Hwnd());
  // The probed pixels follow from the layout: x 69 is ID's last pixel column (20 + 50 - 1), and y
  // 44 is the first row's last pixel row (25 + 20 - 1).
  EXPECT_EQ(c.Pixel(200, 120), kBack) << "the background right of the columns";
  EXPECT_EQ(c.Pixel(45, 12), GetSysColor(COLOR_BTNFACE)) << "a caption button's face";
  EXPECT_EQ(c.Pixel(69, 50), kLine) << "the first column's vertical line";
  EXPECT_EQ(c.Pixel(40, 44), kLine) << "the first row's horizontal line";
  EXPECT_EQ(c.Pixel(200, 44), kBack) << "no line right of the columns";
  c.SaveIfFailed("paint_window");
}

TEST_F(Painting, FocusRequestedTwiceLeavesTheWindowAsItWas) {
  // The current cell is set through the fields, so no cursor movement causes repaints of its own
  // between the captures.
  grid_->currentColumn_ = 2;
  grid_->currentRow_ = 2;
  grid_->currentRecNo_ = 2;
  InvalidateRect(Hwnd(), nullptr, FALSE);
  UpdateWindow(Hwnd());
  const Capture before = Capture::OfClient(Hwnd());
  // Drawing the mark a second time undoes the first, so the two requests must come with no other
  // paint between them.
  EXPECT_TRUE(grid_->Redraw("FOCUS"_sym));
  const Capture marked = Capture::OfClient(Hwnd());
  EXPECT_TRUE(grid_->Redraw("FOCUS"_sym));
  const Capture after = Capture::OfClient(Hwnd());
  int changed = 0;
  int restored = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Each comparison adds 0 or 1. The mark only has to change some pixels, but after the second
      // request all 60000 must match the first capture.
      changed += marked.Pixel(x, y) != before.Pixel(x, y);
      restored += after.Pixel(x, y) == before.Pixel(x, y);
    }
  }
  EXPECT_GT(changed, 0) << "the first request draws the mark";
  EXPECT_EQ(restored, 300 * 200) << "the second removes it";
  marked.SaveIfFailed("paint_focus_marked");
}

// ---- DRAWCAPTION

TEST_F(Painting, CaptionAlignmentFollowsTheViewsThenTheType) {
  struct Case {
    const char* name;
    int32_t gridAlignment;
    int32_t columnAlignment;  // of NAME's own caption view; -1: none
    Symbol nameView;
    int32_t id;
    int32_t name_;
  };
  // Horizontal and vertical alignment are looked up separately: the column's own caption view,
  // then the grid's, and for the horizontal part the column's type last. In "parts resolved apart"
  // NAME takes RIGHT from its own view and VCENTER from the grid's, while ID takes VCENTER from
  // the grid's view and RIGHT because it is numeric.
  const std::vector<Case> cases = {
      {"by type", 0, -1, Symbol(), TXALIGN_RIGHT, TXALIGN_LEFT},
      {"push button has no rule here", 0, -1, "PUSHBUTTON"_sym, TXALIGN_RIGHT, TXALIGN_LEFT},
      {"grid view", TXALIGN_CENTER, -1, Symbol(), TXALIGN_CENTER, TXALIGN_CENTER},
      {"column view first", TXALIGN_CENTER, TXALIGN_RIGHT, Symbol(), TXALIGN_CENTER, TXALIGN_RIGHT},
      {"parts resolved apart", TXALIGN_VCENTER, TXALIGN_RIGHT, Symbol(), TXALIGN_VCENTER | TXALIGN_RIGHT,
       TXALIGN_VCENTER | TXALIGN_RIGHT},
      {"vertical only in the grid view", TXALIGN_BOTTOM, -1, Symbol(), TXALIGN_BOTTOM | TXALIGN_RIGHT,
       TXALIGN_BOTTOM | TXALIGN_LEFT},
  };
  grid_->recordValues = true;
  const Ref<TxDataColumn> name = grid_->ColumnOpenList()[1];
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    grid_->captionView_->Alignment(k.gridAlignment);
    // A null view removes the one set by the case before, so the grid's caption view applies to
    // NAME again.
    name->CaptionView(k.columnAlignment < 0
                          ? nullptr
                          : MakeRef<TxViewStyle>(nullptr, nullptr, k.columnAlignment, nullptr, nullptr));
    name->ViewValueAs(k.nameView);
    grid_->values.clear();
    Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
    // Fatal, because the next lines index the list: one call for ID, then one for NAME.
    ASSERT_EQ(grid_->values.size(), 2u);
    EXPECT_EQ(grid_->values[0].alignment, k.id);
    EXPECT_EQ(grid_->values[1].alignment, k.name_);
  }
}

TEST_F(Painting, CaptionTextGoesInsideTheCellFrame) {
  grid_->recordValues = true;
  const Ref<TxGrid> frame = grid_->captionView_->Grid();
  ASSERT_TRUE(frame);
  Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
  ASSERT_EQ(grid_->values.size(), 2u);
  const ValueCall& name = grid_->values[1];
  // NAME's caption cell is {70, 0, 120, 25}; each side moves inwards by the frame's line thickness
  // plus its padding.
  const int left = 70 + frame->Width() + frame->SpaceLeft();
  const int top = frame->Height() + frame->SpaceTop();
  const int right = 120 - frame->Width() - frame->SpaceRight();
  const int bottom = 25 - frame->Height() - frame->SpaceBottom();
  EXPECT_PRED2(Same, name.rect, (RECT{left, top, right, bottom}));
  EXPECT_EQ(name.value.AsText(), grid_->ColumnOpenList()[1]->Caption().AsText());
  EXPECT_TRUE(name.kind.IsNull());
  EXPECT_EQ(name.lineMode, 1u);
  EXPECT_TRUE(name.enabled);

  // Only the cells that meet the update rectangle are drawn.
  grid_->values.clear();
  // The x range 80 to 90 lies within NAME, so ID, which ends at 70, is skipped. The rectangle
  // passed on is still the full text rectangle, not one cut to the update.
  Paint([&](HDC dc) { grid_->DrawCaption(dc, RECT{80, 0, 90, 25}); });
  ASSERT_EQ(grid_->values.size(), 1u);
  EXPECT_EQ(grid_->values[0].rect.left, left);
}

TEST_F(Painting, CaptionColoursAndBackgroundsByState) {
  grid_->recordValues = true;
  grid_->captionView_->Background(BrushOf(kCaption));
  grid_->captionView_->Foreground(ColorOf(kOwn));
  const Capture c = Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
  // The middle of ID's caption cell, clear of the frame and, as values are only recorded, of any
  // text.
  EXPECT_EQ(c.Pixel(45, 12), kCaption) << "the caption view's background inside the button";
  ASSERT_EQ(grid_->values.size(), 2u);
  EXPECT_EQ(grid_->values[0].textColor, kOwn);
  EXPECT_EQ(c.Pixel(200, 12), kMarker) << "the rest of the row is the background's";

  // Disabled: the views' colours and backgrounds are ignored; the text is grey.
  EnableWindow(Hwnd(), FALSE);
  // The earlier calls must go, or index 0 would still show the enabled state.
  grid_->values.clear();
  const Capture c1 = Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
  EXPECT_EQ(c1.Pixel(45, 12), GetSysColor(COLOR_BTNFACE));
  ASSERT_EQ(grid_->values.size(), 2u);
  EXPECT_EQ(grid_->values[0].textColor, GetSysColor(COLOR_GRAYTEXT));
  EXPECT_FALSE(grid_->values[0].enabled);
  c1.SaveIfFailed("paint_caption_disabled");
}

TEST_F(Painting, AnInvisibleCaptionIsAPlainCell) {
  grid_->recordValues = true;
  grid_->ColumnOpenList()[0]->CaptionVisible(false);
  const Capture c = Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
  // The test covers the whole cell up to its edges, so even a one-pixel frame would make it fail.
  EXPECT_TRUE(All(c, {20, 0, 70, 25}, GetSysColor(COLOR_BTNFACE))) << "no frame, no text";
  // The only call left is NAME's; the hidden caption makes none.
  ASSERT_EQ(grid_->values.size(), 1u);
  grid_->captionView_->Background(BrushOf(kCaption));
  grid_->values.clear();
  const Capture c1 = Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
  EXPECT_TRUE(All(c1, {20, 0, 70, 25}, kCaption));
}

TEST_F(Painting, TheEmptyAreaGetsOneEmptyCaptionCell) {
  grid_->captionView_->Background(BrushOf(kCaption));
  grid_->gridInEmptyArea_ = true;
  const Capture c = Paint([&](HDC dc) { grid_->DrawCaption(dc, grid_->captionArea_); });
  EXPECT_EQ(c.Pixel(200, 12), kCaption);
  // The last pixel of the caption row belongs to the cell's frame, whose colour is not fixed here;
  // it only must have been painted.
  EXPECT_NE(c.Pixel(299, 24), kMarker) << "the cell reaches the row's end";
  c.SaveIfFailed("paint_caption_empty_area");
}

// ---- DRAWGRID

TEST_F(Painting, LinesRuleTheRecordRowsOnly) {
  // The whole client area is passed on purpose, to show that the layer clips itself to the data
  // area.
  const Capture c = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  // Style 1: the vertical line on each column's last pixel column, down to the last record.
  EXPECT_TRUE(All(c, {69, 25, 70, 85}, kLine));
  EXPECT_TRUE(All(c, {119, 25, 120, 85}, kLine));
  // Each horizontal line on its row's last pixel row.
  for (int y : {44, 64, 84}) EXPECT_TRUE(All(c, {20, y, 120, y + 1}, kLine)) << y;
  EXPECT_TRUE(All(c, {20, 85, 300, 200}, kMarker)) << "nothing below the records";
  EXPECT_TRUE(All(c, {120, 0, 300, 85}, kMarker)) << "nothing right of the columns";
  EXPECT_TRUE(All(c, {0, 0, 300, 25}, kMarker)) << "clipped to the data area";
  // The inside of a record cell is left alone, as DRAWDATA paints it.
  EXPECT_EQ(c.Pixel(40, 50), kMarker);
  c.SaveIfFailed("paint_grid_lines");
}

TEST_F(Painting, TheRuledEmptyAreaIsFilledAndRuledLikeDataRows) {
  grid_->gridInEmptyArea_ = true;
  const Capture c = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  // Eight lines, from y 44 to y 184, now run to the right edge and not just to the end of the
  // columns.
  for (int y = 44; y < 185; y += 20) EXPECT_TRUE(All(c, {20, y, 300, y + 1}, kLine)) << y;
  EXPECT_TRUE(All(c, {69, 25, 70, 185}, kLine));
  EXPECT_TRUE(All(c, {299, 25, 300, 185}, kLine)) << "the empty area's own vertical line";
  // The fill is checked without the cell's last pixel column and row (x 69, y 104), which belong
  // to the lines.
  EXPECT_TRUE(All(c, {20, 85, 69, 104}, kBack)) << "the end-of-file row";
  EXPECT_TRUE(All(c, {70, 165, 119, 184}, kBack)) << "a placeholder row";
  EXPECT_TRUE(All(c, {120, 25, 299, 44}, kBack)) << "right of the columns, beside the records too";
  EXPECT_EQ(c.Pixel(40, 50), kMarker) << "record cells are the data layer's";
  c.SaveIfFailed("paint_grid_empty_area");

  EnableWindow(Hwnd(), FALSE);
  const Capture d = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  EXPECT_TRUE(All(d, {20, 85, 69, 104}, GetSysColor(COLOR_WINDOW))) << "disabled: the window colour";
  EXPECT_TRUE(All(d, {120, 25, 299, 44}, GetSysColor(COLOR_WINDOW)));
}

TEST_F(Painting, StripedGridsLeaveTheEmptyRowsToTheDataLayer) {
  grid_->gridInEmptyArea_ = true;
  // A single brush in the background list is enough to make the grid striped; the empty cells then
  // stay unfilled here.
  grid_->dataView_->Grid()->BackgroundList()->Add(Usual(BrushOf(kControl)));
  const Capture c = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  EXPECT_TRUE(All(c, {20, 85, 69, 104}, kMarker));
  EXPECT_TRUE(All(c, {120, 25, 299, 44}, kMarker));
  // The lines are still drawn by this layer: y 104 is the last pixel row of the end-of-file row.
  EXPECT_TRUE(All(c, {20, 104, 120, 105}, kLine));
}

TEST_F(Painting, StylesAndColoursPerColumn) {
  // NAME rules in its own colour; ID keeps the default one.
  auto own = MakeRef<TxGrid>(1);
  own->Foreground(ColorOf(kOwn));
  // The column's own view brings only a grid, which takes the place of the data view's grid for
  // NAME alone.
  grid_->ColumnOpenList()[1]->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, own));
  const Capture c = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  EXPECT_TRUE(All(c, {69, 25, 70, 85}, kLine));
  EXPECT_TRUE(All(c, {119, 25, 120, 85}, kOwn));
  EXPECT_TRUE(All(c, {70, 44, 120, 45}, kOwn));

  // Style 2: horizontal lines only, reaching the column's last pixel column.
  own->Style(2);
  // The column refers to the same grid object, so changing its style is enough and the view need
  // not be set again.
  const Capture c1 = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  EXPECT_TRUE(All(c1, {70, 44, 120, 45}, kOwn));
  EXPECT_EQ(c1.Pixel(119, 30), kMarker);

  // Style 3: the vertical line only; style 0: nothing.
  own->Style(3);
  const Capture c2 = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  EXPECT_TRUE(All(c2, {119, 25, 120, 85}, kOwn));
  EXPECT_EQ(c2.Pixel(100, 44), kMarker);
  own->Style(0);
  const Capture c3 = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  EXPECT_TRUE(All(c3, {70, 25, 120, 85}, kMarker));

  // Horizontal lines outside the update rectangle's rows are skipped.
  const Capture c4 = Paint([&](HDC dc) { grid_->DrawGrid(dc, RECT{0, 50, 300, 70}); });
  // The update rows 50 to 70 contain the second row's line at y 64 but not the first row's at y
  // 44. ID is probed because NAME still has style 0 and draws nothing.
  EXPECT_EQ(c4.Pixel(40, 44), kMarker);
  EXPECT_EQ(c4.Pixel(40, 64), kLine);
  c4.SaveIfFailed("paint_grid_styles");
}

TEST_F(Painting, ButtonStyleFramesEveryCell) {
  grid_->gridInEmptyArea_ = true;
  grid_->dataView_->Grid()->Style(4);
  const Capture c = Paint([&](HDC dc) { grid_->DrawGrid(dc, Client()); });
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Unlike the line styles, the button style also fills the record cells in this layer.
  EXPECT_EQ(c.Pixel(45, 35), face) << "a record cell";
  EXPECT_EQ(c.Pixel(45, 155), face) << "a placeholder cell";
  EXPECT_EQ(c.Pixel(200, 95), face) << "right of the columns";
  // The bottom right pixel of ID's first cell. The edge colour is left open; it must only differ
  // from both the face and the marker.
  EXPECT_NE(c.Pixel(69, 44), face) << "the frame's dark edge";
  EXPECT_NE(c.Pixel(69, 44), kMarker);
  c.SaveIfFailed("paint_grid_buttons");
}

}  // namespace
}  // namespace tabrix::test
