// dispatch_fault.cpp: recording and reporting the faults caught in window procedures.
#include "host/gui/dispatch_fault.h"

#include <cstdio>
#include <mutex>

namespace tabrix {
namespace {

struct Faults {
  std::mutex lock;
  DispatchFault last;
  int count = 0;
};

Faults& State() {
  static auto* faults = new Faults;  // outlives static teardown: windows may still get messages
  return *faults;
}

}  // namespace

void RecordDispatchFault(HWND hwnd, UINT message, std::exception_ptr error) noexcept {
  DispatchFault fault;
  fault.hwnd = hwnd;
  fault.message = message;
  try {
    try {
      std::rethrow_exception(error);
    } catch (const HostError& e) {
      fault.text = e.what();
      fault.isHostError = true;
      fault.kind = e.Kind();
    } catch (const std::exception& e) {
      fault.text = e.what();
    } catch (...) {
      fault.text = "unknown exception";
    }
    std::fprintf(stderr, "tabrix: error in message 0x%04X of window %p: %s\n", message,
                 static_cast<void*>(hwnd), fault.text.c_str());
    std::fflush(stderr);
    Faults& faults = State();
    std::lock_guard guard(faults.lock);
    faults.last = std::move(fault);
    ++faults.count;
  } catch (...) {
    // Out of memory while recording: the fault is dropped, the message loop must go on.
  }
}

DispatchFault LastDispatchFault() {
  Faults& faults = State();
  std::lock_guard guard(faults.lock);
  return faults.last;
}

int DispatchFaultCount() noexcept {
  Faults& faults = State();
  std::lock_guard guard(faults.lock);
  return faults.count;
}

void ClearDispatchFaults() noexcept {
  Faults& faults = State();
  std::lock_guard guard(faults.lock);
  faults.last = DispatchFault{};
  faults.count = 0;
}

}  // namespace tabrix
