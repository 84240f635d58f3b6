// data_column_value_test.cpp: VALUE by source kind and under its guard (the application's error
// handler untouched), where the VALUE assign writes (field, assign member, nothing, a closed
// server), the TEXTVALUE assign per type, DELETED.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/error_block.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"
#include "tests/columns/data_column_support.h"
#include "tests/rt/settings_scope.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Checks what a column reads from its server and what its assigns leave there. Each test makes a
// server, puts a column on it by designator and kind, goes through VALUE, TEXTVALUE or DELETED,
// and then looks at the server's own state and not only at the column's answer. MemberServer tells
// fields from ACCESS and ASSIGN members of the same name, and DbServer tables in a temporary
// folder serve where a server must be closed or must refuse a value. Reads that fail answer NIL,
// while an error raised by a write reaches the caller.
TEST(DataColumnValue, ReadsTheCurrentRecordBySource) {
  Ref<MemberServer> server = MakeRef<MemberServer>();
  const Usual s(server);
  struct Case {
    Usual designator;
    Usual kind;
    Usual first;
    Usual second;
  };
  // CITY is 8 long, so its text comes with the blanks that fill the field. The expression doubles
  // AGE: 31 gives 62 and 42 gives 84. TOTAL exists as a member only, so asking for it as #FIELD
  // finds nothing.
  const std::vector<Case> cases = {
      {"CITY", Usual(), "Bonn    ", "Kiel    "},            // FIELDGET
      {"SHOUT", Usual(), "ANN", "BOB"},                      // the server's ACCESS
      {"NAME", Usual(), "<Ann>", "<Bob>"},                   // ACCESS named like a field
      {"CITY", "ACCESS"_sym, "Bonn    ", "Kiel    "},        // no ACCESS: the field
      {"Server:FIELDGET(2) * 2", "EXPRESSION"_sym, 62, 84}, // the expression
      {"TOTAL", "FIELD"_sym, Usual(), Usual()},              // no such field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AsString(c.designator) + " " + AsString(c.kind));
    // The column is made before the record moves, so both reads below must follow the server's
    // position. The case before left the server on record 2, which is why GoTo(1) is needed.
    Ref<TxDataColumn> column = NewColumn(Usual(), s, c.designator, c.kind);
    server->GoTo(1);
    EXPECT_TRUE(ExactEquals(IVarGet(Usual(column), "VALUE"_sym), c.first));
    server->GoTo(2);
    EXPECT_TRUE(ExactEquals(IVarGet(Usual(column), "VALUE"_sym), c.second));
  }
}

TEST(DataColumnValue, AFailingReadAnswersNilAndLeavesTheApplicationsHandler) {
  TempDir dir;
  Ref<DbServer> table = DbServer::Make(dir.File("t.dbf"), {{"N", "N", 4, 0}}, {{1}});
  Ref<MemberServer> server = MakeRef<MemberServer>();
  const Usual s(server);
  // These are functions and not finished columns, so each column is made in its turn. The last one
  // needs its table still open at that moment.
  std::vector<std::function<Ref<TxDataColumn>()>> failing = {
      [&] { return NewColumn(Usual(), s, "BROKEN"); },
      [&] { return NewColumn(Usual(), s, "1 / 0", "EXPRESSION"_sym); },
      [&] { return NewColumn(Usual(), s, "Server:NOSUCHMEMBER", "EXPRESSION"_sym); },
      [&] { return NewColumn(Usual(), s, "NOSUCHFIELD", "EXPRESSION"_sym); },
      [&] { return NewColumn(Usual(), s, Usual(7), "EXPRESSION"_sym); },  // no block
      [&] { return NewColumn(Usual(), Usual(table), "N"); },
  };
  int handled = 0;
  // Counts its calls, so any error that gets out of a column's own guard leaves a trace.
  const Ref<CodeBlock> application = MakeBlock([&](Args) {
    ++handled;
    return Usual("handled");
  }, 1);
  // Setting a block returns the one that was active, which is kept to be put back at the end.
  const Ref<CodeBlock> before = ErrorBlock(application);
  for (std::size_t i = 0; i < failing.size(); ++i) {
    SCOPED_TRACE(i);
    Ref<TxDataColumn> column = failing[i]();
    // The table closes after its column is made, so it is the read that fails and not the
    // construction. The test goes by position: this case must stay last in the list.
    if (i + 1 == failing.size()) table->Close();  // a closed table fails its reads
    EXPECT_TRUE(column->Value().IsNil());
    // The guard must have put the application's block back after the failed read.
    EXPECT_EQ(ErrorBlock(), application);
    // Also inside the application's own guard, which sees nothing.
    const Usual inside = GuardedEval([&] { return column->Value(); }, application);
    EXPECT_TRUE(inside.IsNil());
  }
  // Covers both reads of every case, the plain one and the one inside the application's guard.
  EXPECT_EQ(handled, 0);
  // The block refers to the local counter, so it must not stay installed after the test returns.
  ErrorBlock(before);
}

