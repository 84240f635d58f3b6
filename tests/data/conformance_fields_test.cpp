// conformance_fields_test.cpp: fields by number, by name and as members, field specs and overrides met
// by calls by name, alike for DbServer and TxArrayServer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/data/db_server.h"
#include "host/rt/codeblock.h"
#include "host/rt/compare.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/txserver/tx_array_server.h"
#include "tests/data/server_test_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Runs the same checks on both kinds of server, reaching fields through typed calls, through calls
// by name and as members named after the field. The tests show that these ways lead to the same
// values and errors, including in a subclass that overrides the typed methods. The last two tests
// write numbers through FieldPut and cover the rounding to the field's decimals and the refusal of
// a value too wide for it.
class Fields : public ServerConformance {};

INSTANTIATE_TEST_SUITE_P(Servers, Fields, AllServerKinds(), KindName);

TEST_P(Fields, FieldsByNumberAndName) {
  Ref<RecordServer> server = People();
  EXPECT_EQ(server->FCount(), 2);
  EXPECT_EQ(server->FieldPos("AGE"_sym), 2);
  EXPECT_EQ(server->FieldPos("age"_sym), 2);
  // Field positions start at 1 and names match in either case, which leaves 0 free to mean an
  // unknown name.
  EXPECT_EQ(server->FieldPos("NOSUCH"_sym), 0);
  EXPECT_EQ(Send(*server, "FIELDPOS"_sym, "Name").AsLong(), 1);
  EXPECT_EQ(Send(*server, "FIELDPOS"_sym, "NOSUCH").AsLong(), 0);
  EXPECT_EQ(server->FieldSym(2), "AGE"_sym);
  EXPECT_EQ(server->FieldName(1), "NAME");
  EXPECT_EQ(server->FieldGet(1).AsText(), "Ann       ");
  EXPECT_TRUE(ExactEquals(server->FieldGet(2), 31));
  EXPECT_TRUE(ExactEquals(Send(*server, "FIELDGET"_sym, "AGE"_sym), 31));
  EXPECT_TRUE(ExactEquals(Send(*server, "FIELDGET"_sym, "age"), 31));
  // One row per field, holding name, type, length and decimals in that order, with indexes
  // starting at 1.
  Ref<Array> structure = server->DbStruct();
  ASSERT_EQ(structure->Size(), 2u);
  Ref<Array> age = structure->Get(2).AsArray();
  EXPECT_EQ(age->Get(1).AsText(), "AGE");
  EXPECT_EQ(age->Get(2).AsText(), "N");
  EXPECT_EQ(age->Get(3).AsLong(), 3);
  EXPECT_EQ(age->Get(4).AsLong(), 0);
  // The first argument picks the property and the second the field, by number or name: 2 is the
  // type, 3 the length, 1 the name. Swapping them would still compile where both are numbers.
  EXPECT_TRUE(ExactEquals(server->FieldInfo(2, "NAME"_sym), "C"));
  EXPECT_TRUE(ExactEquals(server->FieldInfo(3, 1), 10));
  EXPECT_TRUE(ExactEquals(Send(*server, "FIELDINFO"_sym, 1, 2), "AGE"));
}

TEST_P(Fields, FieldNumbersOutOfRangeRaiseBoundErrors) {
  Ref<RecordServer> server = People();
  // People has two fields, so 1 and 2 are valid. In FIELDINFO(2, 5) the 5 is the field out of
  // range, while 2 is a valid property.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"FIELDGET(0)", [&] { server->FieldGet(0); }},
      {"FIELDGET(3)", [&] { server->FieldGet(3); }},
      {"FIELDGET(-1)", [&] { server->FieldGet(-1); }},
      {"FIELDPUT(3)", [&] { server->FieldPut(3, 1); }},
      {"FIELDSYM(0)", [&] { server->FieldSym(0); }},
      {"FIELDNAME(9)", [&] { server->FieldName(9); }},
      {"FIELDSPEC(3)", [&] { server->FieldSpec(3); }},
      {"FIELDHYPERLABEL(0)", [&] { server->FieldHyperLabel(0); }},
      {"FIELDINFO(2, 5)", [&] { server->FieldInfo(2, 5); }},
      {"SEND FIELDGET(100000)", [&] { Send(*server, "FIELDGET"_sym, 100000); }},
  };
  for (const auto& [name, call] : calls) {
    try {
      call();
      ADD_FAILURE() << name << " did not raise";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Bound) << name;
    }
  }
  // An unknown name is an Argument error, not a Bound error, although FIELDPOS answers 0 for the
  // same name.
  try {
    Send(*server, "FIELDGET"_sym, "NOSUCH");
    ADD_FAILURE() << "an unknown field name did not raise";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Argument);
  }
}

