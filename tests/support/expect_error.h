// expect_error.h: the kind of HostError a call raises, for tables of refused arguments.
#pragma once

#include <optional>

#include "host/rt/host_error.h"

namespace tabrix {

// The kind of the HostError that f raises; nothing when it returns.
template <class F>
std::optional<ErrorKind> RaisedKind(F&& f) {
  try {
    f();
  } catch (const HostError& e) {
    return e.Kind();
  }
  return std::nullopt;
}

}  // namespace tabrix
