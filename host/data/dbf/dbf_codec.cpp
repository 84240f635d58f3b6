// dbf_codec.cpp: decoding and encoding of C, N, F, D, L, I fields and memo block numbers.
#include "host/data/dbf/dbf_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "host/data/dbf/byte_order.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/numbers.h"

namespace tabrix {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of the field after blanks, as the host's Val reads it: sign, digits,
// decimal point, digits, exponent; 0 when there is none.
double ParseNumber(const char* p, const char* end) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  const char* start = p;
  uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  while (p < end && IsDigit(*p)) {
    mantissa = mantissa * 10 + uint64_t(*p++ - '0');
    digits += mantissa != 0;
  }
  if (p < end && *p == '.') {
    ++p;
    while (p < end && IsDigit(*p)) {
      mantissa = mantissa * 10 + uint64_t(*p++ - '0');
      digits += mantissa != 0;
      ++fraction;
    }
  }
  if (p == start || (p == start + 1 && *start == '.')) return 0;
  bool exponent = false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < end && (*e == '-' || *e == '+')) ++e;
    if (e < end && IsDigit(*e)) {
      exponent = true;
      p = e;
      while (p < end && IsDigit(*p)) ++p;
    }
  }
  double v;
  if (!exponent && digits <= 15 && fraction <= 22) {
    // Both exact, so the quotient is the correctly rounded value, as from_chars gives it.
    v = double(mantissa) / kPow10[fraction];
  } else {
    v = 0;
    std::from_chars(start, p, v);
  }
  return negative ? -v : v;
}

// The common case of ParseNumber for a field without decimals, read without a double: blanks, an
// optional sign and digits that make a LONG, followed by anything but a point or an exponent.
// False for any other text, which ParseNumber then reads.
bool ParseWhole(const char* p, const char* end, int32_t& out) {
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t v = 0;
  while (p < end && IsDigit(*p)) {
    v = v * 10 + (*p++ - '0');
    if (v > kLimit) return false;
  }
  if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) return false;
  if (negative) v = -v;
  if (v == kLimit) return false;
  out = static_cast<int32_t>(v);
  return true;
}

[[noreturn]] void Mismatch(const DbfField& field, const char* wanted, const Usual& value,
                           const std::string& path) {
  throw HostError(ErrorKind::TypeMismatch,
                  path + ": field " + field.name + " (" + field.type + ") takes " + wanted +
                      ", not " + ValType(value),
                  "FIELDPUT", {value});
}

[[noreturn]] void Overflow(const DbfField& field, const std::string& text, const Usual& value,
                           const std::string& path) {
  throw HostError(ErrorKind::ConversionOverflow,
                  path + ": " + text + " does not fit field " + field.name + " (" + field.type +
                      " " + std::to_string(field.length) + "," + std::to_string(field.decimals) +
                      ")",
                  "FIELDPUT", {value});
}

// The number right-aligned in the field's width with its decimals; throws when it is too wide.
void EncodeNumber(const DbfField& field, const Usual& value, char* bytes, const std::string& path) {
  if (!value.IsNumeric()) Mismatch(field, "a number", value, path);
  std::string text;
  if (value.IsLong() && field.decimals == 0) {
    text = std::to_string(value.AsLong());
  } else {
    // Rounded half away from zero, as the run time shows the number; a value that rounds to
    // zero loses its sign ("0.00", not "-0.00"), as dBASE shows it. The run time keeps 15
    // significant digits: a whole part of 16 digits or more is written exactly instead, as
    // every such double is a whole number.
    const double v = value.AsFloat();
    if (!std::isfinite(v) || std::fabs(v) >= 1e300)
      Overflow(field, "a number out of range", value, path);
    DecimalText t;
    if (std::fabs(v) >= 1e15) {
      char whole[320];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
      t.integer = whole;
      t.fraction.assign(std::size_t(field.decimals), '0');
      t.negative = v < 0;
    } else {
      ToDecimalText(v, field.decimals, t);
    }
    text = (t.negative ? "-" : "") + t.integer;
    if (field.decimals > 0) {
      // A field without room for the zero before the point holds ".25", as dBASE writes it.
      if (t.integer == "0" && int(text.size()) + 1 + field.decimals > field.length) text.pop_back();
      text += "." + t.fraction;
    }
  }
  const int n = int(text.size());
  if (n > field.length) Overflow(field, text, value, path);
  std::memset(bytes, ' ', size_t(field.length - n));
  std::memcpy(bytes + field.length - n, text.data(), size_t(n));
}

}  // namespace

