// scope_exit.h: ScopeExit, a cleanup that also runs when an error leaves the scope.
#pragma once

#include <exception>
#include <utility>

namespace tabrix {

// Runs fn when the scope ends, normally or by an error. An error of fn goes on to the caller,
// unless an error is already leaving the scope: the first error is the one to report.
template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F fn) : fn_(std::move(fn)), errors_(std::uncaught_exceptions()) {}
  ~ScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == errors_) {
      fn_();
      return;
    }
    try {
      fn_();
    } catch (...) {
    }
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F fn_;
  int errors_;
};

}  // namespace tabrix
