// tx_array_server_test.cpp: TxArrayServer's values, DELETEDSCOPE and construction; the class
// hierarchy of the sibling library; TxDbServer's children.
#include "host/txserver/tx_array_server.h"

#include <gtest/gtest.h>

#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "host/txserver/tx_db_selection.h"
#include "host/txserver/tx_db_server.h"
#include "host/txserver/tx_server_classes.h"
#include "tests/data/server_test_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Builds servers from a field structure and rows of values, then reads them back by field number,
// by symbol through late binding, or by walking the records. Each field definition shapes what
// comes back: its width, decimals and type apply to the value stored. Refused input shows up as a
// HostError, and some tests also check its kind or that the earlier contents survive. The tests
// that create objects or compare classes by symbol call RegisterTxServerClasses first. The
// PeopleFields and PeopleRows fixtures supply the five records used for the scope and child tests.
TEST(TxArrayServer, KeepsValuesAsATableWouldGiveThemBack) {
  auto server = TxArrayServer::Make({{"NAME", "C", 5, 0},
                                     {"PRICE", "N", 8, 2},
                                     {"QTY", "N", 4, 0},
                                     {"SOLD", "D", 8, 0},
                                     {"OK", "L", 1, 0},
                                     {"NOTE", "M", 10, 0}},
                                    {{"Pencil", 1.256, 3.0, Date{2451911}, true, "memo"}, {"Ink"}});
  // The field is five wide, so the sixth letter of "Pencil" is cut off.
  EXPECT_EQ(server->FieldGet(1).AsText(), "Penci");
  // Two decimals round 1.256 up to 1.26; cutting it off would give 1.25.
  EXPECT_DOUBLE_EQ(server->FieldGet(2).AsFloat(), 1.26);
  EXPECT_EQ(server->FieldGet(2).FloatDigits(), 8);
  EXPECT_EQ(server->FieldGet(2).FloatDecimals(), 2);
  // A numeric field without decimals answers a long, although the row supplied the float 3.0.
  EXPECT_TRUE(server->FieldGet(3).IsLong());
  EXPECT_EQ(server->FieldGet(3).AsLong(), 3);
  EXPECT_EQ(server->FieldGet(4).AsDate(), Date{2451911});
  EXPECT_TRUE(server->FieldGet(5).AsLogic());
  EXPECT_EQ(server->FieldGet(6).AsText(), "memo");
  server->Skip(1);
  // The second row has one value only. "Ink" is padded to the width of five, and the fields left
  // out read as blanks: zero, the empty date, false, and for the memo an empty text without
  // padding.
  EXPECT_EQ(server->FieldGet(1).AsText(), "Ink  ");
  EXPECT_DOUBLE_EQ(server->FieldGet(2).AsFloat(), 0.0);
  EXPECT_TRUE(ExactEquals(server->FieldGet(3), 0));
  EXPECT_TRUE(server->FieldGet(4).AsDate().IsEmpty());
  EXPECT_FALSE(server->FieldGet(5).AsLogic());
  EXPECT_EQ(server->FieldGet(6).AsText(), "");

  struct Bad {
    int field;
    Usual value;
  };
  // Each pair puts a value of the wrong type into its field, with no conversion even for "1.5"
  // into a number. NIL is refused too, although a value left out of a row is accepted as blank.
  // The puts go to the second record, whose name is read again after the loop to show that the
  // refused put left it alone.
  for (const Bad& b : std::vector<Bad>{{1, 5}, {2, "1.5"}, {4, "2001-01-01"}, {5, 1}, {6, Usual()}, {3, Usual()}}) {
    try {
      server->FieldPut(b.field, b.value);
      ADD_FAILURE() << "field " << b.field << " took a " << ValType(b.value);
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch) << "field " << b.field;
    }
  }
  EXPECT_EQ(server->FieldGet(1).AsText(), "Ink  ");
  // Three refusals while building: a row with more values than fields, a number for a text field,
  // and an unknown field type.
  EXPECT_THROW(TxArrayServer::Make({{"NAME", "C", 5, 0}}, {{"Ann", 1}}), HostError);
  EXPECT_THROW(TxArrayServer::Make({{"NAME", "C", 5, 0}}, {{7}}), HostError);
  EXPECT_THROW(TxArrayServer::Make({{"NAME", "Q", 5, 0}}), HostError);
}

