// dbf_table_test.cpp: DbfTable round trips in every format, open modes, memo writes, record access.
#include "host/data/dbf/dbf_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_codec.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix {
namespace {

using test::ReadBytes;
using test::Show;
using test::TempDir;

// Creates DBF tables in temporary folders and checks them three ways: through the DbfTable that
// wrote them, through another open of the same path, and as raw file bytes. The DbfFormats tests
// run for five formats, with FieldsFor, RowsFor and ExpectedFor giving the fields, the input and
// the text to read back; those three have to agree. Apart from the one on refused field lists, the
// later tests start from SmallTable. One record buffer goes through the calls: ReadRecord fills
// it, WriteField changes both it and the file, and Decode reads a field out of it.
bool HasMemo(DbfFormat f) { return f != DbfFormat::DBase3; }
bool IsFox(DbfFormat f) { return f == DbfFormat::FoxPro || f == DbfFormat::FoxProMemo; }

// A length of 0 leaves the width to Create. NOTE and QTY come last so that fields 0 to 6 are the
// same in every format, and ExpectedFor has to append its values in this order.
std::vector<DbfField> FieldsFor(DbfFormat format) {
  std::vector<DbfField> fields = {{"NAME", 'C', 12, 0}, {"COUNT", 'N', 5, 0}, {"AMOUNT", 'N', 9, 2},
                                  {"BIG", 'N', 12, 0},  {"RATE", 'F', 10, 3}, {"BORN", 'D', 0, 0},
                                  {"OK", 'L', 0, 0}};
  if (HasMemo(format)) fields.push_back({"NOTE", 'M', 0, 0});
  if (IsFox(format)) fields.push_back({"QTY", 'I', 0, 0});
  return fields;
}

// One row of values per record, by field name.
struct Row {
  // Looked up with FieldIndex, so a row may name a field that the format under test lacks.
  const char* name;
  Usual value;
};

std::vector<std::vector<Row>> RowsFor(DbfFormat format) {
  std::string longText;
  // 1390 bytes: 150 times seven fixed characters plus 340 digits. That is more than two 512-byte
  // memo blocks, and the line breaks have to come back unchanged.
  for (int i = 0; i < 150; ++i) longText += "line " + std::to_string(i) + "\r\n";
  std::vector<std::vector<Row>> rows = {
      {{"NAME", Usual("Ann")},
       {"COUNT", Usual(42)},
       {"AMOUNT", Usual(12.5)},
       {"BIG", Usual(99999999999.0)},
       {"RATE", Usual(-3.25)},
       {"BORN", Usual(Date{JulianDay(2001, 2, 3)})},
       {"OK", Usual(true)},
       {"NOTE", Usual(longText)},
       {"QTY", Usual(-7)}},
      {{"NAME", Usual("B\xFCrger & Co. Ltd")},
       {"COUNT", Usual(-9999)},
       {"AMOUNT", Usual(-0.5)},
       {"BIG", Usual(0)},
       {"RATE", Usual(0.001)},
       {"BORN", Usual(Date{})},
       {"OK", Usual(false)},
       {"NOTE", Usual("short")},
       {"QTY", Usual(2147483647)}},
      {},  // left blank
  };
  return rows;
}

// The value each row reads back as.
std::vector<std::vector<std::string>> ExpectedFor(DbfFormat format) {
  // Has to build the same text as RowsFor, so change both loops together.
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += "line " + std::to_string(i) + "\r\n";
  // Text is padded or cut to the 12 bytes of NAME, so the 16 characters of the second name lose "
  // Ltd". A number without decimals reads back as a Long if it is small enough and otherwise as a
  // Float: BIG gives "N:0" for 0 but "F:" for 99999999999. Fields with decimals give a Float even
  // for 0.
  std::vector<std::vector<std::string>> rows = {
      {"C:'Ann         '", "N:42", "F:12.5(9,2)", "F:99999999999(12,0)", "F:-3.25(10,3)",
       "D:2001-02-03", "L:T"},
      {"C:'B\xFCrger & Co.'", "N:-9999", "F:-0.5(9,2)", "N:0", "F:0.001(10,3)", "D:empty", "L:F"},
      {"C:'            '", "N:0", "F:0(9,2)", "N:0", "F:0(10,3)", "D:empty", "L:F"},
  };
  // Memo text comes back at its own length, without the padding of a C field.
  if (HasMemo(format)) {
    rows[0].push_back("C:'" + longText + "'");
    rows[1].push_back("C:'short'");
    rows[2].push_back("C:''");
  }
  if (IsFox(format)) {
    rows[0].push_back("N:-7");
    rows[1].push_back("N:2147483647");
    rows[2].push_back("N:0");
  }
  return rows;
}

// Has no state of its own; it only carries the format that GetParam returns.
class DbfFormats : public testing::TestWithParam<DbfFormat> {};

TEST_P(DbfFormats, EveryFieldTypeRoundTrips) {
  const DbfFormat format = GetParam();
  TempDir dir;
  std::string path = dir.File("round.dbf");
  std::vector<DbfField> fields = FieldsFor(format);
  {
    // Differs from the default code page that HeaderKeepsFormatLayout expects, so the check after
    // reopening shows that the argument was stored. The inner scope closes the table, so what is
    // read later comes from the files.
    auto t = DbfTable::Create(path, fields, format, 0x57);
    std::vector<char> record;
    for (const auto& row : RowsFor(format)) {
      uint32_t recno = t->AppendBlank();
      // Loads the new blank record, because WriteField needs a buffer of full record length.
      ASSERT_TRUE(t->ReadRecord(recno, record));
      for (const Row& cell : row) {
        int field = t->FieldIndex(cell.name);
        // FieldIndex gives -1 for a missing field, so a DBase3 table skips NOTE and QTY.
        if (field >= 0) t->WriteField(recno, field, cell.value, record);
      }
    }
    // The buffer still holds blank record 3 here, while record 2 is expected back with its own
    // values, so this call may store the flag but no other byte of the buffer.
    t->WriteDeleted(2, true, record);
  }
  auto t = DbfTable::Open(path, {.readOnly = true});
  // The enumerator's value is the version byte itself.
  EXPECT_EQ(t->Version(), uint8_t(format));
  EXPECT_EQ(t->CodePage(), 0x57);
  ASSERT_EQ(t->Fields().size(), fields.size());
  // Byte 0 of a record is the deletion flag, so the first field starts at 1. Once all lengths are
  // added, the offset is the record length: for DBase3, 1 + 12 + 5 + 9 + 12 + 10 + 8 + 1 = 58.
  uint32_t offset = 1;
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(t->Fields()[i].name, fields[i].name);
    EXPECT_EQ(t->Fields()[i].offset, offset);
    offset += uint32_t(t->Fields()[i].length);
  }
  EXPECT_EQ(t->RecordLength(), offset);
  ASSERT_EQ(t->RecordCount(), 3u);
  auto expected = ExpectedFor(format);
  std::vector<char> record;
  for (uint32_t recno = 1; recno <= 3; ++recno) {
    ASSERT_TRUE(t->ReadRecord(recno, record));
    EXPECT_EQ(DbfTable::DeletedFlag(record.data()), recno == 2);
    for (size_t f = 0; f < fields.size(); ++f) {
      EXPECT_EQ(Show(t->Decode(record.data(), int(f))), expected[recno - 1][f])
          << "record " << recno << " field " << fields[f].name;
    }
  }
}

