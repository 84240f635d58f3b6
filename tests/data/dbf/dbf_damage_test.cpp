// dbf_damage_test.cpp: damaged files, each made from a small valid one by one change at a known
// offset, give a data error on opening or reading, and are never written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"
#include "host/rt/host_error.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Chooses which of the pair of files takes the change; the other keeps its valid bytes.
enum class Target { Table, Memo };
// Listed in the order Exercise passes through them. Getting beyond the named stage without an
// exception fails the case.
enum class Stage { Open, Read, Write };

// One row describes one change to a freshly made valid file. The new byte is held as an int so
// that -1 lies outside the byte range and can mean a cut. Offsets depend on the field list in
// MakeValid; changing a field there shifts the descriptors, the record length and the memo
// positions used here.
struct Damage {
  const char* defect;
  DbfFormat format;
  Target target;
  long offset;  // from the start, or from the end when negative
  int value;    // the new byte; -1: cut the file at offset
  Stage stage;  // where the error shows
};

// Fields: NAME C(8) at record offset 1, NAMF N(4) at 9, NOTE M at 13 (10 digits, FoxPro: 4 bytes),
// and two records with memo texts in blocks 1 and 2 (FPT: 8 and 9). Header: descriptors at 32, 64,
// 96, the terminator at 128, then the FoxPro backlink.
constexpr long kDesc1 = 32, kDesc2 = 64, kDesc3 = 96, kTerminator = 128;
// 32 bytes of fixed header, three descriptors of 32 and one terminator make 129. A record is 1 + 8
// + 4 + 10 = 23 bytes, which is why the rows try lengths 22 and 24, and why offset 22 within a
// record is the last digit of its memo block number.
constexpr long kDbtHeader = 129;  // dBASE header length, where record 1 starts

