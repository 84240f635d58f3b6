// windows_version.h: the Windows version as the library reads it (GetVersionExA), with the test
// seam that sets it.
#pragma once

#include <windows.h>

namespace tabrix {

// The OSVERSIONINFOA that GetVersionExA fills (dwOSVersionInfoSize set, 148 bytes), or the
// version the seam set: platform (VER_PLATFORM_WIN32_WINDOWS 1, VER_PLATFORM_WIN32_NT 2), major,
// minor and build number.
OSVERSIONINFOA WindowsVersion();

// Test seam: WindowsVersion answers this version (for example platform 1, 4.0: Windows 95);
// platform 0 gives back the real one.
void SetWindowsVersionForTest(DWORD platform, DWORD major, DWORD minor, DWORD build = 0);

}  // namespace tabrix
