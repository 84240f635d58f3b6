// notify_field_change_test.cpp: NOTIFYFIELDCHANGE on a real array server: the cell rewritten in
// place and repainted alone, the refresh when the order or filter names the field (and its
// deferral in #STABLE mode), a change without a field, a record not shown, expression columns,
// colour conditions and a field shown twice.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/dadar/tx_color_condition.h"
#include "host/gui/color.h"
#include "host/txsystem/tx_code_block.h"
#include "tests/grid/core/notify_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Strings = std::vector<std::string>;

// A test that needs an order, a filter or other columns assigns server_ before it calls Bind,
// because Bind keeps a server that is already there and builds the plain one only when server_ is
// empty. grid_ is replaced on each call, so settings on the grid must come after Bind.
class FieldChange : public NotifyTest {
 protected:
  // A grid of 10 rows on 20 records {ID, NAME}, standing on record 3.
  void Bind(const Usual& fields = Usual()) {
    grid_ = MakeNotifyProbe(10);
    if (!server_) server_ = MakeArrayServer(20);
    grid_->Use(server_, fields);
    server_->GoTo(3);
    // Cleared last, so that neither opening the server nor the move to record 3 counts among the
    // events a test compares.
    grid_->events.clear();
  }
  Strings Steps() const { return grid_->Events({"REFRESH", "REDRAW"}); }
  // Both arguments count from 1 and the buffer is indexed by column first: Cell(2, 3) reads entry
  // [1][2]. at() throws on a position outside the buffer, including 0.
  const CellEntry& Cell(int column, int position) const {
    return grid_->dynamicCellBuffer_.at(column - 1).at(position - 1);
  }

  Ref<NotifyProbe> grid_;
  Ref<TxArrayServer> server_;
};

TEST_F(FieldChange, AFieldNoOrderNeedsIsRewrittenAndItsCellRepaintedAlone) {
  Bind();
  server_->FieldPut(2, Usual("Changed"));
  EXPECT_EQ(Cell(2, 3).text, "Changed");
  // The value keeps the field's width of 10, so the 7 letters are followed by 3 blanks, while the
  // text of the cell is trimmed.
  EXPECT_EQ(Cell(2, 3).value.AsText(), "Changed   ");
  EXPECT_EQ(Steps(), Strings{"REDRAW CELL NIL 2 3 3"});
  EXPECT_EQ(server_->RecNo(), 3);
}

TEST_F(FieldChange, OnlyTheChangedCellIsLeftToPaint) {
  Bind();
  // Empties the update region first, so that the box measured below comes from the write alone.
  Validate(grid_->Handle());
  server_->FieldPut(2, Usual("Changed"));
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(2, 3, 3, cell));
  EXPECT_TRUE(Same(UpdateBox(grid_->Handle()), cell))
      << Text(UpdateBox(grid_->Handle())) << " instead of " << Text(cell);
}

TEST_F(FieldChange, TheOrdersFieldRefreshesKeepingTheScreenRow) {
  server_ = MakeArrayServer(20);
  server_->CreateOrder("NAME", Usual("NAME"));
  Bind();
  server_->FieldPut(2, Usual("Zed"));
  // Only the first step is compared, which leaves open what the refresh itself redraws afterwards.
  EXPECT_EQ(Steps().front(), "REFRESH T");
  EXPECT_FALSE(grid_->refreshPending_);
}

// #STABLE: the record keeps its row until the next move notification, which refreshes the whole
// grid instead of its own handling.
TEST_F(FieldChange, StableModeDefersTheRefreshToTheNextMove) {
  server_ = MakeArrayServer(20);
  server_->CreateOrder("NAME", Usual("NAME"));
  Bind();
  // Set after Bind, which creates a new grid, and before the write, whose handling depends on it.
  grid_->fieldChangeMode_ = "STABLE"_sym;
  // The order sorts names as text, so record 3 need not stand on row 3 and its position has to be
  // looked up.
  const int p = grid_->BufferPositionOf(3);
  server_->FieldPut(2, Usual("Zed"));
  EXPECT_TRUE(grid_->refreshPending_);
  EXPECT_EQ(grid_->Events({"REFRESH"}), Strings{});
  EXPECT_EQ(grid_->BufferPositionOf(3), p);
  EXPECT_EQ(Cell(2, p).text, "Zed");

  grid_->events.clear();
  server_->Skip(1);
  // NOTIFYRECORDCHANGE is asked for as well, so its absence from the result shows that the refresh
  // took the place of the usual move handling.
  EXPECT_EQ(grid_->Events({"REFRESH", "NOTIFYRECORDCHANGE"}), Strings{"REFRESH T"});
  EXPECT_FALSE(grid_->refreshPending_);
}

