// data_column_conditions_test.cpp: the condition lists made on first access and the cell specs
// they give, the three context menus, and the column's property list read and written by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/dadar/tx_color_condition.h"
#include "host/dadar/tx_font_condition.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/columns/data_column_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Checks how a data column chooses the colours and font of a cell, which menu it gives for an
// area, and how it stores named properties. The first two tests lead from a column without
// conditions, which answers its own foreground and background, to one whose condition lists supply
// the answer when a condition holds. Calls go partly by name through Send and IVarGet and partly
// through the typed methods, and the two routes must agree on the same column.
TEST(DataColumnConditions, WithoutConditionsTheSpecIsTheDataViewsColours) {
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(PeopleServer()), "NAME");
  const Usual self(column);
  Ref<Array> spec = Send(self, "GETCOLORSPEC"_sym, 1, 1).AsArray();
  // The spec has six places, counted from 1. Place 1 is the foreground and place 2 the background,
  // as the checks further down show; an unset place holds the null object, not NIL.
  ASSERT_EQ(spec->Size(), 6u);
  for (std::size_t i = 1; i <= 6; ++i) EXPECT_TRUE(spec->Get(i).IsNullObject()) << i;
  EXPECT_TRUE(Send(self, "GETFONTSPEC"_sym, 1, 1).IsNullObject());

  Ref<Color> color = MakeRef<Color>(10, 20, 30);
  Ref<Brush> brush = MakeRef<Brush>(Color(1, 2, 3));
  column->Foreground(color);
  column->Background(brush);
  spec = column->GetColorSpec(1, 1);
  EXPECT_EQ(spec->Get(1).AsObject(), Ref<Object>(color));
  EXPECT_EQ(spec->Get(2).AsObject(), Ref<Object>(brush));
  for (std::size_t i = 3; i <= 6; ++i) EXPECT_TRUE(spec->Get(i).IsNullObject()) << i;
  // The owner's views are not asked here.
  Ref<TestOwner> owner = MakeRef<TestOwner>();
  // The view gets real colours, so a column that did ask its owner would fail the check below.
  owner->dataView = MakeRef<TxViewStyle>(color, brush, 0, nullptr, nullptr);
  Ref<TxDataColumn> owned = NewColumn(Usual(owner), Usual(PeopleServer()), "NAME");
  EXPECT_TRUE(owned->GetColorSpec(1, 1)->Get(1).IsNullObject());
}

// Takes one column through three states: an empty list, a condition that is false for the current
// record, and the same condition once it is true. In the first two the column's own foreground
// still comes back. The font list behaves alike, but gives the null object when no condition
// holds.
TEST(DataColumnConditions, TheListsAreMadeOnFirstAccessAndThenDecide) {
  Ref<TxArrayServer> server = PeopleServer();
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(server), "NAME");
  const Usual self(column);
  Ref<Color> plain = MakeRef<Color>(1, 1, 1);
  column->Foreground(plain);

  // The first access makes an empty list, which from then on answers for the cells.
  const Usual colors = IVarGet(self, "COLORCONDITION"_sym);
  ASSERT_TRUE(colors.IsObject());
  Ref<TxColorConditionList> list = DynamicRefCast<TxColorConditionList>(colors.AsObject());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(IVarGet(self, "COLORCONDITION"_sym).AsObject(), colors.AsObject()) << "made once";
  EXPECT_EQ(column->GetColorSpec(1, 1)->Get(1).AsObject(), Ref<Object>(plain));

  // Conditions see the column's server on its current record.
  Ref<Color> red = MakeRef<Color>(255, 0, 0);
  // The text is compiled here, but Server:AGE is read each time a spec is asked for. That is why
  // the same list can answer differently after the server has moved.
  list->Add(Usual(MakeRef<TxColorCondition>(MakeRef<TxCodeBlock>("Server:AGE > 35"), red, nullptr)));
  EXPECT_EQ(column->GetColorSpec(1, 1)->Get(1).AsObject(), Ref<Object>(plain));
  server->GoTo(2);
  // The condition looks only at the server, so it is GoTo(2), not the row argument 2, that turns
  // the answer red.
  EXPECT_EQ(column->GetColorSpec(1, 2)->Get(1).AsObject(), Ref<Object>(red));

  Ref<TxFontConditionList> fonts = column->FontCondition();
  EXPECT_EQ(column->FontCondition(), fonts);
  EXPECT_TRUE(column->GetFontSpec(1, 2).IsNullObject());
  Ref<Font> bold = MakeRef<Font>("Tahoma", 8, FONTFLAG_BOLD);
  // Arg3 receives the second argument of GETFONTSPEC: 2 gives the bold font below, and 3 gives the
  // null object.
  fonts->Add(Usual(MakeRef<TxFontCondition>(MakeRef<TxCodeBlock>("Arg3 == 2"), bold)));
  EXPECT_EQ(Send(self, "GETFONTSPEC"_sym, 1, 2).AsObject(), Ref<Object>(bold));
  EXPECT_TRUE(Send(self, "GETFONTSPEC"_sym, 1, 3).IsNullObject());
}

