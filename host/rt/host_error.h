// host_error.h: HostError, the exception every run-time fault throws.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>

#include "host/rt/array.h"
#include "host/rt/usual.h"

namespace tabrix {

enum class ErrorKind {
  TypeMismatch,        // "type mismatch": a value of the wrong type
  Bound,               // "bound error": an array index outside the array
  NoMethod,            // "no exported method"
  NoVariable,          // "no exported variable": no ACCESS, ASSIGN, instance variable or field
  NoClass,             // "no class": an unknown class symbol
  DivisionByZero,      // "division by zero"
  ConversionOverflow,  // "conversion overflow": a number outside the target range
  Argument,            // "argument error": an argument outside what the operation accepts
  Compile,             // "compile error": a text that does not compile
  Data,                // "data error": a data server or file fault
};

// The short description of a kind, as listed above.
const char* ErrorKindName(ErrorKind kind) noexcept;

class HostError : public std::exception {
 public:
  HostError(ErrorKind kind, std::string description, std::string operation = {},
            std::initializer_list<Usual> args = {});
  HostError(ErrorKind kind, std::string description, std::string operation, Ref<Array> args);

  ErrorKind Kind() const noexcept { return kind_; }
  const std::string& Description() const noexcept { return description_; }
  const std::string& Operation() const noexcept { return operation_; }
  // The values the failed operation was given; never null.
  const Ref<Array>& Arguments() const noexcept { return args_; }
  // "<kind>: <description> (<operation>)".
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  ErrorKind kind_;
  std::string description_;
  std::string operation_;
  Ref<Array> args_;
  std::string what_;
};

}  // namespace tabrix