struct DependencyCase {
  const char* name;
  const char* order;   // key expression on the LASTNAME/NAME/ID table, or nullptr
  const char* filter;  // filter expression, or nullptr
  int field;           // the field written
  bool refreshes;
};

class FieldChangeDependency : public FieldChange, public ::testing::WithParamInterface<DependencyCase> {};

TEST_P(FieldChangeDependency, ASubstringOfTheOrderOrFilterTextCounts) {
  const DependencyCase& c = GetParam();
  server_ = TxArrayServer::Make({{"LASTNAME", "C", 10, 0}, {"NAME", "C", 10, 0}, {"ID", "N", 4, 0}},
                                {{Usual("A"), Usual("a"), Usual(1)}, {Usual("B"), Usual("b"), Usual(2)},
                                 {Usual("C"), Usual("c"), Usual(3)}, {Usual("D"), Usual("d"), Usual(4)}});
  if (c.order) server_->CreateOrder("K", Usual(c.order));
  if (c.filter) server_->SetFilter(Usual(c.filter));
  Bind();
  // Record 3 already holds "c" in NAME and 3 in ID, so the write leaves the stored value as it
  // was. A refresh therefore follows from the field's name occurring in the key or filter text,
  // not from a record that changed its place.
  server_->FieldPut(c.field, c.field == 3 ? Usual(3) : Usual("c"));
  EXPECT_EQ(grid_->Events({"REFRESH"}).size(), c.refreshes ? 1u : 0u);
}

// The match is on plain text: "LASTNAME" contains "NAME", so writing NAME refreshes although the
// key uses another field, and 'ID' counts even inside quotes. "ID > 0" does not contain "NAME", so
// the last case expects none.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldChangeDependency,
    ::testing::Values(DependencyCase{"KeyOnLastNameHitsName", "LASTNAME", nullptr, 2, true},
                      DependencyCase{"KeyOnNameMissesId", "NAME", nullptr, 3, false},
                      DependencyCase{"ExpressionKey", "STR(ID)+NAME", nullptr, 3, true},
                      DependencyCase{"FilterNamesTheField", nullptr, "ID > 0", 3, true},
                      DependencyCase{"NameInsideAStringConstant", nullptr, "LASTNAME <> 'ID'", 3, true},
                      DependencyCase{"FilterOnAnother", nullptr, "ID > 0", 2, false}),
    [](const ::testing::TestParamInfo<DependencyCase>& info) { return std::string(info.param.name); });

// A field named by a text (in any case, with blanks around it) or by its number is the field
// its symbol names: its cell alone is rewritten and repainted, and the order on it refreshes.
TEST_F(FieldChange, AFieldNamedByATextOrANumberIsThatField) {
  const Usual names[] = {Usual("NAME"_sym), Usual("name"), Usual(" Name "), Usual(2)};
  for (const Usual& name : names) {
    SCOPED_TRACE(Describe(name));
    // Without the reset, Bind would keep the ordered server left by the previous pass, and the
    // write would refresh instead of redrawing one cell.
    server_.reset();
    Bind();
    // The write goes unheard, so the buffer still has the old text and only the explicit Notify,
    // with the spelling under test, can bring in the new one.
    grid_->SuspendNotification();
    server_->FieldPut(2, Usual("Changed"));
    grid_->ResetNotification();
    grid_->Notify(-1, name);
    EXPECT_EQ(Cell(2, 3).text, "Changed");
    EXPECT_EQ(Steps(), Strings{"REDRAW CELL NIL 2 3 3"});
    grid_->Destroy();

    server_ = MakeArrayServer(20);
    server_->CreateOrder("NAME", Usual("NAME"));
    Bind();
    grid_->Notify(-1, name);
    // front() on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(Steps().empty());
    EXPECT_EQ(Steps().front(), "REFRESH T");
    grid_->Destroy();
  }
}