Usual DecodeValue(const DbfField& field, const char* bytes) {
  const char* end = bytes + field.length;
  switch (field.type) {
    case 'C':
      return Usual(std::string_view(bytes, size_t(field.length)));
    case 'N':
    case 'F': {
      int32_t whole = 0;
      if (field.decimals == 0 && ParseWhole(bytes, end, whole)) return Usual(whole);
      double v = ParseNumber(bytes, end);
      if (field.decimals == 0 && v == std::trunc(v) && v >= std::numeric_limits<int32_t>::min() &&
          v <= std::numeric_limits<int32_t>::max()) {
        return Usual(static_cast<int32_t>(v));
      }
      return Usual::Float(v, field.length, field.decimals);
    }
    case 'D': {
      for (const char* p = bytes; p < end; ++p) {
        if (!IsDigit(*p)) return Usual(Date{});
      }
      auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) v = v * 10 + (bytes[i] - '0');
        return v;
      };
      int year = num(0, 4), month = num(4, 2), day = num(6, 2);
      if (year < 1 || day < 1 || day > DaysInMonth(year, month)) return Usual(Date{});
      return Usual(Date{JulianDay(year, month, day)});
    }
    case 'L':
      return Usual(bytes[0] == 'T' || bytes[0] == 't' || bytes[0] == 'Y' || bytes[0] == 'y');
    case 'I':
      return Usual(static_cast<int32_t>(GetLE32(bytes)));
    default:
      throw HostError(ErrorKind::Argument,
                      std::string("no value decoding for field type ") + field.type, "FIELDGET");
  }
}

void EncodeValue(const DbfField& field, const Usual& value, char* bytes, const std::string& path) {
  switch (field.type) {
    case 'C': {
      if (!value.IsString()) Mismatch(field, "a text", value, path);
      const std::string_view text = value.AsText();
      size_t n = std::min(text.size(), size_t(field.length));
      std::memcpy(bytes, text.data(), n);
      std::memset(bytes + n, ' ', size_t(field.length) - n);
      return;
    }
    case 'N':
    case 'F':
      EncodeNumber(field, value, bytes, path);
      return;
    case 'D': {
      if (!value.IsDate()) Mismatch(field, "a date", value, path);
      Date d = value.AsDate();
      if (d.IsEmpty()) {
        std::memset(bytes, ' ', 8);
        return;
      }
      CalendarDay day = CalendarDayOf(d.julian);
      if (day.year < 1 || day.year > 9999)
        Overflow(field, "a date outside the years 1 to 9999", value, path);
      char text[16];
      std::snprintf(text, sizeof text, "%04d%02d%02d", int(day.year), int(day.month), int(day.day));
      std::memcpy(bytes, text, 8);
      return;
    }
    case 'L':
      if (!value.IsLogic()) Mismatch(field, "a logic", value, path);
      bytes[0] = value.AsLogic() ? 'T' : 'F';
      return;
    case 'I': {
      if (!value.IsNumeric()) Mismatch(field, "a number", value, path);
      double v = value.AsFloat();
      if (!(v > -2147483649.0 && v < 2147483648.0))
        Overflow(field, "a number out of range", value, path);
      PutLE32(bytes, static_cast<uint32_t>(value.AsLong()));
      return;
    }
    default:
      throw HostError(ErrorKind::Argument,
                      std::string("no value encoding for field type ") + field.type, "FIELDPUT");
  }
}

bool DecodeMemoBlock(const DbfField& field, const char* bytes, uint32_t& block) {
  if (field.length == 4) {
    block = GetLE32(bytes);
    return true;
  }
  uint64_t v = 0;
  int i = 0;
  while (i < field.length && bytes[i] == ' ') ++i;
  for (; i < field.length && IsDigit(bytes[i]); ++i) v = v * 10 + uint64_t(bytes[i] - '0');
  while (i < field.length && bytes[i] == ' ') ++i;
  if (i != field.length || v > UINT32_MAX) return false;
  block = uint32_t(v);
  return true;
}

void EncodeMemoBlock(const DbfField& field, uint32_t block, char* bytes) {
  if (field.length == 4) {
    PutLE32(bytes, block);
    return;
  }
  std::memset(bytes, ' ', size_t(field.length));
  if (block == 0) return;
  char text[16];
  int n = std::snprintf(text, sizeof text, "%u", block);
  std::memcpy(bytes + field.length - n, text, size_t(n));
}

}  // namespace tabrix
