// event_args.cpp: argument splitting and the DWORD conversion of the event classes.
#include "columns/event_args.h"

#include <cmath>

#include "host/rt/host_error.h"

namespace tabrix {

// Splits late-bound event arguments into host values and converts single ones to DWORDs, so that
// constructors can take short argument lists.
std::array<Usual, kHostEventValues> HostEventValues(Args args) {
  std::array<Usual, kHostEventValues> values;
  for (std::size_t i = 0; i < kHostEventValues; ++i) values[i] = Arg(args, i);
  return values;
}

std::uint32_t DwordArg(const Usual& value, std::uint32_t fallback, const char* operation) {
  if (value.IsNil()) return fallback;
  if (value.IsLong()) return static_cast<std::uint32_t>(value.AsLong());
  if (!value.IsFloat()) {
    throw HostError(ErrorKind::TypeMismatch, "number required", operation, {value});
  }
  double v = std::trunc(value.AsFloat());
  // Tested after the fraction is cut, so 4294967295.9 passes as 4294967295; the negated form also
  // rejects NaN, which fails both comparisons.
  if (!(v >= -2147483648.0 && v <= 4294967295.0)) {
    throw HostError(ErrorKind::ConversionOverflow, "number outside the DWORD range", operation,
                    {value});
  }
  // Casting a negative double straight to unsigned is undefined, hence the step through int32_t:
  // -1.0 gives 4294967295.
  return v < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v))
               : static_cast<std::uint32_t>(v);
}

}  // namespace tabrix
