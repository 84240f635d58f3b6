// value_drawing_test.cpp: DRAWVALUE draws texts, check boxes, icons, bitmaps, compound values,
// combo-box and push-button looks into a DIB, placed by the alignment, clipped, and leaves the
// device context as it came.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/dadar/text_metrics.h"
#include "host/dadar/tx_compound_value.h"
#include "host/dadar/tx_icon.h"
#include "host/gui/bitmap.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Colours are exact COLORREF values, because the tests compare pixels for equality. kYellow is
// what a white XOR blue blit leaves: 0xFFFFFF ^ 0xFF0000 = 0x00FFFF, with blue in the high byte of
// a COLORREF.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

constexpr int kCanvasWidth = 160;
constexpr int kCanvasHeight = 60;
// Smaller than the canvas by 20 columns at each side and 10 rows above and below, so that ink
// leaking out of the rectangle lands on white pixels where InkOutside counts it.
constexpr RECT kArea{20, 10, 140, 50};  // 120 x 40

// A white canvas prepared as the painters prepare theirs: transparent text, ANSI_VAR_FONT, black.
Capture Canvas(int width = kCanvasWidth, int height = kCanvasHeight) {
  Capture canvas(width, height);
  RECT all{0, 0, width, height};
  // White is the "nothing drawn" colour for Ink and InkOutside, so the whole canvas has to be
  // filled before anything is drawn on it.
  FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(canvas.Dc(), TRANSPARENT);
  // Stock objects belong to the system: neither the brush nor the font is deleted afterwards.
  SelectObject(canvas.Dc(), GetStockObject(ANSI_VAR_FONT));
  SetTextColor(canvas.Dc(), RGB(0, 0, 0));
  return canvas;
}

// The number of pixels in which two captures of one size differ.
int Differences(const Capture& a, const Capture& b) {
  // The loops run over the size of a, so b must be at least as large. Callers pass two canvases
  // made with the same arguments.
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    // The comparison binds tighter than +=, so each differing pixel adds 1 and each equal one 0.
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return n;
}

// Pixels other than white outside r.
int InkOutside(const Capture& c, const RECT& r) {
  int n = 0;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const POINT p{x, y};
      // PtInRect leaves out the right and bottom edges, as GDI filling does: for {20, 10, 140, 50}
      // the column 139 is inside and 140 is outside. An empty rectangle contains no point, which
      // is how Ink counts the whole canvas.
      n += !PtInRect(&r, p) && c.Pixel(x, y) != kWhite;
    }
  }
  return n;
}

// Pixels other than white anywhere.
int Ink(const Capture& c) { return InkOutside(c, RECT{}); }

// A text drawn as the expected call draws it: clipped to r, DrawTextA with flags.
void ReferenceText(HDC dc, const std::string& text, RECT r, UINT flags) {
  // The saved state brings the old clip region back afterwards, so a frame control drawn after the
  // text is not cut off by the text's rectangle.
  SaveDC(dc);
  // The explicit clip is needed because some flag sets contain DT_NOCLIP (0x100), with which
  // DrawTextA lets text run past its rectangle.
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, flags);
  RestoreDC(dc, -1);
}

int FontHeight(HFONT font) {
  // Zero-initialised, since EXPECT_TRUE does not stop the function: after a failed query the
  // return statement still reads tmHeight.
  TEXTMETRICA metric{};
  EXPECT_TRUE(txfntGetTextMetric(font, &metric));
  return metric.tmHeight;
}

// A TXICON that answers a SIZE of its own, not its handle's.
class SizedIcon : public TxIcon {
 public:
  // Takes over the icon handle: the destructor destroys it, so a caller must hand in an icon
  // nobody else frees.
  SizedIcon(HICON icon, int width, int height) : TxIcon(icon, false), width_(width), height_(height) {}
  // Runs before the base destructor, while Handle() can still be asked for the icon.
  ~SizedIcon() override { DestroyIcon(Handle()); }
  Ref<Dimension> Size() const override { return MakeRef<Dimension>(width_, height_); }

 private:
  int width_;
  int height_;
};

// A BITMAP whose SIZE differs from its pixel size.
class SizedBitmap : public Bitmap {
 public:
  // Only the answer of Size() changes. The HBITMAP keeps its own pixel extent, so a test can tell
  // which of the two DrawValue uses for a step.
  SizedBitmap(HBITMAP bitmap, int width, int height) : Bitmap(bitmap, true), width_(width), height_(height) {}
  Ref<Dimension> Size() const override { return MakeRef<Dimension>(width_, height_); }

 private:
  int width_;
  int height_;
};

// A compound value that records how it was asked to draw itself and what the context held then.
class RecordingCompound : public TxCompoundValue {
 public:
  // Holds one part, yet Draw below paints none: the tests look at the recorded arguments, not at
  // pixels.
  RecordingCompound() { Add("part"); }
  // The order of the logical arguments differs from DrawValue's: here deleted comes before
  // selected, there selected before deleted. The flags vector keeps the order of this signature.
  bool Draw(HDC dc, const RECT& rect, int32_t alignment, Color* foreground, Brush* background,
            tabrix::Font* font, bool deleted, bool selected, bool enabled, bool current) override {
    ++calls;
    drawnRect = rect;
    drawnAlignment = alignment;
    // Plain pointers that hold no reference. They serve for identity checks while the test still
    // owns the colour and the font.
    drawnForeground = foreground;
    drawnBackground = background;
    drawnFont = font;
    flags = {deleted, selected, enabled, current};
    // Read during the call, because DrawValue puts the context's colour and font back before it
    // returns and a later look would miss them.
    textColor = GetTextColor(dc);
    selectedFont = GetCurrentObject(dc, OBJ_FONT);
    return true;
  }
  int calls = 0;
  RECT drawnRect{};
  // Starts at -1 so that a recorded alignment of 0 can be told from no call at all.
  int32_t drawnAlignment = -1;
  Color* drawnForeground = nullptr;
  Brush* drawnBackground = nullptr;
  tabrix::Font* drawnFont = nullptr;
  std::vector<bool> flags;
  COLORREF textColor = 0;
  HGDIOBJ selectedFont = nullptr;
};

class ValueDrawing : public GridTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since MakeGrid is called on top of it.
    GridTest::SetUp();
    grid_ = MakeGrid();
    // Side length expected for a check box and text height expected for a combo button. Both
    // follow the font selected in the context, and Canvas selects this same stock font.
    boxSize_ = FontHeight(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
  }
  // DRAWVALUE with the arguments most tests leave alone.
  bool Draw(const Capture& canvas, Symbol view, const Usual& value, const RECT& rect, int32_t alignment = 0,
            DWORD lineMode = 0, Ref<TxGrid> grid = nullptr, Ref<tabrix::Font> font = nullptr,
            Ref<Color> color = nullptr, bool deleted = false, bool enabled = true) {
    // Selected and current are fixed to false here; tests that need them call DrawValue directly.
    // A null grid, font or colour is passed on as such, which is a case of its own: without a grid
    // a check box is flat, without font or colour the context's own are used.
    return grid_->DrawValue(canvas.Dc(), view, value, rect, std::move(grid), std::move(font), alignment,
                            lineMode, std::move(color), false, deleted, enabled, false);
  }
  Ref<GridProbe> grid_;
  int boxSize_ = 0;
};

