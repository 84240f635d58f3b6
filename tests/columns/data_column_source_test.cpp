// data_column_source_test.cpp: what the constructor decides for each kind of designator (source,
// field, spec, editability), the type taken from the first value, the expression's parameters,
// VALTYPE / LENGTH / DECIMALS with and without a FIELDSPEC, DESTRUCT, and the mended faults of
// construction (field numbers out of range, texts that close the block).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/data/field_spec.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "host/rt/strings.h"
#include "host/txsystem/tx_code_block.h"
#include "tests/columns/data_column_support.h"
#include "tests/support/expect_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix::test {
namespace {

using namespace literals;

// One designator and what the constructor makes of it.
struct SourceCase {
  const char* name;
  // A factory instead of a server: each case builds its own when it runs, so no case sees what
  // another did to a shared one.
  std::function<Usual()> server;
  Usual designator;
  Usual kind;
  const char* sourceKind;
  // Field numbers count from 1; 0 stands for a column that found no field.
  int32_t fieldNo;
  const char* fieldSym;
  bool hasFieldSpec;
  bool editable;
  // An empty letter and "U" differ: "U" is the type of an expression whose value was NIL, while a
  // column that found neither field nor member has no letter at all.
  const char* valType;
};

Usual Member() { return Usual(MakeRef<MemberServer>()); }
Usual ReadOnlyMember() {
  Ref<MemberServer> s = MakeRef<MemberServer>();
  // Set before the server is handed out, so that the column's constructor already sees it.
  s->readOnly = true;
  return Usual(s);
}
Usual Bare() { return Usual(MakeRef<BareServer>()); }
Usual People() { return Usual(PeopleServer()); }

TEST(DataColumnSource, TheConstructorDecidesBySourceKind) {
  const Usual none;
  // With a NIL kind the members of the server's class outrank its fields, even when the designator
  // is a number. Field 3 is CITY, which has no member, and gives FIELD; field 2 is AGE, which has
  // an access, and gives ACCESS; field 1 is NAME, which has both, and gives ACCESSASSIGN. The
  // field found on the way still counts: AGE has no assign, yet the column keeps field number 2
  // and its spec and stays editable, whereas SHOUT, an access without a field, is not.
  const std::vector<SourceCase> cases = {
      // A NIL kind asks the server's class.
      {"access and assign", Member, "TOTAL", none, "ACCESSASSIGN", 0, "TOTAL", false, true, "N"},
      {"access only", Member, "SHOUT", none, "ACCESS", 0, "SHOUT", false, false, "C"},
      {"plain field name", Member, "CITY", none, "FIELD", 3, "CITY", true, true, "C"},
      {"field name as symbol", Member, "city"_sym, none, "FIELD", 3, "CITY", true, true, "C"},
      {"field number", Member, 3, none, "FIELD", 3, "CITY", true, true, "C"},
      {"number of a field with an access", Member, 2, none, "ACCESS", 2, "AGE", true, true, "N"},
      {"number of a field with both", Member, 1, none, "ACCESSASSIGN", 1, "NAME", true, true, "C"},
      {"symbol of a member", Member, "TOTAL"_sym, none, "ACCESSASSIGN", 0, "TOTAL", false, true, "N"},
      {"member of no data server", Bare, "COUNT", none, "ACCESSASSIGN", 0, "COUNT", false, true, "N"},
      // A kind given is taken; any other symbol means #FIELD.
      {"#FIELD for a member name", Member, "TOTAL", "FIELD"_sym, "FIELD", 0, "TOTAL", false, false, ""},
      {"#FIELD itself", People, "AGE", "FIELD"_sym, "FIELD", 2, "AGE", true, true, "N"},
      {"unknown kind symbol", People, 3, "WHATEVER"_sym, "FIELD", 3, "CITY", true, true, "C"},
      {"#ACCESS on a plain field", Member, "CITY", "ACCESS"_sym, "ACCESS", 3, "CITY", true, true, "C"},
      {"#ACCESSASSIGN without assign", Member, "AGE", "ACCESSASSIGN"_sym, "ACCESSASSIGN", 2, "AGE", true, true, "N"},
      {"#ACCESS without FIELDPOS", Bare, "COUNT", "ACCESS"_sym, "ACCESS", 0, "COUNT", false, false, "N"},
      {"#ACCESS of a number", Member, 2, "ACCESS"_sym, "ACCESS", 0, "", false, false, ""},
      {"#EXPRESSION", Member, "Server:AGE * 2", "EXPRESSION"_sym, "EXPRESSION", 0, "", false, false, "N"},
      {"#EXPRESSION of NIL", Member, none, "EXPRESSION"_sym, "EXPRESSION", 0, "", false, false, "U"},
      // READONLY decides EDITABLE where the server declares it.
      {"read-only field", ReadOnlyMember, "CITY", none, "FIELD", 3, "CITY", true, false, "C"},
      {"read-only member", ReadOnlyMember, "TOTAL", none, "ACCESSASSIGN", 0, "TOTAL", false, false, "N"},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<TxDataColumn> column = NewColumn(Usual(), c.server(), c.designator, c.kind);
    ASSERT_TRUE(column);
    // The results are read by name through late binding, so these checks cover the column's
    // registered accesses as well as the values behind them.
    EXPECT_EQ(IVarGet(Usual(column), "SOURCEKIND"_sym).AsSymbol(), String2Symbol(c.sourceKind));
    EXPECT_EQ(IVarGet(Usual(column), "FIELDNO"_sym).AsLong(), c.fieldNo);
    EXPECT_EQ(IVarGet(Usual(column), "FIELDNAME"_sym).AsText(), c.fieldSym);
    // A column without a spec answers a null object here, so the test for presence is the negated
    // one.
    EXPECT_EQ(!IVarGet(Usual(column), "FIELDSPEC"_sym).IsNullObject(), c.hasFieldSpec);
    EXPECT_EQ(IVarGet(Usual(column), "EDITABLE"_sym).AsLogic(), c.editable);
    EXPECT_EQ(IVarGet(Usual(column), "VALTYPE"_sym).AsText(), c.valType);
  }
}

TEST(DataColumnSource, FieldColumnsOfATableServerTakeTheFieldsSpec) {
  // Declared first and therefore destroyed last: the references to the tables go before the folder
  // is removed, since Windows does not delete files that are still open.
  TempDir dir;
  Ref<DbServer> table = DbServer::Make(dir.File("sales.dbf"),
                                       {{"ITEM", "C", 12, 0}, {"AMOUNT", "N", 8, 2}, {"SOLD", "D", 8, 0}},
                                       {{"Pencil", 1.25, Date{2460000}}});
  const Usual server(table);
  struct Case {
    Usual designator;
    const char* type;
    uint32_t length;
    uint32_t decimals;
  };
  // Name, number and lower-case name must lead to the same kind of column: "AMOUNT" and 2 both
  // give N with 8 and 2. SOLD keeps the field's own length 8, unlike a date column without a spec,
  // which takes the width of the date as text.
  for (const Case& c : std::vector<Case>{{"AMOUNT", "N", 8, 2}, {2, "N", 8, 2}, {"item", "C", 12, 0},
                                         {3, "D", 8, 0}}) {
    SCOPED_TRACE(AsString(c.designator));
    Ref<TxDataColumn> column = NewColumn(Usual(), server, c.designator);
    EXPECT_EQ(column->SourceKind(), "FIELD"_sym);
    EXPECT_EQ(column->ValType(), c.type);
    EXPECT_EQ(column->Length(), c.length);
    EXPECT_EQ(column->Decimals(), c.decimals);
    EXPECT_TRUE(column->Editable());
  }
  // The table's own ACCESS members make member columns; a spec given as designator is taken.
  Ref<TxDataColumn> rdd = NewColumn(Usual(), server, "RDDNAME");
  EXPECT_EQ(rdd->SourceKind(), "ACCESS"_sym);
  EXPECT_EQ(rdd->Value().AsText(), "DBF");
  EXPECT_FALSE(rdd->Editable());
  // The symbol in the spec's label is what ties the spec to the table: SOLD is the third field,
  // hence field number 3 below. The column has to hold this very spec, and its caption comes from
  // the same label.
  Ref<FieldSpec> spec = MakeRef<FieldSpec>(MakeRef<HyperLabel>("SOLD"_sym, "Sold on"), "D", 8);
  Ref<TxDataColumn> bySpec = NewColumn(Usual(), server, Usual(spec), "FIELD"_sym);
  EXPECT_EQ(bySpec->FieldSpec(), spec);
  EXPECT_EQ(bySpec->FieldNo(), 3);
  EXPECT_EQ(bySpec->Caption().AsText(), "Sold on");

  // Opened read-only, the table's fields are not editable.
  table->Close();
  // The same file is opened a second time, so the first table had to be closed before. The columns
  // rdd and bySpec were built on that one and are not read after this point.
  Ref<DbServer> readOnly = MakeRef<DbServer>(dir.File("sales.dbf"),
                                             DbServerOptions{.shared = true, .readOnly = true});
  EXPECT_FALSE(NewColumn(Usual(), Usual(readOnly), "ITEM")->Editable());
}

TEST(DataColumnSource, ConstructionFailsLoudlyWhereTheColumnCannotWork) {
  struct Case {
    const char* name;
    std::function<Usual()> server;
    Usual designator;
    Usual kind;
    ErrorKind error;
  };
  // Each case fails at a different step. "AGE +" gets as far as the compiler. The bare server has
  // no FIELDPOS to ask, which matters for #FIELD only: #ACCESS on the same COUNT works. In the
  // last case the kind is the text "FIELD" and not the symbol, and a text is not converted.
  const std::vector<Case> cases = {
      {"text that does not compile", People, "AGE +", "EXPRESSION"_sym, ErrorKind::Compile},
      {"#FIELD on a server without FIELDPOS", Bare, "COUNT", "FIELD"_sym, ErrorKind::NoMethod},
      {"#FIELD without a server", [] { return Usual(); }, "AGE", Usual(), ErrorKind::TypeMismatch},
      {"NIL kind with a date designator", People, Date{2460000}, Usual(), ErrorKind::TypeMismatch},
      {"a kind that is no symbol", People, "AGE", "FIELD", ErrorKind::TypeMismatch},
  };
  for (const Case& c : cases) {
    // The server is made inside the lambda as well, so the whole construction runs where its error
    // is caught and its kind compared.
    EXPECT_EQ(RaisedKind([&] { NewColumn(Usual(), c.server(), c.designator, c.kind); }), c.error)
        << c.name;
  }
}

TEST(DataColumnSource, FieldNumbersOutsideTheServerGiveAColumnWithoutField) {
  // Taken without a range test, FIELDSYM(n) fails or FIELDPUT(n) writes past the fields.
  for (const int32_t n : {0, -1, 4, 99}) {
    SCOPED_TRACE(n);
    // A new server for each number, so that a stray write in one round cannot show up in the next.
    Ref<TxArrayServer> server = PeopleServer();
    Ref<TxDataColumn> column = NewColumn(Usual(), Usual(server), n, "FIELD"_sym);
    EXPECT_EQ(column->FieldNo(), 0);
    EXPECT_TRUE(column->FieldSym().IsNull());
    EXPECT_FALSE(column->FieldSpec());
    EXPECT_FALSE(column->Editable());
    EXPECT_TRUE(column->Value().IsNil());
    // An assign answers its argument even though there is no field to store it in. The two reads
    // after it check that the first and the last field of the record are untouched.
    EXPECT_EQ(column->Value(Usual("Zoe")).AsText(), "Zoe");
    EXPECT_EQ(Trim(server->FieldGet(1)), "Ann");
    EXPECT_EQ(Trim(server->FieldGet(3)), "Bonn");
  }
  // With a NIL kind too.
  Ref<TxDataColumn> column = NewColumn(Usual(), People(), 7);
  EXPECT_EQ(column->SourceKind(), "FIELD"_sym);
  EXPECT_EQ(column->FieldNo(), 0);
}

TEST(DataColumnSource, AnExpressionCannotCloseItsBlock) {
  // Pasted into "{|Server, Arg2, Arg3, Arg4, Arg5| " ... "}", this text would end the block after
  // "1" and go on with code of its own; compiled as the block's body it is an error at its "}".
  const std::string text = "1}, {|| Server:Close()";
  Ref<TxArrayServer> server = PeopleServer();
  // Caught by hand, because the test needs the error's arguments and not just its kind.
  try {
    NewColumn(Usual(), Usual(server), Usual(text), "EXPRESSION"_sym);
    ADD_FAILURE() << "the text compiled";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Compile);
    ASSERT_GE(e.Arguments()->Size(), 2u);
    // In the text, "1" is at position 1 and the brace at position 2. Counted from a block header
    // put in front of it, the position would be far higher.
    EXPECT_EQ(e.Arguments()->Get(2).AsLong(), 2) << "the position counts from the text's start";
  }
  // The server is still in use, so the Server:Close() behind the brace did not run.
  EXPECT_TRUE(server->Used());
}

