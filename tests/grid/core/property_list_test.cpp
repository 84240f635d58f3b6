// property_list_test.cpp: the grid's property list: the ten keys a new grid has, storing NIL,
// replacing in place, deleting, and the logic texts of the user's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/rt/array.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/language.h"
#include "tests/grid/support/grid_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Checks the grid's property list, an array of key and value pairs, through direct calls and
// through late-bound Send. Keys and LogicTexts flatten the nested arrays, so that order and
// content can be compared in one step. The tests go from the contents of a new grid, over storing,
// replacing and deleting, to a key whose default is worked out from the user's language when it is
// read.
std::vector<std::string> Keys(const Ref<Array>& list) {
  std::vector<std::string> keys;
  // A missing list gives no keys, so the comparison fails instead of the loop reading through a
  // null reference.
  if (!list) return keys;
  // Get counts from 1, so Get(1) is the key of the pair; the returned vector counts from 0.
  for (const Usual& pair : *list) keys.push_back(pair.AsArray()->Get(1).AsSymbol().Name());
  return keys;
}

// {{"Y", TRUE}, {"N", FALSE}} as texts "Y=T,N=F".
std::string LogicTexts(const Usual& value) {
  // A readable text in place of an array makes a wrong answer show up in the comparison.
  if (!value.IsArray()) return "<no array>";
  std::string out;
  for (const Usual& pair : *value.AsArray()) {
    Ref<Array> p = pair.AsArray();
    if (!out.empty()) out += ",";
    out += std::string(p->Get(1).AsText()) + "=" + (p->Get(2).AsLogic() ? "T" : "F");
  }
  return out;
}

using PropertyList = GridTest;

// The vectors are compared whole, so an extra, missing or moved key fails the test.
TEST_F(PropertyList, ANewGridPutsTenKeysInOrder) {
  auto grid = MakeGrid();
  const std::vector<std::string> expected = {
      "SCROLLPOINTER",      "COLUMNMOVEPOINTER",      "COLUMNRESIZEPOINTER",
      "ROWRESIZEPOINTER",   "VALUEVIEWLIST",          "INFOINENTIREAREA",
      "SCROLLTHUMBDRAGREFRESH", "DRAGSINGLEPOINTER",  "DRAGMULTIPLEPOINTER",
      "DEFAULTBUTTONMANAGE"};
  EXPECT_EQ(Keys(grid->propertyList_), expected);
  struct Pointer {
    const char* key;
    const char* cls;
  } pointers[] = {{"SCROLLPOINTER", "POINTER"},
                  {"COLUMNMOVEPOINTER", "TXPTRCOLUMNMOVE"},
                  {"COLUMNRESIZEPOINTER", "TXPTRCOLUMNRESIZE"},
                  {"ROWRESIZEPOINTER", "TXPTRROWRESIZE"},
                  {"DRAGSINGLEPOINTER", "TXPTRDRAGSINGLE"},
                  {"DRAGMULTIPLEPOINTER", "TXPTRDRAGMULTIPLE"}};
  for (const Pointer& p : pointers) {
    SCOPED_TRACE(p.key);
    Usual value = Send(*grid, "PROPERTYGET"_sym, Symbol::Intern(p.key));
    // Fatal, because the next line takes the object out of the value.
    ASSERT_TRUE(value.IsObject());
    EXPECT_EQ(ClassName(*value.AsObject()), Symbol::Intern(p.cls));
  }
  Usual views = grid->PropertyGet("VALUEVIEWLIST"_sym);
  ASSERT_TRUE(views.IsArray());
  ASSERT_EQ(views.AsArray()->Size(), 1u);
  EXPECT_EQ(views.AsArray()->Get(1).AsSymbol(), "CHECKBOX"_sym);
  EXPECT_FALSE(grid->PropertyGet("INFOINENTIREAREA"_sym).AsLogic());
  EXPECT_FALSE(grid->PropertyGet("SCROLLTHUMBDRAGREFRESH"_sym).AsLogic());
  EXPECT_TRUE(grid->PropertyGet("DEFAULTBUTTONMANAGE"_sym).AsLogic());
  // A key that is not in the list reads as NIL without a default, and as the caller's default with
  // one, here 1.
  EXPECT_TRUE(grid->PropertyGet("CAPTIONTOUCHPOINTER"_sym).IsNil());
  EXPECT_EQ(grid->PropertyGet("MOUSEWHEELUNITSIZE"_sym, 1).AsLong(), 1);
}

