// picture_test.cpp: parsing of pictures and the per-position rules an edit control asks.
#include "host/rt/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "host/rt/transform.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

// Joins function flags into the mask that Picture::Functions() answers, so the tables can name the
// flags they expect. An empty list gives 0.
uint16_t Bits(std::initializer_list<PictureFunction> fs) {
  uint16_t b = 0;
  for (PictureFunction f : fs) b |= static_cast<uint16_t>(f);
  return b;
}

// A leading @ opens the function letters, in either case, which run to the first blank; what
// follows is the template. Without @ in first place the whole text is template, so "X@R" sets no
// function.
TEST(Picture, ParsesFunctionsAndTemplate) {
  using F = PictureFunction;
  struct Case {
    const char* text;
    uint16_t functions;
    const char* tpl;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"999.99", 0, "999.99"},
      {"@R! (999)", Bits({F::Insert, F::Upper}), "(999)"},
      {"@r 99", Bits({F::Insert}), "99"},
      {"@BZDE(CX", Bits({F::LeftJustify, F::BlankZero, F::Date, F::European, F::Parens,
                          F::Credit, F::Debit}),
       ""},
      {"@", 0, ""},
      {"@ 99", 0, "99"},
      {"@S10 XX", 0, "XX"},        // unknown letters are ignored
      {"@Z  99", Bits({F::BlankZero}), " 99"},  // one blank ends the functions
      {"X@R", 0, "X@R"},
  };
  for (const Case& c : cases) {
    Picture p(c.text);
    EXPECT_EQ(p.Functions(), c.functions) << c.text;
    EXPECT_EQ(p.Template(), c.tpl) << c.text;
  }
  EXPECT_TRUE(Picture("").IsEmpty());
  EXPECT_FALSE(Picture("@!").IsEmpty());
  EXPECT_TRUE(Picture("@!").Has(PictureFunction::Upper));
}

TEST(Picture, WhichCharacterFitsWhichTemplateCharacter) {
  // Holds eleven characters, matched by position with the eleven letters of each fits. In the '#'
  // row the y's stand for 5, the blank, - and +. The blank after \xe4 also ends the hex escape,
  // which a following hex digit would extend.
  const std::string chars = "5az\xe4 -+TyN.";
  struct Case {
    char t;
    const char* fits;  // one letter per character of chars: y or n
  };
  const Case cases[] = {
      {'9', "ynnnnnnnnnn"},
      {'#', "ynnnyyynnnn"},
      {'A', "nyyynnnyyyn"},
      {'N', "yyyynnnyyyn"},
      {'X', "yyyyyyyyyyy"},
      {'!', "yyyyyyyyyyy"},
      {'L', "nnnnnnnyyyn"},
      {'Y', "nnnnnnnnyyn"},
      {'-', "nnnnnnnnnnn"},  // literals take nothing
      {'a', "nnnnnnnnnnn"},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
      EXPECT_EQ(Picture::Accepts(c.t, chars[i]), c.fits[i] == 'y')
          << "template " << c.t << " char " << static_cast<int>(chars[i]);
    }
  }
}

// The first picture has no @!, so any upper-casing there comes from the template character alone:
// '!', 'Y' and 'L' convert, 'X' does not. With @! even 'X' converts, including letters beyond
// ASCII.
TEST(Picture, ConversionAndEditablePositions) {
  Picture plain("XX");
  EXPECT_EQ(plain.Convert('!', 'a'), 'A');
  EXPECT_EQ(plain.Convert('!', '\xe4'), '\xc4');
  EXPECT_EQ(plain.Convert('X', 'a'), 'a');
  EXPECT_EQ(plain.Convert('Y', 'y'), 'Y');
  EXPECT_EQ(plain.Convert('L', 't'), 'T');
  EXPECT_EQ(Picture("@! XX").Convert('X', '\xe4'), '\xc4');

  Picture phone("@R (999) 999-9999");
  const std::string editable = "nyyynnyyynyyyy";
  // The loop indexes editable by template position, so a length mismatch has to stop the test
  // here.
  ASSERT_EQ(phone.Template().size(), editable.size());
  for (std::size_t i = 0; i < editable.size(); ++i) {
    EXPECT_EQ(phone.IsEditable(i), editable[i] == 'y') << i;
  }
  // A position past the template answers false, so a caller may ask about the place behind the
  // last character.
  EXPECT_FALSE(phone.IsEditable(99));
}

