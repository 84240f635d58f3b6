// field_spec_test.cpp: HyperLabel, FieldSpec's display text, validation rules and copies.
#include "host/data/field_spec.h"

#include <gtest/gtest.h>

#include "host/data/data_classes.h"
#include "host/rt/array.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

using namespace literals;

// Checks HyperLabel and FieldSpec through their C++ methods and also by name, through
// CreateInstance, IVarGet, IVarPut and Send, which have to reach the same state. Spec builds the
// field for the later tests; its label is always FIELD with caption "Field", which they expect
// back. Transform turns a value into display text, while PerformValidations returns whether the
// value passes and leaves the failed rule in Status, as a label named after the rule.
Ref<FieldSpec> Spec(std::string_view type, int length, int decimals = 0, std::string picture = {}) {
  auto spec = MakeRef<FieldSpec>(MakeRef<HyperLabel>("FIELD"_sym, "Field"), type, length, decimals);
  spec->Picture(std::move(picture));
  return spec;
}

TEST(HyperLabel, NamesCaptionDescriptionAndHelp) {
  RegisterDataClasses();
  auto label = MakeRef<HyperLabel>("NAME"_sym, "Name", "The person's name", "HELP_NAME");
  EXPECT_EQ(label->NameSym(), "NAME"_sym);
  EXPECT_EQ(label->Caption(), "Name");
  EXPECT_EQ(label->Description(), "The person's name");
  EXPECT_EQ(label->HelpContext(), "HELP_NAME");
  EXPECT_EQ(MakeRef<HyperLabel>("AGE"_sym)->Caption(), "AGE") << "the caption defaults to the name";

  // A name given as text becomes an upper-case symbol, and a NIL caption falls back to it, so
  // "city" gives CITY for both.
  Ref<Object> made = CreateInstance("HYPERLABEL"_sym, "city", Usual(), "Where");
  EXPECT_EQ(IVarGet(*made, "NAMESYM"_sym).AsSymbol(), "CITY"_sym);
  EXPECT_EQ(IVarGet(*made, "CAPTION"_sym).AsText(), "CITY");
  EXPECT_EQ(IVarGet(*made, "DESCRIPTION"_sym).AsText(), "Where");
  IVarPut(*made, "CAPTION"_sym, "City");
  EXPECT_EQ(IVarGet(*made, "CAPTION"_sym).AsText(), "City");
  // The name cannot be assigned after construction, unlike the caption.
  EXPECT_THROW(IVarPut(*made, "NAMESYM"_sym, "X"_sym), HostError);
  EXPECT_THROW(CreateInstance("HYPERLABEL"_sym, 42), HostError);
}

TEST(FieldSpec, TypeLengthAndDecimals) {
  RegisterDataClasses();
  auto spec = MakeRef<FieldSpec>(MakeRef<HyperLabel>("PRICE"_sym), "n", 8, 2);
  EXPECT_EQ(spec->ValType(), "N");
  EXPECT_EQ(spec->Length(), 8);
  EXPECT_EQ(spec->Decimals(), 2);
  EXPECT_EQ(spec->NameSym(), "PRICE"_sym);
  spec->SetType("d");
  EXPECT_EQ(spec->ValType(), "D");
  EXPECT_EQ(spec->Length(), 8) << "SETTYPE changes the type only";
  spec->SetLength(12);
  EXPECT_EQ(spec->Length(), 12);
  IVarPut(*spec, "DECIMALS"_sym, 3);
  EXPECT_EQ(IVarGet(*spec, "DECIMALS"_sym).AsLong(), 3);
  // The setters return the new value when called by name, here the type in upper case.
  EXPECT_EQ(Send(*spec, "SETTYPE"_sym, "m").AsText(), "M");
  EXPECT_EQ(Send(*spec, "SETLENGTH"_sym, 10).AsLong(), 10);
  EXPECT_EQ(IVarGet(*spec, "VALTYPE"_sym).AsText(), "M");
  EXPECT_TRUE(IsInstanceOf(IVarGet(*spec, "HYPERLABEL"_sym), "HYPERLABEL"_sym));
  // An unknown letter, no letter, two valid letters together, and a digit. A refused type leaves
  // the previous one in place, as the check after the loop shows.
  for (const char* bad : {"X", "", "CN", "1"}) {
    EXPECT_THROW(spec->SetType(bad), HostError) << bad;
  }
  EXPECT_EQ(spec->ValType(), "M");
  EXPECT_THROW(spec->SetLength(-1), HostError);
  EXPECT_THROW(spec->Decimals(-2), HostError);
  EXPECT_THROW(MakeRef<FieldSpec>(Ref<HyperLabel>(), "C", 10), HostError);

  // A plain name will do in place of a label; the field makes its own label from it.
  Ref<Object> byName = CreateInstance("FIELDSPEC"_sym, "city", "C", 20);
  EXPECT_EQ(IVarGet(*byName, "NAMESYM"_sym).AsSymbol(), "CITY"_sym);
  EXPECT_EQ(IVarGet(*byName, "LENGTH"_sym).AsLong(), 20);
  Ref<Object> byLabel = CreateInstance("FIELDSPEC"_sym, MakeRef<HyperLabel>("ZIP"_sym, "Zip"), "C", 5);
  EXPECT_EQ(static_cast<FieldSpec&>(*byLabel).HyperLabel()->Caption(), "Zip");
}