TEST(TxArrayServer, RefusesStructuresATableCannotHold) {
  struct Case {
    const char* what;
    std::vector<FieldDef> structure;
  };
  const Case cases[] = {
      {"two fields of one name", {{"NAME", "C", 5, 0}, {"AGE", "N", 3, 0}, {"NAME", "N", 3, 0}}},
      {"names that differ in case only", {{"NAME", "C", 5, 0}, {"name", "C", 5, 0}}},
      {"a text field of 256 characters", {{"NAME", "C", 256, 0}}},
      {"a text field of 400,000,000 characters", {{"NAME", "C", 400000000, 0}}},
  };
  for (const Case& c : cases) {
    try {
      // Two rows are passed so that an accepted structure would have to store values. Only
      // HostError is caught, so running out of memory on the huge width would fail the test
      // instead of counting as a refusal.
      TxArrayServer::Make(c.structure, {{"Ann"}, {"Bob"}});
      ADD_FAILURE() << c.what << " accepted";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Argument) << c.what << ": " << e.what();
    }
  }
  // 255 is the widest text field accepted, one below the refused 256; "Ann" comes back padded to
  // all 255 characters.
  auto longest = TxArrayServer::Make({{"NAME", "C", 255, 0}, {"AGE", "N", 3, 0}}, {{"Ann", 31}});
  EXPECT_EQ(longest->FieldGet(1).AsText().size(), 255u);
  EXPECT_EQ(longest->FieldPos("AGE"_sym), 2);
}

// With record 2 deleted, scope 1 shows it and scope 2 hides it whatever SetDeleted says. Scope 0
// follows SetDeleted, and so does the unlisted value 7: it gives 1, 3, 4, 5 when deleted records
// are hidden and all five when they are not.
TEST(TxArrayServer, DeletedScopeDecidesOverTheGlobalSetting) {
  SettingsGuard settings;
  auto server = TxArrayServer::Make(PeopleFields(), PeopleRows());
  server->GoTo(2);
  server->Delete();
  auto walk = [&] {
    std::vector<int32_t> recnos;
    // Starting again from GoTop applies the current scope to the first record as well; when record
    // 2 is hidden, Skip(1) goes from 1 straight to 3.
    for (server->GoTop(); !server->Eof(); server->Skip(1)) recnos.push_back(server->RecNo());
    return recnos;
  };
  const std::vector<int32_t> all{1, 2, 3, 4, 5}, hidden{1, 3, 4, 5};
  struct Case {
    int32_t scope;
    bool setDeleted;
    std::vector<int32_t> walk;
  };
  for (const Case& c : std::vector<Case>{{1, false, all},   {1, true, all},  {2, false, hidden},
                                         {2, true, hidden}, {0, false, all}, {0, true, hidden},
                                         {7, true, hidden}, {7, false, all}}) {
    // Both settings are assigned in every round, so no case depends on the one before it.
    IVarPut(*server, "DELETEDSCOPE"_sym, c.scope);
    SetDeleted(c.setDeleted);
    // The value reads back as given: 7 stays 7 even though it acts like 0.
    EXPECT_EQ(IVarGet(*server, "DELETEDSCOPE"_sym).AsLong(), c.scope);
    EXPECT_EQ(walk(), c.walk) << "DELETEDSCOPE " << c.scope << ", SetDeleted " << c.setDeleted;
  }
  EXPECT_EQ(TxArrayServer::Make(PeopleFields())->DeletedScope(), 0);
}

TEST(TxArrayServer, CreatedByClassNameFromRowsAndAStructure) {
  RegisterTxServerClasses();
  Ref<Array> rows = MakeArray({MakeArray({"Ann", 31}), MakeArray({"Bob", 42})});
  Ref<Array> structure = MakeArray({MakeArray({"NAME", "C", 10, 0}), MakeArray({"AGE", "N", 3, 0})});
  Ref<Object> server = CreateInstance("TXARRAYSERVER"_sym, rows, structure);
  EXPECT_EQ(IVarGet(*server, "LASTREC"_sym).AsLong(), 2);
  EXPECT_EQ(IVarGet(*server, "NAME"_sym).AsText(), "Ann       ");
  // SKIP without an argument moves one record forward.
  Send(*server, "SKIP"_sym);
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "AGE"_sym), 42));
  EXPECT_EQ(IVarGet(*server, "DBSTRUCT"_sym).AsArray()->Size(), 2u);
  // This changes an inner row, not the outer array, so a server that had copied just the outer
  // array would now show "Changed".
  rows->Get(1).AsArray()->Put(1, "Changed");
  Send(*server, "GOTOP"_sym);
  EXPECT_EQ(IVarGet(*server, "NAME"_sym).AsText(), "Ann       ") << "the server keeps its own copy";
  // A structure that is not an array is refused, and so is a row that is not an array.
  EXPECT_THROW(CreateInstance("TXARRAYSERVER"_sym, rows, 5), HostError);
  EXPECT_THROW(CreateInstance("TXARRAYSERVER"_sym, MakeArray({1}), structure), HostError);
  // NIL for the rows gives a server without records, which is at the end of file from the start.
  Ref<Object> empty = CreateInstance("TXARRAYSERVER"_sym, Usual(), structure);
  EXPECT_TRUE(ExactEquals(IVarGet(*empty, "EOF"_sym), true));
}

