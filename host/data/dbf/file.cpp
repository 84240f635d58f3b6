// file.cpp: the parts of File shared by its POSIX and Win32 implementations.
#include "host/data/dbf/file.h"

#include "host/rt/host_error.h"

namespace tabrix {

void File::Fail(const std::string& what, uint64_t offset) const {
  throw HostError(ErrorKind::Data, path_ + ": " + what + " at offset " + std::to_string(offset),
                  "FILE");
}

}  // namespace tabrix