TEST(FieldSpec, TransformByTypeOrPictureNeverRaises) {
  // The date format is a global setting, so it is saved here and put back at the end for the tests
  // that follow.
  const std::string format = SetDateFormat();
  SetDateFormat("MM/DD/YYYY");
  struct Case {
    Ref<FieldSpec> spec;
    Usual value;
    std::string text;
  };
  const Date date{2451911};  // 2001-01-01
  // Without a picture, numbers fill the field's length: 3.5 in 8,2 gets four leading spaces, -2.25
  // with one decimal rounds to -2.3, and 12345 in three places becomes asterisks. A picture sets
  // the width itself, so "999.99" gives six characters although the length is 8. Text is neither
  // padded nor trimmed. NIL and values of a kind the field cannot show give an empty text rather
  // than an error.
  const std::vector<Case> cases = {
      {Spec("N", 8, 2), 3.5, "    3.50"},
      {Spec("N", 5), 42, "   42"},
      {Spec("N", 6, 1), -2.25, "  -2.3"},
      {Spec("N", 3), 12345, "***"},
      {Spec("N", 8, 2, "999.99"), 3.5, "  3.50"},
      {Spec("N", 8, 2, "@Z 999.99"), 0, "      "},
      {Spec("C", 10), "Ann", "Ann"},
      {Spec("C", 10), "Ann       ", "Ann       "},
      {Spec("C", 10, 0, "@!"), "ann", "ANN"},
      {Spec("C", 10, 0, "@R 99-99"), "1234", "12-34"},
      {Spec("M", 10), "a memo", "a memo"},
      {Spec("D", 8), date, "01/01/2001"},
      {Spec("D", 8), Date{}, "  /  /    "},
      {Spec("L", 1), true, "T"},
      {Spec("L", 1, 0, "Y"), false, "N"},
      {Spec("C", 10), Usual(), ""},
      {Spec("C", 10, 0, "@!"), Usual(), ""},
      {Spec("N", 5), MakeArray({1}), ""},
      {Spec("N", 5, 0, "999"), Usual::NullObject(), ""},
      {Spec("C", 10), "X"_sym, ""},
      {Spec("C", 10), Usual(Ptr{nullptr}), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.spec->Transform(c.value), c.text)
        << c.spec->ValType() << " picture \"" << c.spec->Picture() << "\" value " << ValType(c.value);
  }
  // Four wide, so 7 gets three leading spaces.
  EXPECT_EQ(Send(*Spec("N", 4), "TRANSFORM"_sym, 7).AsText(), "   7");
  SetDateFormat(format);
}

