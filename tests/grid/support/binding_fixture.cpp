// binding_fixture.cpp: the logging servers, the layout probe and the sized grids.
#include "tests/grid/support/binding_fixture.h"

#include <cstdio>

#include "host/rt/class_info.h"
#include "host/rt/settings.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// Notes a call made from outside; the server's own inner calls are not noted.
struct LoggingServer::Call {
  // The depth is tested before it is raised, so the outermost call is noted, while overridden
  // methods reached from within the base class find a depth above zero and stay silent.
  Call(LoggingServer& server, const std::string& entry) : server_(server) {
    if (server_.depth_ == 0) server_.Note(entry);
    ++server_.depth_;
  }
  // Runs on every way out, also when the base method throws. A depth left raised would silence all
  // later entries.
  ~Call() { --server_.depth_; }
  LoggingServer& server_;
};

const ClassInfo& LoggingServer::StaticClass() {
  // The static reference makes the definition run once, at the first call.
  static const ClassInfo& cls =
      ClassInfo::Define<LoggingServer, TxArrayServer>("TESTLOGGINGSERVER", [](ClassInfo& c) {
        c.Access("RDDNAME", [](Object& o) { return Usual(static_cast<LoggingServer&>(o).rddName); });
      });
  return cls;
}

// The shared list receives the same entries, which shows the order of calls among several objects
// writing to it.
void LoggingServer::Note(const std::string& entry) {
  log.push_back(entry);
  if (shared) shared->push_back(entry);
}

bool LoggingServer::GoTop() {
  Call call(*this, "GOTOP");
  return TxArrayServer::GoTop();
}
bool LoggingServer::GoBottom() {
  Call call(*this, "GOBOTTOM");
  return TxArrayServer::GoBottom();
}
bool LoggingServer::GoTo(int32_t recno) {
  Call call(*this, "GOTO " + std::to_string(recno));
  return TxArrayServer::GoTo(recno);
}
bool LoggingServer::Skip(int32_t n) {
  Call call(*this, "SKIP " + std::to_string(n));
  return TxArrayServer::Skip(n);
}
int32_t LoggingServer::RecNo() {
  Call call(*this, "RECNO");
  // The optional is tested for presence, not for its value, so 0 can be set as the number at the
  // end. The qualified Eof avoids a virtual call to the logging override.
  if (recNoAtEof && TxArrayServer::Eof()) return *recNoAtEof;
  return TxArrayServer::RecNo();
}
bool LoggingServer::Bof() {
  Call call(*this, "BOF");
  return TxArrayServer::Bof();
}
bool LoggingServer::Eof() {
  Call call(*this, "EOF");
  return TxArrayServer::Eof();
}
int32_t LoggingServer::LastRec() {
  Call call(*this, "LASTREC");
  return TxArrayServer::LastRec();
}
int32_t LoggingServer::RecCount() {
  Call call(*this, "RECCOUNT");
  return TxArrayServer::RecCount();
}
int32_t LoggingServer::IndexOrd() {
  Call call(*this, "INDEXORD");
  return TxArrayServer::IndexOrd();
}
Usual LoggingServer::OrderKeyNo() {
  Call call(*this, "ORDERKEYNO");
  // Keeps the SetDeleted setting in force at each call. Unlike the log, this also records inner
  // calls, as it does not look at the depth.
  hideDeletedSeen.push_back(SetDeleted());
  // Counts down: with nilKeyNos at 2, the next two calls return an empty value and the third asks
  // the base class.
  if (nilKeyNos > 0) {
    --nilKeyNos;
    return Usual();
  }
  return TxArrayServer::OrderKeyNo();
}
int32_t LoggingServer::OrderKeyCount() {
  Call call(*this, "ORDERKEYCOUNT");
  return TxArrayServer::OrderKeyCount();
}
Usual LoggingServer::OrderInfo(int32_t kind) {
  Call call(*this, "ORDERINFO " + std::to_string(kind));
  return TxArrayServer::OrderInfo(kind);
}
Usual LoggingServer::FieldGet(int32_t n) {
  // The entry holds field and record, as in "FIELDGET 3@7" for field 3 of record 7. RecordsRead
  // and the tests parse this form. The record number comes from the base class, so recNoAtEof does
  // not alter it.
  Call call(*this, "FIELDGET " + std::to_string(n) + "@" + std::to_string(TxArrayServer::RecNo()));
  return TxArrayServer::FieldGet(n);
}
bool LoggingServer::Deleted() {
  Call call(*this, "DELETED");
  return TxArrayServer::Deleted();
}
int32_t LoggingServer::SuspendNotification() {
  Call call(*this, "SUSPEND");
  return TxArrayServer::SuspendNotification();
}
int32_t LoggingServer::ResetNotification() {
  Call call(*this, "RESET");
  return TxArrayServer::ResetNotification();
}
bool LoggingServer::RegisterClient(const Usual& client) {
  Call call(*this, "REGISTERCLIENT");
  return TxArrayServer::RegisterClient(client);
}
bool LoggingServer::UnregisterClient(const Usual& client, bool closeWhenLast) {
  Call call(*this, "UNREGISTERCLIENT");
  return TxArrayServer::UnregisterClient(client, closeWhenLast);
}
bool LoggingServer::Close() {
  Call call(*this, "CLOSE");
  return TxArrayServer::Close();
}

std::vector<std::string> LoggingServer::Calls(std::initializer_list<const char*> names) const {
  std::vector<std::string> result;
  for (const std::string& entry : log) {
    // Only the whole first word counts: "GOTO" finds "GOTO 7" but not "GOTOP". Without a space,
    // find returns npos and substr takes the full entry.
    const std::string word = entry.substr(0, entry.find(' '));
    for (const char* name : names) {
      if (word == name) {
        result.push_back(entry);
        // Adds an entry once even if the same name is passed twice.
        break;
      }
    }
  }
  return result;
}

