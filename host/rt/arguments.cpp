// arguments.cpp: argument checks shared by the run time's functions.
#include "host/rt/arguments.h"

#include <cmath>

#include "host/rt/host_error.h"

namespace tabrix {

// Turns a host value into the C++ type a function needs, or throws a HostError that names the
// function and carries the value. The typed getters test first and report through
// ArgumentTypeError; WholeArg builds on NumberArg and uses ArgumentRangeError for a number it
// cannot convert.
void ArgumentTypeError(const char* operation, const Usual& value, const char* wanted) {
  throw HostError(ErrorKind::TypeMismatch,
                  std::string(wanted) + " expected, got " + ValType(value), operation, {value});
}

void ArgumentRangeError(const char* operation, const Usual& value, std::string why) {
  throw HostError(ErrorKind::Argument, std::move(why), operation, {value});
}

std::string_view TextArg(const Usual& value, const char* operation) {
  if (!value.IsString()) ArgumentTypeError(operation, value, "text");
  return value.AsText();
}

double NumberArg(const Usual& value, const char* operation) {
  if (!value.IsNumeric()) ArgumentTypeError(operation, value, "number");
  return value.AsFloat();
}

Date DateArg(const Usual& value, const char* operation) {
  if (!value.IsDate()) ArgumentTypeError(operation, value, "date");
  return value.AsDate();
}

int64_t WholeArg(const Usual& value, const char* operation) {
  // A Long skips the detour through double, and with it the clamp below.
  if (value.IsLong()) return value.AsLong();
  double v = NumberArg(value, operation);
  if (std::isnan(v)) ArgumentRangeError(operation, value, "not a number");
  constexpr double kLimit = 9007199254740992.0;  // 2^53
  // The clamp comes before the cast because casting an out-of-range double is undefined. -2.7
  // gives -2, and 1e300 gives 9007199254740992.
  return static_cast<int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, v))));
}

void CheckBuiltLength(int64_t length, const char* operation) {
  // The limit itself passes: 16777216 is accepted, 16777217 raises.
  if (length > kMaxBuiltText) {
    ArgumentRangeError(operation, Usual(length),
                       "text longer than " + std::to_string(kMaxBuiltText));
  }
}

}  // namespace tabrix