TEST(FieldSpec, ValidationRulesAndStatus) {
  struct Case {
    const char* name;
    Ref<FieldSpec> spec;
    Usual value;
    Symbol failed;  // null: passes
  };
  // These specs serve several cases in turn, so a pass has to clear the Status that an earlier
  // failure left.
  auto required = Spec("C", 5);
  required->SetRequired(true);
  auto minimum = Spec("C", 10);
  // Trailing spaces do not count: "Al" followed by eight spaces has length 2 and fails.
  minimum->SetMinLength(3);
  auto range = Spec("N", 5);
  range->SetRange(10, 20);
  auto from = Spec("D", 8);
  // NIL as the upper bound leaves the range open at that end. Day 2451910 fails by one day, while
  // 2451999 passes.
  from->SetRange(Date{2451911}, Usual());
  // Five spaces count as empty for a required field, and an empty value passes where none is
  // required. "Annabel" has 7 characters for 5 places, "Annab" fits exactly.
  const std::vector<Case> cases = {
      {"required and empty", required, "     ", "REQUIRED"_sym},
      {"required and NIL", required, Usual(), "REQUIRED"_sym},
      {"required and given", required, "Ann", {}},
      {"empty, not required", Spec("C", 5), "", {}},
      {"a number for a text", Spec("C", 5), 7, "TYPE"_sym},
      {"a text for a memo", Spec("M", 10), "long memo text", {}},
      {"longer than the field", Spec("C", 5), "Annabel", "MAXLENGTH"_sym},
      {"as long as the field", Spec("C", 5), "Annab", {}},
      {"too short", minimum, "Al        ", "MINLENGTH"_sym},
      {"long enough", minimum, "Ann", {}},
      {"below the range", range, 9, "RANGE"_sym},
      {"above the range", range, 20.5, "RANGE"_sym},
      {"in the range", range, 15, {}},
      {"a date before the first allowed", from, Date{2451910}, "RANGE"_sym},
      {"a date from the first allowed on", from, Date{2451999}, {}},
  };
  for (const Case& c : cases) {
    const bool ok = c.spec->PerformValidations(c.value);
    EXPECT_EQ(ok, c.failed.IsNull()) << c.name;
    if (c.failed.IsNull()) {
      EXPECT_FALSE(c.spec->Status()) << c.name;
      EXPECT_TRUE(IVarGet(*c.spec, "STATUS"_sym).IsNil()) << c.name;
    } else {
      // Stops the test here, because the next lines dereference Status.
      ASSERT_TRUE(c.spec->Status()) << c.name;
      EXPECT_EQ(c.spec->Status()->NameSym(), c.failed) << c.name;
      EXPECT_EQ(c.spec->Status()->Caption(), "Field") << c.name;
      EXPECT_FALSE(c.spec->Status()->Description().empty()) << c.name;
    }
  }
  auto custom = Spec("C", 5);
  // The given text takes the place of the standard message in the description.
  custom->SetRequired(true, "Please enter a name");
  EXPECT_FALSE(ExactEquals(Send(*custom, "PERFORMVALIDATIONS"_sym, ""), true));
  EXPECT_EQ(custom->Status()->Description(), "Please enter a name");
  EXPECT_EQ(IVarGet(IVarGet(*custom, "STATUS"_sym), "DESCRIPTION"_sym).AsText(), "Please enter a name");
  // "Ann" is present and short enough, so only the range can refuse it, as it sorts before "B".
  // Status then names RANGE in place of the earlier REQUIRED.
  Send(*custom, "SETRANGE"_sym, "B", "D");
  EXPECT_FALSE(custom->PerformValidations("Ann"));
  EXPECT_EQ(custom->Status()->NameSym(), "RANGE"_sym);
}

TEST(FieldSpec, ACopySharesNothingMutable) {
  auto spec = Spec("C", 10, 0, "@!");
  spec->SetRequired(true);
  // Fails on purpose, so that there is a Status to copy.
  spec->PerformValidations("");
  Ref<FieldSpec> copy = spec->Clone();
  // Compares addresses: the copy needs a label and a status of its own, or the changes below would
  // show in the original.
  EXPECT_NE(copy->HyperLabel().get(), spec->HyperLabel().get());
  EXPECT_NE(copy->Status().get(), spec->Status().get());
  copy->HyperLabel()->Caption("Copy");
  copy->SetLength(3);
  copy->SetType("N");
  copy->Picture("");
  copy->SetRequired(false);
  copy->Status()->Description("changed");
  EXPECT_EQ(spec->HyperLabel()->Caption(), "Field");
  EXPECT_EQ(spec->Length(), 10);
  EXPECT_EQ(spec->ValType(), "C");
  EXPECT_EQ(spec->Picture(), "@!");
  EXPECT_TRUE(spec->Required());
  EXPECT_NE(spec->Status()->Description(), "changed");
}

}  // namespace
}  // namespace tabrix