TEST_P(Fields, FieldsAreLateBoundMembersOfTheirName) {
  Ref<RecordServer> server = People();
  Ref<RecordingClient> client = Client(*server);
  EXPECT_EQ(IVarGet(*server, "NAME"_sym).AsText(), "Ann       ");
  EXPECT_TRUE(ExactEquals(IVarGet(Usual(server), "AGE"_sym), 31));
  IVarPut(*server, "AGE"_sym, 32);
  EXPECT_TRUE(ExactEquals(server->FieldGet(2), 32));
  // An assignment by name sends exactly one notice to the client.
  ASSERT_EQ(client->notices.size(), 1u);
  EXPECT_EQ(client->notices[0].code, -1);
  // The field resolves by name at run time, but the questions about declared members must not
  // report it.
  EXPECT_FALSE(IsAccess(*server, "NAME"_sym)) << "a field is no declared member";
  EXPECT_TRUE(IsAccess(*server, "RECNO"_sym));
  EXPECT_TRUE(IsMethod(*server, "FIELDGET"_sym));
  EXPECT_TRUE(IsMethod(*server, "INDEXORD"_sym));
  // A name that is neither field nor member raises on reading and on writing, so a misspelled
  // assignment can't pass unnoticed.
  EXPECT_THROW(IVarGet(*server, "NOSUCH"_sym), HostError);
  EXPECT_THROW(IVarPut(*server, "NOSUCH"_sym, 1), HostError);
  EXPECT_THROW(IVarPut(*server, "RECNO"_sym, 1), HostError) << "an access without assign";
}

TEST_P(Fields, MembersByNameAnswerAsTheTypedMembers) {
  Ref<RecordServer> server = People();
  // The steps build on each other. SKIP without an argument moves by one, from record 1 to record
  // 2.
  EXPECT_TRUE(ExactEquals(Send(*server, "SKIP"_sym), true));
  EXPECT_EQ(IVarGet(*server, "RECNO"_sym).AsLong(), 2);
  EXPECT_TRUE(ExactEquals(Send(*server, "GOTO"_sym, 4), true));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "BOF"_sym), false));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "EOF"_sym), false));
  EXPECT_EQ(IVarGet(*server, "LASTREC"_sym).AsLong(), 5);
  EXPECT_EQ(IVarGet(*server, "RECCOUNT"_sym).AsLong(), 5);
  EXPECT_EQ(IVarGet(*server, "FCOUNT"_sym).AsLong(), 2);
  EXPECT_EQ(IVarGet(*server, "DBSTRUCT"_sym).AsArray()->Size(), 2u);
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "USED"_sym), true));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "READONLY"_sym), false));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "DELETED"_sym), false));
  EXPECT_TRUE(ExactEquals(Send(*server, "INDEXORD"_sym), 0));
  // With no active order the count is that of all records, and the order's name and key are empty
  // texts.
  EXPECT_TRUE(ExactEquals(Send(*server, "ORDERKEYCOUNT"_sym), 5));
  EXPECT_TRUE(ExactEquals(Send(*server, "ORDERINFO"_sym, 1), ""));
  EXPECT_TRUE(ExactEquals(Send(*server, "INDEXKEY"_sym), ""));
  EXPECT_TRUE(ExactEquals(Send(*server, "GOBOTTOM"_sym), true));
  EXPECT_TRUE(ExactEquals(Send(*server, "GOTOP"_sym), true));
  // FIELDPUT answers the value put, unlike the calls around it, which answer true.
  EXPECT_TRUE(ExactEquals(Send(*server, "FIELDPUT"_sym, 2, 44), 44));
  EXPECT_TRUE(ExactEquals(Send(*server, "DELETE"_sym), true));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "DELETED"_sym), true));
  EXPECT_TRUE(ExactEquals(Send(*server, "RECALL"_sym), true));
  EXPECT_TRUE(ExactEquals(Send(*server, "APPEND"_sym), true));
  // The new record follows the five existing ones and becomes current.
  EXPECT_EQ(IVarGet(*server, "RECNO"_sym).AsLong(), 6);
  EXPECT_TRUE(ExactEquals(Send(*server, "COMMIT"_sym), true));
  EXPECT_TRUE(ExactEquals(Send(*server, "CREATEORDER"_sym, "AGES", "AGE"), true));
  EXPECT_TRUE(ExactEquals(Send(*server, "SETORDER"_sym, 0), true));
  EXPECT_TRUE(IsInstanceOf(*server, "DATASERVER"_sym));
  EXPECT_TRUE(ExactEquals(Send(*server, "CLOSE"_sym), true));
  // A closed server still answers USED; here it reports false instead of raising.
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "USED"_sym), false));
}