// Compares each drawn box pixel by pixel with DrawFrameControl called with the expected state
// bits, then shows that those bits give different pictures.
TEST_F(ValueDrawing, CheckBoxStatesGiveTheFrameControlFlags) {
  auto flat = MakeRef<TxGrid>(1);
  flat->Flat(true);
  auto raised = MakeRef<TxGrid>(1);
  struct Case {
    Usual value;
    Ref<TxGrid> grid;
    bool deleted;
    bool enabled;
    UINT flags;
  };
  // The bits are 0x400 DFCS_CHECKED, 0x100 DFCS_INACTIVE and 0x4000 DFCS_FLAT. True and 1 check
  // the box, 2 is checked and greyed (0x500), other values leave it empty. Deleted or disabled
  // adds 0x100 by OR, so a deleted 2 stays 0x500. The box is flat without a grid or with a flat
  // one: 2, flat and disabled gives 0x4500.
  const Case cases[] = {
      {Usual(true), raised, false, true, 0x400},
      {Usual(1), raised, false, true, 0x400},
      {Usual::Float(1.0, 10, 1), raised, false, true, 0x400},
      {Usual(2), raised, false, true, 0x500},
      {Usual(false), raised, false, true, 0},
      {Usual(0), raised, false, true, 0},
      {Usual(), raised, false, true, 0},
      {Usual(3), raised, false, true, 0},
      {Usual("T"), raised, false, true, 0},
      {Usual(true), nullptr, false, true, 0x4400},
      {Usual(true), flat, false, true, 0x4400},
      {Usual(true), raised, true, true, 0x500},
      {Usual(false), raised, false, false, 0x100},
      {Usual(2), raised, true, true, 0x500},
      {Usual(2), flat, false, false, 0x4500},
  };
  // The box is centred horizontally and at the top: the defaults of an open alignment.
  const int left = kArea.left + ((kArea.right - kArea.left - boxSize_) >> 1);
  // With a font height of 16, for example, left is 20 + (104 >> 1) = 72 and the box is {72, 10,
  // 88, 26}.
  RECT box{left, kArea.top, left + boxSize_, kArea.top + boxSize_};
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    EXPECT_TRUE(
        Draw(drawn, "CHECKBOX"_sym, c.value, kArea, 0, 0, c.grid, nullptr, nullptr, c.deleted, c.enabled));
    Capture expected = Canvas();
    DrawFrameControl(expected.Dc(), &box, DFC_BUTTON, c.flags);
    EXPECT_EQ(Differences(drawn, expected), 0) << "flags 0x" << std::hex << c.flags;
    drawn.SaveIfFailed("ValueDrawingCheckBox");
  }
  // The flags are visible: checked, greyed and flat boxes all look different.
  std::vector<Capture> looks;
  // Without this check the comparisons above could pass even if the system drew all states alike.
  // The four looks make six pairs.
  for (UINT flags : {0x0u, 0x400u, 0x500u, 0x4400u}) {
    looks.push_back(Canvas());
    DrawFrameControl(looks.back().Dc(), &box, DFC_BUTTON, flags);
  }
  for (size_t i = 0; i < looks.size(); ++i) {
    for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_GT(Differences(looks[i], looks[j]), 0) << i << j;
  }
}

// Places the box by horizontal and vertical alignment, an open part meaning centred and top.
// Unlike the other pictures it may reach beyond the cell.
TEST_F(ValueDrawing, CheckBoxIsPlacedByTheAlignmentAndNotClipped) {
  const int n = boxSize_;
  const RECT& a = kArea;
  struct Case {
    int32_t alignment;
    RECT rect;
    RECT box;
  };
  // Narrower than the box by an odd amount: centred, it overhangs both sides, the half of the
  // negative difference rounded down.
  const RECT narrow{40, 10, 40 + n - 3, 50};
  // The free width is (n - 3) - n = -3, and -3 >> 1 is -2, while -3 / 2 would be -1. The box
  // therefore sticks out by two columns on the left and one on the right.
  const int narrowLeft = 40 - 2;
  // TXALIGN_LEFT alone keeps the open vertical part, so the box stays at the top. Only a missing
  // horizontal part centres it.
  const Case cases[] = {
      {0, a, {a.left + ((120 - n) >> 1), a.top, a.left + ((120 - n) >> 1) + n, a.top + n}},
      {TXALIGN_LEFT, a, {a.left, a.top, a.left + n, a.top + n}},
      {TXALIGN_RIGHT | TXALIGN_BOTTOM, a, {a.right - n, a.bottom - n, a.right, a.bottom}},
      {TXALIGN_CENTER | TXALIGN_VCENTER,
       a,
       {a.left + ((120 - n) >> 1), a.top + ((40 - n) >> 1), a.left + ((120 - n) >> 1) + n,
        a.top + ((40 - n) >> 1) + n}},
      {TXALIGN_LEFT | TXALIGN_TOP, a, {a.left, a.top, a.left + n, a.top + n}},
      {0, narrow, {narrowLeft, 10, narrowLeft + n, 10 + n}},
  };
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    Draw(drawn, "CHECKBOX"_sym, Usual(true), c.rect, c.alignment);
    Capture expected = Canvas();
    RECT box = c.box;
    // Flat is expected because Draw passes no grid here.
    DrawFrameControl(expected.Dc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT);
    EXPECT_EQ(Differences(drawn, expected), 0) << "alignment 0x" << std::hex << c.alignment;
    drawn.SaveIfFailed("ValueDrawingCheckBoxPlace");
  }
  // The ink outside the cell can only come from the columns by which the box overhangs it, so a
  // clip added around the box would bring the count to zero.
  Capture overhang = Canvas();
  Draw(overhang, "CHECKBOX"_sym, Usual(true), narrow);
  EXPECT_GT(InkOutside(overhang, narrow), 0) << "the box is not clipped to a narrow cell";
}

