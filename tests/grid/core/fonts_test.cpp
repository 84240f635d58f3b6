// fonts_test.cpp: FONT and the row, caption and footer heights that follow the measured font.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "host/gui/font.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Checks that giving the grid a font, or taking it away, resizes the rows, caption and footer and
// repaints when asked to. CharacterHeight measures the font on a memory DC of its own, with the
// stock ANSI_VAR_FONT standing in for a null font, so the expected heights do not rest on the
// grid's own measuring. The tests add fixed margins to that height and compare the sums with the
// grid's fields. The repaint test instead empties the window's update region first and then looks
// at what the call put there.
int CharacterHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(ANSI_VAR_FONT));
  TEXTMETRICA metric{};
  GetTextMetricsA(dc, &metric);
  // The previous font goes back before the DC is deleted, since GDI does not allow a font to be
  // deleted while a DC still has it selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  return metric.tmHeight;
}

using Fonts = GridTest;

TEST_F(Fonts, TheHeightsFollowTheNewFont) {
  auto font = MakeRef<tabrix::Font>("Arial", 16);
  const int h = CharacterHeight(font->Handle());
  ASSERT_GT(h, 0);
  // The row height is h + 2 * (thickness + 1): h + 4 for a data grid of thickness 1 and h + 8 for
  // thickness 3. Without a data grid it is h + 2. A caption or footer that follows the font gets h
  // + 5.
  struct Case {
    const char* name;
    std::function<void(GridProbe&)> prepare;
    int row, caption, footer;  // -1: unchanged
  } cases[] = {
      {"data grid of thickness 1", [](GridProbe&) {}, h + 4, h + 5, -1},
      {"data view without a grid", [](GridProbe& g) { g.dataView_->Grid(nullptr); }, h + 2, h + 5,
       -1},
      {"no data view: one is made with the font", [](GridProbe& g) { g.dataView_.reset(); },
       h + 2, h + 5, -1},
      {"a thicker data grid", [](GridProbe& g) { g.dataView_->Grid()->Height(3); }, h + 8, h + 5,
       -1},
      {"no caption row stays hidden", [](GridProbe& g) { g.captionHeight_ = 0; }, h + 4, 0, -1},
      {"a caption view with its own font keeps its height",
       [](GridProbe& g) { g.captionView_->Font(MakeRef<tabrix::Font>("Arial", 30)); }, h + 4, -1,
       -1},
      {"no caption view: the caption follows", [](GridProbe& g) { g.captionView_.reset(); },
       h + 4, h + 5, -1},
      {"a footer row follows", [](GridProbe& g) { g.footerHeight_ = 7; }, h + 4, h + 5, h + 5},
      {"a footer view with its own font keeps its height",
       [](GridProbe& g) {
         // A height other than 0 means the footer row is shown. The value 7 differs from h + 5, so
         // a kept height and a recomputed one can be told apart.
         g.footerHeight_ = 7;
         g.footerView_->Font(MakeRef<tabrix::Font>("Arial", 30));
       },
       h + 4, h + 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = MakeGrid();
    c.prepare(*grid);
    // Read after `prepare`, so "unchanged" means the prepared value, such as the footer height 7,
    // and not the grid's default.
    const int captionBefore = grid->captionHeight_;
    const int footerBefore = grid->footerHeight_;
    const int selectorBefore = grid->selectorWidth_;
    EXPECT_TRUE(Send(*grid, "FONT"_sym, font).AsLogic());
    EXPECT_EQ(grid->rowHeight_, c.row);
    EXPECT_EQ(grid->captionHeight_, c.caption < 0 ? captionBefore : c.caption);
    EXPECT_EQ(grid->footerHeight_, c.footer < 0 ? footerBefore : c.footer);
    // The selector keeps its width although the row height it was first derived from has changed.
    EXPECT_EQ(grid->selectorWidth_, selectorBefore);
    // One case removes the data view beforehand, so the FONT call must have made a new one before
    // its font can be read.
    ASSERT_TRUE(grid->dataView_);
    EXPECT_EQ(grid->dataView_->Font(), font);
    EXPECT_EQ(IVarGet(*grid, "FONT"_sym).Identity(), font.get());
    grid->Destroy();
  }
}

TEST_F(Fonts, NoFontRemovesTheDataFontAndTakesTheDefaultMetric) {
  auto grid = MakeGrid();
  grid->Font(Usual(MakeRef<tabrix::Font>("Arial", 20)), Usual(false));
  // The font set just before gives this call something to remove; on a new grid the data view has
  // no font anyway.
  grid->Font(Usual(), Usual(false));
  EXPECT_FALSE(grid->dataView_->Font());
  const int h = CharacterHeight(nullptr);
  EXPECT_EQ(grid->rowHeight_, h + 4);
  EXPECT_EQ(grid->captionHeight_, h + 5);
  EXPECT_TRUE(IVarGet(*grid, "FONT"_sym).IsNullObject());
}

TEST_F(Fonts, NoDataViewAndNoFontStoresNothing) {
  auto grid = MakeGrid();
  grid->dataView_.reset();
  // With a font, a missing data view would be created to hold it. With neither, nothing is created
  // and FONT reads as a null object.
  grid->Font(Usual(), Usual(false));
  EXPECT_FALSE(grid->dataView_);
  EXPECT_TRUE(grid->Font().IsNullObject());
}

TEST_F(Fonts, OnlyARedrawingFontCallRepaints) {
  auto font = MakeRef<tabrix::Font>("Arial", 14);
  struct Case {
    const char* name;
    std::function<void(Tabrix&)> call;
    // An omitted second argument counts as TRUE, and the assignment repaints in the same way; an
    // explicit FALSE alone holds the repaint back.
    bool repaints;
  } cases[] = {
      {"FONT(f, FALSE)", [&](Tabrix& g) { Send(g, "FONT"_sym, font, false); }, false},
      {"FONT(f)", [&](Tabrix& g) { Send(g, "FONT"_sym, font); }, true},
      {"FONT(f, TRUE)", [&](Tabrix& g) { Send(g, "FONT"_sym, font, true); }, true},
      {"FONT := f", [&](Tabrix& g) { IVarPut(g, "FONT"_sym, font); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = MakeGrid();
    // A new window may still have painting pending, which would hide whether the font call itself
    // asked for any.
    Validate(grid->Handle());
    RECT before = UpdateBox(grid->Handle());
    ASSERT_TRUE(IsRectEmpty(&before));
    c.call(*grid);
    RECT box = UpdateBox(grid->Handle());
    RECT client{};
    GetClientRect(grid->Handle(), &client);
    // The new heights shift everything in the grid, so the whole client area is expected, not just
    // the data rows.
    if (c.repaints) {
      EXPECT_TRUE(EqualRect(&box, &client));
    } else {
      EXPECT_TRUE(IsRectEmpty(&box));
    }
    grid->Destroy();
  }
}

}  // namespace
}  // namespace tabrix::test