TEST_F(FieldChange, WithoutAFieldThePlainServerReadsTheRowAgain) {
  Bind();
  grid_->Notify(-1, Usual());
  EXPECT_EQ(Steps(), Strings{"REDRAW ROW NIL 3 3"});
}

// The same call on the plain server redraws row 3 only; with an order the whole buffer is
// refreshed, as no field name is given to compare with the key.
TEST_F(FieldChange, WithoutAFieldAnOrderedServerReadsTheWindowAgain) {
  server_ = MakeArrayServer(20);
  server_->CreateOrder("NAME", Usual("NAME"));
  Bind();
  grid_->Notify(-1, Usual());
  EXPECT_EQ(Steps().front(), "REFRESH REFRESHBUFFER");
}

TEST_F(FieldChange, ARecordThatIsNotShownRefreshesTheGrid) {
  Bind();
  // The move to record 15 is not heard, so the window stays where it was, around record 3, and the
  // notification concerns a record without a row in the buffer.
  grid_->SuspendNotification();
  server_->GoTo(15);
  grid_->ResetNotification();
  grid_->Notify(-1, Usual("NAME"_sym));
  EXPECT_EQ(Steps().front(), "REFRESH T");
}

TEST_F(FieldChange, AnExpressionColumnOnTheFieldRepaintsTheRow) {
  Bind();
  const Ref<TxDataColumn> doubled =
      TxDataColumn::Make(Usual(grid_), Usual(server_), Usual("Server:ID * 2"), "EXPRESSION"_sym);
  ASSERT_TRUE(grid_->AddColumn(doubled));
  grid_->OpenColumn(Usual(doubled));
  // Confirms that the new column is the third, after ID and NAME, which Cell(3, 3) below relies
  // on.
  ASSERT_EQ(grid_->columnOpenCount_, 3);
  grid_->events.clear();
  server_->FieldPut(1, 50);
  // Writing ID = 50 on record 3 gives 50 * 2 = 100 in a column that only computes from the field.
  // The redraw covers the row, since more than the written cell has changed.
  EXPECT_EQ(Cell(3, 3).value.AsLong(), 100);
  EXPECT_EQ(Cell(3, 3).text, "100");
  EXPECT_EQ(Steps(), Strings{"REDRAW ROW NIL 3 3 T"}) << "the current row";
}

TEST_F(FieldChange, AColourConditionOnTheFieldRepaintsTheRow) {
  Bind();
  grid_->ColorCondition()->Server(Usual(server_));
  grid_->ColorCondition()->Add(
      MakeRef<TxColorCondition>(MakeRef<TxCodeBlock>("Server:ID = 99"), MakeRef<Color>(0, 0, 255), nullptr));
  // Reads the rows again with the condition in place, before the events are cleared, so that the
  // write is the only cause of the redraw below.
  grid_->FillBuffer();
  grid_->events.clear();
  server_->FieldPut(1, 99);
  EXPECT_EQ(Steps(), Strings{"REDRAW ROW NIL 3 3 T"});
}

TEST_F(FieldChange, OnlyTheFirstColumnOfAFieldShownTwiceIsRewritten) {
  server_ = MakeArrayServer(20);
  // NAME fills columns 2 and 3, so after the write the two cells of record 3 differ: "Changed" in
  // the first, the old "Name3" in the second.
  Bind(Usual(MakeArray({Usual("ID"_sym), Usual("NAME"_sym), Usual("NAME"_sym)})));
  ASSERT_EQ(grid_->columnOpenCount_, 3);
  server_->FieldPut(2, Usual("Changed"));
  EXPECT_EQ(Cell(2, 3).text, "Changed");
  EXPECT_EQ(Cell(3, 3).text, "Name3") << "a plain column is not read again";
  EXPECT_EQ(Steps(), Strings{"REDRAW CELL NIL 2 3 3"});
}

}  // namespace
}  // namespace tabrix::test