TEST(DataColumnSource, ExpressionsSeeTheServerAndTheFourArguments) {
  Ref<TxArrayServer> server = PeopleServer();
  const Usual s(server);
  // The expression answers its five parameters as an array, so a single read shows them all: the
  // server comes first, then the four values in the order given.
  Ref<TxDataColumn> column = TxDataColumn::Make(Usual(), s, "{Server, Arg2, Arg3, Arg4, Arg5}",
                                                "EXPRESSION"_sym, {"two", 3, Date{2460000}, true});
  const Usual value = column->Value();
  ASSERT_TRUE(value.IsArray());
  const Ref<Array> a = value.AsArray();
  EXPECT_EQ(a->Get(1).AsObject(), Ref<Object>(server));
  EXPECT_EQ(a->Get(2).AsText(), "two");
  EXPECT_EQ(a->Get(3).AsLong(), 3);
  EXPECT_EQ(a->Get(4).AsDate(), Date{2460000});
  EXPECT_TRUE(a->Get(5).AsLogic());
  EXPECT_EQ(column->ValType(), "A");

  // The expression reads the record the server stands on, every time.
  Ref<TxDataColumn> age = NewColumn(Usual(), s, "Server:AGE + Arg2", "EXPRESSION"_sym, {100});
  // Record 1 has age 31, so 31 + 100 = 131; after GoTo(2) the same column must give 42 + 100 =
  // 142. A value kept from construction would fail the second check.
  EXPECT_EQ(age->Value().AsLong(), 131);
  server->GoTo(2);
  EXPECT_EQ(age->Value().AsLong(), 142);

  // A code block and an object answering EVAL get the same five values.
  Ref<TxDataColumn> block = NewColumn(
      Usual(), s, Usual(MakeBlock([](Args a) { return Usual(Arg(a, 1).AsLong() * 2); }, 5)),
      "EXPRESSION"_sym, {21});
  // The C++ block counts its arguments from 0, so index 1 is Arg2: 21 * 2 = 42. The code block
  // object below gets 1 and 2 as Arg2 and Arg3.
  EXPECT_EQ(block->Value().AsLong(), 42);
  Ref<TxDataColumn> object = NewColumn(Usual(), s, Usual(MakeRef<TxCodeBlock>("Arg2 + Arg3")),
                                       "EXPRESSION"_sym, {1, 2});
  EXPECT_EQ(object->Value().AsLong(), 3);
  // Without a server argument, SERVER stays null.
  EXPECT_FALSE(NewColumn(Usual(), Usual(), "1", "EXPRESSION"_sym)->Server());
}

