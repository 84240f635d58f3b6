// data_column_transform_test.cpp: the order of TRANSFORM's rules, in German and in English, and
// value lists with malformed entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "columns/property_list.h"
#include "host/data/field_spec.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/late_binding.h"
#include "tests/columns/data_column_support.h"
#include "tests/rt/settings_scope.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Runs columns through TRANSFORM and compares the text that comes back. List and Entry build the
// nested arrays of a value list, the small setup functions put such lists or settings on a column,
// and Column makes the column without a server, so that the value passed in is the only input. The
// first test runs a table of rows once per language, with a new column for each row. The other two
// tests use the same helpers for broken list entries and for the equality that finds an entry.
Usual List(std::initializer_list<Usual> entries) { return Usual(MakeArray(entries)); }
// The text to show comes first and the value to match second: Entry("closed", 2) turns 2 into
// "closed".
Usual Entry(Usual text, Usual value) { return Usual(MakeArray({std::move(text), std::move(value)})); }

// One row of the table: how the column is set up, the value, and the text in each language.
struct Row {
  const char* name;
  // Runs on a newly made column before the value is transformed.
  std::function<void(TxDataColumn&)> setup;
  // With a TestOwner the column finds a logic list to ask; without one, TRUE ends as the single
  // letter of the language.
  bool withOwner;
  Usual value;
  const char* german;
  const char* english;
};

// Without an owner the first argument stays NIL. The server and the designator are NIL in both
// cases.
Ref<TxDataColumn> Column(bool withOwner) {
  Usual owner;
  if (withOwner) owner = Usual(MakeRef<TestOwner>());
  return NewColumn(owner, Usual(), Usual(), "EXPRESSION"_sym);
}

void Plain(TxDataColumn&) {}
void Suspend(TxDataColumn& c) { c.SuspendEmptyValues(true); }
void Memo(TxDataColumn& c) { c.TextFormat("RTF"_sym); }
// The value 2 stands here twice, as "closed" and as "again", so a search that ran on to the last
// match would show.
void OpenClosed(TxDataColumn& c) {
  c.PropertyPut("VALUETRANSFORMLIST"_sym, List({Entry("open", 1), Entry("closed", 2), Entry("again", 2)}));
}
// The keys 2 and TRUE also occur in OpenClosed and in the grid's logic list, so a row that
// combines them shows which list is asked first.
void ViewValues(TxDataColumn& c) {
  c.PropertyPut("VIEWVALUES"_sym, List({Entry("two", 2), Entry("on", true), Entry("", "")}));
}
// The spec is numeric, 8 long with 2 decimals, which is why 3.5 comes out as "3.50". An empty
// picture counts as none.
void Spec(TxDataColumn& c, const char* picture) {
  Ref<FieldSpec> spec = MakeRef<FieldSpec>(MakeRef<HyperLabel>("AMOUNT"_sym), "N", 8, 2);
  spec->Picture(picture);
  c.FieldSpec(spec);
}

TEST(DataColumnTransform, RulesApplyInTheirOrderInBothLanguages) {
  SettingsScope settings;
  // A fixed format makes the date row read the same in both languages.
  SetDateFormat("DD.MM.YYYY");
  const Usual memo = "a long text";
  const std::vector<Row> rows = {
      {"empty value suspended before any list", [](TxDataColumn& c) { Suspend(c); OpenClosed(c); ViewValues(c); },
       false, "", "", ""},
      {"zero suspended", Suspend, false, 0, "", ""},
      {"NIL suspended", Suspend, false, Usual(), "", ""},
      {"not empty, not suspended", Suspend, false, 5, "5", "5"},
      {"memo text", Memo, false, memo, "<Memo>", "<Memo>"},
      {"empty memo text", Memo, false, "", "", ""},
      {"number in a memo column", Memo, false, 42, "42", "42"},
      {"transform list", OpenClosed, false, 2, "closed", "closed"},
      {"transform list, first duplicate wins", OpenClosed, false, 2, "closed", "closed"},
      {"transform list without entry", OpenClosed, false, 3, "3", "3"},
      {"transform list before view values", [](TxDataColumn& c) { OpenClosed(c); ViewValues(c); }, false,
       2, "closed", "closed"},
      {"view values", ViewValues, false, 2, "two", "two"},
      {"logic in a grid: the grid's list", Plain, true, true, "Ja", "Yes"},
      {"logic FALSE in a grid", Plain, true, false, "Nein", "No"},
      {"logic: the grid's list before view values", ViewValues, true, true, "Ja", "Yes"},
      {"logic: the transform list before the grid's", [](TxDataColumn& c) {
         // TRUE is also in the owner's list, so "Ja" or "Yes" here would mean that the grid was
         // asked too early.
         c.PropertyPut("VALUETRANSFORMLIST"_sym, List({Entry("yes!", true)}));
       }, true, true, "yes!", "yes!"},
      {"logic without grid: view values", ViewValues, false, true, "on", "on"},
      {"logic without grid: the letters", Plain, false, true, "J", "Y"},
      {"logic FALSE without grid", Plain, false, false, "N", "N"},
      {"spec without picture: leading blanks go", [](TxDataColumn& c) { Spec(c, ""); }, false, 3.5,
       "3.50", "3.50"},
      {"spec with picture: leading blanks stay", [](TxDataColumn& c) { Spec(c, "9999.99"); }, false,
       3.5, "   3.50", "   3.50"},
      {"spec with picture: trailing blanks go", [](TxDataColumn& c) { Spec(c, "@B 9999.99"); }, false,
       3.5, "3.50", "3.50"},
      {"spec: text loses trailing blanks", [](TxDataColumn& c) { Spec(c, ""); }, false, "  Ann  ",
       "  Ann", "  Ann"},
      {"text loses trailing blanks", Plain, false, "  Ann  ", "  Ann", "  Ann"},
      {"whole number", Plain, false, 42, "42", "42"},
      {"float keeps its decimals", Plain, false, Usual::Float(3.5, 10, 1), "3.5", "3.5"},
      {"date", Plain, false, Date{JulianDay(2024, 2, 29)}, "29.02.2024", "29.02.2024"},
      {"NIL", Plain, false, Usual(), "NIL", "NIL"},
      {"symbol", Plain, false, "ABC"_sym, "ABC", "ABC"},
  };
  for (const LANGID language : {kGermanLanguage, kEnglishLanguage}) {
    // The scope ends with each pass of the outer loop, before the next language is set.
    LanguageScope scope(language);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (language == kGermanLanguage ? " (German)" : " (English)"));
      // A column keeps the lists and settings that a setup gives it, so one shared by several rows
      // would carry them into the next row.
      Ref<TxDataColumn> column = Column(row.withOwner);
      row.setup(*column);
      // The call goes by name, through late binding, and not to the C++ method directly.
      const std::string text(Send(Usual(column), "TRANSFORM"_sym, row.value).AsText());
      EXPECT_EQ(text, language == kGermanLanguage ? row.german : row.english);
    }
  }
}

