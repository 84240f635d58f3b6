// dbf_sharing_test.cpp: several DbfTable objects, threads and processes on one file lose no record.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "host/data/dbf/dbf_table.h"
#include "host/rt/host_error.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix {
namespace {

using test::TempDir;

// Records per writer, so two writers must leave exactly 2000.
constexpr uint32_t kEach = 1000;

// The creating object is released at once, and each test opens its own. WHO holds one character,
// so writer names must be single letters.
std::string MakeTable(const TempDir& dir) {
  std::string path = dir.File("shared.dbf");
  std::vector<DbfField> fields = {{"WHO", 'C', 1, 0}, {"SEQ", 'N', 6, 0}, {"NOTE", 'M', 10, 0}};
  DbfTable::Create(path, fields, DbfFormat::FoxProMemo).reset();
  return path;
}

// Appends one record and fills it, memo included.
void AppendOne(DbfTable& t, const char* who, int seq, std::vector<char>& record) {
  // Appending and filling are separate calls, and another writer may append in between. The
  // returned number ties the later writes to this record.
  uint32_t recno = t.AppendBlank();
  ASSERT_TRUE(t.ReadRecord(recno, record));
  t.WriteField(recno, 0, Usual(who), record);
  t.WriteField(recno, 1, Usual(seq), record);
  // The memo repeats writer and number, as in "A5", so a text that landed in another record's
  // block is noticed.
  t.WriteField(recno, 2, Usual(std::string(who) + std::to_string(seq)), record);
}

// Every record is whole and each writer's sequence appears exactly once.
void ExpectAllIntact(const std::string& path, const std::vector<std::string>& writers) {
  auto t = DbfTable::Open(path, {.readOnly = true});
  ASSERT_EQ(t->RecordCount(), kEach * writers.size());
  // One counter for each writer and sequence number: 0 at the end means a lost record, 2 a doubled
  // one.
  std::vector<std::vector<int>> seen(writers.size(), std::vector<int>(kEach, 0));
  std::vector<char> record;
  for (uint32_t recno = 1; recno <= t->RecordCount(); ++recno) {
    ASSERT_TRUE(t->ReadRecord(recno, record));
    std::string who(t->Decode(record.data(), 0).AsText());
    int seq = t->Decode(record.data(), 1).AsLong();
    size_t w = 0;
    while (w < writers.size() && writers[w] != who) ++w;
    // Both range checks must pass before the values are used as indexes into the counters.
    ASSERT_LT(w, writers.size()) << "record " << recno << " written by '" << who << "'";
    ASSERT_TRUE(seq >= 0 && seq < int(kEach)) << "record " << recno;
    ++seen[w][size_t(seq)];
    EXPECT_EQ(t->Decode(record.data(), 2).AsText(), who + std::to_string(seq))
        << "record " << recno;
  }
  for (size_t w = 0; w < writers.size(); ++w) {
    for (uint32_t s = 0; s < kEach; ++s) ASSERT_EQ(seen[w][s], 1) << writers[w] << s;
  }
}

TEST(DbfSharing, AnAppendThroughOneObjectIsSeenByTheOther) {
  TempDir dir;
  std::string path = MakeTable(dir);
  auto a = DbfTable::Open(path), b = DbfTable::Open(path);
  std::vector<char> record;
  // Asking for the count now gives b a chance to remember 0, which must not hide the append that
  // follows.
  EXPECT_EQ(b->RecordCount(), 0u);
  AppendOne(*a, "A", 5, record);
  EXPECT_EQ(b->RecordCount(), 1u);
  ASSERT_TRUE(b->ReadRecord(1, record));
  EXPECT_EQ(b->Decode(record.data(), 2).AsText(), "A5");
  // b counted once before: it still finds records appended since without being asked for the count.
  AppendOne(*a, "A", 6, record);
  ASSERT_TRUE(b->ReadRecord(2, record));
  EXPECT_EQ(b->Decode(record.data(), 1).AsLong(), 6);
  // Checks the opposite direction: a change made through b must reach a.
  b->WriteField(2, 0, Usual("B"), record);
  ASSERT_TRUE(a->ReadRecord(2, record));
  EXPECT_EQ(a->Decode(record.data(), 0).AsText(), "B");
}

TEST(DbfSharing, InterleavedAppendsOfTwoObjectsLoseNothing) {
  TempDir dir;
  std::string path = MakeTable(dir);
  {
    // The enclosing block closes both objects before the file is checked.
    auto a = DbfTable::Open(path), b = DbfTable::Open(path);
    std::vector<char> record;
    // Strict alternation means that nearly every append follows one made through the other object,
    // so an end position remembered from its own last append would overwrite a record.
    for (int i = 0; i < int(kEach); ++i) {
      AppendOne(*a, "A", i, record);
      AppendOne(*b, "B", i, record);
    }
  }
  ExpectAllIntact(path, {"A", "B"});
}

TEST(DbfSharing, AppendsFromTwoThreadsLoseNothing) {
  TempDir dir;
  std::string path = MakeTable(dir);
  // Each thread opens its own table object and has its own buffer; the file is all they share.
  auto writer = [&](const char* who) {
    auto t = DbfTable::Open(path);
    std::vector<char> record;
    for (int i = 0; i < int(kEach); ++i) AppendOne(*t, who, i, record);
  };
  std::thread a(writer, "A"), b(writer, "B");
  a.join();
  b.join();
  ExpectAllIntact(path, {"A", "B"});
}

#ifndef _WIN32
// Both children are started before the first wait, so they can write at the same time.
TEST(DbfSharing, AppendsFromTwoProcessesLoseNothing) {
  TempDir dir;
  std::string path = MakeTable(dir);
  std::vector<pid_t> children;
  for (const char* who : {"A", "B"}) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto t = DbfTable::Open(path);
        std::vector<char> record;
        for (int i = 0; i < int(kEach); ++i) AppendOne(*t, who, i, record);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer %s: %s\n", who, e.what());
        code = 1;
      }
      // _exit ends the child here, without running the TempDir destructor that belongs to the
      // parent or going on with the test. Failures recorded in the child are invisible to the
      // parent, so they travel as the exit code: 2 for a failed assertion, 1 for an exception.
      _exit(testing::Test::HasFailure() ? 2 : code);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code and fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "writer process status " << status;
  }
  ExpectAllIntact(path, {"A", "B"});
}
#endif

}  // namespace
}  // namespace tabrix
