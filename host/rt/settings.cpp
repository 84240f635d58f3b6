// settings.cpp: storage and checks of the process-wide settings.
#include "host/rt/settings.h"

#include <cctype>
#include <utility>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Keeps the settings in file-scope variables that the whole process shares, without a lock.
// Setters with a restricted range run their check before std::exchange stores the new value, so a
// refused value throws through Refuse and leaves the old setting in force. The century switch has
// no variable of its own but is read from and written into the date format.
bool exact = false;
bool deleted = false;
int decimals = 2;
int digits = 10;
std::string dateFormat = "MM/DD/YYYY";
char decimalSep = '.';
char thousandSep = ',';

constexpr int kMaxDigits = 30;

[[noreturn]] void Refuse(const char* operation, std::string what, Usual value) {
  throw HostError(ErrorKind::Argument, std::move(what), operation, {std::move(value)});
}

int CheckedCount(int n, int lowest, const char* operation) {
  // Only the lower bound differs between the callers: 0 is a valid decimal count but not a valid
  // digit count, and 31 is refused for both.
  if (n < lowest || n > kMaxDigits) {
    Refuse(operation,
           "count outside " + std::to_string(lowest) + ".." + std::to_string(kMaxDigits), n);
  }
  return n;
}

// The format upper-cased when it holds DD, MM and YY or YYYY once each; else empty.
std::string NormalisedDateFormat(std::string_view format) {
  std::string out(format);
  int day = 0, month = 0, year = 0;
  for (std::size_t i = 0; i < out.size();) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    if (c != 'D' && c != 'M' && c != 'Y') {
      ++i;
      continue;
    }
    std::size_t run = 0;
    // The run is compared upper-cased, so Mm counts as one run of two. dd.mm.yy becomes DD.MM.YY,
    // while DDDD or a second DD is refused.
    while (i + run < out.size() &&
           std::toupper(static_cast<unsigned char>(out[i + run])) == c) {
      out[i + run] = c;
      ++run;
    }
    i += run;
    if (c == 'D' && run == 2) ++day;
    else if (c == 'M' && run == 2) ++month;
    else if (c == 'Y' && (run == 2 || run == 4)) ++year;
    else return {};
  }
  if (day != 1 || month != 1 || year != 1) return {};
  return out;
}

char CheckedSeparator(char c, const char* operation) {
  // The cast matters because std::isdigit is undefined for negative values, which bytes above 0x7F
  // can have as plain char.
  if (std::isdigit(static_cast<unsigned char>(c))) {
    Refuse(operation, "a digit cannot separate numbers", std::string(1, c));
  }
  return c;
}

}  // namespace

bool SetExact() noexcept { return exact; }
bool SetExact(bool on) noexcept { return std::exchange(exact, on); }

bool SetDeleted() noexcept { return deleted; }
bool SetDeleted(bool hide) noexcept { return std::exchange(deleted, hide); }

int SetDecimal() noexcept { return decimals; }
int SetDecimal(int n) { return std::exchange(decimals, CheckedCount(n, 0, "SETDECIMAL")); }

int SetDigit() noexcept { return digits; }
int SetDigit(int n) { return std::exchange(digits, CheckedCount(n, 1, "SETDIGIT")); }

std::string SetDateFormat() { return dateFormat; }

std::string SetDateFormat(std::string_view format) {
  std::string normalised = NormalisedDateFormat(format);
  if (normalised.empty()) Refuse("SETDATEFORMAT", "not a date format", format);
  return std::exchange(dateFormat, std::move(normalised));
}

std::string GetDateFrmt() { return dateFormat; }

bool SetCentury() noexcept { return dateFormat.find("YYYY") != std::string::npos; }

bool SetCentury(bool on) {
  bool previous = SetCentury();
  if (on != previous) {
    // The format check admits a single run of Y, so the first YY is the start of the year:
    // MM/DD/YYYY loses two letters there and MM/DD/YY gains two.
    std::size_t y = dateFormat.find("YY");
    if (on) dateFormat.insert(y, "YY");
    else dateFormat.erase(y, 2);
  }
  return previous;
}

char SetDecimalSep() noexcept { return decimalSep; }
char SetDecimalSep(char c) {
  return std::exchange(decimalSep, CheckedSeparator(c, "SETDECIMALSEP"));
}

char SetThousandSep() noexcept { return thousandSep; }
char SetThousandSep(char c) {
  return std::exchange(thousandSep, CheckedSeparator(c, "SETTHOUSANDSEP"));
}

}  // namespace tabrix
