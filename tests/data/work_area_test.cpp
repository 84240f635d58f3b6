// work_area_test.cpp: work areas, alias designations, selection and bare field names in expressions.
#include "host/data/work_area.h"

#include <gtest/gtest.h>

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

// Exercises the link between open tables and numbered work areas: how an alias is chosen, how an
// area is selected or looked up, and which area a field name in an expression reads. Open writes a
// table into the temporary directory and reopens it, which also makes its area current, so a test
// that depends on the selection sets it after its last Open. The selection outlives a single test,
// so the fixture saves it on construction and puts it back on destruction.
class WorkAreas : public testing::Test {
 protected:
  WorkAreas() : previous_(RDDGetSelect()) {}
  ~WorkAreas() override { RDDSetSelect(previous_); }

  Ref<DbServer> Open(const std::string& file, std::vector<std::vector<Usual>> rows,
                     DbServerOptions options = {}) {
    // Creating the file leaves a server open on it; closing that one frees its alias, so the
    // reopened server can take the plain name.
    DbServer::Make(dir_.File(file), PeopleFields(), std::move(rows))->Close();
    return MakeRef<DbServer>(dir_.File(file), options);
  }

  uint32_t previous_;
  TempDir dir_;
};

TEST_F(WorkAreas, EachOpenTableHasAnAreaAndAnAlias) {
  Ref<DbServer> people = Open("people.dbf", PeopleRows());
  EXPECT_EQ(people->AliasSym(), "PEOPLE"_sym);
  EXPECT_EQ(RDDGetSelect(), people->WorkArea()) << "opening selects the new area";
  // The third option is the alias. It replaces the one taken from the file name and is folded to
  // upper case.
  Ref<DbServer> pets = Open("pets.dbf", {{"Rex", 3}}, {true, false, "Animals"});
  EXPECT_EQ(pets->AliasSym(), "ANIMALS"_sym);
  EXPECT_NE(pets->WorkArea(), people->WorkArea());
  EXPECT_EQ(IVarGet(*pets, "ALIASSYM"_sym).AsSymbol(), "ANIMALS"_sym);
  EXPECT_EQ(WorkAreaServer(people->WorkArea()), people.get());
  EXPECT_EQ(WorkAreaAlias(pets->WorkArea()), "ANIMALS"_sym);

  EXPECT_EQ(RDDSymSelect("PEOPLE"_sym), people->WorkArea());
  EXPECT_EQ(RDDGetSelect(), people->WorkArea());
  // RDDSelect reports success as its result and hands back the area it left through old.
  uint32_t old = 0;
  EXPECT_TRUE(RDDSelect(pets->WorkArea(), old));
  EXPECT_EQ(old, people->WorkArea());
  EXPECT_EQ(RDDGetSelect(), pets->WorkArea());
  EXPECT_EQ(RDDSymSelect("NOSUCH"_sym), 0u);
  EXPECT_EQ(RDDGetSelect(), pets->WorkArea()) << "an unknown alias leaves the selection";
  EXPECT_EQ(RDDSetSelect(people->WorkArea()), people->WorkArea());

  // Kept because the checks after Close still need the number to look the area up.
  const uint32_t area = people->WorkArea();
  people->Close();
  EXPECT_EQ(WorkAreaServer(area), nullptr);
  EXPECT_FALSE(AliasInUse("PEOPLE"_sym));
  EXPECT_EQ(RDDGetSelect(), area) << "closing leaves the selection where it is";
}

TEST_F(WorkAreas, TheDefaultAliasAvoidsOneInUseAGivenOneRaises) {
  Ref<DbServer> first = Open("people.dbf", PeopleRows());
  // The first server still holds PEOPLE, so the second one on the same file gets the suffix _2.
  Ref<DbServer> second = MakeRef<DbServer>(dir_.File("people.dbf"));
  EXPECT_EQ(second->AliasSym(), "PEOPLE_2"_sym);
  try {
    // An alias given by the caller is not altered to make it unique; the clash is found although
    // the case differs.
    MakeRef<DbServer>(dir_.File("people.dbf"), DbServerOptions{true, false, "people"});
    ADD_FAILURE() << "an alias in use was accepted";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data);
  }
  const uint32_t area = second->WorkArea();
  second.reset();  // the last reference frees the area
  EXPECT_EQ(WorkAreaServer(area), nullptr);
}

