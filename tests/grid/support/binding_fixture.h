// binding_fixture.h: what the binding, buffer and layout tests share: a grid that exposes its
// binding and layout fields and counts what it tells its owner, a server that logs the calls it
// gets from outside, DBF tables in a temporary folder, and grids sized to a number of rows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/data/db_server.h"
#include "host/txserver/tx_array_server.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// A TxArrayServer that appends each call it gets from outside (not its own inner calls) to
// *log: "GOTO 5", "SKIP -1", "GOTOP", "GOBOTTOM", "RECNO", "EOF", "BOF", "LASTREC", "RECCOUNT",
// "INDEXORD", "ORDERKEYNO", "ORDERKEYCOUNT", "ORDERINFO 1", "FIELDGET 2@5" (field 2 of record
// 5), "DELETED", "SUSPEND", "RESET", "REGISTERCLIENT", "UNREGISTERCLIENT", "CLOSE".
// Its class TESTLOGGINGSERVER has an access RDDNAME answering rddName.
class LoggingServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  bool GoTop() override;
  bool GoBottom() override;
  bool GoTo(int32_t recno) override;
  bool Skip(int32_t n = 1) override;
  int32_t RecNo() override;
  bool Bof() override;
  bool Eof() override;
  int32_t LastRec() override;
  int32_t RecCount() override;
  int32_t IndexOrd() override;
  Usual OrderKeyNo() override;
  int32_t OrderKeyCount() override;
  Usual OrderInfo(int32_t kind) override;
  Usual FieldGet(int32_t n) override;
  bool Deleted() override;
  int32_t SuspendNotification() override;
  int32_t ResetNotification() override;
  bool RegisterClient(const Usual& client) override;
  bool UnregisterClient(const Usual& client, bool closeWhenLast = false) override;
  bool Close() override;

  // The entries of *log with one of these names (the word before the first blank).
  std::vector<std::string> Calls(std::initializer_list<const char*> names) const;
  // The record numbers of the FIELDGET calls, in order.
  std::vector<int32_t> RecordsRead() const;
  void ClearLog() { log.clear(); }

  std::vector<std::string> log;
  std::vector<std::string>* shared = nullptr;  // a second log the calls also go to
  std::string rddName;
  std::optional<int32_t> recNoAtEof;           // RECNO at the end-of-file position
  int nilKeyNos = 0;                           // ORDERKEYNO answers NIL this many times
  std::vector<bool> hideDeletedSeen;           // SetDeleted() at each ORDERKEYNO call

 private:
  struct Call;
  void Note(const std::string& entry);
  int depth_ = 0;
};

// A LoggingServer whose class TESTPARENTSERVER has the access CHILDREN (a generic server with
// child servers).
class ParentServer : public LoggingServer {
 public:
  using LoggingServer::LoggingServer;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  std::vector<Ref<DataServer>> children;
};

Ref<LoggingServer> MakeLoggingServer(int records);

// Geometry fixed for pixel and rectangle tests: no scroll bars, a selector of that width (0: none),
// caption, footer and row heights. For any probe that exposes these fields.
struct FixedLayout {
  int32_t selector;
  int32_t caption;
  int32_t footer;
  int32_t row;
};
template <class Probe>
void FixLayout(Probe& grid, const FixedLayout& layout) {
  grid.horizontalScrollBarMode_ = Symbol::Intern("NONE");
  grid.verticalScrollBarMode_ = Symbol::Intern("NONE");
  grid.selectorEnabled_ = layout.selector > 0;
  grid.selectorWidth_ = layout.selector;
  grid.captionHeight_ = layout.caption;
  grid.footerHeight_ = layout.footer;
  grid.rowHeight_ = layout.row;
}