// Table numbers are stored low byte first, so 0x40 at offset 9 adds 16384 to the header length,
// and 0x10 at offset 7 makes the record count enormous. In the FoxPro format record 1 starts at
// 128 + 264 = 392, and the last byte of its binary block number is the highest one. FPT lengths
// are stored high byte first, so 0x01 at 512 + 4 asks for over 16 million bytes. FPT block 7
// starts at 7 * 64 = 448, still inside the 512-byte header.
const Damage kDamages[] = {
    {"header cut inside the first 32 bytes", DbfFormat::DBase3Memo, Target::Table, 20, -1,
     Stage::Open},
    {"header cut inside the descriptors", DbfFormat::DBase3Memo, Target::Table, 70, -1,
     Stage::Open},
    {"unknown version", DbfFormat::DBase3Memo, Target::Table, 0, 0x02, Stage::Open},
    {"memo field in a table without memo", DbfFormat::DBase3Memo, Target::Table, 0, 0x03,
     Stage::Open},
    {"header length one short", DbfFormat::DBase3Memo, Target::Table, 8, kDbtHeader - 1,
     Stage::Open},
    {"header length one long", DbfFormat::DBase3Memo, Target::Table, 8, kDbtHeader + 1,
     Stage::Open},
    {"header length a descriptor long", DbfFormat::DBase3Memo, Target::Table, 8, kDbtHeader + 32,
     Stage::Open},
    {"header length past the file", DbfFormat::DBase3Memo, Target::Table, 9, 0x40, Stage::Open},
    {"header length below 33", DbfFormat::DBase3Memo, Target::Table, 8, 0x00, Stage::Open},
    {"record length one long", DbfFormat::DBase3Memo, Target::Table, 10, 24, Stage::Open},
    {"record length one short", DbfFormat::DBase3Memo, Target::Table, 10, 22, Stage::Open},
    {"unknown field type", DbfFormat::DBase3Memo, Target::Table, kDesc2 + 11, 'X', Stage::Open},
    {"zero field length", DbfFormat::DBase3Memo, Target::Table, kDesc1 + 16, 0, Stage::Open},
    {"date field of length 10", DbfFormat::DBase3Memo, Target::Table, kDesc3 + 11, 'D',
     Stage::Open},
    {"decimals on a text field", DbfFormat::DBase3Memo, Target::Table, kDesc1 + 17, 2, Stage::Open},
    {"decimals not below the length", DbfFormat::DBase3Memo, Target::Table, kDesc2 + 17, 4,
     Stage::Open},
    {"empty field name", DbfFormat::DBase3Memo, Target::Table, kDesc1, 0, Stage::Open},
    {"control byte in a field name", DbfFormat::DBase3Memo, Target::Table, kDesc1 + 1, 0x07,
     Stage::Open},
    {"duplicate field name", DbfFormat::DBase3Memo, Target::Table, kDesc2 + 3, 'E', Stage::Open},
    {"field terminator missing", DbfFormat::DBase3Memo, Target::Table, kTerminator, ' ',
     Stage::Open},
    {"record count past the end", DbfFormat::DBase3Memo, Target::Table, 4, 3, Stage::Open},
    {"record count far past the end", DbfFormat::DBase3Memo, Target::Table, 7, 0x10, Stage::Open},
    {"table cut inside the last record", DbfFormat::DBase3Memo, Target::Table, -5, -1, Stage::Open},
    {"FoxPro field offset past the record", DbfFormat::FoxPro, Target::Table, kDesc3 + 12, 40,
     Stage::Open},
    {"FoxPro field offset off by one", DbfFormat::FoxPro, Target::Table, kDesc2 + 12, 10,
     Stage::Open},
    {"FoxPro header short of the backlink", DbfFormat::FoxPro, Target::Table, 9, 0x00, Stage::Open},
    {"memo header cut", DbfFormat::DBase3Memo, Target::Memo, 100, -1, Stage::Open},
    {"FPT block size 0", DbfFormat::FoxProMemo, Target::Memo, 7, 0, Stage::Open},
    {"memo block past the end", DbfFormat::DBase3Memo, Target::Table, kDbtHeader + 22, '9',
     Stage::Read},
    {"memo block inside the memo header", DbfFormat::FoxProMemo, Target::Table, kDbtHeader + 22,
     '7', Stage::Read},
    {"memo block not a number", DbfFormat::DBase3Memo, Target::Table, kDbtHeader + 20, 'x',
     Stage::Read},
    {"binary memo block past the end", DbfFormat::FoxPro, Target::Table, kTerminator + 264 + 13 + 3,
     0x40, Stage::Read},
    {"FPT memo length past the end", DbfFormat::FoxProMemo, Target::Memo, 512 + 4, 0x01,
     Stage::Read},
    {"FPT memo cut inside the block header", DbfFormat::FoxProMemo, Target::Memo, 512 + 6, -1,
     Stage::Read},
    {"DBT IV signature wrong", DbfFormat::DBase4Memo, Target::Memo, 512, 0x00, Stage::Read},
    {"DBT IV length below its header", DbfFormat::DBase4Memo, Target::Memo, 512 + 4, 0x02,
     Stage::Read},
    {"DBT IV length past the end", DbfFormat::DBase4Memo, Target::Memo, 512 + 6, 0x01, Stage::Read},
    {"memo next free block past the end", DbfFormat::DBase3Memo, Target::Memo, 2, 0x01,
     Stage::Write},
};

// Returns the path after the table object has gone out of scope, so callers read and change files
// that this function no longer holds open.
std::string MakeValid(const TempDir& dir, DbfFormat format) {
  std::string path = dir.File("t.dbf");
  // NAMF differs from NAME in its last letter alone, which lets a single changed byte produce a
  // duplicate name.
  std::vector<DbfField> fields = {{"NAME", 'C', 8, 0}, {"NAMF", 'N', 4, 0}, {"NOTE", 'M', 10, 0}};
  auto t = DbfTable::Create(path, fields, format);
  std::vector<char> record;
  for (const char* text : {"first memo", "second memo"}) {
    uint32_t recno = t->AppendBlank();
    // Loads the blank record into the buffer that the three field writes below go on to share.
    t->ReadRecord(recno, record);
    t->WriteField(recno, 0, Usual("Ann"), record);
    t->WriteField(recno, 1, Usual(7), record);
    t->WriteField(recno, 2, Usual(text), record);
  }
  return path;
}

