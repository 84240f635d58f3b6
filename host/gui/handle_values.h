// handle_values.h: window handles and message parameters as host values, and back.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/rt/usual.h"

namespace tabrix {

// A handle as a host value: a PTR (the null handle is the null PTR).
inline Usual HandleValue(const void* handle) { return Usual(Ptr{const_cast<void*>(handle)}); }

// A whole number: a LONG, or a FLOAT without fraction inside the 64-bit range.
bool IsWholeNumber(const Usual& u) noexcept;

// A message parameter or result from a host value: NIL (0), a whole number (negative LONGs are
// sign-extended) or a PTR. Anything else raises HostError (type mismatch) naming operation.
std::intptr_t ParamArg(const Usual& u, const char* operation);

// A window handle from a host value: NIL (null), a PTR, a whole number, or a host window or
// control object (its Handle). Anything else raises HostError (type mismatch).
HWND HwndArg(const Usual& u, const char* operation);

// An unsigned message parameter (WPARAM) and a signed one (LPARAM, LRESULT) as host values:
// LONG when they fit, FLOAT otherwise (so 0xF0010001 stays positive).
inline Usual WParamValue(WPARAM w) { return Usual(static_cast<std::uint64_t>(w)); }
inline Usual LParamValue(LPARAM l) { return Usual(static_cast<std::int64_t>(l)); }

}  // namespace tabrix