// A grid exposing its binding and layout fields; CELLSELECT calls are counted and, like the row
// and colour members the fill calls, noted in *log when it is set.
class LayoutProbe : public GridProbe {
 public:
  using GridProbe::GridProbe;
  using Tabrix::autoRefreshActive_;
  using Tabrix::cachedLastRec_;
  using Tabrix::cachedRowCount_;
  using Tabrix::colorCondition_;
  using Tabrix::columnCount_;
  using Tabrix::columnList_;
  using Tabrix::columnOpenList_;
  using Tabrix::columnOpenCount_;
  using Tabrix::currentColumn_;
  using Tabrix::currentRecNo_;
  using Tabrix::currentRow_;
  using Tabrix::dynamicCellBuffer_;
  using Tabrix::dynamicDataArea_;
  using Tabrix::eofRecNo_;
  using Tabrix::eofRowInBuffer_;
  using Tabrix::fieldChangeMode_;
  using Tabrix::firstRecNo_;
  using Tabrix::firstRowNo_;
  using Tabrix::firstVisibleColumn_;
  using Tabrix::firstVisibleRecNo_;
  using Tabrix::firstVisibleRowNo_;
  using Tabrix::fontCondition_;
  using Tabrix::freeze_;
  using Tabrix::frozenCellBuffer_;
  using Tabrix::frozenDataArea_;
  using Tabrix::genericServer_;
  using Tabrix::gridInEmptyArea_;
  using Tabrix::horizontalScrollBarMode_;
  using Tabrix::internalMove_;
  using Tabrix::horizontalScrollScale_;
  using Tabrix::lastRecNo_;
  using Tabrix::lastVisibleColumn_;
  using Tabrix::lastVisibleRowNo_;
  using Tabrix::orderActive_;
  using Tabrix::savedWorkArea_;
  using Tabrix::selectionAnchor_;
  using Tabrix::selectionEnd_;
  using Tabrix::selectionList_;
  using Tabrix::selectorEnabled_;
  using Tabrix::sequenceDepth_;
  using Tabrix::serverHasChildren_;
  using Tabrix::skipEofEnabled_;
  using Tabrix::verticalScrollBarMode_;
  using Tabrix::verticalScrollScale_;
  using Tabrix::VerticalPosition;
  using Tabrix::visibleRowCount_;

  bool CellSelect() override;
  Ref<Array> GetColorSpec(int32_t column, int32_t row) override;
  Ref<tabrix::Font> GetFontSpec(int32_t column, int32_t row) override;
  int32_t GetRowHeight() override;

  // The record numbers of the buffered rows (0 for a row never read).
  std::vector<int32_t> BufferedRecNos() const;
  // Every buffered cell, frozen and scrolling, made never read.
  void ForgetCells();

  int cellSelects = 0;
  std::vector<std::string>* log = nullptr;
};

// Field Fi of record r holds r * 100 + i, for i = 1..fields; structure {"F1", "N", 8, 0}, ...
std::vector<FieldDef> WideStructure(int fields);
std::vector<std::vector<Usual>> WideRows(int records, int fields);

class BindingTest : public GridTest {
 protected:
  void TearDown() override;

  // A visible grid (style WS_CHILD: no client edge, so its client area is its size).
  Ref<LayoutProbe> MakeProbe(int width = 300, int height = 200) {
    return MakeShownProbe<LayoutProbe>(width, height);
  }
  // A shown WS_CHILD grid of class Probe at the owner's client origin, pumped.
  template <class Probe>
  Ref<Probe> MakeShownProbe(int width, int height) {
    auto grid = MakeRef<Probe>(owner_, Usual(100), Point(0, 0), Dimension(width, height),
                               Usual(static_cast<int32_t>(WS_CHILD)));
    EXPECT_TRUE(grid->Handle());
    grid->Show();
    PumpUntilIdle();
    return grid;
  }
  // The client height at which `rows` rows are counted visible: the caption, `rows` - 1 whole
  // rows and half of one more (a partly visible row counts).
  static int HeightForRows(const LayoutProbe& grid, int rows);
  // A grid of that width whose data area counts `rows` visible rows.
  Ref<LayoutProbe> MakeProbeWithRows(int rows, int width = 300);
  // Resizes the grid window's client area (WM_SIZE reaches RESIZE) and pumps.
  static void SizeGrid(LayoutProbe& grid, int width, int height);
  // A DBF file in the temporary folder, removed (with its memo) in TearDown.
  std::string TempTable(const std::string& name);

  std::vector<std::string> tempFiles_;
};

}  // namespace tabrix::test
