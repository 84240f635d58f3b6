// dispatch_fault.h: the faults caught in host window procedures: exceptions never cross into
// USER32; each is recorded here, printed to stderr, and the message loop goes on.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "host/rt/host_error.h"

namespace tabrix {

struct DispatchFault {
  std::string text;  // what() of the exception, or "unknown exception"
  bool isHostError = false;
  ErrorKind kind = ErrorKind::Argument;  // meaningful only for a HostError
  HWND hwnd = nullptr;                   // the window whose message raised it
  UINT message = 0;
};

// Records the exception in flight (called from a catch block) for hwnd's message.
void RecordDispatchFault(HWND hwnd, UINT message, std::exception_ptr error) noexcept;

// The last fault recorded in this process (text "" when none) and how many there were.
DispatchFault LastDispatchFault();
int DispatchFaultCount() noexcept;
// Forgets the recorded faults (the count goes back to 0).
void ClearDispatchFaults() noexcept;

}  // namespace tabrix