TEST_P(DbfFormats, HeaderKeepsFormatLayout) {
  const DbfFormat format = GetParam();
  TempDir dir;
  std::string path = dir.File("layout.dbf");
  auto fields = FieldsFor(format);
  // Releasing the table at once leaves a closed file without records.
  DbfTable::Create(path, fields, format).reset();
  std::vector<char> bytes = ReadBytes(path);
  // A 32-byte header and 32 bytes for each field, then the 0x0D byte; FoxPro, but not FoxProMemo,
  // has 263 bytes more. DBase3 with 7 fields gives 256 + 1 = 257, FoxPro with 9 gives 320 + 1 +
  // 263 = 584.
  size_t descriptors = 32 + 32 * fields.size();
  size_t headerLength = descriptors + 1 + (format == DbfFormat::FoxPro ? 263 : 0);
  // With no records, only the end marker 0x1A follows the header.
  ASSERT_EQ(bytes.size(), headerLength + 1);
  EXPECT_EQ(uint8_t(bytes[0]), uint8_t(format));
  // The length is stored low byte first: 584 is 0x48, 0x02.
  EXPECT_EQ(uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8, headerLength);
  EXPECT_EQ(bytes[descriptors], 0x0D);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(uint8_t(bytes[29]), 0x03);  // the default code page
  if (format == DbfFormat::FoxPro) {
    EXPECT_EQ(bytes[28], 0x02);  // has a memo file
  }
}

