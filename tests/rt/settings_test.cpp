// settings_test.cpp: defaults of the process-wide settings, previous values and refused values.
#include "host/rt/settings.h"

#include <gtest/gtest.h>

#include "host/rt/host_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

// Reads without a SettingsScope, so it depends on every earlier test in the process having
// restored what it changed.
TEST(Settings, DefaultsAreThoseOfAnEnglishHost) {
  EXPECT_FALSE(SetExact());
  EXPECT_FALSE(SetDeleted());
  EXPECT_EQ(SetDecimal(), 2);
  EXPECT_EQ(SetDigit(), 10);
  EXPECT_EQ(SetDateFormat(), "MM/DD/YYYY");
  EXPECT_EQ(GetDateFrmt(), "MM/DD/YYYY");
  EXPECT_TRUE(SetCentury());
  EXPECT_EQ(SetDecimalSep(), '.');
  EXPECT_EQ(SetThousandSep(), ',');
}

// With a value a setter answers the old one; without, it answers the current one and changes
// nothing.
TEST(Settings, EachSetterAnswersThePreviousValue) {
  SettingsScope restore;
  EXPECT_FALSE(SetDeleted(true));
  EXPECT_TRUE(SetDeleted(false));
  EXPECT_EQ(SetDecimal(4), 2);
  EXPECT_EQ(SetDecimal(0), 4);
  EXPECT_EQ(SetDigit(5), 10);
  EXPECT_EQ(SetDigit(), 5);
  EXPECT_EQ(SetDateFormat("dd.mm.yyyy"), "MM/DD/YYYY");
  // The format was given in lower case and is kept in upper case.
  EXPECT_EQ(SetDateFormat(), "DD.MM.YYYY");
  EXPECT_EQ(SetDecimalSep(','), '.');
  EXPECT_EQ(SetThousandSep('.'), ',');
  EXPECT_EQ(SetDecimalSep(), ',');
  EXPECT_EQ(SetThousandSep(), '.');
}

// SetCentury also answers the previous state, hence true and then false for the two identical
// calls. It changes just the year part, wherever that stands: YY-MM-DD becomes YYYY-MM-DD.
TEST(Settings, CenturyRewritesTheYearOfTheFormat) {
  SettingsScope restore;
  SetDateFormat("DD.MM.YYYY");
  EXPECT_TRUE(SetCentury(false));
  EXPECT_EQ(SetDateFormat(), "DD.MM.YY");
  EXPECT_FALSE(SetCentury(false));
  EXPECT_FALSE(SetCentury(true));
  EXPECT_EQ(SetDateFormat(), "DD.MM.YYYY");
  SetDateFormat("YY-MM-DD");
  SetCentury(true);
  EXPECT_EQ(SetDateFormat(), "YYYY-MM-DD");
}

TEST(Settings, RefusedValuesRaiseAndKeepTheSetting) {
  // Keeps a value accepted by mistake from reaching later tests.
  SettingsScope restore;
  // Each breaks one rule: all three parts present, none repeated, two letters for day and month,
  // two or four for the year.
  const char* badFormats[] = {"", "MM/DD", "MM/DD/YYY", "DDD.MM.YYYY", "MM/DD/YYYY/DD",
                              "M/D/YYYY", "YYYYY"};
  for (const char* f : badFormats) {
    SCOPED_TRACE(f);
    try {
      SetDateFormat(f);
      ADD_FAILURE() << "accepted";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Argument);
    }
    // Read after every attempt, to show that a refused format has not been stored even in part.
    EXPECT_EQ(SetDateFormat(), "MM/DD/YYYY");
  }
  struct Refusal {
    const char* name;
    void (*set)();
  };
  // Zero is refused for digits but valid for decimals. The lambdas capture nothing, so plain
  // function pointers can hold them.
  const Refusal refusals[] = {
      {"decimals -1", [] { SetDecimal(-1); }},
      {"decimals 31", [] { SetDecimal(31); }},
      {"digits 0", [] { SetDigit(0); }},
      {"digits 31", [] { SetDigit(31); }},
      {"digit as decimal separator", [] { SetDecimalSep('5'); }},
      {"digit as thousands separator", [] { SetThousandSep('0'); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    try {
      r.set();
      ADD_FAILURE() << "accepted";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Argument);
    }
  }
  EXPECT_EQ(SetDecimal(), 2);
  EXPECT_EQ(SetDigit(), 10);
  EXPECT_EQ(SetDecimalSep(), '.');
  EXPECT_EQ(SetThousandSep(), ',');
}

}  // namespace
}  // namespace tabrix
