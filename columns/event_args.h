// event_args.h: how the event classes split and convert their late-bound constructor arguments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/rt/codeblock.h"
#include "host/rt/usual.h"

namespace tabrix {

// The number of host event values that open every event constructor's arguments.
constexpr std::size_t kHostEventValues = 5;

// The five host event values (window handle, message, wParam, lParam, window object), NIL where
// missing, for the base constructor. Always five, so that the base never takes a lone first
// argument for an event to copy.
std::array<Usual, kHostEventValues> HostEventValues(Args args);

// The event's own argument i (0-based, counted after the five host values); NIL when missing.
inline const Usual& OwnArg(Args args, std::size_t i) noexcept {
  return Arg(args, kHostEventValues + i);
}

// A DWORD: NIL gives fallback; a whole number from -2^31 to 2^32 - 1 (a negative LONG is taken
// as its 32 bits); another number raises HostError (conversion overflow), any other value a type
// mismatch, both naming operation.
std::uint32_t DwordArg(const Usual& value, std::uint32_t fallback, const char* operation);

}  // namespace tabrix
