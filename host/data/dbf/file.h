// file.h: File, the small random-access file interface the DBF layer reads and writes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace tabrix {

// Lock bytes live here, far past any data: Windows locks are mandatory, so a locked range could not
// be read through another handle.
constexpr uint64_t kLockOffset = uint64_t(1) << 40;

struct FileMode {
  bool readOnly = false;
  bool exclusive = false;  // no other opener at the same time (shared when false)
  bool create = false;     // create the file, or empty an existing one; held exclusively while open
};

// One open file. Byte-range locks are exclusive, wait for the range, and exclude other File objects
// on the same file in this process as in others. Every fault throws HostError(ErrorKind::Data)
// naming the file. POSIX implementation in file_posix.cpp, Win32 in file_win32.cpp.
class File {
 public:
  // Fails (HostError) when the file does not exist (unless mode.create), cannot be opened in the
  // mode, or is held exclusively by another opener (or, for an exclusive open, open anywhere else).
  static std::unique_ptr<File> Open(const std::string& path, FileMode mode);
  virtual ~File() = default;

  const std::string& Path() const { return path_; }
  // Reads size bytes at offset; bytes past the end of the file read as zeros. Answers how many
  // bytes came from the file (less than size: a short read).
  virtual size_t ReadAt(uint64_t offset, void* data, size_t size) = 0;
  // Writes all size bytes at offset, extending the file when needed.
  virtual void WriteAt(uint64_t offset, const void* data, size_t size) = 0;
  virtual uint64_t Size() = 0;
  virtual void Lock(uint64_t offset, uint64_t length) = 0;
  virtual void Unlock(uint64_t offset, uint64_t length) = 0;

 protected:
  explicit File(std::string path) : path_(std::move(path)) {}
  [[noreturn]] void Fail(const std::string& what, uint64_t offset) const;

 private:
  std::string path_;
};

// Holds a byte-range lock for one scope.
class FileLock {
 public:
  FileLock(File& file, uint64_t offset, uint64_t length)
      : file_(file), offset_(offset), length_(length) {
    file_.Lock(offset_, length_);
  }
  ~FileLock() {
    try {
      file_.Unlock(offset_, length_);
    } catch (...) {
      // Closing the file releases the lock in any case.
    }
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  File& file_;
  uint64_t offset_;
  uint64_t length_;
};

}  // namespace tabrix
