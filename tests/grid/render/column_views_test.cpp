// column_views_test.cpp: a column's background, font, text colour, grid lines, alignment and view
// kind per area, from its own view styles, the grid's and the built-in defaults.
#include <gtest/gtest.h>

#include <string>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The three areas, each with the column's and the grid's view style of that area.
struct AreaViews {
  const char* area;
  void (TxDataColumn::*setColumnView)(Ref<TxViewStyle>);
  void (Tabrix::*setGridView)(Ref<TxViewStyle>);
};

const AreaViews kAreas[] = {
    {"CAPTION", &TxDataColumn::CaptionView, &Tabrix::CaptionView},
    {"DATA", &TxDataColumn::DataView, &Tabrix::DataView},
    {"FOOTER", &TxDataColumn::FooterView, &Tabrix::FooterView},
};

class ColumnViews : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeProbe();
    server_ = MakeArrayServer(3);
  }
  // An expression column of that value type and view kind (the null symbol: none).
  Ref<TxDataColumn> Column(const char* type, Symbol kind = Symbol()) {
    Ref<TxDataColumn> column =
        TxDataColumn::Make(Usual(Ref<Object>(grid_)), Usual(server_), Usual("1 + 1"), "EXPRESSION"_sym);
    column->ValType(type);
    column->ViewValueAs(kind);
    return column;
  }
  // Each grid view style replaced by an empty one, so that nothing comes from the defaults.
  void EmptyGridViews() {
    for (const AreaViews& a : kAreas) ((*grid_).*a.setGridView)(MakeRef<TxViewStyle>());
  }
  Ref<LayoutProbe> grid_;
  Ref<TxArrayServer> server_;
};

TEST_F(ColumnViews, EachAttributeComesFromTheColumnsViewElseTheGridsOfTheSameArea) {
  EmptyGridViews();
  for (const AreaViews& a : kAreas) {
    SCOPED_TRACE(a.area);
    const Symbol area = Symbol::Intern(a.area);
    Ref<TxDataColumn> column = Column("C");
    // The column's view sets the background and the grid lines, the grid's view all four.
    Ref<TxViewStyle> own = MakeRef<TxViewStyle>();
    own->Background(MakeRef<Brush>(Color(1, 2, 3)));
    own->Grid(MakeRef<TxGrid>(2));
    Ref<TxViewStyle> shared = MakeRef<TxViewStyle>(MakeRef<Color>(9, 9, 9), MakeRef<Brush>(Color(8, 8, 8)), 0,
                                                   MakeRef<Font>("Tahoma", 9), MakeRef<TxGrid>(3));
    ((*column).*a.setColumnView)(own);
    ((*grid_).*a.setGridView)(shared);

    EXPECT_EQ(grid_->GetColumnBackground(area, column), own->Background());
    EXPECT_EQ(grid_->GetColumnGrid(area, column), own->Grid());
    EXPECT_EQ(grid_->GetColumnFont(area, column), shared->Font());
    EXPECT_EQ(grid_->GetColumnForeground(area, column), shared->Foreground());
    // Late bound, as every caller reaches them, with the area as a symbol.
    Ref<Object> g(grid_);
    EXPECT_EQ(Send(*g, "GETCOLUMNBACKGROUND"_sym, area, Usual(column)).Identity(), own->Background().get());
    EXPECT_EQ(Send(*g, "GETCOLUMNGRID"_sym, area, Usual(column)).Identity(), own->Grid().get());
    EXPECT_EQ(Send(*g, "GETCOLUMNFONT"_sym, area, Usual(column)).Identity(), shared->Font().get());
    EXPECT_EQ(Send(*g, "GETCOLUMNFOREGROUND"_sym, area, Usual(column)).Identity(), shared->Foreground().get());

    // Nothing is cached: a changed view shows at once; the other areas' views are never asked.
    own->Background(nullptr);
    EXPECT_EQ(grid_->GetColumnBackground(area, column), shared->Background());
    for (const AreaViews& other : kAreas) {
      if (&other != &a) {
        EXPECT_FALSE(grid_->GetColumnFont(Symbol::Intern(other.area), column)) << other.area;
      }
    }
    ((*grid_).*a.setGridView)(MakeRef<TxViewStyle>());
  }
}

TEST_F(ColumnViews, WithoutViewStylesAttributesAreNullAndAlignmentIsTheDefault) {
  for (const AreaViews& a : kAreas) ((*grid_).*a.setGridView)(nullptr);
  Ref<TxDataColumn> number = Column("N");
  for (const AreaViews& a : kAreas) {
    const Symbol area = Symbol::Intern(a.area);
    EXPECT_FALSE(grid_->GetColumnBackground(area, number)) << a.area;
    EXPECT_FALSE(grid_->GetColumnFont(area, number)) << a.area;
    EXPECT_FALSE(grid_->GetColumnForeground(area, number)) << a.area;
    EXPECT_FALSE(grid_->GetColumnGrid(area, number)) << a.area;
    EXPECT_EQ(grid_->GetColumnAlignment(area, number), TXALIGN_RIGHT) << a.area << ": no vertical part";
    EXPECT_TRUE(Send(*Ref<Object>(grid_), "GETCOLUMNBACKGROUND"_sym, area, Usual(number)).IsNullObject());
  }
}

