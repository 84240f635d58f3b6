// host_error.cpp: HostError construction and kind names.
#include "host/rt/host_error.h"

namespace tabrix {

// Maps each kind to the text that opens the message composed by the HostError constructor.
const char* ErrorKindName(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::TypeMismatch: return "type mismatch";
    case ErrorKind::Bound: return "bound error";
    case ErrorKind::NoMethod: return "no exported method";
    case ErrorKind::NoVariable: return "no exported variable";
    case ErrorKind::NoClass: return "no class";
    case ErrorKind::DivisionByZero: return "division by zero";
    case ErrorKind::ConversionOverflow: return "conversion overflow";
    case ErrorKind::Argument: return "argument error";
    case ErrorKind::Compile: return "compile error";
    case ErrorKind::Data: return "data error";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. With no default
  // label, a compiler can warn about a kind that the switch leaves out.
  return "error";
}

HostError::HostError(ErrorKind kind, std::string description, std::string operation,
                     std::initializer_list<Usual> args)
    : HostError(kind, std::move(description), std::move(operation), MakeArray(args)) {}

// A null args becomes an empty array here, which is what lets Arguments() promise a non-null
// reference.
HostError::HostError(ErrorKind kind, std::string description, std::string operation,
                     Ref<Array> args)
    : kind_(kind),
      description_(std::move(description)),
      operation_(std::move(operation)),
      args_(args ? std::move(args) : ArrayNew(0)) {
  // Composed once, so that what() only hands out a pointer and cannot throw. Empty parts drop out
  // with their punctuation: Bound with no description and operation "X" gives "bound error (X)".
  what_ = ErrorKindName(kind_);
  if (!description_.empty()) what_ += ": " + description_;
  if (!operation_.empty()) what_ += " (" + operation_ + ")";
}

}  // namespace tabrix