// Counts solid red pixels instead of comparing with a reference: 256 red ones in the 16 x 16
// target and no ink elsewhere fix both position and size.
TEST_F(ValueDrawing, IconsArePlacedByTheAlignmentClippedAndDisabledWhenInactive) {
  auto icon = MakeRef<Icon>(SolidIcon(16, kRed), true);
  const RECT& a = kArea;
  struct Case {
    int32_t alignment;
    POINT at;
  };
  // An open alignment means left and top for an icon, not centred as for a check box. Centred both
  // ways the icon starts at 20 + (104 >> 1) = 72 and 10 + (24 >> 1) = 22.
  const Case cases[] = {
      {0, {a.left, a.top}},
      {TXALIGN_RIGHT | TXALIGN_BOTTOM, {a.right - 16, a.bottom - 16}},
      {TXALIGN_CENTER | TXALIGN_VCENTER, {a.left + ((120 - 16) >> 1), a.top + ((40 - 16) >> 1)}},
      {TXALIGN_LEFT | TXALIGN_TOP, {a.left, a.top}},
  };
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    EXPECT_TRUE(Draw(drawn, "ICON"_sym, Usual(icon), a, c.alignment));
    const RECT at{c.at.x, c.at.y, c.at.x + 16, c.at.y + 16};
    EXPECT_EQ(drawn.CountColor(at, kRed), 256) << c.alignment;
    EXPECT_EQ(InkOutside(drawn, at), 0) << c.alignment;
    drawn.SaveIfFailed("ValueDrawingIcon");
  }

  // 10 x 8, smaller than the icon in both directions. 80 of its 256 pixels may show; without the
  // clip the other 176 would appear outside.
  const RECT small{30, 20, 40, 28};
  Capture clipped = Canvas();
  Draw(clipped, "ICON"_sym, Usual(icon), small);
  EXPECT_EQ(clipped.CountColor(small, kRed), 10 * 8);
  EXPECT_EQ(InkOutside(clipped, small), 0) << "clipped to the rectangle";

  // The loop variable also serves as enabled, so the first pass is deleted but enabled and the
  // second not deleted but disabled. Each condition is thus shown to give the disabled look by
  // itself.
  for (const bool deleted : {true, false}) {
    Capture inactive = Canvas();
    Draw(inactive, "ICON"_sym, Usual(icon), a, 0, 0, nullptr, nullptr, nullptr, deleted, /*enabled*/ deleted);
    EXPECT_EQ(inactive.CountColor(a, kRed), 0) << "drawn disabled, deleted (else disabled) " << deleted;
    // No pure red is left, but the disabled icon must still be visible; a blank canvas would
    // satisfy the count above as well.
    EXPECT_GT(Ink(inactive), 0);
  }
}

TEST_F(ValueDrawing, AnIconThatAnswersSizeIsDrawnAtThatSize) {
  auto icon = MakeRef<SizedIcon>(SolidIcon(16, kRed), 8, 6);
  Capture drawn = Canvas();
  Draw(drawn, "ICON"_sym, Usual(icon), kArea, TXALIGN_RIGHT | TXALIGN_BOTTOM);
  // The corner is reckoned from the answered size, 8 x 6: 140 - 8 = 132 and 50 - 6 = 44. With the
  // 16 pixels of the handle it would be 124 and 34.
  const RECT at{kArea.right - 8, kArea.bottom - 6, kArea.right, kArea.bottom};
  EXPECT_EQ(drawn.CountColor(at, kRed), 8 * 6);
  EXPECT_EQ(InkOutside(drawn, at), 0);
  drawn.SaveIfFailed("ValueDrawingSizedIcon");
}

// Uses a solid 10 x 6 bitmap, so 60 blue pixels in the target and no ink elsewhere prove the
// position and a copy without scaling.
TEST_F(ValueDrawing, BitmapsArePlacedBySizeCopiedAtTheirPixelSizeAndInvertedWhenInactive) {
  auto bitmap = MakeRef<Bitmap>(SolidBitmap(10, 6, kBlue), true);
  const RECT& a = kArea;
  struct Case {
    int32_t alignment;
    POINT at;
  };
  // As with icons, an open alignment is left and top. Right and centred vertically starts at 130
  // and 10 + (34 >> 1) = 27; centred at the bottom starts at 20 + (110 >> 1) = 75 and 44.
  const Case cases[] = {
      {0, {a.left, a.top}},
      {TXALIGN_RIGHT | TXALIGN_VCENTER, {a.right - 10, a.top + ((40 - 6) >> 1)}},
      {TXALIGN_CENTER | TXALIGN_BOTTOM, {a.left + ((120 - 10) >> 1), a.bottom - 6}},
  };
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    EXPECT_TRUE(Draw(drawn, "BITMAP"_sym, Usual(bitmap), a, c.alignment));
    const RECT at{c.at.x, c.at.y, c.at.x + 10, c.at.y + 6};
    EXPECT_EQ(drawn.CountColor(at, kBlue), 60) << c.alignment;
    EXPECT_EQ(InkOutside(drawn, at), 0) << c.alignment;
    drawn.SaveIfFailed("ValueDrawingBitmap");
  }

  // One pass is deleted and enabled, the other disabled and not deleted, so either condition alone
  // must invert the copy.
  for (const bool deleted : {true, false}) {
    Capture inverted = Canvas();
    Draw(inverted, "BITMAP"_sym, Usual(bitmap), a, 0, 0, nullptr, nullptr, nullptr, deleted,
         /*enabled*/ deleted);
    const RECT at{a.left, a.top, a.left + 10, a.top + 6};
    EXPECT_EQ(inverted.CountColor(at, kYellow), 60) << "white XOR blue, deleted (else disabled) " << deleted;
  }

  // The position comes from SIZE, the copied extent from the bitmap itself.
  auto sized = MakeRef<SizedBitmap>(SolidBitmap(10, 6, kBlue), 20, 20);
  Capture drawn = Canvas();
  Draw(drawn, "BITMAP"_sym, Usual(sized), a, TXALIGN_RIGHT | TXALIGN_BOTTOM);
  // Size() answers 20 x 20, which puts the origin at 140 - 20 = 120 and 50 - 20 = 30. From there
  // the real 10 x 6 pixels are copied, up to 130 and 36, and the rest of the 20 x 20 box stays
  // white.
  const RECT at{a.right - 20, a.bottom - 20, a.right - 10, a.bottom - 14};
  EXPECT_EQ(drawn.CountColor(at, kBlue), 60);
  EXPECT_EQ(InkOutside(drawn, at), 0);

  // 6 x 4 = 24 pixels, smaller than the bitmap in both directions, so an unclipped copy would
  // leave 36 blue pixels outside.
  const RECT small{30, 20, 36, 24};
  Capture clipped = Canvas();
  Draw(clipped, "BITMAP"_sym, Usual(bitmap), small);
  EXPECT_EQ(clipped.CountColor(small, kBlue), 24);
  EXPECT_EQ(InkOutside(clipped, small), 0) << "clipped to the rectangle";
  clipped.SaveIfFailed("ValueDrawingBitmapClip");
}