TEST_F(ColumnViews, AnotherAreaSelectsNothing) {
  Ref<TxDataColumn> column = Column("N", "PUSHBUTTON"_sym);
  Ref<TxViewStyle> full = MakeRef<TxViewStyle>(MakeRef<Color>(1, 1, 1), MakeRef<Brush>(Color(2, 2, 2)), 0x302,
                                               MakeRef<Font>("Tahoma", 9), MakeRef<TxGrid>(1));
  column->DataView(full);
  grid_->DataView(full);
  for (const Symbol area : {"SELECTOR"_sym, "INFO"_sym, Symbol()}) {
    EXPECT_FALSE(grid_->GetColumnBackground(area, column));
    EXPECT_FALSE(grid_->GetColumnFont(area, column));
    EXPECT_FALSE(grid_->GetColumnForeground(area, column));
    EXPECT_FALSE(grid_->GetColumnGrid(area, column));
    EXPECT_EQ(grid_->GetColumnAlignment(area, column), 0);
  }
  EXPECT_EQ(Send(*Ref<Object>(grid_), "GETCOLUMNALIGNMENT"_sym, "SELECTOR"_sym, Usual(column)).AsLong(), 0);
}

TEST_F(ColumnViews, TheTwoAlignmentPartsResolveSeparately) {
  struct Case {
    int32_t column, grid, expected;
  };
  const Case cases[] = {
      {TXALIGN_VCENTER, TXALIGN_RIGHT, 0x302},                      // each view fixes one part
      {TXALIGN_CENTER, TXALIGN_LEFT | TXALIGN_BOTTOM, 0x203},       // the column's horizontal wins
      {TXALIGN_LEFT | TXALIGN_TOP, TXALIGN_RIGHT | TXALIGN_BOTTOM, 0x101},
      {0, TXALIGN_VCENTER, 0x300 + TXALIGN_LEFT},                   // horizontal open: the default
      {0, 0, TXALIGN_LEFT},
  };
  for (const AreaViews& a : kAreas) {
    for (const Case& c : cases) {
      Ref<TxDataColumn> column = Column("C");
      Ref<TxViewStyle> own = MakeRef<TxViewStyle>();
      own->Alignment(c.column);
      Ref<TxViewStyle> shared = MakeRef<TxViewStyle>();
      shared->Alignment(c.grid);
      ((*column).*a.setColumnView)(own);
      ((*grid_).*a.setGridView)(shared);
      EXPECT_EQ(grid_->GetColumnAlignment(Symbol::Intern(a.area), column), c.expected)
          << a.area << " column " << c.column << " grid " << c.grid;
    }
  }
}

// The default horizontal part by area, view kind, value type and the grid's VIEWLOGICAS.
struct DefaultAlignment {
  const char* area;
  const char* type;
  const char* kind;       // "" none
  const char* logicKind;  // the grid's VIEWLOGICAS, "" none
  int32_t expected;
};

class DefaultAlignments : public ColumnViews, public testing::WithParamInterface<DefaultAlignment> {};

Symbol SymbolOf(const char* name) { return *name ? Symbol::Intern(name) : Symbol(); }