TEST(DataColumnSource, TypeLengthAndDecimalsComeFromTheFirstValue) {
  SettingsScope settings;
  // The lengths below depend on these settings. A whole number takes the 12 digits; the float
  // expression takes 12 + 1 + 3 = 16, digits, point and decimals; a date takes the ten characters
  // of DD.MM.YYYY.
  SetDigit(12);
  SetDecimal(3);
  SetDateFormat("DD.MM.YYYY");
  struct Case {
    const char* name;
    Usual designator;
    Usual kind;
    const char* type;
    uint32_t length;
    uint32_t decimals;
  };
  const Usual expression = "EXPRESSION"_sym;
  // A text column gets at least 255: ten characters give 255, three hundred give 300. PRICE
  // answers a float made with 10 and 2, yet the column reports 12 and 3, so the settings count and
  // not the value's own format. A first value that fails, as 1/0 does, must not stop construction:
  // it ends as "U" with length 0, just like NIL.
  const std::vector<Case> cases = {
      {"short text", "'abcdefghij'", expression, "C", 255, 0},
      {"long text", "Replicate('x', 300)", expression, "C", 300, 0},
      {"whole number", "42", expression, "N", 12, 0},
      {"float expression", "1.5", expression, "N", 12 + 1 + 3, 3},
      {"float member", "PRICE", Usual(), "N", 12, 3},
      {"whole member", "TOTAL", Usual(), "N", 12, 0},
      {"date", Usual(MakeBlock([](Args) { return Usual(Date{2460000}); })), expression, "D", 10, 0},
      {"logic", ".T.", expression, "L", 1, 0},
      {"NIL", "NIL", expression, "U", 0, 0},
      {"failing expression", "1/0", expression, "U", 0, 0},
      {"text member", "SHOUT", Usual(), "C", 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<TxDataColumn> column = NewColumn(Usual(), Member(), c.designator, c.kind);
    EXPECT_EQ(column->ValType(), c.type);
    EXPECT_EQ(column->Length(), c.length);
    EXPECT_EQ(column->Decimals(), c.decimals);
  }
}

TEST(DataColumnSource, MemberColumnsGetAHyperLabelOnlyWithoutAField) {
  Ref<MemberServer> members = MakeRef<MemberServer>();
  const Usual server(members);
  // With the kind given, the designator's spelling survives as the caption "Total", while the
  // label's symbol is TOTAL.
  Ref<TxDataColumn> total = NewColumn(Usual(), server, "Total", "ACCESSASSIGN"_sym);
  ASSERT_TRUE(total->HyperLabel());
  EXPECT_EQ(total->HyperLabel()->NameSym(), "TOTAL"_sym);
  EXPECT_EQ(total->HyperLabel()->Caption(), "Total");
  // A NIL kind turns the text into a symbol first.
  EXPECT_EQ(NewColumn(Usual(), server, "Total")->HyperLabel()->Caption(), "TOTAL");
  // A member named like a field takes the field's spec and no label of its own.
  Ref<TxDataColumn> age = NewColumn(Usual(), server, "AGE");
  EXPECT_TRUE(age->FieldSpec());
  // AGE is both an access and field 2, so the label is the one the server keeps for that field.
  EXPECT_EQ(age->HyperLabel(), members->FieldHyperLabel(2));
}

TEST(DataColumnSource, ValTypeLengthAndDecimalsAssigns) {
  SettingsScope settings;
  SetDateFormat("MM/DD/YYYY");
  // Without a FIELDSPEC: the column's own fields.
  Ref<TxDataColumn> column = NewColumn(Usual(), Member(), "'x'", "EXPRESSION"_sym);
  struct Case {
    const char* letter;
    const char* type;
    uint32_t length;
  };
  // The column is of type "C" here, so the 4 is taken; the first letter assigned in the loop then
  // has to bring it back to 0.
  IVarPut(Usual(column), "DECIMALS"_sym, 4);
  // Letters are accepted in either case and kept in upper case, and each one resets the length.
  // "C" comes last because the LENGTH checks after the loop need a type whose length can be set.
  for (const Case& c : std::vector<Case>{{"m", "M", 10}, {"d", "D", 10}, {"L", "L", 1}, {"c", "C", 1}}) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(column->ValType(c.letter), c.type);
    EXPECT_EQ(column->ValType(), c.type);
    EXPECT_EQ(column->Length(), c.length);
    EXPECT_EQ(column->Decimals(), 0u);
  }
  // LENGTH and DECIMALS take effect for "C" and "N" only and answer their argument either way.
  EXPECT_EQ(column->Length(40), 40u);
  EXPECT_EQ(column->Length(), 40u);
  column->ValType("L");
  // The assign answers 20, but a logic column keeps its length 1; a date column below keeps its 10
  // in the same way.
  EXPECT_EQ(column->Length(20), 20u);
  EXPECT_EQ(column->Length(), 1u);
  column->ValType("D");
  EXPECT_EQ(IVarPut(Usual(column), "LENGTH"_sym, 20).AsLong(), 20);
  EXPECT_EQ(column->Length(), 10u);
  // A negative length is an error even for a date column, where a valid one would have no effect.
  EXPECT_THROW(IVarPut(Usual(column), "LENGTH"_sym, -1), HostError);

  // With a FIELDSPEC: the spec changes, the own fields wait behind it.
  Ref<TxDataColumn> field = NewColumn(Usual(), People(), "AGE");
  ASSERT_TRUE(field->FieldSpec());
  field->Length(6);
  field->Decimals(2);
  // AGE was defined with length 3 and no decimals, so 6 and 2 can only have come from the two
  // assigns above.
  EXPECT_EQ(field->FieldSpec()->Length(), 6);
  EXPECT_EQ(field->FieldSpec()->Decimals(), 2);
  EXPECT_EQ(field->ValType("d"), "D");
  EXPECT_EQ(field->FieldSpec()->ValType(), "D");
  EXPECT_EQ(field->ValType(), "D");
  // Taking the spec away uncovers the column's own fields, which show neither the 6 and 2 nor the
  // "D" assigned while the spec was there.
  IVarPut(Usual(field), "FIELDSPEC"_sym, Usual());
  EXPECT_EQ(field->ValType(), "") << "the own letter was never set";
  EXPECT_EQ(field->Length(), 8u);
  EXPECT_EQ(field->Decimals(), 0u);
}