// Uses RecordingCompound to see what DrawValue hands over and what the context holds at that
// moment, then checks that the context has its old colour and font again.
TEST_F(ValueDrawing, ACompoundValueDrawsItselfWithTheColourAndFontSetAndNoBackground) {
  auto value = MakeRef<RecordingCompound>();
  auto color = MakeRef<Color>(255, 0, 0);
  auto font = MakeRef<tabrix::Font>("Tahoma", 12);
  Capture canvas = Canvas();
  // Blue differs both from the red passed to DrawValue and from the canvas's black, so the checks
  // can tell a colour that was set, one put back and one left alone.
  SetTextColor(canvas.Dc(), kBlue);
  const HGDIOBJ before = GetCurrentObject(canvas.Dc(), OBJ_FONT);
  const int32_t alignment = TXALIGN_RIGHT | TXALIGN_VCENTER;
  EXPECT_TRUE(grid_->DrawValue(canvas.Dc(), Symbol(), Usual(value), kArea, nullptr, font, alignment, 0, color,
                               /*selected*/ false, /*deleted*/ true, /*enabled*/ true,
                               /*current*/ false));
  // An ASSERT, because the checks below read fields that only a call fills in.
  ASSERT_EQ(value->calls, 1) << "the empty view kind finds the compound value by its class";
  EXPECT_PRED2(Same, value->drawnRect, kArea);
  EXPECT_EQ(value->drawnAlignment, alignment);
  // Compared by address: the value receives the very colour and font objects given to DrawValue,
  // not copies of them.
  EXPECT_EQ(value->drawnForeground, color.get());
  EXPECT_EQ(value->drawnBackground, nullptr);
  EXPECT_EQ(value->drawnFont, font.get());
  EXPECT_EQ(value->flags, (std::vector<bool>{true, false, true, false}))
      << "deleted, selected, enabled, current";
  EXPECT_EQ(value->textColor, kRed);
  EXPECT_EQ(value->selectedFont, font->Handle());
  EXPECT_EQ(GetTextColor(canvas.Dc()), kBlue);
  EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_FONT), before);

  // All four logical values are the opposite of the first call's, so two arguments passed on in
  // the wrong order cannot go unnoticed in both calls.
  grid_->DrawValue(canvas.Dc(), "COMPOUNDVALUE"_sym, Usual(value), kArea, nullptr, nullptr, 0, 0, nullptr,
                   true, false, false, true);
  ASSERT_EQ(value->calls, 2);
  EXPECT_EQ(value->flags, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(value->textColor, kBlue) << "no colour given: the context's stays";
  EXPECT_EQ(value->selectedFont, before) << "no font given: the context's stays";

  // A null object and NIL are accepted by the picture kinds: the call still answers true and the
  // canvas stays white.
  Capture empty = Canvas();
  EXPECT_TRUE(Draw(empty, "COMPOUNDVALUE"_sym, Usual::NullObject(), kArea));
  EXPECT_TRUE(Draw(empty, "ICON"_sym, Usual::NullObject(), kArea));
  EXPECT_TRUE(Draw(empty, "BITMAP"_sym, Usual(), kArea));
  EXPECT_EQ(Ink(empty), 0) << "empty pictures draw nothing";
}

// Horizontal placement goes through DrawTextA flags, vertical placement through moving the
// rectangle. DT_VCENTER and DT_BOTTOM work for single lines only, while a fitted box also suits
// several lines.
TEST_F(ValueDrawing, TextsArePlacedByFlagsAndFittedVertically) {
  struct Case {
    int32_t alignment;
    DWORD lineMode;
    const char* text;
    UINT flags;
    int fit;  // 0 none, 3 centred, 2 at the bottom
  };
  // 0x860 is DT_NOPREFIX, DT_EXPANDTABS and DT_SINGLELINE; 1 and 2 add DT_CENTER and DT_RIGHT.
  // Line mode 1 drops DT_SINGLELINE, which with centring gives 0x841. Line mode 3 gives 0x2950:
  // DT_EDITCONTROL, DT_NOPREFIX, DT_NOCLIP, DT_EXPANDTABS and DT_WORDBREAK.
  const Case cases[] = {
      {0, 0, "Grid value", 0x860, 0},
      {TXALIGN_LEFT | TXALIGN_TOP, 0, "Grid value", 0x860, 0},
      {TXALIGN_RIGHT, 0, "Grid value", 0x862, 0},
      {TXALIGN_CENTER, 0, "Grid value", 0x861, 0},
      {TXALIGN_LEFT | TXALIGN_VCENTER, 0, "Grid value", 0x860, 3},
      {TXALIGN_RIGHT | TXALIGN_BOTTOM, 0, "Grid value", 0x862, 2},
      {TXALIGN_CENTER | TXALIGN_VCENTER, 1, "First\nSecond", 0x841, 3},
      {TXALIGN_LEFT | TXALIGN_BOTTOM, 3, "several words that wrap in the box", 0x2950, 2},
      {TXALIGN_LEFT, 2, "Grid\nvalue", 0x860, 0},  // word wrap alone counts for nothing
  };
  const HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    EXPECT_TRUE(Draw(drawn, "TEXT"_sym, Usual(c.text), kArea, c.alignment, c.lineMode));
    RECT box = kArea;
    if (c.fit != 0) {
      // Measured with the width of kArea, 120, because with word wrap the height depends on where
      // the lines break.
      const int height = txfntSizeText(c.text, font, (c.lineMode & 2) != 0, 0, 120, drawn.Dc())->Height();
      // The box below is reckoned without a limit for texts higher than the area, so the cases
      // have to stay under its 40 rows.
      ASSERT_LT(height, 40);
      // For a height of 13, centred gives 10 + (27 >> 1) = 23 to 36, and at the bottom 37 to 50.
      box.top = c.fit == 3 ? kArea.top + ((40 - height) >> 1) : kArea.bottom - height;
      box.bottom = box.top + height;
    }
    Capture expected = Canvas();
    ReferenceText(expected.Dc(), c.text, box, c.flags);
    EXPECT_EQ(Differences(drawn, expected), 0) << c.text << " alignment 0x" << std::hex << c.alignment;
    EXPECT_GT(Ink(drawn), 0) << "something was drawn";
    EXPECT_EQ(InkOutside(drawn, box), 0);
    drawn.SaveIfFailed("ValueDrawingText");
  }
}