TEST_P(DefaultAlignments, FillAnOpenHorizontalPart) {
  const DefaultAlignment& d = GetParam();
  EmptyGridViews();
  grid_->ViewLogicAs(SymbolOf(d.logicKind));
  EXPECT_EQ(grid_->GetColumnAlignment(Symbol::Intern(d.area), Column(d.type, SymbolOf(d.kind))), d.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ByAreaKindAndType, DefaultAlignments,
    testing::Values(
        // A push button is centred in every area, a number right-aligned, the rest left.
        DefaultAlignment{"CAPTION", "N", "PUSHBUTTON", "", TXALIGN_CENTER},
        DefaultAlignment{"DATA", "N", "PUSHBUTTON", "", TXALIGN_CENTER},
        DefaultAlignment{"FOOTER", "N", "PUSHBUTTON", "", TXALIGN_CENTER},
        DefaultAlignment{"CAPTION", "N", "", "", TXALIGN_RIGHT},
        DefaultAlignment{"DATA", "N", "TEXT", "", TXALIGN_RIGHT},
        DefaultAlignment{"FOOTER", "N", "", "", TXALIGN_RIGHT},
        DefaultAlignment{"DATA", "C", "", "", TXALIGN_LEFT},
        DefaultAlignment{"DATA", "D", "", "CHECKBOX", TXALIGN_LEFT},
        // Logic data cells: centred as check boxes, whether by their own kind or VIEWLOGICAS.
        DefaultAlignment{"DATA", "L", "", "CHECKBOX", TXALIGN_CENTER},
        DefaultAlignment{"DATA", "L", "CHECKBOX", "", TXALIGN_CENTER},
        DefaultAlignment{"DATA", "L", "COMBOBOX", "CHECKBOX", TXALIGN_LEFT},
        DefaultAlignment{"DATA", "L", "", "COMBOBOX", TXALIGN_LEFT},
        DefaultAlignment{"DATA", "L", "", "", TXALIGN_LEFT},
        // The logic rule is the data area's only.
        DefaultAlignment{"CAPTION", "L", "CHECKBOX", "CHECKBOX", TXALIGN_LEFT},
        DefaultAlignment{"FOOTER", "L", "", "CHECKBOX", TXALIGN_LEFT}));

// The view kind by value type, the column's own kind and the grid's VIEWLOGICAS.
struct ViewKind {
  const char* type;
  const char* kind;
  const char* logicKind;
  const char* expected;  // "" the empty kind
};

class ViewKinds : public ColumnViews, public testing::WithParamInterface<ViewKind> {};

TEST_P(ViewKinds, FollowTheTypeAndTheGridsLogicView) {
  const ViewKind& v = GetParam();
  grid_->ViewLogicAs(SymbolOf(v.logicKind));
  Ref<TxDataColumn> column = Column(v.type, SymbolOf(v.kind));
  const Symbol kind = grid_->GetColumnViewValueAs(column);
  EXPECT_EQ(kind, SymbolOf(v.expected)) << kind.Name();
  EXPECT_EQ(Send(*Ref<Object>(grid_), "GETCOLUMNVIEWVALUEAS"_sym, Usual(column)).AsSymbol(), kind);
}

INSTANTIATE_TEST_SUITE_P(
    ByType, ViewKinds,
    testing::Values(ViewKind{"L", "", "CHECKBOX", "CHECKBOX"}, ViewKind{"L", "", "COMBOBOX", "COMBOBOX"},
                    ViewKind{"L", "", "", "TEXT"}, ViewKind{"L", "PUSHBUTTON", "CHECKBOX", "PUSHBUTTON"},
                    ViewKind{"D", "", "CHECKBOX", "TEXT"}, ViewKind{"C", "", "", "TEXT"},
                    ViewKind{"N", "COMBOEDIT", "", "COMBOEDIT"}, ViewKind{"O", "", "CHECKBOX", ""},
                    ViewKind{"U", "", "", ""}, ViewKind{"O", "ABSTRACT", "", "ABSTRACT"}));

// No column (a caption or footer cell without one, a NIL argument): only the grid's views count.
TEST_F(ColumnViews, WithoutAColumnTheGridsViewsAndTheDefaultsAnswer) {
  Ref<TxViewStyle> shared = MakeRef<TxViewStyle>();
  shared->Background(MakeRef<Brush>(Color(4, 4, 4)));
  shared->Alignment(TXALIGN_BOTTOM);
  grid_->FooterView(shared);
  EXPECT_EQ(grid_->GetColumnBackground("FOOTER"_sym, nullptr), shared->Background());
  EXPECT_EQ(grid_->GetColumnAlignment("FOOTER"_sym, nullptr), TXALIGN_BOTTOM | TXALIGN_LEFT);
  EXPECT_TRUE(grid_->GetColumnViewValueAs(nullptr).IsNull()) << "no value: the drawn value decides";
  EXPECT_EQ(Send(*Ref<Object>(grid_), "GETCOLUMNALIGNMENT"_sym, "FOOTER", Usual()).AsLong(), 0x201)
      << "the area by name, the column NIL";
}

// An application subclass that right-aligns everything: the grid's own late-bound route meets it.
class RightAligningGrid : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  int32_t GetColumnAlignment(Symbol, Ref<TxDataColumn>) override { return TXALIGN_RIGHT | TXALIGN_BOTTOM; }
};

TEST_F(ColumnViews, ASubclassOverrideIsWhatTheMethodTableAnswers) {
  Ref<RightAligningGrid> grid =
      MakeRef<RightAligningGrid>(owner_, Usual(101), Point(0, 0), Dimension(100, 100), Usual(int32_t{WS_CHILD}));
  Ref<TxDataColumn> column = Column("C");
  EXPECT_EQ(Send(*Ref<Object>(grid), "GETCOLUMNALIGNMENT"_sym, "DATA"_sym, Usual(column)).AsLong(), 0x202);
  grid->Destroy();
}

}  // namespace
}  // namespace tabrix::test
