// cell_test.cpp: TXCELL made by class name and in C++, its three numbers through the class table
// and the pair's own names.
#include <gtest/gtest.h>

#include <vector>

#include "columns/column_classes.h"
#include "columns/tx_cell.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Checks a TXCELL from two sides: made, read and changed by name through the late-binding calls,
// and through the typed C++ methods. The fixture registers the column classes before each test, so
// that the class is known when an instance is asked for by name. The tests go from construction to
// refused argument types and then to assignment, where FIRST and SECOND must stay in step with the
// column and the row.
class Cell : public testing::Test {
 protected:
  void SetUp() override { RegisterColumnClasses(); }
};

TEST_F(Cell, ConstructorStoresTheGivenNumbersAndLeavesTheOthersZero) {
  struct Case {
    const char* name;
    std::vector<Usual> args;
    int32_t column, row, recNo;
  } cases[] = {
      {"no arguments", {}, 0, 0, 0},
      {"3, NIL, 17", {Usual(3), Usual(), Usual(17)}, 3, 0, 17},
      {"all three", {Usual(2), Usual(5), Usual(40)}, 2, 5, 40},
      {"column only", {Usual(7)}, 7, 0, 0},
      {"NIL, row", {Usual(), Usual(4)}, 0, 4, 0},
      {"floats are cut to whole numbers", {Usual(2.9), Usual(-1.5), Usual(1e6)}, 2, -1, 1000000},
      {"an extra argument is ignored", {Usual(1), Usual(2), Usual(3), Usual(4)}, 1, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Object> cell = CreateInstanceArgs("TXCELL"_sym, Args(c.args));
    ASSERT_TRUE(IsInstanceOf(*cell, "TXCELL"_sym));
    EXPECT_TRUE(IsInstanceOf(*cell, "PAIR"_sym));
    EXPECT_EQ(IVarGet(*cell, "COLUMN"_sym).AsLong(), c.column);
    EXPECT_EQ(IVarGet(*cell, "ROW"_sym).AsLong(), c.row);
    EXPECT_EQ(IVarGet(*cell, "RECNO"_sym).AsLong(), c.recNo);
    // The pair's two numbers are the column and the row.
    EXPECT_EQ(IVarGet(*cell, "FIRST"_sym).AsLong(), c.column);
    EXPECT_EQ(IVarGet(*cell, "SECOND"_sym).AsLong(), c.row);
    // The unchecked cast rests on the ASSERT_TRUE above, which ends the test if the object is no
    // TXCELL.
    auto& typed = static_cast<TxCell&>(*cell);
    EXPECT_EQ(typed.Column(), c.column);
    EXPECT_EQ(typed.Row(), c.row);
    EXPECT_EQ(typed.RecNo(), c.recNo);
  }
}

TEST_F(Cell, AValueThatIsNoNumberIsAHostError) {
  // A text of digits is refused as well: "3" is not converted to 3.
  for (Usual bad : {Usual("3"), Usual(true), Usual(Date{2460000})}) {
    SCOPED_TRACE(ValType(bad));
    try {
      CreateInstance("TXCELL"_sym, 1, bad);
      // Reached only when the creation did not throw. The error is caught by hand so that its kind
      // can be compared too.
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
    }
  }
}

TEST_F(Cell, EachAssignmentChangesOnlyItsOwnNumberAndAnswersIt) {
  Ref<Object> cell = CreateInstance("TXCELL"_sym, 3, 8, 17);
  EXPECT_EQ(IVarPut(*cell, "ROW"_sym, 12).AsLong(), 12);
  EXPECT_EQ(IVarGet(*cell, "ROW"_sym).AsLong(), 12);
  EXPECT_EQ(IVarGet(*cell, "COLUMN"_sym).AsLong(), 3);
  EXPECT_EQ(IVarGet(*cell, "RECNO"_sym).AsLong(), 17);

  IVarPut(*cell, "COLUMN"_sym, 5);
  IVarPut(*cell, "RECNO"_sym, 99);
  EXPECT_EQ(IVarGet(*cell, "COLUMN"_sym).AsLong(), 5);
  EXPECT_EQ(IVarGet(*cell, "ROW"_sym).AsLong(), 12);
  EXPECT_EQ(IVarGet(*cell, "RECNO"_sym).AsLong(), 99);

  // Through the pair's names, and in C++.
  IVarPut(*cell, "SECOND"_sym, 1);
  // SECOND was set by name and must show up in Row(); Column(9) is then set in C++ and must show
  // up as FIRST. Both interfaces therefore have to work on the same numbers.
  auto& typed = static_cast<TxCell&>(*cell);
  EXPECT_EQ(typed.Row(), 1);
  typed.Column(9);
  EXPECT_EQ(IVarGet(*cell, "FIRST"_sym).AsLong(), 9);

  // Three different numbers, so that a mix-up in the parameter order would show.
  TxCell made(4, 6, 8);
  EXPECT_EQ(made.Column(), 4);
  EXPECT_EQ(made.Row(), 6);
  EXPECT_EQ(made.RecNo(), 8);
}

}  // namespace
}  // namespace tabrix