// Areas 1, 2 and 3 are the caption, the data and the footer, in the order of SetContextMenu's
// parameters. Areas 0 and 4 lie outside that range and must answer no menu instead of raising.
TEST(DataColumnConditions, ContextMenusByArea) {
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(), "1", "EXPRESSION"_sym);
  const Usual self(column);
  Ref<Menu> caption = MakeRef<Menu>();
  Ref<Menu> data = MakeRef<Menu>();
  Ref<Menu> footer = MakeRef<Menu>();
  for (int area : {0, 1, 2, 3, 4}) {
    EXPECT_TRUE(Send(self, "GETCONTEXTMENU"_sym, area).IsNullObject()) << area;
  }
  // The first argument is NIL and the third is left out; neither sets a menu, so only area 2
  // changes.
  EXPECT_TRUE(Send(self, "SETCONTEXTMENU"_sym, Usual(), Usual(data)).AsLogic());
  EXPECT_FALSE(column->GetContextMenu(1));
  EXPECT_EQ(column->GetContextMenu(2), data);
  EXPECT_FALSE(column->GetContextMenu(3));
  column->SetContextMenu(Usual(caption), 5, Usual(footer));  // a number leaves its place alone
  EXPECT_EQ(column->GetContextMenu(1), caption);
  EXPECT_EQ(column->GetContextMenu(2), data);
  EXPECT_EQ(column->GetContextMenu(3), footer);
  EXPECT_FALSE(column->GetContextMenu(4));
  // The null object clears a place; an object that is no menu is refused and changes nothing.
  column->SetContextMenu(Usual::NullObject(), Usual(), Usual());
  EXPECT_FALSE(column->GetContextMenu(1));
  // The valid caption stands before the refused object, and area 1 must still be empty afterwards.
  // So the arguments have to be checked before the first of them is stored.
  EXPECT_THROW(column->SetContextMenu(Usual(caption), Usual(MakeRef<TxGrid>()), Usual()), HostError);
  EXPECT_FALSE(column->GetContextMenu(1));
  EXPECT_EQ(column->GetContextMenu(2), data);
  column->Destruct();
  for (int area : {1, 2, 3}) EXPECT_FALSE(column->GetContextMenu(area)) << area;
  // The local reference keeps the menu object alive, so its handle can still be asked for after
  // the column has let go of it.
  EXPECT_TRUE(caption->Handle()) << "the column never destroys its menus";
}

TEST(DataColumnConditions, ThePropertyListKeepsOrderAndNilValues) {
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(), "1", "EXPRESSION"_sym);
  const Usual self(column);
  EXPECT_TRUE(Send(self, "PROPERTYGET"_sym, "EDITCLASS"_sym).IsNil()) << "no default properties";
  EXPECT_TRUE(Send(self, "PROPERTYPUT"_sym, "A"_sym, 1).AsLogic());
  EXPECT_TRUE(Send(self, "PROPERTYPUT"_sym, "B"_sym, 2).AsLogic());
  // The names a and A mean the same property, so this put replaces the 1 with 3 and adds no
  // further entry.
  EXPECT_TRUE(Send(self, "PROPERTYPUT"_sym, "a"_sym, 3).AsLogic());
  EXPECT_TRUE(Send(self, "PROPERTYPUT"_sym, "C"_sym, Usual()).AsLogic());
  EXPECT_EQ(Send(self, "PROPERTYGET"_sym, "A"_sym).AsLong(), 3);
  // The last argument is a default for a name that is not stored. B is stored, so 9 is ignored and
  // 2 comes back; D, two lines below, is not, so its default 5 is the answer.
  EXPECT_EQ(Send(self, "PROPERTYGET"_sym, "b"_sym, 9).AsLong(), 2);
  EXPECT_TRUE(Send(self, "PROPERTYGET"_sym, "C"_sym, 5).IsNil()) << "a stored NIL is answered";
  EXPECT_EQ(Send(self, "PROPERTYGET"_sym, "D"_sym, 5).AsLong(), 5);
  EXPECT_EQ(Send(self, "PROPERTYGET"_sym, "A").AsLong(), 3) << "a text names the symbol";

  EXPECT_FALSE(Send(self, "PROPERTYDELETE"_sym, "D"_sym).AsLogic());
  EXPECT_TRUE(Send(self, "PROPERTYDELETE"_sym, "A"_sym).AsLogic());
  // The second delete finds nothing and answers FALSE, and the next read falls back to its default
  // 0. Deleting thus removes the name itself, unlike putting NIL, which keeps it.
  EXPECT_FALSE(Send(self, "PROPERTYDELETE"_sym, "A"_sym).AsLogic());
  EXPECT_EQ(Send(self, "PROPERTYGET"_sym, "A"_sym, 0).AsLong(), 0);
  // B still answers 2, so deleting A left its neighbour alone.
  EXPECT_EQ(column->PropertyGet("B"_sym).AsLong(), 2);
  EXPECT_THROW(Send(self, "PROPERTYGET"_sym, 5), HostError) << "a name is a symbol or a text";
}

}  // namespace
}  // namespace tabrix::test