// An application subclass that registers nothing: calls by name still reach its overrides.
TEST_P(Fields, AColumnExpressionReadsTheServerThroughItsParameter) {
  Ref<RecordServer> server = People();
  // Server is the first argument of the block and Arg2 the second. On record 2 the parts are "Bob"
  // without its blanks, ", ", "X" and Str(42, 3) = " 42", which join to "Bob, X 42".
  Ref<CodeBlock> block =
      CompileBody("Trim(Server:NAME) + \", \" + Upper(Arg2) + Str(Server:AGE, 3)", kColumnExpressionParameters);
  server->GoTo(2);
  EXPECT_EQ(Eval(block, server, "x").AsText(), "Bob, X 42");
  // The second argument may be left out, and an expression may also write through its server
  // parameter.
  Eval(CompileBody("Server:AGE := 50", kColumnExpressionParameters), server);
  EXPECT_TRUE(ExactEquals(server->FieldGet(2), 50));
}

// Overrides two virtual methods and registers no names for them, so a call by name can reach them
// just through the virtual call.
template <class Base>
class CountingServer : public Base {
 public:
  using Base::Base;
  bool Skip(int32_t n) override {
    ++skips;
    return Base::Skip(n);
  }
  // Only field 1 is replaced; field 2 still comes from the base, so a test can tell both routes
  // apart.
  Usual FieldGet(int32_t n) override { return n == 1 ? Usual("overridden") : Base::FieldGet(n); }
  int skips = 0;
};

// Expects a server fresh from opening, on record 1. The count must be exactly 1: 0 would mean the
// override was bypassed, 2 that the call by name passed through it twice.
template <class Server>
void ExpectOverridesMet(Server& server) {
  Send(server, "SKIP"_sym, 1);
  EXPECT_EQ(server.skips, 1);
  EXPECT_EQ(server.RecNo(), 2);
  EXPECT_EQ(IVarGet(server, "NAME"_sym).AsText(), "overridden");
  EXPECT_EQ(Send(server, "FIELDGET"_sym, "NAME").AsText(), "overridden");
  EXPECT_TRUE(ExactEquals(Send(server, "FIELDGET"_sym, 2), 42));
}

TEST(Overrides, CallsByNameMeetTheOverridesOfAnApplicationSubclass) {
  TempDir dir;
  // Writes the table and closes it, so that the counting server can open the file. The directory
  // is declared first and therefore destroyed last, after the references to the servers.
  DbServer::Make(dir.File("people.dbf"), PeopleFields(), PeopleRows())->Close();
  auto table = MakeRef<CountingServer<DbServer>>(dir.File("people.dbf"));
  ExpectOverridesMet(*table);
  auto array = MakeRef<CountingServer<TxArrayServer>>(PeopleFields(), PeopleRows());
  ExpectOverridesMet(*array);
}

