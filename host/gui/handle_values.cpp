// handle_values.cpp: conversions between host values and Win32 handles and parameters.
#include "host/gui/handle_values.h"

#include <cmath>

#include "host/gui/event_context.h"
#include "host/rt/host_error.h"

namespace tabrix {

// Turns host values into the integers and handles that Win32 calls take. HwndArg resolves window
// objects itself and passes everything else to ParamArg, which relies on IsWholeNumber to accept
// floats. The range runs from -2^63 up to but not including 2^64, so signed and unsigned 64-bit
// values both pass, while NaN and the infinities fail.
bool IsWholeNumber(const Usual& u) noexcept {
  if (u.IsLong()) return true;
  if (!u.IsFloat()) return false;
  double v = u.AsFloat();
  return std::trunc(v) == v && v >= -9223372036854775808.0 && v < 18446744073709551616.0;
}

std::intptr_t ParamArg(const Usual& u, const char* operation) {
  if (u.IsNil()) return 0;
  if (u.IsLong()) return u.AsLong();
  if (u.IsPtr()) return reinterpret_cast<std::intptr_t>(u.AsPtr());
  if (IsWholeNumber(u)) {
    double v = u.AsFloat();
    // From 2^63 up a signed cast would overflow, so the value goes through uint64_t:
    // 18446744073709549568.0 becomes -2048.
    if (v >= 9223372036854775808.0) {
      return static_cast<std::intptr_t>(static_cast<std::uint64_t>(v));
    }
    return static_cast<std::intptr_t>(static_cast<std::int64_t>(v));
  }
  throw HostError(ErrorKind::TypeMismatch, "a whole number or pointer is required", operation, {u});
}

HWND HwndArg(const Usual& u, const char* operation) {
  if (u.IsObject()) {
    auto* context = dynamic_cast<EventContext*>(u.AsObject().get());
    // dynamic_cast answers null for a null pointer too, so a null object raises the error just as
    // an object of another class does.
    if (!context) {
      throw HostError(ErrorKind::TypeMismatch, "a window object is required", operation, {u});
    }
    return context->Handle();
  }
  return reinterpret_cast<HWND>(ParamArg(u, operation));
}

}  // namespace tabrix