// A format added here also needs the right answers from HasMemo and IsFox; HasMemo says yes to
// everything except DBase3.
INSTANTIATE_TEST_SUITE_P(All, DbfFormats,
                         testing::Values(DbfFormat::DBase3, DbfFormat::DBase3Memo,
                                         DbfFormat::DBase4Memo, DbfFormat::FoxPro,
                                         DbfFormat::FoxProMemo));

// Gives a table with blank records 1 and 2. The tests use its field numbers directly: 0 is NAME, 1
// is N, 2 is NOTE. The format has to be one with memos. Callers that need only the files reset the
// pointer to close them.
std::unique_ptr<DbfTable> SmallTable(const std::string& path,
                                     DbfFormat format = DbfFormat::DBase3Memo) {
  std::vector<DbfField> fields = {{"NAME", 'C', 8, 0}, {"N", 'N', 4, 0}, {"NOTE", 'M', 10, 0}};
  auto t = DbfTable::Create(path, fields, format);
  t->AppendBlank();
  t->AppendBlank();
  return t;
}

TEST(DbfTable, WrongTypeRaisesAndLeavesTheFileAlone) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  auto t = SmallTable(path);
  std::vector<char> record;
  ASSERT_TRUE(t->ReadRecord(1, record));
  // A valid write first, so that the snapshots hold more than blanks.
  t->WriteField(1, 1, Usual(12), record);
  std::vector<char> before = ReadBytes(path), memoBefore = ReadBytes(dir.File("t.dbt"));
  std::vector<char> recordBefore = record;
  // A number for a text, a text for a number, a number for a memo, and 123456, which needs six
  // places where N has four. The first pair is spelled out because a nested brace list has no type
  // from which the loop could deduce its element.
  for (auto [field, value] :
       {std::pair{0, Usual(1)}, {1, Usual("12")}, {2, Usual(3)}, {1, Usual(123456)}}) {
    EXPECT_THROW(t->WriteField(1, field, value, record), HostError);
  }
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(ReadBytes(dir.File("t.dbt")), memoBefore);
  EXPECT_EQ(record, recordBefore);
}

TEST(DbfTable, ReadOnlyTableRefusesEveryWrite) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  SmallTable(path).reset();
  std::vector<char> before = ReadBytes(path);
  auto t = DbfTable::Open(path, {.readOnly = true});
  EXPECT_TRUE(t->ReadOnly());
  std::vector<char> record;
  ASSERT_TRUE(t->ReadRecord(1, record));
  // Accepts only a HostError of kind Data. Record 1 and the buffer are valid in the calls below,
  // so being read-only is the one reason left to refuse them.
  auto expectData = [](auto&& write) {
    try {
      write();
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Data) << e.what();
    }
  };
  expectData([&] { t->WriteField(1, 0, Usual("x"), record); });
  expectData([&] { t->WriteField(1, 2, Usual("memo"), record); });
  expectData([&] { t->WriteDeleted(1, true, record); });
  expectData([&] { t->AppendBlank(); });
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(DbfTable, ExclusiveOpenExcludesEveryOtherOpen) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  SmallTable(path).reset();
  {
    // Shared opens get along, read-only or not, but an exclusive one fails while they last. Both
    // close at the end of the block, which the exclusive open after it needs.
    auto shared = DbfTable::Open(path);
    auto alsoShared = DbfTable::Open(path, {.readOnly = true});
    EXPECT_THROW(DbfTable::Open(path, {.shared = false}), HostError);
  }
  auto exclusive = DbfTable::Open(path, {.shared = false});
  EXPECT_THROW(DbfTable::Open(path), HostError);
  EXPECT_THROW(DbfTable::Open(path, {.readOnly = true}), HostError);
  EXPECT_THROW(SmallTable(path), HostError);  // nor can it be replaced
  // Has to come before the last open, since the exclusive table shuts out opens from its own
  // process too.
  exclusive.reset();
  EXPECT_NO_THROW(DbfTable::Open(path, {.shared = false}));
}

