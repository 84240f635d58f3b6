// compound_value_test.cpp: TXCOMPOUNDVALUE measures and draws its parts side by side, placed by
// the alignment, clipped to the rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "host/dadar/icon_drawing.h"
#include "host/dadar/text_metrics.h"
#include "host/dadar/tx_compound_value.h"
#include "host/dadar/tx_view_style.h"
#include "host/gui/bitmap.h"
#include "host/gui/icon.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/support/gui.h"

namespace tabrix {
namespace {

using namespace literals;
using test::SolidBitmap;
using test::SolidIcon;

// Builds a compound value from a red icon, the word "Text" and a blue bitmap, then measures it and
// draws it into a white capture. Since each picture has one plain colour, its position can be
// found by looking for that colour. The fixture makes the three parts anew for each test, and
// Drawn paints them into a fixed area with a given alignment. The expected positions are worked
// out from the measured width, as the width of the text depends on the font.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Columns of the capture that hold at least one pixel of colour c.
std::vector<int> ColumnsWith(const test::Capture& capture, COLORREF c) {
  std::vector<int> columns;
  for (int x = 0; x < capture.Width(); ++x) {
    // A strip one pixel wide over the full height, so the columns come out in rising order and
    // front and back are the left and right ends of the colour.
    if (capture.CountColor(RECT{x, 0, x + 1, capture.Height()}, c) > 0) columns.push_back(x);
  }
  return columns;
}

class CompoundValue : public testing::Test {
 protected:
  void SetUp() override {
    // The icon is 16 pixels square and the bitmap 10 x 6. The different heights show whether each
    // part is aligned by itself or only with the row.
    icon = MakeRef<Icon>(SolidIcon(16, kRed), true);
    bitmap = MakeRef<Bitmap>(SolidBitmap(10, 6, kBlue), true);
    value = MakeRef<TxCompoundValue>();
    value->Add(Usual(icon));
    value->Add("Text");
    value->Add(Usual(bitmap));
  }
  test::Capture Drawn(int32_t alignment, bool enabled = true) {
    test::Capture capture(120, 30);
    RECT all{0, 0, 120, 30};
    FillRect(capture.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(capture.Dc(), GetStockObject(ANSI_VAR_FONT));
    EXPECT_TRUE(value->Draw(capture.Dc(), kArea, alignment, nullptr, nullptr, nullptr, false, false, enabled, false));
    return capture;
  }
  // The area is 100 wide and 26 high. It keeps clear of the capture's borders, so a part drawn too
  // far out stays visible.
  static constexpr RECT kArea{10, 2, 110, 28};
  Ref<Icon> icon;
  Ref<Bitmap> bitmap;
  Ref<TxCompoundValue> value;
};

TEST_F(CompoundValue, MeasuresItsPartsInARow) {
  const int32_t text = txfntSizeText("Text", Usual())->Width();
  Ref<Dimension> size = value->Size();
  EXPECT_EQ(size->Width(), 16 + kCompoundPartGap + text + kCompoundPartGap + 10);
  // The row is as high as its tallest part, here the icon; the heights are not added up.
  EXPECT_EQ(size->Height(), 16);
  EXPECT_EQ(IVarGet(IVarGet(*value, "SIZE"_sym), "WIDTH"_sym).AsLong(), size->Width());
}

TEST_F(CompoundValue, PlacesTheRowByTheHorizontalAndEachPartByTheVerticalAlignment) {
  const int32_t width = value->Size()->Width();
  struct Case {
    int32_t alignment;
    int iconLeft;
    int iconTop;
    // The bitmap needs its own top, since it is lower than the icon. Centred in 26 rows, the icon
    // starts at 2 + 5 = 7 and the bitmap at 2 + 10 = 12; at the bottom they start at 12 and 22.
    int bitmapTop;
  };
  const Case cases[] = {
      {0, 10, 2, 2},
      {TXALIGN_LEFT | TXALIGN_TOP, 10, 2, 2},
      {TXALIGN_RIGHT | TXALIGN_BOTTOM, 110 - width, 28 - 16, 28 - 6},
      {TXALIGN_CENTER | TXALIGN_VCENTER, 10 + ((100 - width) >> 1), 2 + ((26 - 16) >> 1), 2 + ((26 - 6) >> 1)},
  };
  for (const Case& c : cases) {
    test::Capture capture = Drawn(c.alignment);
    const std::vector<int> red = ColumnsWith(capture, kRed);
    // An ASSERT, because front on an empty vector is undefined.
    ASSERT_EQ(red.size(), 16u) << c.alignment;
    EXPECT_EQ(red.front(), c.iconLeft) << c.alignment;
    EXPECT_EQ(capture.Pixel(c.iconLeft, c.iconTop), kRed) << c.alignment;
    // The pixel above must not be red, which proves that the icon starts at this row and not
    // higher.
    EXPECT_NE(capture.Pixel(c.iconLeft, c.iconTop - 1), kRed) << c.alignment;
    const std::vector<int> blue = ColumnsWith(capture, kBlue);
    ASSERT_EQ(blue.size(), 10u) << c.alignment;
    EXPECT_EQ(blue.back(), c.iconLeft + width - 1) << "the bitmap ends the row";
    EXPECT_EQ(capture.Pixel(blue.front(), c.bitmapTop), kBlue) << c.alignment;
    // Looks for black only between the two pictures, the place where the text has to be.
    EXPECT_EQ(capture.CountColor(RECT{c.iconLeft + 16, 0, blue.front(), 30}, RGB(0, 0, 0)) > 0, true)
        << "the text between them";
    capture.SaveIfFailed("CompoundValue");
  }
}

TEST_F(CompoundValue, FillsItsBackgroundClipsToTheRectangleAndDrawsDisabledWhenInactive) {
  test::Capture capture(60, 30);
  RECT all{0, 0, 60, 30};
  FillRect(capture.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Brush green(Color(0, 160, 0));
  // 20 columns hold the 16 of the icon and leave 4 more, too few to reach the bitmap.
  const RECT narrow{5, 5, 25, 25};
  ASSERT_TRUE(value->Draw(capture.Dc(), narrow, 0, nullptr, &green, nullptr, false, false, true, false));
  // 1800 - 400 = 1400 pixels stay white. The background brush has to cover the whole rectangle,
  // including the parts that no picture or text reaches.
  EXPECT_EQ(capture.CountColor(all, kWhite), 60 * 30 - 20 * 20) << "nothing outside the rectangle";
  EXPECT_EQ(capture.CountColor(all, kBlue), 0) << "the bitmap lies beyond the right edge";
  // The last pixel inside the rectangle, far below the row of parts, so only the background can
  // colour it.
  EXPECT_EQ(capture.Pixel(24, 24), RGB(0, 160, 0));

  test::Capture inactive = Drawn(0, false);
  EXPECT_EQ(inactive.CountColor(RECT{0, 0, 120, 30}, kRed), 0) << "disabled pictures";
  EXPECT_EQ(inactive.CountColor(RECT{0, 0, 120, 30}, RGB(0, 0, 0)), 0) << "grey text";
}

TEST_F(CompoundValue, LateBoundDrawAndRefusedParts) {
  test::Capture capture(120, 30);
  RECT area = kArea;
  Usual red(MakeRef<Color>(255, 0, 0));
  EXPECT_TRUE(Send(*value, "DRAW"_sym, Ptr{capture.Dc()}, Ptr{&area}, TXALIGN_LEFT, red, Usual::NullObject(),
                   Usual::NullObject(), false, false, true, false)
                  .AsLogic());
  // The text is red as well in this call, but the icon comes first in the row and still sets the
  // leftmost column.
  EXPECT_EQ(ColumnsWith(capture, kRed).front(), 10);

  // Add takes the number without complaint; it is refused only when the value is measured or
  // drawn.
  value->Add(42);
  EXPECT_THROW(value->Size(), HostError);
  EXPECT_THROW(Drawn(0), HostError);
  EXPECT_THROW(Send(*value, "DRAW"_sym, Ptr{capture.Dc()}, Ptr{nullptr}), HostError);
}

}  // namespace
}  // namespace tabrix