TEST_F(WorkAreas, DesignationsNameAreasWithoutChangingTheSelection) {
  Ref<DbServer> people = Open("people.dbf", PeopleRows());
  // Area 7 holds no table, which shows that a free area can be current and that lookups leave it
  // so.
  RDDSetSelect(7);
  struct Case {
    Usual designation;
    uint32_t area;
  };
  // Text is trimmed and compared without case. Single letters A to J name areas 1 to 10, so "c"
  // gives 3, while K lies past them and gives 0 like an unknown alias. Digits are read as a
  // number, and an empty Usual means the current area.
  const std::vector<Case> cases = {
      {Usual(), 7},
      {"PEOPLE"_sym, people->WorkArea()},
      {"people", people->WorkArea()},
      {"  People  ", people->WorkArea()},
      {"A", 1},
      {"c", 3},
      {"J", 10},
      {"K", 0},
      {"0", 0},
      {"4", 4},
      {12, 12},
      {"NOSUCH"_sym, 0},
      {"NOSUCH", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkAreaOf(c.designation), c.area) << ValType(c.designation);
    EXPECT_EQ(RDDGetSelect(), 7u);
  }
  // A logical is no designation at all, so it raises instead of giving 0.
  EXPECT_THROW(WorkAreaOf(Usual(true)), HostError);
  // If people took area 1, the lowest free one is 2; otherwise area 1 itself is free.
  EXPECT_EQ(RDDSetSelect(0), 1u == people->WorkArea() ? 2u : 1u) << "0: the lowest free area";
  EXPECT_THROW(RDDSetSelect(kMaxWorkAreas + 1), HostError);
}

TEST_F(WorkAreas, BareNamesReadTheCurrentAreaAndAliasNamesTheirOwn) {
  Ref<DbServer> people = Open("people.dbf", PeopleRows());
  Ref<DbServer> pets = Open("pets.dbf", {{"Rex", 3}, {"Tom", 5}});
  pets->GoTo(2);
  people->GoTo(2);
  // Compiled once and evaluated under different selections below: the area of a bare name is
  // looked up at evaluation, not at compilation.
  Ref<CodeBlock> name = CompileBody("NAME", {});
  Ref<CodeBlock> both = CompileBody("PEOPLE->NAME + PETS->NAME", {});
  RDDSetSelect(pets->WorkArea());
  EXPECT_EQ(Eval(name).AsText(), "Tom       ");
  RDDSetSelect(people->WorkArea());
  EXPECT_EQ(Eval(name).AsText(), "Bob       ");
  // NAME is ten characters wide, so each value keeps its padding and the joined text has twenty.
  EXPECT_EQ(Eval(both).AsText(), "Bob       Tom       ");
  EXPECT_EQ(Eval(CompileBody("FIELD->AGE", {})).AsLong(), 42);

  // Assigning to a bare name writes record 2 of the current area, PEOPLE; the alias form below
  // writes PETS without selecting it.
  Eval(CompileBody("AGE := 43", {}));
  EXPECT_TRUE(ExactEquals(people->FieldGet(2), 43));
  Eval(CompileBody("PETS->AGE := 6", {}));
  EXPECT_TRUE(ExactEquals(pets->FieldGet(2), 6));

  RDDSetSelect(9);  // a free area
  // Caught by hand because EXPECT_THROW can't check the kind of the error.
  try {
    Eval(name);
    ADD_FAILURE() << "a name in a free work area was read";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::NoVariable);
  }
  EXPECT_THROW(Eval(CompileBody("PEOPLE->NOSUCH", {})), HostError);
  EXPECT_THROW(Eval(CompileBody("NOSUCH->NAME", {})), HostError);
}

TEST_F(WorkAreas, AServerEvaluatingItsOwnExpressionsReadsItsOwnFields) {
  Ref<DbServer> people = Open("people.dbf", PeopleRows());
  Ref<DbServer> pets = Open("pets.dbf", {{"Rex", 3}, {"Tom", 5}});
  RDDSetSelect(pets->WorkArea());
  people->SetFilter("AGE > 35");  // AGE of PEOPLE, though PETS is current
  std::vector<int32_t> seen;
  for (people->GoTop(); !people->Eof(); people->Skip(1)) seen.push_back(people->RecNo());
  // The ages are 31, 42, 25, 38 and 29, so records 2 and 4 pass the filter.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 4}));

  auto array = TxArrayServer::Make(PeopleFields(), PeopleRows());
  array->CreateOrder("NAMES", "NAME", "AGE < 35");
  // Ann 31, Cid 25 and Eve 29 meet the condition, read from the array's own rows while PETS stays
  // selected.
  EXPECT_EQ(array->OrderKeyCount(), 3);
  EXPECT_EQ(RDDGetSelect(), pets->WorkArea());
}

}  // namespace
}  // namespace tabrix::test