TEST(DataColumnValue, TheAssignWritesByKind) {
  struct Case {
    const char* name;
    Usual designator;
    Usual kind;
    Usual value;
    // What the server holds afterwards: field CITY of record 1, TOTAL, the NAME assign's value.
    const char* city;
    Usual total;
    // The count for one write; the test writes twice and doubles it.
    int totalAssigns;
    Usual nameAssigned;
    int32_t age;
  };
  // Each case names the state of every target, also of those it should leave alone, so a write
  // that lands in the wrong place shows. The untouched values are "Bonn", 7, 0, NIL and 31.
  const std::vector<Case> cases = {
      {"field", "CITY", Usual(), "Ulm", "Ulm", 7, 0, Usual(), 31},
      {"assign member", "TOTAL", Usual(), 99, "Bonn", 99, 1, Usual(), 31},
      {"assign member named like a field", "NAME", Usual(), "Zoe", "Bonn", 7, 0, "Zoe", 31},
      {"#ACCESSASSIGN without assign: the field", "AGE", "ACCESSASSIGN"_sym, 50, "Bonn", 7, 0, Usual(), 50},
      {"#ACCESS named like a field: the field", "AGE", "ACCESS"_sym, 51, "Bonn", 7, 0, Usual(), 51},
      {"#ACCESS without field: nothing", "SHOUT", Usual(), "X", "Bonn", 7, 0, Usual(), 31},
      {"expression: nothing", "Server:CITY", "EXPRESSION"_sym, "Ulm", "Bonn", 7, 0, Usual(), 31},
      {"unknown field: nothing", "TOTAL", "FIELD"_sym, 5, "Bonn", 7, 0, Usual(), 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes stay in the server, so each case starts with a new one.
    Ref<MemberServer> server = MakeRef<MemberServer>();
    Ref<TxDataColumn> column = NewColumn(Usual(), Usual(server), c.designator, c.kind);
    // The assign answers the value it was given, even in the cases where nothing is written.
    EXPECT_TRUE(ExactEquals(IVarPut(Usual(column), "VALUE"_sym, c.value), c.value));
    // The second write goes through the C++ method and must act like the one by name.
    EXPECT_TRUE(ExactEquals(column->Value(c.value), c.value));
    // CITY is filled up to 8 characters, so "Ulm" is compared without its blanks.
    EXPECT_EQ(Trim(server->FieldGet(3)), c.city);
    EXPECT_TRUE(ExactEquals(server->total, c.total));
    EXPECT_EQ(server->totalAssigns, c.totalAssigns * 2);
    EXPECT_TRUE(ExactEquals(server->nameAssigned, c.nameAssigned));
    // FieldGet reads the field itself. The ACCESS of the same name would answer AGE + 1000, so
    // 1031 and not 31.
    EXPECT_EQ(server->FieldGet(2).AsLong(), c.age);
  }
}

TEST(DataColumnValue, NoWriteToAClosedServerErrorsOfTheWriteReachTheCaller) {
  // Declared first and so destroyed last, after the tables and columns have let go of the file in
  // it.
  TempDir dir;
  Ref<DbServer> table = DbServer::Make(dir.File("t.dbf"), {{"NAME", "C", 8, 0}, {"N", "N", 4, 0}},
                                       {{"Ann", 1}});
  Ref<TxDataColumn> name = NewColumn(Usual(), Usual(table), "NAME");
  Ref<TxDataColumn> number = NewColumn(Usual(), Usual(table), "N");
  name->Value(Usual("Bea"));
  EXPECT_EQ(Trim(table->FieldGet(1)), "Bea");
  // Unlike a failing read, which answers NIL, this error passes through the column.
  EXPECT_THROW(number->Value(Usual("text")), HostError) << "the server's FIELDPUT refuses it";
  table->Close();
  // On the closed table the assign raises nothing and still answers its value.
  EXPECT_EQ(name->Value(Usual("Cid")).AsText(), "Cid");
  // Opening the file again shows what was stored: "Bea" from the write before the close, and no
  // "Cid".
  Ref<DbServer> reopened = MakeRef<DbServer>(dir.File("t.dbf"));
  EXPECT_EQ(Trim(reopened->FieldGet(1)), "Bea");
}

TEST(DataColumnValue, TextValueAssignConvertsByType) {
  SettingsScope settings;
  // The text "12/31/2023" is read in this format.
  SetDateFormat("MM/DD/YYYY");
  TempDir dir;
  Ref<DbServer> table = DbServer::Make(dir.File("types.dbf"),
                                       {{"TEXT", "C", 10, 0},
                                        {"MEMO", "M", 10, 0},
                                        {"FLAG", "L", 1, 0},
                                        {"DAY", "D", 8, 0},
                                        {"AMOUNT", "N", 8, 2}},
                                       {{"old", "old memo", true, Date{2460000}, 1.5}});
  const Usual server(table);
  struct Case {
    const char* field;
    const char* text;
    Usual written;
  };
  // The text is taken as it stands. " a b " keeps its leading blank and is filled up to the
  // field's 10 characters, and the memo is not filled. The words for TRUE match in either case but
  // not with blanks around them. Text that is no date gives the empty date, and text that is no
  // number gives 0.
  const std::vector<Case> cases = {
      {"TEXT", " a b ", " a b      "},
      {"MEMO", " long\r\nmemo ", " long\r\nmemo "},
      {"FLAG", "yes", true},
      {"FLAG", "Ja", true},
      {"FLAG", "t", true},
      {"FLAG", ".t.", true},
      {"FLAG", "TRUE", true},
      {"FLAG", "j", true},
      {"FLAG", "y", true},
      {"FLAG", " yes", false},
      {"FLAG", "yes ", false},
      {"FLAG", "", false},
      {"FLAG", "no", false},
      {"FLAG", "Y YES", false},  // two words are no word of the list
      {"DAY", "12/31/2023", Date{JulianDay(2023, 12, 31)}},
      {"DAY", "not a date", Date{}},
      {"AMOUNT", "12.5", 12.5},
      {"AMOUNT", "abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
    Ref<TxDataColumn> column = NewColumn(Usual(), server, c.field);
    // Start from a value other than the one expected, so that each case shows its write.
    const int32_t n = column->FieldNo();
    // A logic field starts with the opposite of what is expected, since a fixed start value would
    // already equal one of the two results.
    table->FieldPut(n, c.written.IsLogic()     ? Usual(!c.written.AsLogic())
                       : c.written.IsDate()    ? Usual(Date{2450000})
                       : c.written.IsNumeric() ? Usual(777)
                                               : Usual("zz"));
    // The answer is the text that was passed in and not the converted value.
    EXPECT_EQ(IVarPut(Usual(column), "TEXTVALUE"_sym, c.text).AsText(), c.text);
    const Usual now = table->FieldGet(n);
    // Compared as floats, so it does not matter whether a number is held as whole or as float: the
    // expected 0 is whole, 12.5 is not.
    if (c.written.IsNumeric()) {
      EXPECT_DOUBLE_EQ(now.AsFloat(), c.written.AsFloat());
    } else {
      EXPECT_TRUE(ExactEquals(now, c.written)) << AsString(now);
    }
  }
  // A column of another type writes nothing.
  Ref<TxDataColumn> untyped = NewColumn(Usual(), Usual(MakeRef<MemberServer>()), "NOFIELD",
                                        "FIELD"_sym);
  EXPECT_EQ(untyped->TextValue("x"), "x");
  Ref<MemberServer> members = MakeRef<MemberServer>();
  Ref<TxDataColumn> total = NewColumn(Usual(), Usual(members), "TOTAL");
  // TOTAL can be assigned, so the type alone is what stops this write.
  total->ValType("X");
  total->TextValue("5");
  EXPECT_EQ(members->totalAssigns, 0);
  // The same column with a known type now converts "5" and reaches the assign member.
  total->ValType("N");
  total->TextValue("5");
  EXPECT_EQ(members->total.AsLong(), 5);
}

TEST(DataColumnValue, TextValueAccessIsTheTransformOfTheValue) {
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(PeopleServer()), "NAME");
  // NAME is 10 long, so the value carries seven blanks after "Ann", which the transform drops.
  EXPECT_EQ(IVarGet(Usual(column), "TEXTVALUE"_sym).AsText(), "Ann");
  EXPECT_EQ(column->TextValue(), column->Transform(column->Value()));
}

TEST(DataColumnValue, DeletedIsTheServersFlag) {
  Ref<TxArrayServer> server = PeopleServer();
  Ref<TxDataColumn> column = NewColumn(Usual(), Usual(server), "NAME");
  EXPECT_FALSE(IVarGet(Usual(column), "DELETED"_sym).AsLogic());
  // The column was made before the record was deleted, so the flag must be asked for at each read.
  server->Delete();
  EXPECT_TRUE(IVarGet(Usual(column), "DELETED"_sym).AsLogic());
  // Without a server there is no record, and the answer is FALSE.
  EXPECT_FALSE(NewColumn(Usual(), Usual(), "1", "EXPRESSION"_sym)->Deleted());
}

}  // namespace
}  // namespace tabrix::test
