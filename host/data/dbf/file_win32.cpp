// file_win32.cpp: File over a Win32 handle; share modes for the open mode, LockFileEx for byte
// ranges.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "host/data/dbf/file.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

std::string LastErrorText(const char* what) {
  return std::string(what) + " failed: error " + std::to_string(GetLastError());
}

OVERLAPPED At(uint64_t offset) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(offset);
  ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return ov;
}

// One ReadFile or WriteFile moves at most this much.
constexpr size_t kChunk = 1u << 30;

class Win32File final : public File {
 public:
  Win32File(std::string path, HANDLE handle) : File(std::move(path)), handle_(handle) {}
  ~Win32File() override { CloseHandle(handle_); }

  size_t ReadAt(uint64_t offset, void* data, size_t size) override {
    auto* out = static_cast<char*>(data);
    size_t done = 0;
    while (done < size) {
      OVERLAPPED ov = At(offset + done);
      DWORD want = static_cast<DWORD>(std::min(size - done, kChunk));
      DWORD got = 0;
      // A synchronous handle reads at the OVERLAPPED offset; at the end it fails with
      // ERROR_HANDLE_EOF.
      if (!ReadFile(handle_, out + done, want, &got, &ov)) {
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        Fail(LastErrorText("ReadFile"), offset + done);
      }
      if (got == 0) break;
      done += got;
    }
    std::memset(out + done, 0, size - done);
    return done;
  }

  void WriteAt(uint64_t offset, const void* data, size_t size) override {
    const auto* in = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
      OVERLAPPED ov = At(offset + done);
      DWORD want = static_cast<DWORD>(std::min(size - done, kChunk));
      DWORD put = 0;
      if (!WriteFile(handle_, in + done, want, &put, &ov) || put == 0) {
        Fail(LastErrorText("WriteFile"), offset + done);
      }
      done += put;
    }
  }

  uint64_t Size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_, &size)) Fail(LastErrorText("GetFileSizeEx"), 0);
    return static_cast<uint64_t>(size.QuadPart);
  }

  // Windows locks are mandatory (a locked range cannot be read through another handle), so callers
  // lock ranges beyond the data.
  void Lock(uint64_t offset, uint64_t length) override {
    OVERLAPPED ov = At(offset);
    if (!LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, static_cast<DWORD>(length),
                    static_cast<DWORD>(length >> 32), &ov)) {
      Fail(LastErrorText("LockFileEx"), offset);
    }
  }

  void Unlock(uint64_t offset, uint64_t length) override {
    OVERLAPPED ov = At(offset);
    if (!UnlockFileEx(handle_, 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32),
                      &ov)) {
      Fail(LastErrorText("UnlockFileEx"), offset);
    }
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::unique_ptr<File> File::Open(const std::string& path, FileMode mode) {
  DWORD access = GENERIC_READ | (mode.readOnly ? 0 : GENERIC_WRITE);
  // Creating empties the file, which needs it to be ours alone: CREATE_ALWAYS with no sharing fails
  // with a sharing violation while anyone else has it open.
  DWORD share = (mode.exclusive || mode.create) ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h =
      CreateFileA(path.c_str(), access, share, nullptr, mode.create ? CREATE_ALWAYS : OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    throw HostError(
        ErrorKind::Data,
        path + (error == ERROR_SHARING_VIOLATION ? std::string(": in use by another opener")
                                                 : ": open failed: error " + std::to_string(error)),
        "FILE");
  }
  return std::make_unique<Win32File>(path, h);
}

}  // namespace tabrix
