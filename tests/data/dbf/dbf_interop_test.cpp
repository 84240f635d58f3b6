// dbf_interop_test.cpp: tables written by Python's dbf package read here, and tables written here
// read by dbfread, with the same values and deleted flags. Native only: they run Debian's python3.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"
#include "host/rt/dates.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix {
namespace {

using test::Show;
using test::TempDir;

// Debian's interpreter: the python3 first on PATH may be another one that lacks Debian's packages.
constexpr const char* kPython = "/usr/bin/python3";

// Tries the import in a separate process and discards its output. A missing interpreter gives a
// nonzero status as well, so both cases lead to a skipped test.
bool PythonHas(const char* module) {
  std::string command = std::string(kPython) + " -c 'import " + module + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs script with dir as its argument; answers its exit code, with its output in output.
int RunPython(const TempDir& dir, const std::string& script, std::string& output) {
  // The temporary stream on the next line closes at the end of its statement, so the script is
  // completely on disk before the interpreter starts.
  std::string scriptPath = dir.File("script.py"), outPath = dir.File("script.out");
  std::ofstream(scriptPath) << script;
  std::string command =
      std::string(kPython) + " " + scriptPath + " " + dir.File("") + " >" + outPath + " 2>&1";
  // On POSIX this is a wait status, so an exit code of 1 comes back as 256. Callers should compare
  // it with 0 and nothing else.
  int status = std::system(command.c_str());
  std::ifstream in(outPath);
  // Stream buffer iterators keep whitespace and line breaks. Standard error went to the same file,
  // so a Python traceback ends up in the test's failure message.
  output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return status;
}

// Rows have eight values and are cut to the 6, 7 or 8 fields of the kind. The third row passes
// None, and the bare append adds a fourth record with no values at all. Python counts from 0, so
// t[1] is record number 2. The long text is 1390 bytes, more than a 512-byte memo block can hold.
constexpr const char* kWriteWithDbf = R"(
import datetime, os, sys
import dbf
out = sys.argv[1]
long_text = ''.join('line %d\r\n' % i for i in range(150))
common = 'name C(12); count N(5,0); amount N(9,2); born D; ok L; note M'
for kind, extra in [('db3', ''), ('fp', '; rate F(10,3)'), ('vfp', '; rate F(10,3); qty I')]:
    t = dbf.Table(os.path.join(out, kind + '.dbf'), common + extra, dbf_type=kind, codepage='cp1252')
    t.open(dbf.READ_WRITE)
    rows = [('Ann', 42, 12.5, datetime.date(2001, 2, 3), True, long_text, -3.25, -7),
            ('B\xfcrger & Co.', -9999, -0.5, datetime.date(1999, 12, 31), False, 'short', 0.001, 2147483646),
            ('', None, None, None, None, '', None, None)]
    width = {'db3': 6, 'fp': 7, 'vfp': 8}[kind]
    for row in rows:
        t.append(row[:width])
    t.append()
    dbf.delete(t[1])
    t.close()
)";

// A missing package skips the test, but a script that starts and then fails is a failure.
TEST(DbfInterop, ReadsTablesWrittenByPythonDbf) {
  if (!PythonHas("dbf"))
    GTEST_SKIP() << kPython << " cannot import dbf: install Debian's python3-dbf";
  TempDir dir;
  std::string output;
  ASSERT_EQ(RunPython(dir, kWriteWithDbf, output), 0) << output;

  std::string longText;
  for (int i = 0; i < 150; ++i) longText += "line " + std::to_string(i) + "\r\n";
  // The field count also says how many columns of the shared rows apply: the optional fields come
  // last, so each kind uses a prefix.
  struct Expected {
    const char* kind;
    uint8_t version;
    size_t fields;
  };
  // The last two rows are equal because None and a blank record read alike: zero, an empty date,
  // false and an empty memo. Text comes back as its stored cp1252 byte 0xFC, without conversion.
  // "B\xFCrger & Co." fills the 12 characters exactly and so has no padding, unlike "Ann".
  const std::vector<std::vector<std::string>> rows = {
      {"C:'Ann         '", "N:42", "F:12.5(9,2)", "D:2001-02-03", "L:T", "C:'" + longText + "'",
       "F:-3.25(10,3)", "N:-7"},
      {"C:'B\xFCrger & Co.'", "N:-9999", "F:-0.5(9,2)", "D:1999-12-31", "L:F", "C:'short'",
       "F:0.001(10,3)", "N:2147483646"},
      {"C:'            '", "N:0", "F:0(9,2)", "D:empty", "L:F", "C:''", "F:0(10,3)", "N:0"},
      {"C:'            '", "N:0", "F:0(9,2)", "D:empty", "L:F", "C:''", "F:0(10,3)", "N:0"},
  };
  for (Expected e : {Expected{"db3", 0x83, 6}, Expected{"fp", 0xF5, 7}, Expected{"vfp", 0x30, 8}}) {
    SCOPED_TRACE(e.kind);
    auto t = DbfTable::Open(dir.File(std::string(e.kind) + ".dbf"), {.readOnly = true});
    EXPECT_EQ(t->Version(), e.version);
    EXPECT_EQ(t->CodePage(), 0x03);
    ASSERT_EQ(t->Fields().size(), e.fields);
    ASSERT_EQ(t->RecordCount(), rows.size());
    std::vector<char> record;
    for (uint32_t recno = 1; recno <= rows.size(); ++recno) {
      ASSERT_TRUE(t->ReadRecord(recno, record));
      // A deleted record still counts in RecordCount and can still be read; only its flag differs.
      EXPECT_EQ(DbfTable::DeletedFlag(record.data()), recno == 2) << "record " << recno;
      for (size_t f = 0; f < e.fields; ++f) {
        // Record numbers start at 1 and the expected rows at 0.
        EXPECT_EQ(Show(t->Decode(record.data(), int(f))), rows[recno - 1][f])
            << "record " << recno << " field " << t->Fields()[f].name;
      }
    }
  }
}

// Checks with dbfread every table this test wrote; the expected values are Python literals.
constexpr const char* kReadWithDbfread = R"(
import datetime, os, sys
from dbfread import DBF
out = sys.argv[1]
long_text = ''.join('line %d\r\n' % i for i in range(150))
rows = [
    dict(NAME='Ann', COUNT=42, AMOUNT=12.5, BORN=datetime.date(2001, 2, 3), OK=True, NOTE=long_text,
         RATE=-3.25, QTY=-7),
    dict(NAME='B\xfcrger & Co.', COUNT=-9999, AMOUNT=-0.5, BORN=None, OK=False, NOTE='short',
         RATE=0.001, QTY=2147483647),
    dict(NAME='', COUNT=None, AMOUNT=None, BORN=None, OK=None, NOTE='', RATE=None, QTY=0),
]
failures = 0
for kind in ['db3', 'db3memo', 'db4memo', 'fox', 'foxmemo']:
    table = DBF(os.path.join(out, kind + '.dbf'), encoding='cp1252')
    got = [(False, dict(r)) for r in table] + [(True, dict(r)) for r in table.deleted]
    got.sort(key=lambda x: ['Ann', 'B\xfcrger & Co.', ''].index(x[1]['NAME']))
    want = [(i == 1, {k: v for k, v in row.items() if k in table.field_names}) for i, row in enumerate(rows)]
    for g, w in zip(got, want):
        if 'NOTE' in g[1]:
            note = g[1]['NOTE'] or ''
            # dbfread takes the dBASE IV block length for the text's own, reading the block's padding too.
            g[1]['NOTE'] = note.rstrip('\0') if kind == 'db4memo' else note
        if g != w:
            print(kind, 'got', g, 'want', w)
            failures += 1
    if len(got) != len(want):
        print(kind, len(got), 'records')
        failures += 1
sys.exit(1 if failures else 0)
)";