TEST_P(Fields, FieldSpecIsACopyEachTime) {
  Ref<RecordServer> server = People();
  Ref<FieldSpec> spec = server->FieldSpec(1);
  EXPECT_EQ(spec->ValType(), "C");
  EXPECT_EQ(spec->Length(), 10);
  EXPECT_EQ(spec->NameSym(), "NAME"_sym);
  EXPECT_EQ(spec->HyperLabel()->Caption(), "NAME");
  // Every change goes to the caller's copy. The hyper label has to be copied too: sharing it would
  // let the new caption show up in the next spec.
  spec->SetLength(99);
  spec->SetType("M");
  spec->Picture("@!");
  spec->HyperLabel()->Caption("Changed");
  Ref<FieldSpec> again = server->FieldSpec(1);
  EXPECT_NE(again.get(), spec.get());
  EXPECT_EQ(again->ValType(), "C");
  EXPECT_EQ(again->Length(), 10);
  EXPECT_EQ(again->Picture(), "");
  EXPECT_EQ(again->HyperLabel()->Caption(), "NAME");
  Ref<FieldSpec> age = server->FieldSpec(2);
  EXPECT_EQ(age->ValType(), "N");
  EXPECT_EQ(age->Length(), 3);
  EXPECT_EQ(age->Decimals(), 0);
  Usual byName = Send(*server, "FIELDSPEC"_sym, "AGE");
  EXPECT_TRUE(IsInstanceOf(byName, "FIELDSPEC"_sym));
  EXPECT_EQ(server->FieldHyperLabel(2)->NameSym(), "AGE"_sym);
}

TEST_P(Fields, NumbersAreStoredRoundedHalfAwayFromZeroAsTheRunTimeRoundsThem) {
  // One row without values gives a blank record for the writes to land on.
  Ref<RecordServer> server = Make({{"PRICE", "N", 8, 2}, {"QTY", "N", 5, 0}}, {{}});
  struct Case {
    int field;
    double value;
    double stored;
  };
  // As doubles, 2.675 and 1.005 lie slightly below the half, so rounding the bare binary value
  // would give 2.67 and 1.00. The values -0.125, 2.5 and -0.5 are exact halves and show the
  // direction: rounding to even would store 2 for 2.5 and 0 for -0.5.
  for (const Case& c : std::vector<Case>{{1, 2.675, 2.68},
                                         {1, 1.005, 1.01},
                                         {1, -0.125, -0.13},
                                         {2, 2.5, 3},
                                         {2, -0.5, -1}}) {
    server->FieldPut(c.field, c.value);
    EXPECT_DOUBLE_EQ(server->FieldGet(c.field).AsFloat(), c.stored) << c.value;
  }
}

TEST_P(Fields, ANumberTooWideForItsFieldIsRefusedAndLeavesTheField) {
  Ref<RecordServer> server =
      Make({{"PRICE", "N", 8, 2}, {"QTY", "N", 4, 0}, {"RANK", "F", 6, 1}}, {{1.5, 7, 2.0}});
  struct Case {
    int field;
    Usual value;
    bool fits;
  };
  // The width counts sign and decimal point. In 8 places with 2 decimals, 99999.99 and -9999.99
  // both fill all 8. 99999.996 looks narrow enough but rounds to 100000.00, which needs 9, so the
  // check has to follow the rounding. In 4 places -999 fits and -1000 doesn't.
  for (const Case& c : std::vector<Case>{{1, 99999.99, true},
                                         {1, -9999.99, true},
                                         {1, 100000.0, false},
                                         {1, 99999.996, false},
                                         {1, -10000.0, false},
                                         {2, 9999, true},
                                         {2, -999, true},
                                         {2, 10000, false},
                                         {2, -1000, false},
                                         {2, 1e10, false},
                                         {3, 9999.9, true},
                                         {3, 12345.6, false}}) {
    SCOPED_TRACE(std::to_string(c.field) + ": " + std::to_string(c.value.AsFloat()));
    // Read anew for each case, since the fitting cases change the field: after -9999.99 is stored,
    // the refused 100000.0 must leave -9999.99 behind.
    const Usual before = server->FieldGet(c.field);
    if (c.fits) {
      server->FieldPut(c.field, c.value);
      EXPECT_DOUBLE_EQ(server->FieldGet(c.field).AsFloat(), c.value.AsFloat());
      continue;
    }
    try {
      server->FieldPut(c.field, c.value);
      ADD_FAILURE() << "stored " << server->FieldGet(c.field).AsFloat();
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::ConversionOverflow) << e.what();
    }
    EXPECT_TRUE(ExactEquals(server->FieldGet(c.field), before));
  }
}

}  // namespace
}  // namespace tabrix::test
