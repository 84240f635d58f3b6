// file_posix.cpp: File over POSIX descriptors; flock() for the open mode, open-file-description
// fcntl() locks for byte ranges.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/data/dbf/file.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Classic fcntl() locks belong to the process, so two File objects in one process would not exclude
// each other, and closing either descriptor would drop the other's locks. Open-file-description
// locks belong to the descriptor.
#ifdef F_OFD_SETLKW
constexpr int kSetLockWait = F_OFD_SETLKW;
#else
constexpr int kSetLockWait = F_SETLKW;
#endif

std::string ErrnoText(const char* what) {
  return std::string(what) + " failed: " + std::strerror(errno);
}

class PosixFile final : public File {
 public:
  PosixFile(std::string path, int fd) : File(std::move(path)), fd_(fd) {}
  ~PosixFile() override { ::close(fd_); }

  size_t ReadAt(uint64_t offset, void* data, size_t size) override {
    auto* out = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(ErrnoText("read"), offset + done);
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    std::memset(out + done, 0, size - done);
    return done;
  }

  void WriteAt(uint64_t offset, const void* data, size_t size) override {
    const auto* in = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
      ssize_t n = ::pwrite(fd_, in + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(ErrnoText("write"), offset + done);
      done += static_cast<size_t>(n);
    }
  }

  uint64_t Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail(ErrnoText("fstat"), 0);
    return static_cast<uint64_t>(st.st_size);
  }

  void Lock(uint64_t offset, uint64_t length) override { SetLock(F_WRLCK, offset, length); }
  void Unlock(uint64_t offset, uint64_t length) override { SetLock(F_UNLCK, offset, length); }

 private:
  void SetLock(short type, uint64_t offset, uint64_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    while (::fcntl(fd_, kSetLockWait, &fl) != 0) {
      if (errno != EINTR) Fail(ErrnoText(type == F_UNLCK ? "unlock" : "lock"), offset);
    }
  }

  int fd_;
};

}  // namespace

std::unique_ptr<File> File::Open(const std::string& path, FileMode mode) {
  int flags = (mode.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC | (mode.create ? O_CREAT : 0);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    throw HostError(ErrorKind::Data, path + ": " + ErrnoText("open"), "FILE");
  }
  auto file = std::make_unique<PosixFile>(path, fd);
  // Creating empties the file, which needs it to be ours alone until then.
  bool exclusive = mode.exclusive || mode.create;
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    throw HostError(
        ErrorKind::Data,
        path + (errno == EWOULDBLOCK ? ": in use by another opener" : ": " + ErrnoText("flock")),
        "FILE");
  }
  if (mode.create && ::ftruncate(fd, 0) != 0) {
    throw HostError(ErrorKind::Data, path + ": " + ErrnoText("truncate"), "FILE");
  }
  return file;
}

}  // namespace tabrix