TEST(DataColumnTransform, MalformedListEntriesAreSkipped) {
  // Read as written, the second item of a one-item entry or of a number is out of bounds.
  Ref<TxDataColumn> column = Column(true);
  // The four unusable entries stand in front of the good ones, so finding 2, 3 and 4 shows that
  // the search goes on past them and does not stop at the first bad one.
  column->PropertyPut("VALUETRANSFORMLIST"_sym,
                      List({5, List({"lonely"}), Usual(), Usual::NullArray(), Entry("two", 2), Entry(99, 3),
                            Entry(Usual(), 4)}));
  EXPECT_EQ(column->Transform(1), "1");
  EXPECT_EQ(column->Transform(2), "two");
  EXPECT_EQ(column->Transform(3), AsString(99)) << "a display item that is no text goes through AsString";
  // The entry for 4 has NIL as its text. It still counts as a match and gives "NIL"; passing over
  // it would give "4".
  EXPECT_EQ(column->Transform(4), "NIL");
  // A property that is no array maps nothing.
  column->PropertyPut("VALUETRANSFORMLIST"_sym, "not a list");
  // With neither property an array, 2 falls through to its own text.
  column->PropertyPut("VIEWVALUES"_sym, 17);
  EXPECT_EQ(column->Transform(2), "2");
  // The same for the grid's logic list.
  LanguageScope english(kEnglishLanguage);
  Ref<TestOwner> owner = MakeRef<TestOwner>();
  // A list stored with the owner is answered in place of the language's default list. Its first
  // entry has one item only and must be skipped.
  PropertyPut(owner->properties, "VIEWLOGICVALUES"_sym, List({List({true}), Entry("Yes!", true)}));
  Ref<TxDataColumn> logic = NewColumn(Usual(owner), Usual(), Usual(), "EXPRESSION"_sym);
  EXPECT_EQ(logic->Transform(true), "Yes!");
  // The stored list has no entry for FALSE, so the result is the letter and not the default list's
  // "No".
  EXPECT_EQ(logic->Transform(false), "N");
}

TEST(DataColumnTransform, ValueListsMatchByOrdinaryEquality) {
  SettingsScope settings;
  SetExact(false);
  Ref<TxDataColumn> column = Column(false);
  // The list's value is the left operand: with exact mode off, "Anna" = "Ann" compares only as far
  // as the right side goes.
  column->PropertyPut("VIEWVALUES"_sym, List({Entry("Anna", "Anna"), Entry("number", 1)}));
  EXPECT_EQ(column->Transform("Ann"), "Anna") << "\"Anna\" = \"Ann\" with exact mode off";
  // A float 1.0 finds the entry stored under the whole number 1.
  EXPECT_EQ(column->Transform(1.0), "number");
  SetExact(true);
  // The column is unchanged, so the mode is read at each call. "Ann" now finds no entry and shows
  // itself.
  EXPECT_EQ(column->Transform("Ann"), "Ann");
}

}  // namespace
}  // namespace tabrix::test