// Swaps the last four characters, so the path must end in a dot and three letters: "t.dbf" becomes
// "t.fpt" for both FoxPro formats and "t.dbt" for the others.
std::string MemoOf(const std::string& path, DbfFormat format) {
  bool fox = format == DbfFormat::FoxPro || format == DbfFormat::FoxProMemo;
  return path.substr(0, path.size() - 4) + (fox ? ".fpt" : ".dbt");
}

// Opens, reads every record and field, then writes a memo: the stage that failed, or none.
void Exercise(const std::string& path, const Damage& d) {
  auto t = DbfTable::Open(path);
  ASSERT_NE(d.stage, Stage::Open) << "opened";
  std::vector<char> record;
  for (uint32_t recno = 1; recno <= t->RecordCount(); ++recno) {
    ASSERT_TRUE(t->ReadRecord(recno, record));
    // The decoded values are dropped. Decoding each field, memo included, is enough to bring out a
    // bad block number or memo length.
    for (size_t f = 0; f < t->Fields().size(); ++f) t->Decode(record.data(), int(f));
  }
  // A failed assertion returns from this function but not from the test, so the caller has to look
  // for failures itself.
  ASSERT_EQ(d.stage, Stage::Write) << "read every record";
  t->WriteField(1, 2, Usual("new memo"), record);
}

TEST(DbfDamage, EachDefectGivesADataErrorAndNoWrite) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.defect);
    // A new directory for each row keeps one defect from adding to another.
    TempDir dir;
    std::string path = MakeValid(dir, d.format);
    std::string target = d.target == Target::Table ? path : MemoOf(path, d.format);
    std::vector<char> bytes = ReadBytes(target);
    // A negative offset relies on unsigned wraparound: for -5, adding size_t(-5) gives size - 5.
    // An offset too far in either direction ends up at or beyond the size and is stopped by the
    // next assertion.
    size_t at = d.offset < 0 ? bytes.size() + size_t(d.offset) : size_t(d.offset);
    ASSERT_LT(at, bytes.size());
    if (d.value < 0) {
      bytes.resize(at);
    } else {
      // A row that wrote the byte already present would test a valid file, for example after the
      // layout had changed.
      ASSERT_NE(uint8_t(bytes[at]), uint8_t(d.value)) << "the change changes nothing";
      bytes[at] = char(d.value);
    }
    WriteBytes(target, bytes);
    // Taken after the damage, so the comparisons at the end detect any repair or partial write, in
    // the damaged file and in its partner.
    std::vector<char> table = ReadBytes(path), memo = ReadBytes(MemoOf(path, d.format));
    try {
      Exercise(path, d);
      // Exercise also returns normally after a failed assertion; the check avoids reporting such a
      // case a second time as "no error".
      if (!testing::Test::HasFailure()) ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Data) << e.what();
      EXPECT_NE(std::string(e.what()).find("t."), std::string::npos) << e.what();  // names the file
      // The wording is part of the contract: the message must mention an offset as well as the
      // file.
      EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(path), table);
    EXPECT_EQ(ReadBytes(MemoOf(path, d.format)), memo);
  }
}

// The control for the defect table: undamaged files must open, read and accept a new memo, so an
// error there comes from the changed byte and not from the setup.
TEST(DbfDamage, TheValidFilesPassEveryStage) {
  for (DbfFormat format :
       {DbfFormat::DBase3Memo, DbfFormat::DBase4Memo, DbfFormat::FoxPro, DbfFormat::FoxProMemo}) {
    TempDir dir;
    std::string path = MakeValid(dir, format);
    auto t = DbfTable::Open(path);
    std::vector<char> record;
    ASSERT_TRUE(t->ReadRecord(2, record));
    EXPECT_EQ(t->Decode(record.data(), 2).AsText(), "second memo");
    t->WriteField(1, 2, Usual("new memo"), record);
    // Decoded from the same buffer without reading the record again, so WriteField has to update
    // the caller's copy too.
    EXPECT_EQ(t->Decode(record.data(), 2).AsText(), "new memo");
  }
}