TEST(DataColumnSource, DestructLetsGoOfEverythingAndMayRunTwice) {
  Ref<TestOwner> owner = MakeRef<TestOwner>();
  Ref<MemberServer> server = MakeRef<MemberServer>();
  Ref<TxDataColumn> column = NewColumn(Usual(owner), Usual(server), "NAME", "FIELD"_sym);
  // The column is filled before it is destructed, so that the checks below find something that has
  // really been let go.
  column->Caption(Usual("Name"));
  column->Footer(Usual("sum"));
  column->PropertyPut("KEY"_sym, 1);
  column->ColorCondition();
  column->DataView(MakeRef<TxViewStyle>());
  // The column works up to here, so the NIL read after DESTRUCT is the effect of DESTRUCT.
  EXPECT_EQ(Trim(column->Value()), "Ann");
  const Usual c(column);
  Send(c, "DESTRUCT"_sym);
  // The second call meets a column that is already empty and must get through without an error.
  Send(c, "DESTRUCT"_sym);
  EXPECT_FALSE(column->Owner());
  EXPECT_FALSE(column->Server());
  EXPECT_FALSE(column->FieldSpec());
  EXPECT_FALSE(column->DataView());
  EXPECT_TRUE(column->Value().IsNil());
  EXPECT_FALSE(column->Deleted());
  EXPECT_TRUE(column->Footer().IsNil());
  EXPECT_EQ(column->Caption().AsText(), "");
  EXPECT_FALSE(column->HyperLabel());
  // The assign still answers its argument, but the server's field keeps "Ann": the column no
  // longer reaches it.
  EXPECT_EQ(column->Value(Usual("Zoe")).AsText(), "Zoe");
  EXPECT_EQ(Trim(server->FieldGet(1)), "Ann");
  // The fallback 5 comes back, so the value 1 stored under KEY is gone.
  EXPECT_TRUE(column->PropertyGet("KEY"_sym, 5).AsLong() == 5);
  EXPECT_EQ(column->TextValue(), "NIL");
  // Its members still answer, and those that keep something start afresh.
  EXPECT_TRUE(Send(c, "PROPERTYPUT"_sym, "KEY"_sym, 2).AsLogic());
  EXPECT_EQ(Send(c, "PROPERTYGET"_sym, "KEY"_sym).AsLong(), 2);
  Ref<Menu> menu = MakeRef<Menu>();
  EXPECT_TRUE(Send(c, "SETCONTEXTMENU"_sym, Usual(), Usual(menu)).AsLogic());
  EXPECT_EQ(column->GetContextMenu(2), menu);
  EXPECT_EQ(column->GetColorSpec(1, 1)->Size(), 6u);
  EXPECT_TRUE(Send(c, "CALCULATEWIDTH"_sym).IsNumeric());
  // The one reference left is the local variable; a block, label or value still holding the server
  // would raise the count.
  EXPECT_EQ(server->RefCount(), 1) << "the column holds the server no more";
}

