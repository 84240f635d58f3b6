// dbf_codec_test.cpp: field bytes to values and back, case by case.
#include "host/data/dbf/dbf_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix {
namespace {

using test::Show;

// Builds a field description for one case. The name "F" and the closing 1 are the same for all
// cases, so only type, length and decimals vary. The buffers in this file's cases begin with the
// field's own first byte.
DbfField Field(char type, int length, int decimals = 0) {
  return DbfField{"F", type, length, decimals, 1};
}

// The expected text is what Show makes of the decoded value. One string comparison therefore
// checks the kind of value as well as its content, and for "F:" results also the width and
// decimals carried over from the field.
struct DecodeCase {
  DbfField field;
  std::string bytes;
  std::string expected;
};

// Numeric text is read up to the first character that does not fit: "  12x4" gives 12, "  1e "
// gives 1, and "*****" gives 0. With no decimals, a whole result within 32 bits becomes "N:", so
// 2147483647 stays an integer while 2147483648 turns into "F:" with the field's width. With
// decimals declared, even a blank field is "F:0(8,2)". Dates that do not exist, such as 19000229
// in a year without a leap day, come back empty instead of failing.
TEST(DbfDecode, ReadsEachTypeAsTheHostDoes) {
  // Binary bytes are given with an explicit length because they may hold zeros: "\x00\x00\x00\x80"
  // without the 4 would become an empty string. Integers are stored low byte first, so F9 FF FF FF
  // is 0xFFFFFFF9, which is -7.
  const DecodeCase cases[] = {
      {Field('C', 5), "ab   ", "C:'ab   '"},
      {Field('C', 3), "   ", "C:'   '"},
      {Field('N', 5), "   42", "N:42"},
      {Field('N', 5), "  -42", "N:-42"},
      {Field('N', 5), "     ", "N:0"},
      {Field('N', 8, 2), "   12.50", "F:12.5(8,2)"},
      {Field('N', 8, 2), "  -0.25 ", "F:-0.25(8,2)"},
      {Field('N', 8, 2), "        ", "F:0(8,2)"},
      {Field('N', 3, 2), ".25", "F:0.25(3,2)"},
      {Field('N', 12), " 99999999999", "F:99999999999(12,0)"},
      {Field('N', 11), "-2147483648", "N:-2147483648"},
      {Field('N', 5), "*****", "N:0"},
      {Field('N', 5), "  abc", "N:0"},
      {Field('N', 6), "  12x4", "N:12"},
      {Field('N', 10), "2147483647", "N:2147483647"},
      {Field('N', 10), "2147483648", "F:2147483648(10,0)"},
      {Field('N', 11), "-2147483649", "F:-2147483649(11,0)"},
      {Field('N', 20), "00000000000000000042", "N:42"},
      {Field('N', 20), "99999999999999999999", "F:1e+20(20,0)"},
      {Field('N', 3), " -0", "N:0"},
      {Field('N', 3), "  -", "N:0"},
      {Field('N', 3), " +7", "N:7"},
      {Field('N', 5), " 1 2 ", "N:1"},
      {Field('N', 5), "  1.0", "N:1"},
      {Field('N', 5), "  1.5", "F:1.5(5,0)"},
      {Field('N', 5), "   .5", "F:0.5(5,0)"},
      {Field('N', 5), "  1e2", "N:100"},
      {Field('N', 5), "  1e ", "N:1"},
      {Field('F', 10, 3), "    -3.250", "F:-3.25(10,3)"},
      {Field('F', 10, 0), "   1.5e+03", "N:1500"},
      {Field('D', 8), "20010203", "D:2001-02-03"},
      {Field('D', 8), "20000229", "D:2000-02-29"},
      {Field('D', 8), "        ", "D:empty"},
      {Field('D', 8), "00000000", "D:empty"},
      {Field('D', 8), "19000229", "D:empty"},
      {Field('D', 8), "20011301", "D:empty"},
      {Field('D', 8), "2001x203", "D:empty"},
      {Field('L', 1), "T", "L:T"},
      {Field('L', 1), "t", "L:T"},
      {Field('L', 1), "Y", "L:T"},
      {Field('L', 1), "y", "L:T"},
      {Field('L', 1), "F", "L:F"},
      {Field('L', 1), "n", "L:F"},
      {Field('L', 1), " ", "L:F"},
      {Field('L', 1), "?", "L:F"},
      {Field('L', 1), std::string(1, '\0'), "L:F"},
      {Field('I', 4), std::string("\xF9\xFF\xFF\xFF", 4), "N:-7"},
      {Field('I', 4), std::string("\x00\x00\x00\x80", 4), "N:-2147483648"},
  };
  for (const DecodeCase& c : cases) {
    // The field sits at offset 1 of the decoder's input, as in a record.
    EXPECT_EQ(Show(DecodeValue(c.field, c.bytes.data())), c.expected)
        << c.field.type << c.field.length << "," << c.field.decimals << " '" << c.bytes << "'";
  }
}

// An empty expected string can mark failure because a successful write fills the whole field,
// which is at least one byte long. The error kind is compared in failing cases alone, so its
// default plays no part in the others.
struct EncodeCase {
  DbfField field;
  Usual value;
  std::string expected;  // the field's bytes; empty when the write must fail
  ErrorKind error = ErrorKind::Data;
};

// Numeric text rounds halves away from zero: 2.5 gives 3 and -0.125 gives -0.13. The binary
// integer field truncates instead, so 2.9 gives 2. A leading zero is dropped when space is short:
// -0.125 fits N(5,3) as "-.125", but those five characters overflow N(4,3). Overlong text is cut,
// whereas an overlong number is an error. A value of the wrong type is refused, not converted.
TEST(DbfEncode, WritesEachTypeOrFailsWithoutTouchingTheBytes) {
  const Date d = Date{JulianDay(2001, 2, 3)};
  const EncodeCase cases[] = {
      {Field('C', 5), Usual("ab"), "ab   "},
      {Field('C', 5), Usual("abcdefg"), "abcde"},
      {Field('C', 5), Usual(""), "     "},
      {Field('C', 5), Usual(42), "", ErrorKind::TypeMismatch},
      {Field('C', 5), Usual(), "", ErrorKind::TypeMismatch},
      {Field('N', 5), Usual(42), "   42"},
      {Field('N', 5), Usual(-1234), "-1234"},
      {Field('N', 5), Usual(99999), "99999"},
      {Field('N', 5), Usual(123456), "", ErrorKind::ConversionOverflow},
      {Field('N', 5), Usual(-12345), "", ErrorKind::ConversionOverflow},
      {Field('N', 5), Usual(2.6), "    3"},
      {Field('N', 5), Usual(2.5), "    3"},
      {Field('N', 18), Usual::Float(1234567890123456.0, 18, 0), "  1234567890123456"},
      {Field('N', 20, 2), Usual::Float(-9007199254740993.0, 20, 2), "-9007199254740992.00"},
      {Field('N', 5), Usual(-0.5), "   -1"},
      {Field('N', 8, 2), Usual(2.675), "    2.68"},
      {Field('N', 8, 2), Usual(-0.125), "   -0.13"},
      {Field('N', 3, 2), Usual(0.25), ".25"},
      {Field('N', 4, 3), Usual(-0.125), "", ErrorKind::ConversionOverflow},
      {Field('N', 5, 3), Usual(-0.125), "-.125"},
      {Field('N', 2, 1), Usual(1.25), "", ErrorKind::ConversionOverflow},
      {Field('N', 8, 2), Usual(12.5), "   12.50"},
      {Field('N', 8, 2), Usual(3), "    3.00"},
      {Field('N', 5, 2), Usual(-0.001), " 0.00"},
      {Field('N', 5, 2), Usual(999.99), "", ErrorKind::ConversionOverflow},
      {Field('N', 8, 2), Usual(1.0 / 0.0), "", ErrorKind::ConversionOverflow},
      {Field('N', 8, 2), Usual("12"), "", ErrorKind::TypeMismatch},
      {Field('F', 10, 3), Usual(-3.25), "    -3.250"},
      {Field('D', 8), Usual(d), "20010203"},
      {Field('D', 8), Usual(Date{}), "        "},
      {Field('D', 8), Usual(Date{100}), "", ErrorKind::ConversionOverflow},
      {Field('D', 8), Usual("20010203"), "", ErrorKind::TypeMismatch},
      {Field('L', 1), Usual(true), "T"},
      {Field('L', 1), Usual(false), "F"},
      {Field('L', 1), Usual(1), "", ErrorKind::TypeMismatch},
      {Field('I', 4), Usual(-7), std::string("\xF9\xFF\xFF\xFF", 4)},
      {Field('I', 4), Usual(2.9), std::string("\x02\x00\x00\x00", 4)},
      {Field('I', 4), Usual(3e9), "", ErrorKind::ConversionOverflow},
      {Field('I', 4), Usual(true), "", ErrorKind::TypeMismatch},
  };
  for (const EncodeCase& c : cases) {
    // No expected result contains 'Z', so any byte still holding it was not written.
    std::string bytes(size_t(c.field.length), 'Z');
    std::string where = std::string(1, c.field.type) + std::to_string(c.field.length) + "," +
                        std::to_string(c.field.decimals) + " " + Show(c.value);
    if (c.expected.empty()) {
      try {
        EncodeValue(c.field, c.value, bytes.data(), "t.dbf");
        // Reached when EncodeValue returns although the case demands an error. The loop then goes
        // on to the next case.
        ADD_FAILURE() << where << " wrote '" << bytes << "'";
      } catch (const HostError& e) {
        EXPECT_EQ(e.Kind(), c.error) << where << ": " << e.what();
      }
      // A refused value must leave the old field bytes whole, so the checks have to come before
      // the first byte is stored.
      EXPECT_EQ(bytes, std::string(size_t(c.field.length), 'Z')) << where;
    } else {
      EncodeValue(c.field, c.value, bytes.data(), "t.dbf");
      EXPECT_EQ(bytes, c.expected) << where;
    }
  }
}

// The field length picks the form: ten bytes hold right-aligned digits, four hold a binary number.
// Block 0 stands for no memo; as text it is written as blanks, and blanks decode successfully to
// 0.
TEST(DbfEncode, MemoBlockNumbersAsTextOrBinary) {
  DbfField text = Field('M', 10), binary = Field('M', 4);
  std::string bytes(10, 'Z');
  EncodeMemoBlock(text, 1234, bytes.data());
  EXPECT_EQ(bytes, "      1234");
  uint32_t block = 0;
  ASSERT_TRUE(DecodeMemoBlock(text, bytes.data(), block));
  EXPECT_EQ(block, 1234u);
  EncodeMemoBlock(text, 0, bytes.data());
  EXPECT_EQ(bytes, std::string(10, ' '));
  ASSERT_TRUE(DecodeMemoBlock(text, bytes.data(), block));
  EXPECT_EQ(block, 0u);
  // Stricter than a numeric field, which would take 12 from such text: a wrong block number would
  // lead to another record's memo.
  EXPECT_FALSE(DecodeMemoBlock(text, "    12x4  ", block));
  EXPECT_FALSE(DecodeMemoBlock(text, "9999999999", block));  // more than 32 bits
  EncodeMemoBlock(binary, 0x01020304, bytes.data());
  // The binary form stores the low byte first and uses just the first four bytes of the shared
  // buffer.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\x03\x02\x01", 4));
  ASSERT_TRUE(DecodeMemoBlock(binary, bytes.data(), block));
  EXPECT_EQ(block, 0x01020304u);
}

}  // namespace
}  // namespace tabrix