// The answer is an index into the template: in "9,999.99" the point stands at 5. After the switch
// the comma counts as the point and is again found at 5.
TEST(Picture, DecimalPointFollowsTheSeparatorSetting) {
  SettingsScope restore;
  EXPECT_EQ(Picture("9,999.99").DecimalPoint(), 5u);
  EXPECT_EQ(Picture("9999").DecimalPoint(), std::string::npos);
  UseGermanSeparators();
  EXPECT_EQ(Picture("9.999,99").DecimalPoint(), 5u);
  EXPECT_EQ(Picture("#####,##").DecimalPoint(), 5u);
}

// The letter passed is the value type; for 'D' a template is made from the date format even when
// the picture is empty. Under DD.MM.YY, @D takes over the dots while @E keeps slashes, but both
// follow the two-digit year.
TEST(Picture, EditTemplates) {
  SettingsScope restore;
  EXPECT_EQ(Picture("@D").EditTemplate('D'), "99/99/9999");
  EXPECT_EQ(Picture("@E").EditTemplate('D'), "99/99/9999");
  EXPECT_EQ(Picture("").EditTemplate('D'), "99/99/9999");
  EXPECT_EQ(Picture("XX").EditTemplate('C'), "XX");
  EXPECT_EQ(Picture("@R 99-99").EditTemplate('N'), "99-99");
  EXPECT_EQ(Picture("").EditTemplate('N'), "");
  SetDateFormat("DD.MM.YY");
  EXPECT_EQ(Picture("@D").EditTemplate('D'), "99.99.99");
  EXPECT_EQ(Picture("@E").EditTemplate('D'), "99/99/99");
}

// Typing through the per-position rules, as an edit control does, gives Transform's text.
TEST(Picture, TypingAgreesWithTransform) {
  struct Case {
    const char* picture;
    const char* typed;
  };
  const Case cases[] = {
      {"@R (999) 999-9999", "0301234567"},
      {"@! XXXXX", "h\xe4llo"},
      {"!AAA", "abcd"},
      {"@R NN-NN", "a1b2"},
  };
  for (const Case& c : cases) {
    Picture p(c.picture);
    const std::string& tpl = p.Template();
    // Starts blank, so positions the typing never reaches stay blank.
    std::string buffer(tpl.size(), ' ');
    std::string raw;  // the characters that went in
    std::size_t pos = 0;
    for (const char* s = c.typed; *s; ++s) {
      while (pos < tpl.size() && !p.IsEditable(pos)) buffer[pos] = tpl[pos], ++pos;
      if (pos == tpl.size()) break;
      // A refused character is dropped without moving on, so the next one is tried at the same
      // position.
      if (!Picture::Accepts(tpl[pos], *s)) continue;
      buffer[pos] = p.Convert(tpl[pos], *s);
      // Kept as typed, before Convert, because Transform has to do the conversion itself for the
      // comparison to mean anything.
      raw += *s;
      ++pos;
    }
    // Adds the literals behind the last character typed. For "a1b2" under NN-NN the dash was
    // already placed in the loop above, giving "a1-b2".
    for (; pos < tpl.size(); ++pos) {
      if (!p.IsEditable(pos)) buffer[pos] = tpl[pos];
    }
    EXPECT_EQ(buffer, Transform(raw, c.picture)) << c.picture;
  }
}

}  // namespace
}  // namespace tabrix
