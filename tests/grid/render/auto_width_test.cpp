// auto_width_test.cpp: RESIZECOLUMNAUTO on a laid-out grid: the widest of caption, footer and the
// buffered cells in the measured fonts with each area's grid allowance, the combo and push-button
// extras, the visible range afterwards, the repaint and the owner's COLUMNRESIZE.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/dadar/text_metrics.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Records every COLUMNRESIZE the grid reports.
class ResizeProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  // The arguments of one call. The reference keeps the column alive for as long as the record is
  // held.
  struct Resize {
    Ref<TxDataColumn> column;
    int32_t before;
    int32_t after;
  };
  bool ColumnResize(Ref<TxDataColumn> column, int32_t widthOld, int32_t widthNew) override {
    // Recorded before the base class is called, whose answer is then passed on, so that listening
    // does not change how the resize ends.
    resizes.push_back({column, widthOld, widthNew});
    return LayoutProbe::ColumnResize(column, widthOld, widthNew);
  }
  std::vector<Resize> resizes;
};

// Measures with the library's own text function, so the expected widths follow whatever fonts the
// machine has instead of fixed pixel counts. A missing font is passed on as a null handle.
int Text(const std::string& text, const Ref<tabrix::Font>& font) {
  return txfntSizeText(text, font ? font->Handle() : nullptr)->Width();
}

int Allowance(const Ref<TxGrid>& grid) {
  // The line width counts twice, plus the space on both sides: a width of 1 with spaces of 2 and 3
  // gives 2 * 1 + 2 + 3 = 7. An area without a grid adds nothing.
  return grid ? 2 * grid->Width() + grid->SpaceLeft() + grid->SpaceRight() : 0;
}

// A 300 x 200 grid without bars over NAME C 30, CODE N 6 and four more number columns, 20 records;
// record 3 holds the longest name.
class AutoWidth : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeShownProbe<ResizeProbe>(300, 200);
    // Without scroll bars the whole client width is left to the columns, which the tests about
    // visible columns count on.
    grid_->horizontalScrollBarMode_ = "NONE"_sym;
    grid_->verticalScrollBarMode_ = "NONE"_sym;
    std::vector<FieldDef> structure = {{"NAME", "C", 30, 0}, {"CODE", "N", 6, 0}};
    for (int i = 1; i <= 4; ++i) structure.push_back({"F" + std::to_string(i), "N", 8, 0});
    std::vector<std::vector<Usual>> rows;
    for (int r = 1; r <= 20; ++r) {
      rows.push_back({Usual(r == 3 ? std::string("a rather longer name than most") : "n" + std::to_string(r)),
                      Usual(r), Usual(1), Usual(2), Usual(3), Usual(4)});
    }
    grid_->Use(MakeRef<TxArrayServer>(structure, rows));
    // Every column starts at 60 pixels, the old width that the tests compare with. The layout is
    // recalculated after this, so that it is built from these widths.
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(60);
    grid_->Recalculate();
    PumpUntilIdle();
  }
  // Takes column numbers from 1 to 6. A 0 would turn into a huge index after the cast, as there is
  // no check here.
  Ref<TxDataColumn> Column(int n) { return grid_->columnOpenList_[static_cast<std::size_t>(n - 1)]; }
  Ref<tabrix::Font> Font(const char* area, int n) {
    return grid_->GetColumnFont(Symbol::Intern(area), Column(n));
  }
  int DataAllowance(int n) { return Allowance(grid_->GetColumnGrid("DATA"_sym, Column(n))); }
  Ref<ResizeProbe> grid_;
};

