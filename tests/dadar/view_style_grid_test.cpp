// view_style_grid_test.cpp: TXVIEWSTYLE's items and its refusal of wrong classes; TXGRID's
// documented defaults and the row height they give; TXBRUSH around handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/dadar/text_metrics.h"
#include "host/dadar/tx_brush.h"
#include "host/dadar/tx_grid.h"
#include "host/dadar/tx_view_style.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

using namespace literals;

TEST(ViewStyle, HoldsItsFiveItemsInConstructorOrder) {
  Usual red(MakeRef<Color>(255, 0, 0));
  Usual white(MakeRef<Brush>(Color(255, 255, 255)));
  Usual font(MakeRef<Font>("Tahoma", 9));
  Usual grid(MakeRef<TxGrid>(2));
  TxViewStyle::StaticClass();
  Ref<Object> view = CreateInstance("TXVIEWSTYLE"_sym, red, white, TXALIGN_RIGHT | TXALIGN_VCENTER, font, grid);
  // Identity asks for the very object passed in, so a copy with equal content would fail.
  EXPECT_EQ(IVarGet(*view, "FOREGROUND"_sym).Identity(), red.Identity());
  EXPECT_EQ(IVarGet(*view, "BACKGROUND"_sym).Identity(), white.Identity());
  // The two alignment flags are kept as one combined number.
  EXPECT_EQ(IVarGet(*view, "ALIGNMENT"_sym).AsLong(), 0x302);
  EXPECT_EQ(IVarGet(*view, "FONT"_sym).Identity(), font.Identity());
  EXPECT_EQ(IVarGet(*view, "GRID"_sym).Identity(), grid.Identity());

  Ref<Object> empty = CreateInstance("TXVIEWSTYLE"_sym);
  for (const char* item : {"FOREGROUND", "BACKGROUND", "FONT", "GRID"}) {
    // Unset object items read as the null object, while the alignment, a number, starts at 0.
    EXPECT_TRUE(IVarGet(*empty, Symbol::Intern(item)).IsNullObject()) << item;
  }
  EXPECT_EQ(IVarGet(*empty, "ALIGNMENT"_sym).AsLong(), 0);
}

TEST(ViewStyle, TypedAssignsRefuseAnotherClassAndKeepTheirValue) {
  Ref<TxViewStyle> view = MakeRef<TxViewStyle>();
  Usual color(MakeRef<Color>(1, 2, 3));
  Usual brush(MakeRef<Brush>(Color(1, 2, 3)));
  Usual font(MakeRef<Font>("Tahoma", 9));
  Usual grid(MakeRef<TxGrid>(1));
  // For each item, a value it takes and one it must refuse.
  struct Case {
    const char* item;
    Usual good;
    Usual wrong;
  };
  const Case cases[] = {
      {"FOREGROUND", color, brush}, {"BACKGROUND", brush, color}, {"FONT", font, grid},
      {"GRID", grid, font},         {"FOREGROUND", color, Usual("red")}, {"ALIGNMENT", Usual(2), Usual("right")},
  };
  for (const Case& c : cases) {
    const Symbol item = Symbol::Intern(c.item);
    // The good value goes in first, so that after the refused assignment there is something to
    // find unchanged. A check made after the store would raise the same error but fail the last
    // comparison.
    IVarPut(*view, item, c.good);
    EXPECT_EQ(RaisedKind([&] { IVarPut(*view, item, c.wrong); }), ErrorKind::TypeMismatch) << c.item;
    EXPECT_TRUE(ExactEquals(IVarGet(*view, item), c.good)) << c.item << " kept";
  }
  // NIL and the null object unset an item; a subclass of the class wanted is taken.
  IVarPut(*view, "FONT"_sym, Usual());
  EXPECT_TRUE(IVarGet(*view, "FONT"_sym).IsNullObject());
  IVarPut(*view, "GRID"_sym, Usual::NullObject());
  EXPECT_FALSE(view->Grid());
  // The system owns this brush, so it is wrapped as shared and the wrapper does not delete it.
  Usual txBrush(MakeRef<TxBrush>(GetSysColorBrush(COLOR_WINDOW), true));
  IVarPut(*view, "BACKGROUND"_sym, txBrush);
  EXPECT_EQ(view->Background()->Handle(), GetSysColorBrush(COLOR_WINDOW));
  // The constructor checks classes just as the assignments do: a brush cannot be the foreground.
  EXPECT_EQ(RaisedKind([&] { CreateInstance("TXVIEWSTYLE"_sym, brush); }), ErrorKind::TypeMismatch);
}

// One row of the table below: a style and the values a grid built with it must start with. Values
// that do not depend on the style are written out in the test body.
struct GridDefaults {
  int style;
  int width, height;
  bool overlapped;
};

class GridStyles : public testing::TestWithParam<GridDefaults> {};