// DBSERVER and TXARRAYSERVER are separate branches below DATASERVER. Derivation counts through
// several levels, as from TXDBSELECTION to DBSERVER, but never upwards, as the last row shows.
TEST(TxServerClasses, TheHierarchyAsTheGridTellsServersApart) {
  RegisterTxServerClasses();
  struct Case {
    const char* cls;
    const char* base;
    bool derives;
  };
  for (const Case& c : std::vector<Case>{{"TXARRAYSERVER", "DATASERVER", true},
                                         {"TXARRAYSERVER", "DBSERVER", false},
                                         {"DBSERVER", "DATASERVER", true},
                                         {"TXDBSERVER", "DBSERVER", true},
                                         {"TXDBSERVER", "DATASERVER", true},
                                         {"TXDBSELECTION", "TXDBSERVER", true},
                                         {"TXDBSELECTION", "DBSERVER", true},
                                         {"DBSERVER", "TXDBSERVER", false}}) {
    EXPECT_EQ(ClassDerivesFrom(String2Symbol(c.cls), String2Symbol(c.base)), c.derives)
        << c.cls << " from " << c.base;
  }
  // The array server lacks these three members, so asking IsAccess for one of them is another way
  // to tell it from a TXDBSERVER, which does have CHILDREN.
  auto array = TxArrayServer::Make(PeopleFields());
  EXPECT_FALSE(IsAccess(*array, "CHILDREN"_sym));
  EXPECT_FALSE(IsAccess(*array, "RDDNAME"_sym));
  EXPECT_FALSE(IsAccess(*array, "ALIASSYM"_sym));
  EXPECT_TRUE(IsAccess(*array, "DELETEDSCOPE"_sym));
}

TEST(TxDbServer, ChildrenAreDataServersKeptInOrder) {
  RegisterTxServerClasses();
  // Declared before the servers, so it is destroyed after the references to them are released.
  TempDir dir;
  // Creates the file and closes it before the parent opens it.
  DbServer::Make(dir.File("orders.dbf"), PeopleFields(), PeopleRows())->Close();
  auto parent = MakeRef<TxDbServer>(dir.File("orders.dbf"));
  EXPECT_TRUE(IsAccess(*parent, "CHILDREN"_sym));
  EXPECT_EQ(parent->Children()->Size(), 0u);
  auto first = TxArrayServer::Make(PeopleFields());
  auto second = TxArrayServer::Make(PeopleFields());
  IVarPut(*parent, "CHILDREN"_sym, MakeArray({first, second}));
  Ref<Array> children = IVarGet(*parent, "CHILDREN"_sym).AsArray();
  ASSERT_EQ(children->Size(), 2u);
  // Identity is compared, not contents: the list must hold the very servers that were assigned.
  EXPECT_EQ(children->Get(1).Identity(), first.get());
  EXPECT_EQ(children->Get(2).Identity(), second.get());
  children->Put(1, 5);
  EXPECT_EQ(parent->Children()->Size(), 2u) << "CHILDREN answers a copy";
  // One entry that is not a server makes the whole assignment fail.
  EXPECT_THROW(IVarPut(*parent, "CHILDREN"_sym, MakeArray({first, 5})), HostError);
  EXPECT_EQ(parent->Children()->Size(), 2u);
  // The server is already a child; adding it again makes a second entry, hence three.
  parent->AddChild(first);
  EXPECT_EQ(parent->Children()->Size(), 3u);

  Ref<Object> selection = CreateInstance("TXDBSELECTION"_sym, dir.File("orders.dbf"));
  EXPECT_TRUE(IsInstanceOf(*selection, "TXDBSERVER"_sym));
  EXPECT_EQ(IVarGet(*selection, "LASTREC"_sym).AsLong(), 5);
}

}  // namespace
}  // namespace tabrix::test
