// error_object.h: Error, the host object ("ERROR") that hands a HostError to an error handler.
#pragma once

#include "host/rt/host_error.h"
#include "host/rt/object.h"

namespace tabrix {

// Late-bound ACCESS members: GENCODE (the ErrorKind as a number), DESCRIPTION, OPERATION, ARGS.
class Error : public Object {
 public:
  explicit Error(HostError error) : error_(std::move(error)) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const HostError& Info() const noexcept { return error_; }

 private:
  HostError error_;
};

}  // namespace tabrix