// Runs once per table row and reads everything through late binding, as a caller that knows only
// the symbols would.
TEST_P(GridStyles, StartWithTheDocumentedValues) {
  const GridDefaults& d = GetParam();
  TxGrid::StaticClass();
  Ref<Object> grid = CreateInstance("TXGRID"_sym, d.style);
  EXPECT_EQ(IVarGet(*grid, "STYLE"_sym).AsLong(), d.style);
  EXPECT_EQ(IVarGet(*grid, "WIDTH"_sym).AsLong(), d.width);
  EXPECT_EQ(IVarGet(*grid, "HEIGHT"_sym).AsLong(), d.height);
  EXPECT_EQ(IVarGet(*grid, "OVERLAPPED"_sym).AsLogic(), d.overlapped);
  EXPECT_EQ(IVarGet(*grid, "SPACELEFT"_sym).AsLong(), 2);
  EXPECT_EQ(IVarGet(*grid, "SPACETOP"_sym).AsLong(), 0);
  EXPECT_EQ(IVarGet(*grid, "SPACERIGHT"_sym).AsLong(), 2);
  EXPECT_EQ(IVarGet(*grid, "SPACEBOTTOM"_sym).AsLong(), 0);
  EXPECT_FALSE(IVarGet(*grid, "FLAT"_sym).AsLogic());
  EXPECT_TRUE(IVarGet(*grid, "FOREGROUND"_sym).IsNullObject());
  // The list exists from the start and is empty, so brushes can be added without creating it
  // first.
  EXPECT_EQ(IVarGet(IVarGet(*grid, "BACKGROUNDLIST"_sym), "COUNT"_sym).AsLong(), 0);
}

// Style 7 starts with the same values as style 0, yet STYLE still reads back as 7: the number is
// kept, not replaced by a default.
INSTANTIATE_TEST_SUITE_P(TxGrid, GridStyles,
                         testing::Values(GridDefaults{0, 0, 0, false}, GridDefaults{1, 1, 1, true},
                                         GridDefaults{2, 0, 1, true}, GridDefaults{3, 1, 0, true},
                                         GridDefaults{4, 2, 2, false}, GridDefaults{7, 0, 0, false}));

TEST(TxGrid, TheDataGridGivesRowsFourPixelsAboveTheTextHeight) {
  // A grid's rows are the text height of "J" + 2 x (data grid HEIGHT + 1) high.
  TxGrid data(1);
  const int32_t textHeight = txfntSizeText("J", Usual())->Height();
  TEXTMETRICA tm{};
  txfntGetTextMetric(Usual(), &tm);
  // The data style has a HEIGHT of 1, so the extra is 2 x (1 + 1) = 4. With a text height of 13, a
  // row is 17 pixels high. Both sides measure the default font, so the test does not depend on its
  // actual size.
  EXPECT_EQ(textHeight + 2 * (data.Height() + 1), tm.tmHeight + 4);
  EXPECT_EQ(TxGrid().Style(), 1) << "no style given: the data style";
}

TEST(TxGrid, MembersAreAssignableAndTheStripeListTakesBrushesOnly) {
  Ref<TxGrid> grid = MakeRef<TxGrid>(4);
  IVarPut(*grid, "STYLE"_sym, 1);
  // Style 4 starts with a width of 2 and style 1 with 1, so a 2 here shows that assigning STYLE
  // does not load the new style's defaults.
  EXPECT_EQ(grid->Width(), 2) << "a new style leaves the other values";
  IVarPut(*grid, "SPACETOP"_sym, 3);
  IVarPut(*grid, "FLAT"_sym, true);
  IVarPut(*grid, "FOREGROUND"_sym, MakeRef<Color>(0, 0, 255));
  EXPECT_EQ(grid->SpaceTop(), 3);
  EXPECT_TRUE(grid->Flat());
  EXPECT_EQ(grid->Foreground()->ColorRef(), RGB(0, 0, 255));
  EXPECT_EQ(RaisedKind([&] { IVarPut(*grid, "FOREGROUND"_sym, MakeRef<Brush>(Color(0, 0, 0))); }),
            ErrorKind::TypeMismatch);
  // A number is not converted to a logic value, not even 1.
  EXPECT_EQ(RaisedKind([&] { IVarPut(*grid, "OVERLAPPED"_sym, 1); }), ErrorKind::TypeMismatch);

  Usual stripes = IVarGet(*grid, "BACKGROUNDLIST"_sym);
  Send(stripes, "ADD"_sym, MakeRef<Brush>(Color(1, 1, 1)));
  Send(stripes, "ADD"_sym, MakeRef<TxBrush>(GetSysColorBrush(COLOR_WINDOW), true));
  EXPECT_EQ(Send(stripes, "COUNT"_sym).AsLong(), 2);
  // GET counts from 1, so this is the TXBRUSH added second, which is accepted because it is also a
  // BRUSH.
  EXPECT_TRUE(IsInstanceOf(Send(stripes, "GET"_sym, 2), "BRUSH"_sym));
  EXPECT_EQ(RaisedKind([&] { Send(stripes, "ADD"_sym, MakeRef<Color>(1, 1, 1)); }), ErrorKind::TypeMismatch);
}

TEST(TxBrush, WrapsAHandleAndDeletesItUnlessShared) {
  // One handle passes through both wrappers in turn. The shared one must come first, since the
  // owning one deletes it.
  HBRUSH handle = CreateSolidBrush(RGB(5, 5, 5));
  {
    TxBrush::StaticClass();
    Ref<Object> shared = CreateInstance("TXBRUSH"_sym, Ptr{handle}, true);
    EXPECT_EQ(Send(*shared, "HANDLE"_sym).AsPtr(), handle);
    EXPECT_TRUE(IsInstanceOf(*shared, "BRUSH"_sym));
  }
  // GetObjectType answers 0 for a handle that is no longer a GDI object, so it tells a living
  // brush from a deleted one.
  EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
  { TxBrush owner(handle, false); }
  EXPECT_EQ(GetObjectType(handle), 0u);
  // Given a colour in place of a handle, the constructor has to make a brush of its own, so the
  // handle must not be null.
  Ref<Object> solid = CreateInstance("TXBRUSH"_sym, MakeRef<Color>(7, 7, 7));
  EXPECT_NE(Send(*solid, "HANDLE"_sym).AsPtr(), nullptr);
}

}  // namespace
}  // namespace tabrix