// Single-line texts are drawn without DrawTextA where they can be: the pixels must not change, for
// overflowing and blank-padded texts, characters above 127, ampersands, fonts of every style, each
// horizontal and vertical placement, in transparent and opaque contexts.
TEST_F(ValueDrawing, ASingleLineHasThePixelsOfDrawText) {
  const char* texts[] = {"Grid value", "Padded with blanks        ", "   ", "a text far wider than its rectangle is",
                         "Caf\xe9 & Stra\xdfe \xa3 5", "W", ""};
  struct Look {
    const char* face;
    int points;
    int flags;
    BYTE charset = ANSI_CHARSET;  // another one: a font made by handle, whose code page reads the text
  };
  // An empty face stands for no font at all: DrawValue gets a null font and has to use the
  // ANSI_VAR_FONT already selected in the context.
  const Look looks[] = {{"", 0, 0},
                        {"MS Sans Serif", 8, FONTFLAG_BOLD},
                        {"Tahoma", 11, FONTFLAG_ITALIC},
                        {"Times New Roman", 14, 0},
                        {"Tahoma", 30, 0},
                        {"Tahoma", 14, 0, GREEK_CHARSET},
                        {"Tahoma", 14, 0, RUSSIAN_CHARSET}};
  const int32_t alignments[] = {TXALIGN_LEFT, TXALIGN_RIGHT, TXALIGN_CENTER, TXALIGN_LEFT | TXALIGN_VCENTER,
                                TXALIGN_CENTER | TXALIGN_BOTTOM};
  // The second area is 39 x 13, too small for the longer texts and larger fonts. The third has no
  // width, so nothing may be drawn there, not even an opaque background.
  const RECT areas[] = {kArea, RECT{21, 10, 60, 23}, RECT{40, 10, 40, 30}};
  const HFONT varFont = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
  int drawnCases = 0;
  for (const char* text : texts) {
    for (const Look& look : looks) {
      Ref<tabrix::Font> font;
      if (look.charset != ANSI_CHARSET) {
        // The negative height asks CreateFontA for a character height, without internal leading,
        // instead of a cell height.
        font = MakeRef<tabrix::Font>(CreateFontA(-look.points, 0, 0, 0, FW_NORMAL, 0, 0, 0, look.charset, 0, 0, 0, 0,
                                                 look.face),
                                     true);
      } else if (look.face[0]) {
        font = MakeRef<tabrix::Font>(look.face, look.points, look.flags);
      }
      // The font the reference must select: the one given to DrawValue, or the canvas's own when
      // none is given.
      const HFONT handle = font ? font->Handle() : varFont;
      for (const int32_t alignment : alignments) {
        for (const RECT& area : areas) {
          for (const bool opaque : {false, true}) {
            Capture drawn = Canvas();
            // With an opaque background the filled area behind the characters is compared too, so
            // a wrong text extent shows even where the characters themselves agree. Both canvases
            // need the same mode and colour.
            if (opaque) SetBkMode(drawn.Dc(), OPAQUE), SetBkColor(drawn.Dc(), kYellow);
            Draw(drawn, "TEXT"_sym, Usual(text), area, alignment, 0, nullptr, font, MakeRef<Color>(255, 0, 0));
            Capture expected = Canvas();
            if (opaque) SetBkMode(expected.Dc(), OPAQUE), SetBkColor(expected.Dc(), kYellow);
            SetTextColor(expected.Dc(), kRed);
            SelectObject(expected.Dc(), handle);
            // The alignment keeps the horizontal part in its low byte and the vertical part in the
            // next one. After the shift 3 means centred and 2 bottom; other vertical values leave
            // the box at the full area.
            const int32_t h = alignment & 0xFF;
            const int32_t v = (alignment & 0xFF00) >> 8;
            RECT box = area;
            if (v == 3 || v == 2) {
              // Limited to the height of the area, so a text that is too high starts at the top
              // edge instead of above it. In the area 13 high, a text 48 high counts as 13:
              // centred gives an offset of 0, and at the bottom the box is the area again.
              const int height = std::min<int>(txfntSizeText(text, handle, false, 0, 0, expected.Dc())->Height(),
                                               area.bottom - area.top);
              box.top = v == 3 ? area.top + ((area.bottom - area.top - height) >> 1) : area.bottom - height;
              box.bottom = box.top + height;
            }
            const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS |
                               (h == TXALIGN_RIGHT ? DT_RIGHT : h == TXALIGN_CENTER ? DT_CENTER : 0);
            ReferenceText(expected.Dc(), text, box, flags);
            EXPECT_EQ(Differences(drawn, expected), 0)
                << "\"" << text << "\" in " << (look.face[0] ? look.face : "ANSI_VAR_FONT") << " " << look.points
                << " charset " << int(look.charset)
                << " flags " << look.flags << " alignment 0x" << std::hex << alignment << std::dec << " width "
                << area.right - area.left << (opaque ? " opaque" : " transparent");
            // Counts the reference's ink, which includes opaque background. Blank texts in
            // transparent mode and the area without width add nothing.
            drawnCases += Ink(expected) > 0;
            drawn.SaveIfFailed("ValueDrawingSingleLine");
          }
        }
      }
    }
  }
  // Guards against a run in which both canvases stay white and every comparison passes without
  // having compared any text.
  EXPECT_GT(drawnCases, 100) << "most cases draw something";
}

TEST_F(ValueDrawing, TextIsClippedToTheRectangleEvenWithoutDtNoClip) {
  const RECT narrow{30, 10, 70, 24};
  Capture drawn = Canvas();
  // Line mode 3 draws with DT_NOCLIP among its flags, so DrawTextA does not hold the lines back
  // itself. Only a clip region around the rectangle keeps the lower ones off the canvas.
  Draw(drawn, "TEXT"_sym, Usual("a long text that wraps onto many lines below the rectangle"), narrow, 0, 3);
  EXPECT_EQ(InkOutside(drawn, narrow), 0);
  EXPECT_GT(Ink(drawn), 0);
  Capture single = Canvas();
  // Aligned to the right, an overlong line runs over the left edge, the side the wrapped text
  // above does not test.
  Draw(single, "TEXT"_sym, Usual("a long single line wider than the rectangle"), narrow, TXALIGN_RIGHT, 0);
  EXPECT_EQ(InkOutside(single, narrow), 0);
  drawn.SaveIfFailed("ValueDrawingClip");
}

TEST_F(ValueDrawing, TheColourAndTheFontAreUsedAndPutBack) {
  auto color = MakeRef<Color>(255, 0, 0);
  auto font = MakeRef<tabrix::Font>("Tahoma", 14, FONTFLAG_BOLD);
  Capture drawn = Canvas();
  // Taken before drawing, to prove afterwards that the same font object is selected again and not
  // merely a similar one.
  const HGDIOBJ before = GetCurrentObject(drawn.Dc(), OBJ_FONT);
  Draw(drawn, "TEXT"_sym, Usual("Colour"), kArea, 0, 0, nullptr, font, color);
  EXPECT_EQ(GetTextColor(drawn.Dc()), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(drawn.Dc(), OBJ_FONT), before);

  // The reference sets colour and font itself, so equal pixels show that DrawValue used both,
  // beside having put them back.
  Capture expected = Canvas();
  SetTextColor(expected.Dc(), kRed);
  SelectObject(expected.Dc(), font->Handle());
  ReferenceText(expected.Dc(), "Colour", kArea, 0x860);
  EXPECT_EQ(Differences(drawn, expected), 0);
  drawn.SaveIfFailed("ValueDrawingColour");

  // Without colour and font the context's own are used.
  Capture plain = Canvas();
  // Blue instead of the canvas's black, so a colour that DrawValue chose by itself would show.
  SetTextColor(plain.Dc(), kBlue);
  Draw(plain, "TEXT"_sym, Usual("Colour"), kArea);
  Capture plainExpected = Canvas();
  SetTextColor(plainExpected.Dc(), kBlue);
  ReferenceText(plainExpected.Dc(), "Colour", kArea, 0x860);
  EXPECT_EQ(Differences(plain, plainExpected), 0);
}

