// file_test.cpp: the file back end: short reads zero-fill, writes extend, locks exclude other
// objects.
#include "host/data/dbf/file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "host/rt/host_error.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix {
namespace {

using test::TempDir;

TEST(File, ShortReadZeroFillsAndSaysHowMuchCameFromTheFile) {
  TempDir dir;
  auto f = File::Open(dir.File("f"), {.create = true});
  f->WriteAt(0, "abcdef", 6);
  EXPECT_EQ(f->Size(), 6u);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(f->ReadAt(4, buffer, sizeof buffer), 2u);
  EXPECT_EQ(std::string(buffer, 8), std::string("ef\0\0\0\0\0\0", 8));
  EXPECT_EQ(f->ReadAt(100, buffer, 4), 0u);
  f->WriteAt(10, "z", 1);  // past the end: the gap reads as zeros
  EXPECT_EQ(f->Size(), 11u);
  EXPECT_EQ(f->ReadAt(6, buffer, 5), 5u);
  EXPECT_EQ(std::string(buffer, 5), std::string("\0\0\0\0z", 5));
}

TEST(File, OpeningAMissingFileFails) {
  TempDir dir;
  try {
    File::Open(dir.File("missing.dbf"), {});
    ADD_FAILURE() << "opened";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data);
    EXPECT_NE(std::string(e.what()).find("missing.dbf"), std::string::npos) << e.what();
  }
}

TEST(File, ALockWaitsForTheOtherObjectOnTheSameFile) {
  TempDir dir;
  File::Open(dir.File("f"), {.create = true}).reset();
  auto a = File::Open(dir.File("f"), {}), b = File::Open(dir.File("f"), {});
  std::atomic<bool> locked{false};
  a->Lock(kLockOffset, 1);
  std::thread other([&] {
    FileLock lock(*b, kLockOffset, 1);
    locked = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(locked);
  // Reading and writing the data go on meanwhile (Windows locks are mandatory, for the locked
  // range).
  auto c = File::Open(dir.File("f"), {});
  c->WriteAt(0, "x", 1);
  char byte = 0;
  EXPECT_EQ(c->ReadAt(0, &byte, 1), 1u);
  EXPECT_EQ(byte, 'x');
  a->Unlock(kLockOffset, 1);
  other.join();
  EXPECT_TRUE(locked);
}

}  // namespace
}  // namespace tabrix