// Returns one number per field read, in log order with repeats; "FIELDGET 3@7" adds 7.
std::vector<int32_t> LoggingServer::RecordsRead() const {
  std::vector<int32_t> records;
  for (const std::string& entry : log) {
    if (entry.rfind("FIELDGET ", 0) == 0) records.push_back(std::stoi(entry.substr(entry.find('@') + 1)));
  }
  return records;
}

const ClassInfo& ParentServer::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<ParentServer, LoggingServer>("TESTPARENTSERVER", [](ClassInfo& c) {
        // Builds a new array at each access, so a caller that changes the array leaves the
        // children list as it was.
        c.Access("CHILDREN", [](Object& o) {
          Ref<Array> list = MakeRef<Array>();
          for (const Ref<DataServer>& child : static_cast<ParentServer&>(o).children) list->Add(child);
          return Usual(list);
        });
      });
  return cls;
}

Ref<LoggingServer> MakeLoggingServer(int records) {
  return MakeRef<LoggingServer>(NumberedStructure(), NumberedRows(records));
}

// The counter rises with or without a log attached, so tests can count selections without one.
bool LayoutProbe::CellSelect() {
  ++cellSelects;
  if (log) log->push_back("CELLSELECT");
  return GridProbe::CellSelect();
}

// The GRID: prefix keeps these entries apart from a server's when both write to one list. The row
// is not noted.
Ref<Array> LayoutProbe::GetColorSpec(int32_t column, int32_t row) {
  if (log) log->push_back("GRID:GETCOLORSPEC " + std::to_string(column));
  return GridProbe::GetColorSpec(column, row);
}

Ref<tabrix::Font> LayoutProbe::GetFontSpec(int32_t column, int32_t row) {
  if (log) log->push_back("GRID:GETFONTSPEC " + std::to_string(column));
  return GridProbe::GetFontSpec(column, row);
}

int32_t LayoutProbe::GetRowHeight() {
  if (log) log->push_back("GRID:GETROWHEIGHT");
  return GridProbe::GetRowHeight();
}

// A row not yet read appears as 0, so the result has one number for each buffer row and gaps stay
// visible.
std::vector<int32_t> LayoutProbe::BufferedRecNos() const {
  std::vector<int32_t> records;
  for (const RowEntry& row : rowBuffer_) records.push_back(row.read ? row.recNo : 0);
  return records;
}

// Resets each cell but keeps the number of columns and rows in both buffers; the row buffer is not
// touched.
void LayoutProbe::ForgetCells() {
  for (auto* buffer : {&frozenCellBuffer_, &dynamicCellBuffer_}) {
    for (std::vector<CellEntry>& column : *buffer) {
      for (CellEntry& cell : column) cell = CellEntry();
    }
  }
}

std::vector<FieldDef> WideStructure(int fields) {
  std::vector<FieldDef> structure;
  for (int i = 1; i <= fields; ++i) structure.push_back({"F" + std::to_string(i), "N", 8, 0});
  return structure;
}

std::vector<std::vector<Usual>> WideRows(int records, int fields) {
  std::vector<std::vector<Usual>> rows;
  for (int r = 1; r <= records; ++r) {
    std::vector<Usual> row;
    // Record 3, field 7 holds 307. The values stay distinct, and the column can be recovered with
    // % 100, for up to 99 fields.
    for (int i = 1; i <= fields; ++i) row.push_back(Usual(r * 100 + i));
    rows.push_back(std::move(row));
  }
  return rows;
}

void BindingTest::TearDown() {
  // Comes before the deletions, because Windows normally refuses to delete a file that is still
  // open.
  GridTest::TearDown();
  for (const std::string& path : tempFiles_) {
    std::remove(path.c_str());
    // Cuts the four characters of ".dbf", the ending TempTable always gives. Removing a memo file
    // that was never created just fails, and the result is ignored.
    const std::string base = path.substr(0, path.size() - 4);
    std::remove((base + ".dbt").c_str());
    std::remove((base + ".fpt").c_str());
  }
}

int BindingTest::HeightForRows(const LayoutProbe& grid, int rows) {
  // The last row is only half inside, and still counts as visible. With a caption of 20, rows of
  // 16 and four rows: 20 + 3 * 16 + 8 = 76. The half row leaves some slack for rounding.
  return grid.captionHeight_ + (rows - 1) * grid.rowHeight_ + grid.rowHeight_ / 2;
}

Ref<LayoutProbe> BindingTest::MakeProbeWithRows(int rows, int width) {
  // The height of 100 is provisional: caption and row height are read from the finished grid, and
  // only then can the wanted size be computed.
  Ref<LayoutProbe> grid = MakeProbe(width, 100);
  SizeGrid(*grid, width, HeightForRows(*grid, rows));
  // An ASSERT macro would not compile here, as it returns without a value.
  EXPECT_EQ(grid->visibleRowCount_, rows);
  return grid;
}

void BindingTest::SizeGrid(LayoutProbe& grid, int width, int height) {
  SetWindowPos(grid.Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  // Lets the messages caused by the resize run, so that callers read the new layout.
  PumpUntilIdle();
}

std::string BindingTest::TempTable(const std::string& name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // The process id keeps test runs at the same time apart. Within one process, the same name gives
  // the same path again.
  const std::string path = std::string(folder) + "tabrix_bg_" + std::to_string(GetCurrentProcessId()) +
                           "_" + name + ".dbf";
  tempFiles_.push_back(path);
  return path;
}

}  // namespace tabrix::test
