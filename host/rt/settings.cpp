// settings.cpp: storage of the process-wide settings.
#include "host/rt/settings.h"

namespace tabrix {
namespace {

bool exact = false;

}  // namespace

bool SetExact() noexcept { return exact; }

bool SetExact(bool on) noexcept {
  bool previous = exact;
  exact = on;
  return previous;
}

}  // namespace tabrix
