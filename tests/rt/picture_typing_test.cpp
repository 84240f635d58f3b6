// picture_typing_test.cpp: characters typed into pictured texts: what each picture takes at the
// caret, what it refuses, and where the caret goes.
#include "host/rt/picture_typing.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

struct Case {
  const char* picture;
  char type;
  const char* text;
  std::size_t start;
  std::size_t end;
  char typed;
  const char* result;  // nullptr: refused
  std::size_t caret;
};

void Check(const Case& c) {
  const auto typed = TypeIntoPicture(Picture(c.picture), c.type, c.text, c.start, c.end, c.typed);
  const std::string what = std::string("'") + c.typed + "' into \"" + c.text + "\" at " +
                           std::to_string(c.start) + ".." + std::to_string(c.end) + " under \"" +
                           c.picture + "\"";
  if (!c.result) {
    EXPECT_FALSE(typed) << what << " gave \"" << typed->text << "\"";
    return;
  }
  ASSERT_TRUE(typed) << what << " was refused";
  EXPECT_EQ(typed->text, c.result) << what;
  EXPECT_EQ(typed->caret, c.caret) << what;
}

TEST(PictureTyping, NumbersTakeDigitsByTheirDecimalPoint) {
  SettingsScope settings;
  SetDecimalSep('.');
  SetThousandSep(',');
  const Case cases[] = {
      {"#####.##", 'N', "", 0, 0, '7', "7", 1},
      {"#####.##", 'N', "", 0, 0, 'a', nullptr, 0},
      {"#####.##", 'N', "12", 2, 2, '.', "12.", 3},
      {"#####.##", 'N', "12.", 3, 3, '5', "12.5", 4},
      {"#####.##", 'N', "12.50", 5, 5, '1', nullptr, 0},    // two decimals only
      {"#####.##", 'N', "12.5", 4, 4, '.', nullptr, 0},     // one decimal point
      {"#####.##", 'N', "12345", 5, 5, '6', nullptr, 0},    // five digits before the point
      {"#####.##", 'N', "   12.00", 0, 8, '-', "-", 1},     // the selection is replaced
      {"#####.##", 'N', "   12.00", 3, 3, '9', "   912.00", 4},
      {"#####", 'N', "  150", 5, 5, 'x', nullptr, 0},
      {"#####", 'N', "  150", 5, 5, '.', nullptr, 0},       // no decimal point in the template
      {"999", 'N', "12", 2, 2, '-', nullptr, 0},            // 9 takes digits only
      {"99,999", 'N', "1,234", 5, 5, '5', "1,2345", 6},     // the separator shown is not counted
      {"99,999", 'N', "12,345", 6, 6, '6', nullptr, 0},
      {"@( ###", 'N', "(12)", 3, 3, '3', "(123)", 4},
      {"@X ###.##", 'N', "  1.00 DB", 2, 2, '2', "  21.00 DB", 3},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PictureTyping, EuropeanNumbersTypeTheSwappedPoint) {
  SettingsScope settings;
  SetDecimalSep('.');
  SetThousandSep(',');
  Check({"@E ###.##", 'N', "12", 2, 2, ',', "12,", 3});
  Check({"@E ###.##", 'N', "12", 2, 2, '.', nullptr, 0});
}

TEST(PictureTyping, TemplatesTakeWhatEachPositionAllows) {
  SettingsScope settings;
  SetDateFormat("MM/DD/YYYY");
  const Case cases[] = {
      {"@D", 'D', "", 0, 0, '1', "1", 1},
      {"@D", 'D', "", 0, 0, 'x', nullptr, 0},
      {"@D", 'D', "12", 2, 2, '2', "12/2", 4},              // the literal comes in by itself
      {"@D", 'D', "12", 2, 2, '/', "12/", 3},               // typed, it is only moved over
      {"@D", 'D', "12/", 2, 2, '/', "12/", 3},
      {"@D", 'D', "  /  /    ", 0, 0, '0', "0 /  /    ", 1},  // a full text is overwritten
      {"@D", 'D', "0 /  /    ", 1, 1, '5', "05/  /    ", 2},
      {"@D", 'D', "05/  /    ", 2, 2, '2', "05/2 /    ", 4},
      {"@D", 'D', "12/25/2026", 10, 10, '1', nullptr, 0},   // past the template
      {"AA99", 'C', "AB", 2, 2, 'c', nullptr, 0},
      {"AA99", 'C', "AB", 2, 2, '3', "AB3", 3},
      {"!!!", 'C', "", 0, 0, 'q', "Q", 1},
      {"@! XXX", 'C', "A", 1, 1, 'b', "AB", 2},
      {"XXXXX", 'C', "hello", 5, 5, 's', nullptr, 0},
      {"XXXXX", 'C', "hello", 0, 5, 's', "s", 1},
      {"(999)", 'C', "", 0, 0, '5', "(5", 2},
      {"L", 'L', "T", 0, 0, 'f', "F", 1},
      {"L", 'L', "T", 0, 0, 'x', nullptr, 0},
      {"Y", 'L', "", 0, 0, 't', nullptr, 0},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PictureTyping, WithoutTemplateEveryCharacterGoesIn) {
  Check({"", 'C', "ab", 1, 1, 'x', "axb", 2});
  Check({"@!", 'C', "ab", 2, 2, 'x', "abX", 3});
  Check({"@Z", 'N', "12", 2, 2, 'x', "12x", 3});
  Check({"", 'C', "ab", 9, 12, 'x', "abx", 3});  // positions past the text are its end
}

}  // namespace
}  // namespace tabrix