// With an empty symbol as view kind DrawValue picks the way of drawing from the value: texts as
// memos, icons and bitmaps as pictures, other values as their text form.
TEST_F(ValueDrawing, TheEmptyViewKindFollowsTheValue) {
  // A text: several lines, broken at line breaks only, or with word wrap when WORDBREAKINMEMO.
  const std::string memo = "First\nand a second line that is longer than the box";
  for (const bool wordBreak : {false, true}) {
    grid_->WordBreakInMemo(wordBreak);
    Capture drawn = Canvas();
    Draw(drawn, Symbol(), Usual(memo), kArea);
    Capture expected = Canvas();
    // No line mode is passed, so the empty kind picks one itself. 0x840 has neither DT_SINGLELINE
    // nor DT_WORDBREAK, and an overlong line is cut at the edge; 0x2950 wraps it.
    ReferenceText(expected.Dc(), memo, kArea, wordBreak ? 0x2950 : 0x840);
    EXPECT_EQ(Differences(drawn, expected), 0) << "word break " << wordBreak;
    drawn.SaveIfFailed("ValueDrawingMemo");
  }
  grid_->WordBreakInMemo(true);
  Capture given = Canvas();
  // Line mode 1 with word break switched on: the expected 0x840 shows that the grid's setting
  // counts only when the caller passes 0.
  Draw(given, Symbol(), Usual(memo), kArea, 0, 1);
  Capture lineBreaks = Canvas();
  ReferenceText(lineBreaks.Dc(), memo, kArea, 0x840);
  EXPECT_EQ(Differences(given, lineBreaks), 0) << "a line mode given stays";
  grid_->WordBreakInMemo(false);

  // Anything else is drawn as its text form, with the line mode as passed; NIL as nothing.
  struct Case {
    Usual value;
    const char* text;
  };
  // A number comes out padded with blanks to ten characters, so 5 has nine blanks before it.
  // Aligned to the right, the digit still ends at the edge.
  const Case cases[] = {{Usual(5), "         5"}, {Usual(), ""}, {Usual(true), ".T."}};
  for (const Case& c : cases) {
    for (const Symbol view : {Symbol(), "ABSTRACT"_sym}) {
      Capture drawn = Canvas();
      Draw(drawn, view, c.value, kArea, TXALIGN_RIGHT);
      Capture expected = Canvas();
      // 0x862 contains DT_SINGLELINE: for values that are not texts, line mode 0 keeps its plain
      // meaning of one line.
      ReferenceText(expected.Dc(), c.text, kArea, 0x862);
      EXPECT_EQ(Differences(drawn, expected), 0) << c.text << " " << view.Name();
    }
  }

  // Pictures by their class.
  auto icon = MakeRef<Icon>(SolidIcon(16, kRed), true);
  Capture drawn = Canvas();
  Draw(drawn, Symbol(), Usual(icon), kArea);
  EXPECT_EQ(drawn.CountColor(RECT{kArea.left, kArea.top, kArea.left + 16, kArea.top + 16}, kRed), 256);
  auto bitmap = MakeRef<Bitmap>(SolidBitmap(10, 6, kBlue), true);
  Capture bits = Canvas();
  Draw(bits, Symbol(), Usual(bitmap), kArea);
  EXPECT_EQ(bits.CountColor(RECT{kArea.left, kArea.top, kArea.left + 10, kArea.top + 6}, kBlue), 60);
}

// Rebuilds the box for a rotated font step by step and compares pixels. The canvas is 170 high, so
// 20 rows stay free below the area for the box that reaches lower.
TEST_F(ValueDrawing, RotatedTextsAreFittedIntoABottomAlignedBox) {
  constexpr RECT area{20, 10, 140, 150};
  constexpr int w = 120;
  constexpr int ht = 140;
  const std::string text = "Up";
  struct Case {
    int32_t escapement;
    int32_t alignment;
  };
  // Escapements are in tenths of a degree: 900 is a quarter turn, 450 half of that and 2700 three
  // quarters.
  const Case cases[] = {
      {900, 0},
      {900, TXALIGN_CENTER | TXALIGN_VCENTER},
      {900, TXALIGN_RIGHT | TXALIGN_TOP},
      {450, TXALIGN_LEFT | TXALIGN_BOTTOM},
      {2700, TXALIGN_CENTER},
  };
  for (const Case& c : cases) {
    auto font = MakeRef<tabrix::Font>("Tahoma", 12);
    font->Escapement(c.escapement);
    Capture drawn = Canvas(kCanvasWidth, 170);
    EXPECT_TRUE(Draw(drawn, "TEXT"_sym, Usual(text), area, c.alignment, 0, nullptr, font));

    Capture expected = Canvas(kCanvasWidth, 170);
    SelectObject(expected.Dc(), font->Handle());
    Ref<Dimension> size = txfntSizeText(text, font->Handle(), false, 0, w, expected.Dc());
    // Width and height are limited to the area, 120 x 140, so that the offsets reckoned from them
    // cannot become negative.
    const int fitW = std::min(size->Width(), w);
    const int fitH = std::min(size->Height(), ht);
    RECT box = area;
    const int32_t h = c.alignment & 0xFF;
    const int32_t v = c.alignment & 0xFF00;
    if (h == TXALIGN_CENTER) {
      box.left += (w - fitW) >> 1;
      box.right = box.left + fitW;
    } else if (h == TXALIGN_RIGHT) {
      box.left = box.right - fitW;
    } else {
      box.right = box.left + fitW;
    }
    // For rotated text an open vertical part means the bottom, not the top as for upright text;
    // only TXALIGN_VCENTER and TXALIGN_TOP move the box away from there. An open horizontal part
    // still means left.
    if (v == TXALIGN_VCENTER) {
      box.top += (ht - fitH) >> 1;
      box.bottom = box.top + fitH;
    } else if (v == TXALIGN_TOP) {
      box.bottom = box.top + fitH;
    } else {
      box.top = box.bottom - fitH;
    }
    // At 90 and 270 degrees the box reaches one font height lower, past the fitted height; at 45
    // degrees it does not. ReferenceText clips to this lengthened box, so its extent matters as
    // well as its position.
    if (c.escapement == 900 || c.escapement == 2700) box.bottom += FontHeight(font->Handle());
    // 0x868 is 0x860 with DT_BOTTOM. The horizontal place is already in the box, so DT_CENTER or
    // DT_RIGHT would shift the text a second time.
    ReferenceText(expected.Dc(), text, box, 0x868);  // single line at the bottom, no h flags
    EXPECT_EQ(Differences(drawn, expected), 0) << c.escapement << " 0x" << std::hex << c.alignment;
    drawn.SaveIfFailed("ValueDrawingRotated");
  }

  // A negative escapement counts as no rotation.
  auto font = MakeRef<tabrix::Font>("Tahoma", 12);
  font->Escapement(-900);
  Capture drawn = Canvas(kCanvasWidth, 170);
  Draw(drawn, "TEXT"_sym, Usual(text), area, TXALIGN_RIGHT, 0, nullptr, font);
  Capture expected = Canvas(kCanvasWidth, 170);
  SelectObject(expected.Dc(), font->Handle());
  // The upright path again: the whole area as box, with DT_RIGHT in the flags instead of a fitted
  // width.
  ReferenceText(expected.Dc(), text, area, 0x862);
  EXPECT_EQ(Differences(drawn, expected), 0);
}

