// arguments.h: argument checks shared by the run time's functions; faults raise HostError.
#pragma once

#include <cstdint>
#include <string>

#include "host/rt/usual.h"

namespace tabrix {

// Each check names the function (upper case, "SUBSTR") in the error it raises.

// HostError (type mismatch): value is not the `wanted` type.
[[noreturn]] void ArgumentTypeError(const char* operation, const Usual& value, const char* wanted);
// HostError (argument error): value lies outside what the function accepts.
[[noreturn]] void ArgumentRangeError(const char* operation, const Usual& value, std::string why);

std::string_view TextArg(const Usual& value, const char* operation);
double NumberArg(const Usual& value, const char* operation);
Date DateArg(const Usual& value, const char* operation);
// A count or position: a number truncated toward zero and clamped to +-2^53; NaN raises
// HostError (argument error).
int64_t WholeArg(const Usual& value, const char* operation);

// The longest text a function builds (Replicate, Space, PadL, Str, ...): beyond it HostError
// (argument error) instead of an allocation that cannot succeed.
constexpr int64_t kMaxBuiltText = int64_t{1} << 24;
void CheckBuiltLength(int64_t length, const char* operation);

}  // namespace tabrix