TEST(DbfTable, RecordAccessStaysInsideTheTable) {
  TempDir dir;
  auto t = SmallTable(dir.File("t.dbf"));
  std::vector<char> record;
  // Record numbers run from 1 to 2 here. Outside them a read reports false or 0, while a write
  // throws.
  EXPECT_FALSE(t->ReadRecord(0, record));
  EXPECT_FALSE(t->ReadRecord(3, record));
  // Ten records are asked for from record 2 on; only that one exists, and the buffer is sized to
  // what was read.
  EXPECT_EQ(t->ReadRecords(2, 10, record), 1u);
  EXPECT_EQ(record.size(), t->RecordLength());
  EXPECT_EQ(t->ReadRecords(3, 10, record), 0u);
  // Fills the buffer with a whole record again, so that the field number is the only thing wrong
  // in the loop.
  ASSERT_TRUE(t->ReadRecord(1, record));
  // Valid fields are 0 to 2, so -1 and 3 lie just outside on either side.
  for (int field : {-1, 3, 1000}) {
    try {
      t->Decode(record.data(), field);
      ADD_FAILURE() << "field " << field;
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Bound);
    }
    EXPECT_THROW(t->WriteField(1, field, Usual("x"), record), HostError);
  }
  EXPECT_THROW(t->WriteField(3, 0, Usual("x"), record), HostError);
  EXPECT_THROW(t->WriteDeleted(0, true, record), HostError);
  // A record takes 1 + 8 + 4 + 10 = 23 bytes, so three are too few to hold the field.
  std::vector<char> shortRecord(3);
  EXPECT_THROW(t->WriteField(1, 0, Usual("x"), shortRecord), HostError);
}

TEST(DbfTable, FieldIndexIgnoresCase) {
  TempDir dir;
  auto t = SmallTable(dir.File("t.dbf"));
  EXPECT_EQ(t->FieldIndex("note"), 2);
  EXPECT_EQ(t->FieldIndex("Name"), 0);
  // A name has to match in full; a leading part of NAME is not enough.
  EXPECT_EQ(t->FieldIndex("NAM"), -1);
  EXPECT_EQ(t->FieldIndex(""), -1);
}

TEST(DbfTable, EachMemoWriteTakesNewBlocks) {
  for (DbfFormat format :
       {DbfFormat::DBase3Memo, DbfFormat::DBase4Memo, DbfFormat::FoxPro, DbfFormat::FoxProMemo}) {
    TempDir dir;
    std::string path = dir.File("t.dbf");
    auto t = SmallTable(path, format);
    std::vector<char> record;
    ASSERT_TRUE(t->ReadRecord(1, record));
    // Longer than one 512-byte block, so "second" would easily fit where this text stands. The
    // higher block number that follows shows that the old blocks were not used again.
    t->WriteField(1, 2, Usual(std::string(700, 'a')), record);
    uint32_t first = 0;
    // The record holds only a block number for the memo; it is read from the buffer at the field's
    // offset.
    ASSERT_TRUE(DecodeMemoBlock(t->Fields()[2], record.data() + t->Fields()[2].offset, first));
    t->WriteField(1, 2, Usual("second"), record);
    uint32_t second = 0;
    ASSERT_TRUE(DecodeMemoBlock(t->Fields()[2], record.data() + t->Fields()[2].offset, second));
    EXPECT_GT(second, first) << int(format);
    t->WriteField(1, 2, Usual(""), record);
    EXPECT_EQ(Show(t->Decode(record.data(), 2)), "C:''");
    t->WriteField(1, 2, Usual("third"), record);
    // Opened while the first table is still open, so the record and its memo have to be in the
    // files by now.
    auto other = DbfTable::Open(path);
    ASSERT_TRUE(other->ReadRecord(1, record));
    EXPECT_EQ(Show(other->Decode(record.data(), 2)), "C:'third'") << int(format);
  }
}

TEST(DbfTable, DBase3MemoRefusesItsTerminatorByte) {
  TempDir dir;
  auto t = SmallTable(dir.File("t.dbf"));
  std::vector<char> record;
  ASSERT_TRUE(t->ReadRecord(1, record));
  try {
    // Byte 0x1A ends a memo in this format, so the text would read back as "a". The literal is
    // split because "b" would otherwise count as another digit of the hex escape.
    t->WriteField(1, 2,
                  Usual(std::string("a\x1A"
                                    "b")),
                  record);
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Argument);
  }
}