// Works out the button rectangle and the text rectangle separately: the button grows into the
// grid's cell spacing, the text stays within the rectangle passed in.
TEST_F(ValueDrawing, ComboKindsDrawTheirButtonOverTheSpacingAndKeepTheTextClearOfIt) {
  constexpr RECT area{20, 10, 140, 40};  // 30 high
  const int cx = GetSystemMetrics(SM_CXVSCROLL);
  const int textHeight = boxSize_;  // ANSI_VAR_FONT is selected
  // Four different values, so a mixed-up side shows. The left spacing is set as well but does not
  // enter the expected rectangles.
  auto spaced = MakeRef<TxGrid>(1);
  spaced->SpaceTop(2);
  spaced->SpaceRight(3);
  spaced->SpaceBottom(4);
  spaced->SpaceLeft(5);
  // Negative spacing counts as 0: the button must not shrink into the cell.
  auto negative = MakeRef<TxGrid>(1);
  negative->SpaceTop(-2);
  negative->SpaceRight(-3);
  negative->SpaceBottom(-4);
  struct Case {
    Symbol kind;
    Ref<TxGrid> grid;
    int32_t alignment;
    const char* text;
  };
  const Case cases[] = {
      {"COMBOBOX"_sym, nullptr, 0, "Choice"},
      {"COMBOEDIT"_sym, spaced, TXALIGN_RIGHT, "Choice"},
      {"COMBOBOX"_sym, spaced, TXALIGN_RIGHT | TXALIGN_VCENTER, "Choice"},
      {"COMBOBOX"_sym, spaced, TXALIGN_LEFT | TXALIGN_BOTTOM, "Choice"},
      {"COMBOBOX"_sym, negative, TXALIGN_LEFT, "Choice"},
      {"COMBOBOX"_sym, spaced, 0, ""},
  };
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    EXPECT_TRUE(Draw(drawn, c.kind, Usual(c.text), area, c.alignment, 0, c.grid));

    RECT button = area;
    if (c.grid) {
      // With the spaced grid the button's room becomes 8 to 44 in height and ends at 143 on the
      // right. Its width stays that of a vertical scroll bar, so it moves right with the spacing.
      button.top -= std::max(0, c.grid->SpaceTop());
      button.right += std::max(0, c.grid->SpaceRight());
      button.bottom += std::max(0, c.grid->SpaceBottom());
    }
    button.left = button.right - cx;
    // Text height plus 3, but at most the room plus 1. For a text height of 13 that is 16, and in
    // the room from 8 to 44, 37 with the extra one, the button lies at 8 to 24 at the top, 18 to
    // 34 centred and 28 to 44 at the bottom.
    const int bh = std::min(textHeight + 3, static_cast<int>(button.bottom - button.top + 1));
    const int32_t v = c.alignment & 0xFF00;
    if (v == TXALIGN_VCENTER) {
      button.top += (button.bottom - button.top + 1 - bh) >> 1;
      // The limits here and in the other two branches keep the button within its room, as bh can
      // exceed the real height by one.
      button.bottom = std::min(button.bottom, button.top + bh);
    } else if (v == TXALIGN_BOTTOM) {
      button.top = std::max(button.top, button.bottom - bh);
    } else {
      button.bottom = std::min(button.bottom, button.top + bh);
    }
    RECT text = area;
    // One more column than the button is wide stays free. It is taken from the rectangle itself,
    // not from the one widened by the spacing.
    text.right -= cx + 1;
    if (v == TXALIGN_VCENTER || v == TXALIGN_BOTTOM) {
      const int height =
          txfntSizeText(c.text, Usual(), false, 0, text.right - text.left, drawn.Dc())->Height();
      // 30 is the height of the area: the text is centred in the cell, while the button is centred
      // in the cell with its spacing.
      text.top = v == TXALIGN_VCENTER ? text.top + ((30 - height) >> 1) : text.bottom - height;
      text.bottom = text.top + height;
    }
    const UINT h = (c.alignment & 0xFF) == TXALIGN_RIGHT ? DT_RIGHT : 0;
    Capture expected = Canvas();
    // The text is drawn first and the button over it, in the order the expected picture needs
    // should the two meet.
    ReferenceText(expected.Dc(), c.text, text, 0x860 | h);
    DrawFrameControl(expected.Dc(), &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    EXPECT_EQ(Differences(drawn, expected), 0) << c.kind.Name() << " 0x" << std::hex << c.alignment;

    // The text stays left of the button; the button alone is drawn for an empty text.
    RECT ink = text;
    // UnionRect gives the smallest rectangle around both, so ink in a gap between text and button
    // would count as inside.
    UnionRect(&ink, &ink, &button);
    EXPECT_EQ(InkOutside(drawn, ink), 0);
    if (*c.text == '\0') {
      EXPECT_EQ(InkOutside(drawn, button), 0);
    }
    drawn.SaveIfFailed("ValueDrawingCombo");
  }
}

// The face fills the whole rectangle, the text goes into one that is smaller by 2 on each side.
TEST_F(ValueDrawing, PushButtonsDrawTheirFaceAndAnInsetText) {
  constexpr RECT area{20, 10, 140, 40};
  struct Case {
    int32_t alignment;
    const char* text;
  };
  const Case cases[] = {{TXALIGN_CENTER, "Press"}, {TXALIGN_CENTER | TXALIGN_VCENTER, "Press"}, {0, ""}};
  for (const Case& c : cases) {
    Capture drawn = Canvas();
    // Deleted and disabled at once, the state that greys check boxes. The reference has no
    // DFCS_INACTIVE, so a button must look the same as for an ordinary record.
    EXPECT_TRUE(Draw(drawn, "PUSHBUTTON"_sym, Usual(c.text), area, c.alignment, 0, nullptr, nullptr, nullptr,
                     true, false));
    RECT face = area;
    // The inset text box, 116 x 26. Centred vertically with a height of 13 it runs from 12 + (13
    // >> 1) = 18 to 31.
    RECT text{22, 12, 138, 38};
    if ((c.alignment & 0xFF00) == TXALIGN_VCENTER) {
      const int height = txfntSizeText(c.text, Usual(), false, 0, 116, drawn.Dc())->Height();
      text.top += (26 - height) >> 1;
      text.bottom = text.top + height;
    }
    Capture expected = Canvas();
    // The face comes before the text, since it paints over the whole rectangle.
    DrawFrameControl(expected.Dc(), &face, DFC_BUTTON, DFCS_BUTTONPUSH);
    ReferenceText(expected.Dc(), c.text, text,
                  0x860 | ((c.alignment & 0xFF) == TXALIGN_CENTER ? DT_CENTER : 0));
    EXPECT_EQ(Differences(drawn, expected), 0)
        << c.text << " 0x" << std::hex << c.alignment << ": no inactive look for a deleted record";
    EXPECT_EQ(InkOutside(drawn, area), 0);
    EXPECT_GT(drawn.CountColor(area, GetSysColor(COLOR_BTNFACE)), 0) << "the face is drawn";
    drawn.SaveIfFailed("ValueDrawingPush");
  }
}