// A next-free pointer that points back into the memo header or into the texts already written
// is taken as the end of the file: the new text goes after every other, which stay byte for byte.
TEST(DbfDamage, ANextFreeBlockInsideTheMemoFileWritesAtItsEnd) {
  // The pointer counts blocks, not bytes. With FPT blocks of 64 bytes, 8 is offset 512, the first
  // text, and 1 is offset 64 inside the header. With DBT blocks of 512 bytes, 1 is already the
  // first text.
  struct Case {
    const char* defect;
    DbfFormat format;
    uint32_t next;
  } const cases[] = {
      {"DBT next free block on the first text", DbfFormat::DBase3Memo, 1},
      {"DBT next free block on the second text", DbfFormat::DBase3Memo, 2},
      {"DBT next free block 0", DbfFormat::DBase3Memo, 0},
      {"DBT IV next free block on the first text", DbfFormat::DBase4Memo, 1},
      {"FPT next free block on the first text", DbfFormat::FoxProMemo, 8},
      {"FPT next free block inside the header", DbfFormat::FoxProMemo, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defect);
    TempDir dir;
    const std::string path = MakeValid(dir, c.format);
    const std::string memoPath = MemoOf(path, c.format);
    std::vector<char> memo = ReadBytes(memoPath);
    const bool fox = c.format == DbfFormat::FoxProMemo;
    // The pointer fills the first four bytes of the memo file, high byte first in FPT and low byte
    // first in DBT. Pointer 8 becomes 00 00 00 08 in the one and 08 00 00 00 in the other.
    for (int i = 0; i < 4; ++i) memo[size_t(i)] = char(c.next >> (fox ? 24 - 8 * i : 8 * i));
    WriteBytes(memoPath, memo);

    auto t = DbfTable::Open(path);
    std::vector<char> record;
    ASSERT_TRUE(t->ReadRecord(2, record));
    t->WriteField(2, 2, Usual("a new memo for the second record"), record);

    std::vector<char> after = ReadBytes(memoPath);
    // Must hold before the comparison below, which reads as many bytes from the new contents as
    // the old ones had.
    ASSERT_GT(after.size(), memo.size());
    // Skips the four pointer bytes, which the write is meant to change. All other old bytes must
    // be the same, so the new text cannot have started before the old end.
    EXPECT_TRUE(std::equal(memo.begin() + 4, memo.end(), after.begin() + 4));
    const uint32_t blockSize = fox ? 64 : 512;
    uint32_t next = 0;
    for (int i = 0; i < 4; ++i) {
      next |= uint32_t(uint8_t(after[size_t(i)])) << (fox ? 24 - 8 * i : 8 * i);
    }
    // The repaired pointer must name the exact end of the file, which also means that the file is
    // padded to whole blocks. The multiplication is done in 64 bits so that it cannot wrap.
    EXPECT_EQ(uint64_t(next) * blockSize, after.size());
    ASSERT_TRUE(t->ReadRecord(1, record));
    EXPECT_EQ(t->Decode(record.data(), 2).AsText(), "first memo");
    ASSERT_TRUE(t->ReadRecord(2, record));
    EXPECT_EQ(t->Decode(record.data(), 2).AsText(), "a new memo for the second record");
  }
}

TEST(DbfDamage, ATableCutAfterOpeningFailsOnTheRead) {
  TempDir dir;
  std::string path = MakeValid(dir, DbfFormat::DBase3Memo);
  auto t = DbfTable::Open(path);
  // Leaves the header, record 1 and three bytes of record 2. The table was opened while both
  // records were present, so the shortage can show only when record 2 is read.
  std::filesystem::resize_file(path, t->HeaderLength() + t->RecordLength() + 3);
  std::vector<char> record;
  EXPECT_TRUE(t->ReadRecord(1, record));
  try {
    t->ReadRecord(2, record);
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data) << e.what();
  }
}

}  // namespace
}  // namespace tabrix
