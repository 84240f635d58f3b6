// host_version_test.cpp: TXHOSTVERSION and the version text, and the version, language and
// Windows version seams.
#include <gtest/gtest.h>

#include <string>

#include "host/rt/late_binding.h"
#include "host/txsystem/language.h"
#include "host/txsystem/tx_host_version.h"
#include "host/txsystem/windows_version.h"

namespace tabrix {
namespace {

using namespace literals;

// Checks values that normally come from the host or from Windows but that a test can replace. The
// pattern is to read the normal value, override it with a ForTest function, read it again and then
// restore it. The overrides are set through free functions and outlast the call, so each test must
// end with the restoring call or later tests would see the pretended values.
TEST(HostVersion, ReportsVersionTwoSevenAndABuildOfAtLeast2740) {
  TxHostVersion::StaticClass();
  Ref<Object> version = CreateInstance("TXHOSTVERSION"_sym);
  EXPECT_EQ(IVarGet(*version, "VERSION"_sym).AsText(), "2.7");
  const std::string build(IVarGet(*version, "BUILD"_sym).AsText());
  // Text order matches number order only for equal lengths: "999" sorts above "2740" and "10000"
  // below it. The length check that follows closes that gap.
  EXPECT_GE(build, std::string("2740")) << "compared as texts, as its readers do";
  EXPECT_EQ(build.size(), 4u);
  EXPECT_EQ(HostVersionText(), "Host Run Time  2.7");
}

TEST(HostVersion, ATestCanPretendAnOlderHost) {
  SetHostVersionForTest("2.0", "1234");
  TxHostVersion version;
  EXPECT_EQ(version.Version(), "2.0");
  EXPECT_EQ(version.Build(), "1234");
  EXPECT_EQ(HostVersionText(), "Host Run Time  2.0");
  SetHostVersionForTest("", "");
  // The same object answers differently after the reset, so it looks the version up on each call
  // instead of keeping it from construction.
  EXPECT_EQ(version.Version(), "2.7");
  EXPECT_EQ(HostVersionText(), "Host Run Time  2.7");
}

TEST(Language, FollowsWindowsUnlessATestSetsIt) {
  EXPECT_EQ(txsysGetLanguageID(), PRIMARYLANGID(GetUserDefaultUILanguage()));
  EXPECT_EQ(UserDefaultLangID(), GetUserDefaultLangID());
  // One override drives both functions, which otherwise follow different Windows settings. The
  // sublanguage sits above the low ten bits: 1 shifted by 10, plus 7, is 0x0407.
  SetUserLanguageForTest(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  EXPECT_EQ(txsysGetLanguageID(), 7) << "the primary language: German whatever the country";
  EXPECT_EQ(UserDefaultLangID(), 0x0407);
  EXPECT_EQ(UserDefaultLangID() & 0x3FF, LANG_GERMAN);
  SetUserLanguageForTest(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK));
  EXPECT_EQ(txsysGetLanguageID(), 9);
  SetUserLanguageForTest(0);
  EXPECT_EQ(UserDefaultLangID(), GetUserDefaultLangID());
}

TEST(WindowsVersion, FollowsWindowsUnlessATestSetsIt) {
  OSVERSIONINFOA real{};
  // GetVersionExA fails unless the size is filled in first.
  real.dwOSVersionInfoSize = sizeof real;
  ASSERT_TRUE(GetVersionExA(&real));
  EXPECT_EQ(WindowsVersion().dwMajorVersion, real.dwMajorVersion);
  // 148 is the ANSI structure: five 4-byte fields and a 128-byte text.
  EXPECT_EQ(WindowsVersion().dwOSVersionInfoSize, 148u);

  SetWindowsVersionForTest(VER_PLATFORM_WIN32_WINDOWS, 4, 0);  // Windows 95
  EXPECT_EQ(WindowsVersion().dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_WINDOWS));
  EXPECT_EQ(WindowsVersion().dwMajorVersion, 4u);
  EXPECT_EQ(WindowsVersion().dwMinorVersion, 0u);
  SetWindowsVersionForTest(VER_PLATFORM_WIN32_NT, 5, 1, 2600);  // Windows XP
  EXPECT_EQ(WindowsVersion().dwBuildNumber, 2600u);
  SetWindowsVersionForTest(0, 0, 0);
  EXPECT_EQ(WindowsVersion().dwPlatformId, real.dwPlatformId);
  EXPECT_EQ(WindowsVersion().dwMinorVersion, real.dwMinorVersion);
}

}  // namespace
}  // namespace tabrix