TEST_F(AutoWidth, TheWidestBufferedCellWinsAndTheOwnerHearsOfIt) {
  Ref<TxDataColumn> name = Column(1);
  // The caption is shorter than the longest name and the footer is empty, so the data cell of
  // record 3 decides the width.
  name->Caption(Usual("Name"));
  name->Footer(Usual());
  ASSERT_TRUE(grid_->ResizeColumnAuto(1));
  const int expected = Text("a rather longer name than most", Font("DATA", 1)) + DataAllowance(1);
  EXPECT_EQ(static_cast<int>(name->Width()), expected);
  // One resize gives exactly one report, with the starting width of 60 and the new width.
  ASSERT_EQ(grid_->resizes.size(), 1u);
  EXPECT_EQ(grid_->resizes[0].column, name);
  EXPECT_EQ(grid_->resizes[0].before, 60);
  EXPECT_EQ(grid_->resizes[0].after, expected);
  // Unchanged the second time, and still reported.
  ASSERT_TRUE(grid_->ResizeColumnAuto(1));
  ASSERT_EQ(grid_->resizes.size(), 2u);
  EXPECT_EQ(grid_->resizes[1].before, grid_->resizes[1].after);
}

TEST_F(AutoWidth, CaptionAndFooterTextsAreMeasuredByTheirRules) {
  Ref<TxDataColumn> code = Column(2);
  // An area without a font of its own is measured in the data font, so the expected widths use the
  // same fallback.
  const Ref<tabrix::Font> caption = Font("CAPTION", 2) ? Font("CAPTION", 2) : Font("DATA", 2);
  const Ref<tabrix::Font> footer = Font("FOOTER", 2) ? Font("FOOTER", 2) : Font("DATA", 2);
  const int captionAllowance = Allowance(grid_->GetColumnGrid("CAPTION"_sym, code));
  const int footerAllowance = Allowance(grid_->GetColumnGrid("FOOTER"_sym, code));
  code->Caption(Usual(""));
  code->Footer(Usual());
  ASSERT_TRUE(grid_->ResizeColumnAuto(2));
  // With an empty caption and no footer this is the width the number cells need by themselves, the
  // lower limit for all cases below.
  const int dataOnly = static_cast<int>(code->Width());
  struct Case {
    const char* name;
    Usual caption;
    Usual footer;
    int expected;
  };
  // Forty blanks are wide enough that counting them or leaving them out gives clearly different
  // widths.
  const std::string blanks(40, ' ');
  const std::vector<Case> cases = {
      {"a caption's trailing blanks do not count", Usual("A wide caption for the code" + blanks),
       Usual(), Text("A wide caption for the code", caption) + captionAllowance},
      {"a footer's trailing blanks count", Usual(""), Usual("Total" + blanks),
       Text("Total" + blanks, footer) + footerAllowance},
      {"a number footer without its leading blanks", Usual(""), Usual(1234567890),
       Text("1234567890", footer) + footerAllowance},
      {"a footer of another kind counts nothing", Usual(""), Usual(MakeRef<Array>()), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets both texts, so nothing from the case before it can still be the widest.
    code->Caption(c.caption);
    code->Footer(c.footer);
    ASSERT_TRUE(grid_->ResizeColumnAuto(2));
    // A text wins just when it is wider than the cells. The array footer counts 0, so there the
    // column falls back to the width of its data.
    EXPECT_EQ(static_cast<int>(code->Width()), std::max(c.expected, dataOnly));
  }
}

TEST_F(AutoWidth, ComboAndPushButtonViewsAddRoomForTheirFrames) {
  Ref<TxDataColumn> name = Column(1);  // its longest cell is wider than caption and footer
  name->Footer(Usual());
  ASSERT_TRUE(grid_->ResizeColumnAuto(1));
  const int plain = static_cast<int>(name->Width());
  // Makes sure that the data cell sets the plain width. Were the caption wider, the additions
  // checked below might not show in full.
  ASSERT_EQ(plain, Text("a rather longer name than most", Font("DATA", 1)) + DataAllowance(1));
  name->ViewValueAs("COMBOBOX"_sym);
  ASSERT_TRUE(grid_->ResizeColumnAuto(1));
  // The combo view adds the width of a vertical scroll bar and one pixel: with a bar of 17, a
  // plain width of 150 becomes 168.
  EXPECT_EQ(static_cast<int>(name->Width()), plain + GetSystemMetrics(SM_CXVSCROLL) + 1);
  name->ViewValueAs("PUSHBUTTON"_sym);
  ASSERT_TRUE(grid_->ResizeColumnAuto(1));
  // The 4 pixels are added to the plain width, not to the combo width left by the previous step,
  // so the extras do not pile up.
  EXPECT_EQ(static_cast<int>(name->Width()), plain + 4);
}

TEST_F(AutoWidth, AColumnOutOfViewIsLeftAlone) {
  grid_->SetFirstColumn(3);  // columns 1 and 2 scroll out of view
  ASSERT_FALSE(grid_->IsColumnVisible(1, true));
  EXPECT_FALSE(grid_->ResizeColumnAuto(1));
  EXPECT_EQ(Column(1)->Width(), 60u);
  // A refused resize neither changes the width nor reports to the owner.
  EXPECT_TRUE(grid_->resizes.empty());
  // Numbers just outside the six columns are refused with false as well.
  EXPECT_FALSE(grid_->ResizeColumnAuto(0));
  EXPECT_FALSE(grid_->ResizeColumnAuto(7));
}

TEST_F(AutoWidth, NarrowingWhileTheLastColumnShowsBringsColumnsBackAtTheLeft) {
  // Columns of 100 pixels and a last one of 150 in a strip under 350 wide: scrolled to the end,
  // columns 5 and 6 show; column 6 narrowed to its few digits makes room for column 4.
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(100);
  Column(6)->Width(150);
  grid_->Recalculate();
  const int strip = grid_->dynamicDataArea_.right - grid_->dynamicDataArea_.left;
  // The sums need this range. Columns 5 and 6 take 100 + 150 = 250 and column 4 would make it 350,
  // too wide. Once column 6 is under 100, columns 4 to 6 take less than 300 and fit.
  ASSERT_TRUE(strip < 350 && strip >= 300);
  grid_->SetLastColumn(6);
  ASSERT_EQ(grid_->lastVisibleColumn_, 6);
  const int32_t firstBefore = grid_->firstVisibleColumn_;
  ASSERT_EQ(firstBefore, 5);
  // Caption and footer are emptied so that the short numbers alone decide the new width.
  Column(6)->Caption(Usual(""));
  Column(6)->Footer(Usual());
  // Removes earlier paint requests, so that the update box read below comes from the resize.
  Validate(grid_->Handle());
  ASSERT_TRUE(grid_->ResizeColumnAuto(6));
  EXPECT_LT(static_cast<int>(Column(6)->Width()), 100);
  EXPECT_LT(grid_->firstVisibleColumn_, firstBefore);
  // The right end stays at column 6; the freed room is filled from the left.
  EXPECT_EQ(grid_->lastVisibleColumn_, 6);
  // The whole scrolling part, caption to footer, is repainted.
  const RECT box = UpdateBox(grid_->Handle());
  EXPECT_LE(box.left, grid_->dynamicDataArea_.left);
  EXPECT_GE(box.right, grid_->dynamicDataArea_.right);
  EXPECT_LE(box.top, grid_->captionArea_.top);
  EXPECT_GE(box.bottom, grid_->footerArea_.bottom);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(AutoWidth, WideningAFrozenColumnLaysTheGridOutAgain) {
  grid_->Freeze(1);
  grid_->Recalculate();
  // The edge is noted while column 1 is still 60 wide, to be compared after the resize.
  const LONG frozenRight = grid_->frozenDataArea_.right;
  Column(1)->Caption(Usual(""));
  ASSERT_TRUE(grid_->ResizeColumnAuto(1));
  EXPECT_GT(static_cast<int>(Column(1)->Width()), 60);
  // The frozen area grows by what the column gained: from 60 to 190, for example, its right edge
  // moves by 130. The scrolling area has to start at that new edge, or the two would overlap or
  // leave a gap.
  EXPECT_EQ(grid_->frozenDataArea_.right, frozenRight + static_cast<LONG>(Column(1)->Width()) - 60);
  EXPECT_EQ(grid_->dynamicDataArea_.left, grid_->frozenDataArea_.right);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

}  // namespace
}  // namespace tabrix::test