// The writing side of the exchange: five formats are written from one set of rows, then a single
// script run compares them all with its own literals. A change to the rows here needs the same
// change in the script.
TEST(DbfInterop, TablesWrittenHereReadBackByDbfread) {
  if (!PythonHas("dbfread"))
    GTEST_SKIP() << kPython << " cannot import dbfread: install Debian's python3-dbfread";
  TempDir dir;
  std::string longText;
  for (int i = 0; i < 150; ++i) longText += "line " + std::to_string(i) + "\r\n";
  struct Kind {
    const char* name;
    DbfFormat format;
  };
  for (Kind k : {Kind{"db3", DbfFormat::DBase3}, Kind{"db3memo", DbfFormat::DBase3Memo},
                 Kind{"db4memo", DbfFormat::DBase4Memo}, Kind{"fox", DbfFormat::FoxPro},
                 Kind{"foxmemo", DbfFormat::FoxProMemo}}) {
    bool memo = k.format != DbfFormat::DBase3;
    bool fox = k.format == DbfFormat::FoxPro || k.format == DbfFormat::FoxProMemo;
    // These six fields exist in all five formats. The memo is added for all but plain dBASE III,
    // and the binary integer for the two FoxPro formats.
    std::vector<DbfField> fields = {{"NAME", 'C', 12, 0},  {"COUNT", 'N', 5, 0},
                                    {"AMOUNT", 'N', 9, 2}, {"RATE", 'F', 10, 3},
                                    {"BORN", 'D', 8, 0},   {"OK", 'L', 1, 0}};
    if (memo) fields.push_back({"NOTE", 'M', 10, 0});
    if (fox) fields.push_back({"QTY", 'I', 4, 0});
    auto t = DbfTable::Create(dir.File(std::string(k.name) + ".dbf"), fields, k.format);
    std::vector<char> record;
    // Cells go by field name because the column order differs between formats and some columns are
    // absent.
    struct Cell {
      const char* name;
      Usual value;
    };
    // The second name has 16 characters and is cut to 12 on writing, which gives the "B\xfcrger &
    // Co." the script expects. Its missing BORN stays blank and reads as None. The empty third row
    // leaves a blank record: text numbers read as None, but QTY as 0, since a binary integer has
    // no blank form.
    const std::vector<std::vector<Cell>> rows = {
        {{"NAME", Usual("Ann")},
         {"COUNT", Usual(42)},
         {"AMOUNT", Usual(12.5)},
         {"RATE", Usual(-3.25)},
         {"BORN", Usual(Date{JulianDay(2001, 2, 3)})},
         {"OK", Usual(true)},
         {"NOTE", Usual(longText)},
         {"QTY", Usual(-7)}},
        {{"NAME", Usual("B\xFCrger & Co. Ltd")},
         {"COUNT", Usual(-9999)},
         {"AMOUNT", Usual(-0.5)},
         {"RATE", Usual(0.001)},
         {"OK", Usual(false)},
         {"NOTE", Usual("short")},
         {"QTY", Usual(2147483647)}},
        {},
    };
    for (const auto& row : rows) {
      uint32_t recno = t->AppendBlank();
      ASSERT_TRUE(t->ReadRecord(recno, record));
      for (const Cell& c : row) {
        // A negative index means this format lacks the field, and the cell is skipped.
        if (int f = t->FieldIndex(c.name); f >= 0) t->WriteField(recno, f, c.value, record);
      }
    }
    // The script finds this record among table.deleted and expects the flag on its row with index
    // 1.
    t->WriteDeleted(2, true, record);
  }
  std::string output;
  // All tables are closed by now, because t went out of scope at the end of each pass. The script
  // prints each mismatch before it exits with 1, and that text becomes the failure message.
  EXPECT_EQ(RunPython(dir, kReadWithDbfread, output), 0) << output;
}

}  // namespace
}  // namespace tabrix
