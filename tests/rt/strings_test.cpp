// strings_test.cpp: the text functions, their edge cases and the 1252 case folding.
#include "host/rt/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/rt/arguments.h"
#include "host/rt/array.h"
#include "host/rt/dates.h"
#include "tests/support/expect_error.h"
#include "tests/rt/settings_scope.h"

namespace tabrix {
namespace {

// Compares the text functions with fixed results for positions, trimming, lengths, padding,
// character codes and case folding. Positions count from 1, with 0 meaning not found, and each
// byte is one character of code page 1252. Where many argument combinations matter, a table of
// cases is walked by a loop that names the row when it fails. The last test sends refused
// arguments through RaisedKind, which turns a raised HostError into a value that can be compared.
TEST(SubStr, StartAndCountEdges) {
  struct Case {
    const char* text;
    // A negative start counts back from the end: -3 in "Hello" is the first l, so a count of 2
    // gives "ll".
    Usual start;
    // NIL, written {}, takes everything from the start on, while 0 or less gives an empty text.
    Usual count;
    const char* result;
  };
  const Case cases[] = {
      {"Hello", 2, 3, "ell"},
      {"Hello", 2, {}, "ello"},
      {"Hello", 0, 2, "He"},       // 0 reads as 1
      {"Hello", 1, 0, ""},
      {"Hello", 1, -1, ""},
      {"Hello", 4, 10, "lo"},      // count beyond the end
      {"Hello", 5, {}, "o"},
      {"Hello", 6, {}, ""},        // past the end
      {"Hello", 100, 1, ""},
      {"Hello", -1, {}, "o"},      // from the end
      {"Hello", -3, 2, "ll"},
      {"Hello", -5, {}, "Hello"},
      {"Hello", -9, 2, "He"},      // before the front: from the first
      {"", 1, 1, ""},
      {"", -1, {}, ""},
      {"Hello", 2.9, 2.9, "el"},   // fractions cut off
  };
  for (const Case& c : cases) {
    // AsFloat raises on NIL, so the failure message prints -99 for a count that was left out.
    EXPECT_EQ(SubStr(c.text, c.start, c.count), c.result)
        << c.text << " " << c.start.AsFloat() << " " << (c.count.IsNil() ? -99 : c.count.AsFloat());
  }
}

TEST(Strings, LeftRightAtAndContains) {
  EXPECT_EQ(Left("Hello", 2), "He");
  EXPECT_EQ(Left("Hello", 0), "");
  EXPECT_EQ(Left("Hello", -2), "");
  EXPECT_EQ(Left("Hello", 9), "Hello");
  EXPECT_EQ(Right("Hello", 2), "lo");
  EXPECT_EQ(Right("Hello", -1), "");
  EXPECT_EQ(Right("Hello", 9), "Hello");
  EXPECT_EQ(At("l", "Hello"), 3);
  EXPECT_EQ(At("lo", "Hello"), 4);
  EXPECT_EQ(At("x", "Hello"), 0);
  // An empty search text is found nowhere, so the answer is 0 and not 1; Contains below agrees.
  EXPECT_EQ(At("", "Hello"), 0);
  EXPECT_EQ(At("Hello!", "Hello"), 0);
  EXPECT_TRUE(Contains("ell", "Hello"));
  EXPECT_FALSE(Contains("Hello", "ell"));
  EXPECT_FALSE(Contains("", "Hello"));
  EXPECT_FALSE(Contains("h", "Hello"));  // case matters
}

TEST(Strings, TrimsRemoveBlanksOnly) {
  // The tab stands between the b and the last two spaces, so trimming the end stops at it and
  // removes just those two.
  const std::string text = "  a b \t  ";
  EXPECT_EQ(Trim(text), "  a b \t");
  EXPECT_EQ(RTrim(text), "  a b \t");
  EXPECT_EQ(LTrim(text), "a b \t  ");
  EXPECT_EQ(AllTrim(text), "a b \t");
  EXPECT_EQ(AllTrim("    "), "");
  EXPECT_EQ(Trim(""), "");
}

TEST(Strings, LengthsCountBytesAndElements) {
  EXPECT_EQ(Len("abc"), 3);
  EXPECT_EQ(Len("\xe4\xf6\xfc"), 3);  // bytes of 1252
  EXPECT_EQ(Len(""), 0);
  // For an array Len counts elements, and a null array counts as having none. SLen takes no
  // arrays, as the refused calls further down show.
  EXPECT_EQ(Len(Usual(MakeArray({1, 2, 3, 4}))), 4);
  EXPECT_EQ(Len(Usual::NullArray()), 0);
  EXPECT_EQ(SLen("abc"), 3);
}

TEST(Strings, ReplicateSpaceAndPads) {
  SettingsScope restore;
  EXPECT_EQ(Replicate("ab", 3), "ababab");
  EXPECT_EQ(Replicate("ab", 0), "");
  EXPECT_EQ(Replicate("ab", -2), "");
  EXPECT_EQ(Replicate("", 5), "");
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(Space(0), "");
  EXPECT_EQ(Space(-1), "");

  struct Case {
    // Numbers and dates become text without leading blanks before they are padded, so 42 at width
    // 5 with "0" gives "00042" from PadL.
    Usual value;
    Usual n;
    // NIL and an empty text both fill with spaces; a number is refused.
    Usual fill;
    const char* left;
    const char* right;
  };
  const Case cases[] = {
      {"ab", 5, {}, "   ab", "ab   "},
      {"ab", 5, "*", "***ab", "ab***"},
      {"ab", 5, "xy", "xxxab", "abxxx"},  // the first character fills
      {"ab", 5, "", "   ab", "ab   "},
      {"abcdef", 3, {}, "abc", "abc"},    // a longer value is cut to its start by both
      {"ab", 2, {}, "ab", "ab"},
      {"ab", 0, {}, "", ""},
      {"ab", -3, {}, "", ""},
      {42, 5, "0", "00042", "42000"},
      {2.5, 6, {}, "  2.50", "2.50  "},
      {Usual(Date{JulianDay(2024, 3, 9)}), 12, {}, "  03/09/2024", "03/09/2024  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(PadL(c.value, c.n, c.fill), c.left);
    EXPECT_EQ(PadR(c.value, c.n, c.fill), c.right);
  }
}

TEST(Strings, ChrAndAsc) {
  EXPECT_EQ(Chr(65), "A");
  // The expected text is built from a count and a character because the literal "\0" would convert
  // to an empty string.
  EXPECT_EQ(Chr(0), std::string(1, '\0'));
  EXPECT_EQ(Chr(228), "\xe4");
  EXPECT_EQ(Asc("A"), 65);
  EXPECT_EQ(Asc("\xe4z"), 228);  // unsigned
  EXPECT_EQ(Asc(""), 0);
  // Covers byte 0 as well, where Asc gives the same 0 as for an empty text.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(Asc(Chr(c)), c);
}

TEST(Strings, CaseFoldsAsciiAndTheLettersOf1252) {
  EXPECT_EQ(Upper("abc xyz 09!"), "ABC XYZ 09!");
  EXPECT_EQ(Lower("ABC XYZ 09!"), "abc xyz 09!");
  // a-umlaut o-umlaut u-umlaut e-acute c-cedilla o-slash thorn, s-caron oe z-caron y-diaeresis
  EXPECT_EQ(Upper("\xe4\xf6\xfc\xe9\xe7\xf8\xfe\x9a\x9c\x9e\xff"),
            "\xc4\xd6\xdc\xc9\xc7\xd8\xde\x8a\x8c\x8e\x9f");
  // Most pairs lie 0x20 apart, such as \xe4 and \xc4, but \x9a and \x8a lie 0x10 apart and \xff
  // folds to \x9f, so one fixed offset would not do.
  EXPECT_EQ(Lower("\xc4\xd6\xdc\xc9\xc7\xd8\xde\x8a\x8c\x8e\x9f"),
            "\xe4\xf6\xfc\xe9\xe7\xf8\xfe\x9a\x9c\x9e\xff");
  // sharp s, division and multiplication signs, micro sign, euro sign stay
  EXPECT_EQ(Upper("\xdf\xf7\xd7\xb5\x80"), "\xdf\xf7\xd7\xb5\x80");
  // \xf7 and \xd7 lie 0x20 apart just like a letter pair, so folding by range alone would turn one
  // into the other.
  EXPECT_EQ(Lower("\xdf\xf7\xd7\xb5\x80"), "\xdf\xf7\xd7\xb5\x80");
  for (int c = 0; c < 256; ++c) {
    char ch = static_cast<char>(c);
    // A byte that folding changes must come back when folded the other way, which catches a pair
    // entered in one direction only.
    if (UpperChar(ch) != ch) {
      EXPECT_EQ(LowerChar(UpperChar(ch)), ch) << c;
    }
    if (LowerChar(ch) != ch) {
      EXPECT_EQ(UpperChar(LowerChar(ch)), ch) << c;
    }
  }
  // Sharp s counts as a letter although neither fold changes it, so a letter cannot be recognised
  // by its change of case.
  EXPECT_TRUE(IsLetterChar('\xdf'));
  EXPECT_TRUE(IsLetterChar('\xe4'));
  EXPECT_FALSE(IsLetterChar('\xf7'));
  EXPECT_FALSE(IsLetterChar('5'));
}

TEST(Strings, RefusedArguments) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and each row carries
    // its own arguments.
    void (*call)();
    ErrorKind kind;
  };
  // A value of the wrong type gives TypeMismatch; a number that cannot be used, such as NaN, 256
  // for Chr or a size over the limit, gives Argument.
  const Case cases[] = {
      {"Upper of a number", [] { Upper(5); }, ErrorKind::TypeMismatch},
      {"Lower of NIL", [] { Lower(Usual()); }, ErrorKind::TypeMismatch},
      {"Trim of a logic", [] { Trim(true); }, ErrorKind::TypeMismatch},
      {"SubStr with a text start", [] { SubStr("abc", "1"); }, ErrorKind::TypeMismatch},
      {"SubStr with NIL start", [] { SubStr("abc", Usual()); }, ErrorKind::TypeMismatch},
      {"SubStr of an array", [] { SubStr(Usual(MakeArray({})), 1); }, ErrorKind::TypeMismatch},
      {"Left with NaN", [] { Left("abc", std::nan("")); }, ErrorKind::Argument},
      {"At with a number", [] { At(1, "abc"); }, ErrorKind::TypeMismatch},
      {"$ with a number", [] { Contains("1", 1); }, ErrorKind::TypeMismatch},
      {"Len of a number", [] { Len(5); }, ErrorKind::TypeMismatch},
      {"SLen of an array", [] { SLen(Usual(MakeArray({}))); }, ErrorKind::TypeMismatch},
      {"Replicate beyond the limit", [] { Replicate("ab", kMaxBuiltText); }, ErrorKind::Argument},
      {"Space beyond the limit", [] { Space(1e12); }, ErrorKind::Argument},
      {"PadL beyond the limit", [] { PadL("a", 1e12); }, ErrorKind::Argument},
      {"PadR of a logic", [] { PadR(true, 3); }, ErrorKind::TypeMismatch},
      {"PadL with a number fill", [] { PadL("a", 3, 0); }, ErrorKind::TypeMismatch},
      {"Chr 256", [] { Chr(256); }, ErrorKind::Argument},
      {"Chr -1", [] { Chr(-1); }, ErrorKind::Argument},
      {"Asc of a number", [] { Asc(65); }, ErrorKind::TypeMismatch},
  };
  // A call that returns normally yields an empty optional, which equals no kind, so a missing
  // error fails the row too.
  for (const Case& c : cases) EXPECT_EQ(RaisedKind(c.call), c.kind) << c.name;
}

}  // namespace
}  // namespace tabrix