// An application's column class that counts its DESTRUCT calls.
class CountingColumn : public TxDataColumn {
 public:
  // The counter is kept by reference and has to outlive the column, because the last release still
  // counts on it.
  CountingColumn(Args args, int& destructs) : TxDataColumn(args), destructs_(destructs) {}
  void Destruct() override {
    ++destructs_;
    // The base class does the actual letting go; without this call the column would keep its
    // server and owner after DESTRUCT.
    TxDataColumn::Destruct();
  }

 private:
  int& destructs_;
};

TEST(DataColumnSource, TheLastReferenceRunsTheOverriddenDestruct) {
  int destructs = 0;
  const std::vector<Usual> args{Usual(), People(), "NAME"};
  {
    // The inner scope ends the column's last reference while the counter can still be read.
    Ref<CountingColumn> column = MakeRef<CountingColumn>(Args(args), destructs);
    Send(Usual(column), "DESTRUCT"_sym);
    EXPECT_EQ(destructs, 1);
  }
  // Released after an explicit DESTRUCT, the column is destructed once more, so the count goes
  // from 1 to 2. A virtual call made from the base class's destructor would not reach this
  // override, so the 2 also shows that DESTRUCT runs before C++ destruction begins.
  EXPECT_EQ(destructs, 2);
}

}  // namespace
}  // namespace tabrix::test