// A value that does not suit its view kind never raises: a text kind draws it as its text form
// (NIL as nothing), an icon or a bitmap without a handle draws nothing.
TEST_F(ValueDrawing, AValueThatDoesNotSuitItsKindIsDrawnWithoutAnError) {
  struct TextCase {
    Usual value;
    const char* text;
  };
  const TextCase texts[] = {{Usual(5), "         5"}, {Usual(), ""}, {Usual(true), ".T."}};
  for (const Symbol kind : {"TEXT"_sym, "COMBOBOX"_sym, "COMBOEDIT"_sym, "PUSHBUTTON"_sym}) {
    for (const TextCase& c : texts) {
      Capture drawn = Canvas();
      EXPECT_TRUE(Draw(drawn, kind, c.value, kArea, TXALIGN_RIGHT | TXALIGN_VCENTER));
      Capture expected = Canvas();
      // The reference is drawn by DrawValue itself with the text form as value. This shows that
      // both values are treated alike; the pixels of the text kinds are checked against GDI in the
      // tests above.
      Draw(expected, kind, Usual(std::string(c.text)), kArea, TXALIGN_RIGHT | TXALIGN_VCENTER);
      EXPECT_EQ(Differences(drawn, expected), 0) << kind.Name() << " '" << c.text << "'";
    }
  }
  Capture nothing = Canvas();
  EXPECT_TRUE(Draw(nothing, "TEXT"_sym, Usual(), kArea));
  EXPECT_EQ(Ink(nothing), 0) << "NIL is not the text NIL";

  // A number, a text that looks like a file name, a logical value and an array: the text must not
  // be taken as a picture to load.
  const Usual pictures[] = {Usual(5), Usual("picture.ico"), Usual(true), Usual(MakeArray({Usual(1)}))};
  for (const Symbol kind : {"ICON"_sym, "BITMAP"_sym}) {
    for (const Usual& value : pictures) {
      Capture drawn = Canvas();
      EXPECT_TRUE(Draw(drawn, kind, value, kArea)) << kind.Name();
      EXPECT_EQ(Ink(drawn), 0) << kind.Name();
    }
  }
}

// TEXTBOX begins like TEXT but must not be drawn as one: kinds are told apart by their whole name.
// The call answers true all the same.
TEST_F(ValueDrawing, UnknownKindsDrawNothing) {
  Capture drawn = Canvas();
  EXPECT_TRUE(Draw(drawn, "SLIDER"_sym, Usual("text"), kArea));
  EXPECT_TRUE(Draw(drawn, "TEXTBOX"_sym, Usual(true), kArea));
  EXPECT_EQ(Ink(drawn), 0);
}

TEST_F(ValueDrawing, EveryKindLeavesTheContextAsItCame) {
  auto icon = MakeRef<Icon>(SolidIcon(16, kRed), true);
  auto bitmap = MakeRef<Bitmap>(SolidBitmap(10, 6, kBlue), true);
  auto compound = MakeRef<TxCompoundValue>();
  compound->Add("part");
  auto font = MakeRef<tabrix::Font>("Tahoma", 12);
  // A rotated font, so the text kinds go through the branch for escapements, where the context has
  // to be left unchanged too.
  font->Escapement(900);
  auto color = MakeRef<Color>(255, 0, 0);
  struct Case {
    Symbol kind;
    Usual value;
    int32_t alignment;
  };
  const Case cases[] = {
      {"TEXT"_sym, Usual("text"), TXALIGN_VCENTER},
      {"COMBOBOX"_sym, Usual("text"), TXALIGN_BOTTOM},
      {"PUSHBUTTON"_sym, Usual("text"), TXALIGN_CENTER},
      {"CHECKBOX"_sym, Usual(true), 0},
      {"ICON"_sym, Usual(icon), 0},
      {"BITMAP"_sym, Usual(bitmap), 0},
      {"COMPOUNDVALUE"_sym, Usual(compound), 0},
      {Symbol(), Usual(42), 0},
  };
  for (const Case& c : cases) {
    Capture canvas = Canvas();
    HDC dc = canvas.Dc();
    SetTextColor(dc, kBlue);
    const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
    // SaveDC answers the number of the state it saved. Restoring it at once leaves the context as
    // before and keeps the number for comparison.
    const int level = SaveDC(dc);
    RestoreDC(dc, -1);
    // Font, colour and a grid are given for every kind, so whatever a kind selects or sets has to
    // be undone.
    EXPECT_TRUE(grid_->DrawValue(dc, c.kind, c.value, kArea, MakeRef<TxGrid>(1), font, c.alignment, 3, color,
                                 false, false, true, false));
    EXPECT_EQ(GetTextColor(dc), kBlue) << c.kind.Name();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore) << c.kind.Name();
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << c.kind.Name();
    // GetClipRgn needs an existing region to copy into. It answers 0 when the context has no clip
    // region and 1 when it has one, so a clip left behind by DrawValue shows.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0) << "no clip region left, " << c.kind.Name();
    DeleteObject(clip);
    // The same number comes back only if every save was matched by a restore: with a starting
    // number of 1, one state left over would make this 2.
    EXPECT_EQ(SaveDC(dc), level) << "saved states balanced, " << c.kind.Name();
    RestoreDC(dc, -1);
  }
}

// Calls DRAWVALUE by name through Send and compares with the typed call, so that the order and the
// conversion of the arguments are covered.
TEST_F(ValueDrawing, TheClassTableEntryDrawsLikeTheTypedMember) {
  Capture typed = Canvas();
  Draw(typed, "CHECKBOX"_sym, Usual(2), kArea, TXALIGN_LEFT, 0, MakeRef<TxGrid>(1));
  Capture late = Canvas();
  // A local copy, because kArea is constexpr and the late-bound call takes the rectangle as a
  // plain pointer.
  RECT rect = kArea;
  // The arguments follow DrawValue's order, with NIL for the font and the colour: selected,
  // deleted, enabled and current come last.
  const Usual answer = Send(*grid_, "DRAWVALUE"_sym, Ptr{late.Dc()}, "CHECKBOX"_sym, 2, Ptr{&rect},
                            MakeRef<TxGrid>(1), Usual(), TXALIGN_LEFT, 0, Usual(), false, false, true, false);
  EXPECT_TRUE(answer.IsLogic() && answer.AsLogic());
  EXPECT_EQ(Differences(typed, late), 0);
  // Two blank canvases would also be equal, so the late-bound call must have drawn something.
  EXPECT_GT(Ink(late), 0);
  // NIL in place of the rectangle pointer raises a HostError. Values that do not suit their kind
  // are tolerated, a missing rectangle is not.
  EXPECT_THROW(Send(*grid_, "DRAWVALUE"_sym, Ptr{late.Dc()}, "TEXT"_sym, "x", Usual()), HostError);
}

}  // namespace
}  // namespace tabrix::test
