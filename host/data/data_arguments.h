// data_arguments.h: optional arguments of the data classes' methods (NIL gives the default).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/rt/usual.h"

namespace tabrix {

inline std::string OptionalText(const Usual& value, std::string fallback = {}) {
  return value.IsNil() ? std::move(fallback) : std::string(value.AsText());
}

inline int32_t OptionalLong(const Usual& value, int32_t fallback) {
  return value.IsNil() ? fallback : value.AsLong();
}

// NIL is FALSE.
inline bool OptionalLogic(const Usual& value) { return !value.IsNil() && value.AsLogic(); }

}  // namespace tabrix
