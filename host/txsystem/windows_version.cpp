// windows_version.cpp: WindowsVersion and its seam.
#include "host/txsystem/windows_version.h"

#include <mutex>

namespace tabrix {
namespace {

// Answers the Windows version from an override if one is set, and otherwise from GetVersionExA.
// Both functions touch the override only under the lock, and a platform id of 0 marks it as unset.
std::mutex seamLock;
OSVERSIONINFOA versionOverride{};

}  // namespace

OSVERSIONINFOA WindowsVersion() {
  {
    std::lock_guard guard(seamLock);
    if (versionOverride.dwPlatformId != 0) return versionOverride;
  }
  OSVERSIONINFOA info{};
  // GetVersionExA requires the structure's size to be filled in before the call.
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(&info);
  return info;
}

void SetWindowsVersionForTest(DWORD platform, DWORD major, DWORD minor, DWORD build) {
  std::lock_guard guard(seamLock);
  versionOverride = OSVERSIONINFOA{};
  versionOverride.dwOSVersionInfoSize = sizeof versionOverride;
  versionOverride.dwPlatformId = platform;
  versionOverride.dwMajorVersion = major;
  versionOverride.dwMinorVersion = minor;
  versionOverride.dwBuildNumber = build;
}

}  // namespace tabrix