TEST(DbfTable, MemoFileSitsBesideTheTableInItsCase) {
  TempDir dir;
  SmallTable(dir.File("UP.DBF"), DbfFormat::FoxProMemo).reset();
  // ReadBytes throws if the file cannot be opened, so this checks that the extension is in
  // capitals wherever file names are case-sensitive.
  EXPECT_NO_THROW(ReadBytes(dir.File("UP.FPT")));
  EXPECT_NO_THROW(DbfTable::Open(dir.File("UP.DBF")));
  SmallTable(dir.File("low.dbf")).reset();
  // The default format keeps its memos in a .dbt file. Without it the table must not open, and the
  // message has to name the missing file.
  std::remove(dir.File("low.dbt").c_str());
  try {
    DbfTable::Open(dir.File("low.dbf"));
    ADD_FAILURE() << "opened without its memo file";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data);
    EXPECT_NE(std::string(e.what()).find("low.dbt"), std::string::npos) << e.what();
  }
}

TEST(DbfTable, AppendWritesCountDateAndEndMarker) {
  TempDir dir;
  std::string path = dir.File("t.dbf");
  auto t = SmallTable(path);
  // Read while the table is still open, so AppendBlank itself has to bring the header and end
  // marker up to date.
  std::vector<char> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), t->HeaderLength() + 2 * t->RecordLength() + 1);
  // The low byte of the record count, which starts at byte 4.
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes.back(), 0x1A);
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  EXPECT_EQ(bytes[1], local.tm_year);
  // tm_mon counts from 0, the month in the header from 1.
  EXPECT_EQ(bytes[2], local.tm_mon + 1);
  EXPECT_EQ(bytes[3], local.tm_mday);
  std::string blank(bytes.begin() + t->HeaderLength(),
                    bytes.begin() + t->HeaderLength() + t->RecordLength());
  // Includes byte 0, where a space means that the record is not deleted.
  EXPECT_EQ(blank, std::string(t->RecordLength(), ' '));
}

TEST(DbfTable, CreateRefusesFieldsNoTableHolds) {
  struct Case {
    std::vector<DbfField> fields;
    DbfFormat format;
  };
  // Each entry breaks one rule. Names need 1 to 10 characters (ELEVENCHARS has 11), no space, and
  // no twin that differs only in case. Widths 0 and 256 are out for C and 21 for N; C takes no
  // decimals, and five decimals do not fit a five-wide N. DBase3 has no M, DBase3Memo no I, and
  // 0x04 is not a format that Create accepts.
  const Case cases[] = {
      {{}, DbfFormat::DBase3},
      {{{"", 'C', 5, 0}}, DbfFormat::DBase3},
      {{{"ELEVENCHARS", 'C', 5, 0}}, DbfFormat::DBase3},
      {{{"A B", 'C', 5, 0}}, DbfFormat::DBase3},
      {{{"A", 'C', 5, 0}, {"a", 'N', 5, 0}}, DbfFormat::DBase3},
      {{{"A", 'X', 5, 0}}, DbfFormat::DBase3},
      {{{"A", 'C', 0, 0}}, DbfFormat::DBase3},
      {{{"A", 'C', 256, 0}}, DbfFormat::DBase3},
      {{{"A", 'C', 5, 2}}, DbfFormat::DBase3},
      {{{"A", 'N', 21, 0}}, DbfFormat::DBase3},
      {{{"A", 'N', 5, 5}}, DbfFormat::DBase3},
      {{{"A", 'M', 10, 0}}, DbfFormat::DBase3},
      {{{"A", 'I', 4, 0}}, DbfFormat::DBase3Memo},
      {{{"A", 'C', 5, 0}}, DbfFormat(0x04)},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.File("bad.dbf");
    try {
      DbfTable::Create(path, c.fields, c.format);
      ADD_FAILURE() << (c.fields.empty() ? "no fields" : c.fields[0].name + " " + c.fields[0].type);
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Argument) << e.what();
    }
  }
}

}  // namespace
}  // namespace tabrix