TEST_F(PropertyList, PutGetAndDeleteFollowTheListRules) {
  auto grid = MakeGrid();
  // The count returns to this value at the end: ten keys, eleven after the new key is put, ten
  // again after one is deleted.
  const size_t keys = grid->propertyList_->Size();
  // NIL stored is found as NIL, not as the default.
  EXPECT_TRUE(Send(*grid, "PROPERTYPUT"_sym, "COLUMNRESIZEPOINTER"_sym, Usual()).AsLogic());
  // The default 5 would come back if a stored NIL were taken for a missing key.
  EXPECT_TRUE(grid->PropertyGet("COLUMNRESIZEPOINTER"_sym, 5).IsNil());
  EXPECT_EQ(Keys(grid->propertyList_)[2], "COLUMNRESIZEPOINTER");  // replaced in place
  EXPECT_EQ(grid->propertyList_->Size(), keys);
  // A new key goes to the end; a text key is the same symbol.
  EXPECT_TRUE(grid->PropertyPut("MOUSEWHEELUNITSIZE"_sym, 3));
  EXPECT_EQ(Send(*grid, "PROPERTYGET"_sym, "mousewheelunitsize", 1).AsLong(), 3);
  EXPECT_EQ(Keys(grid->propertyList_).back(), "MOUSEWHEELUNITSIZE");
  // Deleting: TRUE once, then FALSE; the gap closes and the reader's default is back.
  EXPECT_TRUE(Send(*grid, "PROPERTYDELETE"_sym, "ROWRESIZEPOINTER"_sym).AsLogic());
  EXPECT_FALSE(grid->PropertyDelete("ROWRESIZEPOINTER"_sym));
  // Index 3 held the deleted key; VALUEVIEWLIST moved up from index 4.
  EXPECT_EQ(Keys(grid->propertyList_)[3], "VALUEVIEWLIST");
  EXPECT_TRUE(grid->PropertyGet("ROWRESIZEPOINTER"_sym, Usual::NullObject()).IsNullObject());
  EXPECT_FALSE(grid->PropertyDelete("AUTOREFRESHWHENHIDDEN"_sym));
  EXPECT_EQ(grid->propertyList_->Size(), keys);
}

// The cases share one grid, so their order counts: the two that store a value come last, and the
// stored text replaces the array stored before it. Both German entries have 0x07 in the low ten
// bits, the primary language of a LANGID, and so expect the same letters.
TEST_F(PropertyList, ViewLogicValuesDefaultsByTheUsersLanguage) {
  auto grid = MakeGrid();
  struct Case {
    const char* name;
    LANGID language;
    std::function<void()> prepare;
    Usual fallback;
    std::string expected;
  } cases[] = {
      {"German", 0x0407, [] {}, Usual(), "J=T,N=F"},
      {"Swiss German", 0x0807, [] {}, Usual(), "J=T,N=F"},
      {"English", 0x0409, [] {}, Usual(), "Y=T,N=F"},
      {"French", 0x040C, [] {}, Usual(), "Y=T,N=F"},
      {"an array default wins", 0x0407, [] {},
       Usual(Ref<Array>(new Array{Usual(Ref<Array>(new Array{Usual("Ja"), Usual(true)}))})),
       "Ja=T"},
      {"a stored array wins",
       0x0409,
       [&] {
         // Runs only when the loop calls prepare, so the earlier cases still find nothing stored.
         grid->PropertyPut("VIEWLOGICVALUES"_sym,
                           Ref<Array>(new Array{Usual(Ref<Array>(new Array{Usual("On"), Usual(true)})),
                                                Usual(Ref<Array>(new Array{Usual("Off"), Usual(false)}))}));
       },
       Usual(), "On=T,Off=F"},
      {"a stored text gives the language default again", 0x0407,
       [&] { grid->PropertyPut("VIEWLOGICVALUES"_sym, "J/N"); }, Usual("x"), "J=T,N=F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUserLanguageForTest(c.language);
    // Has to come before the read, as it may store the value that is to win over the default.
    c.prepare();
    EXPECT_EQ(LogicTexts(Send(*grid, "PROPERTYGET"_sym, "VIEWLOGICVALUES"_sym, c.fallback)),
              c.expected);
  }
  SetUserLanguageForTest(0);
  // The default is made anew on each read and never stored.
  grid->PropertyDelete("VIEWLOGICVALUES"_sym);
  // Both answers are held until they are compared, so the second array cannot take over the memory
  // of a freed first one.
  Usual first = grid->PropertyGet("VIEWLOGICVALUES"_sym);
  Usual second = grid->PropertyGet("VIEWLOGICVALUES"_sym);
  EXPECT_NE(first.Identity(), second.Identity());
  const std::vector<std::string> keys = Keys(grid->propertyList_);
  // Reading must not add the key, or a later change of language would meet a stored value.
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "VIEWLOGICVALUES"), keys.end());
}

}  // namespace
}  // namespace tabrix::test
