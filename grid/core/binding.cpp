// binding.cpp: USE, binding a data server to the grid or letting it go: the record bounds, the
// end-of-file record number, the window of rows around the current record, the columns.
#include <algorithm>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// Lends the grid's server to a condition list that has none. The flag remembers that the server
// came from the grid, so that TakeBack clears only what was lent. A list with a server of its own
// is left as it is, and so is the flag.
template <class List>
void Lend(List& list, const Ref<Object>& server, bool& lent) {
  if (!server || lent || !list.Server().IsNil()) return;
  list.Server(Usual(server));
  lent = true;
}

// A server the application put in place of the lent one stays.
template <class List>
void TakeBack(List* list, const Object& server, bool& lent) {
  if (lent && list && list->Server().Identity() == &server) list->Server(Usual());
  lent = false;
}

}  // namespace

void Tabrix::LendServer(TxColorConditionList& list, bool& lent) { Lend(list, Server(), lent); }

void Tabrix::LendServer(TxFontConditionList& list, bool& lent) { Lend(list, Server(), lent); }

void Tabrix::LetGoOfServer() {
  // This reference keeps the server at hand for the rest of the method, after Server(nullptr) has
  // dropped the grid's own.
  const Ref<Object> server = Server();
  if (!server) return;
  if (colorCondition_) colorCondition_->Clear();
  if (fontCondition_) fontCondition_->Clear();
  TakeBack(colorCondition_.get(), *server, colorConditionServerLent_);
  TakeBack(fontCondition_.get(), *server, fontConditionServerLent_);
  // Let go inside a walk (from a notification or a column's expression): the walk's suspensions
  // are balanced and the saved work area put back first, so that the server's other clients are
  // not left deaf and the application's work area does not change.
  CloseOpenWalks();
  ReleaseServer(*server);
  Server(nullptr);
  orderActive_ = false;
  serverHasChildren_ = false;
  genericServer_ = false;
  sequenceDepth_ = 0;
  savedWorkArea_ = 0;
}

// Leaves the server at the bottom or one step past it, so the caller must save and restore the
// position. cachedLastRec_ must be set before the call, because the end-of-file record number is
// usually derived from it.
void Tabrix::ReadRecordBounds() {
  const Ref<Object> server = Server();
  if (!server) return;
  ServerGoTop(*server);
  firstRecNo_ = ServerRecNo(*server);
  firstRowNo_ = GetRowNo();
  ServerGoBottom(*server);
  lastRecNo_ = ServerRecNo(*server);
  const Usual driver = IsAccess(*server, "RDDNAME"_sym) ? IVarGet(*server, "RDDNAME"_sym) : Usual();
  // For this driver the end-of-file number is found by stepping past the last record and asking.
  // For the others it is the record count plus one: 11 for a count of 10.
  if (driver.IsString() && driver.AsText() == "ADSADT") {
    ServerSkip(*server, 1);
    eofRecNo_ = ServerRecNo(*server);
  } else {
    eofRecNo_ = cachedLastRec_ + 1;
  }
}

Usual Tabrix::Use(const Usual& server, const Usual& fields, const Usual& openColumns) {
  if (Destructed()) return false;  // a destructed grid binds nothing: no client left registered
  const bool unbinding = Empty(server);
  // A server must speak the client protocol: bound without it, the grid could never let it go.
  if (!unbinding && (!server.IsObject() || !IsMethod(server, "REGISTERCLIENT"_sym) ||
                     !IsMethod(server, "UNREGISTERCLIENT"_sym))) {
    // Raised before anything is changed, so a wrong argument leaves the old binding and its
    // buffers whole.
    throw HostError(ErrorKind::TypeMismatch, "a data server or NIL required", "TABRIX:USE", {server});
  }
  // An edit that refuses to close stops the change of server while the old one is still bound.
  if (InEdit() && !EditClose()) return false;
  // Keeps the grid alive to the end of the method, even if a call below drops the last outside
  // reference to it.
  Ref<Tabrix> self(this);
  Symbol redraw;

  LetGoOfServer();
  if (columnCount_ > 0) {
    Clear(false);
    columnList_.clear();
    columnCount_ = 0;
    columnOpenList_.clear();
    columnOpenCount_ = 0;
    redraw = "ALL"_sym;
  }
  // Row and record numbers of the old server mean nothing for the next one, so buffers, selection
  // and bounds all start from zero.
  rowBuffer_.clear();
  frozenCellBuffer_.clear();
  dynamicCellBuffer_.clear();
  selectionList_.clear();
  selectionAnchor_.reset();
  selectionEnd_.reset();
  firstVisibleRowNo_ = lastVisibleRowNo_ = firstVisibleRecNo_ = 0;
  firstRecNo_ = firstRowNo_ = lastRecNo_ = eofRecNo_ = 0;
  cachedLastRec_ = cachedRowCount_ = 0;
  currentColumn_ = currentRow_ = 0;
  eofRowInBuffer_ = false;
  refreshPending_ = false;

  if (unbinding) {
    Recalculate();
    CellSelect();
  } else {
    BindServer(server.AsObject(), fields, openColumns, redraw);
  }
  if (!redraw.IsNull()) Redraw(redraw);
  return true;
}

// Reads bounds and window in a walk that restores the record, then makes the columns, fills the
// buffers and finds the current row. The grid registers as a client last, when all of this is set.
void Tabrix::BindServer(const Ref<Object>& server, const Usual& fields, const Usual& openColumns,
                        Symbol& redraw) {
  Server(server);
  if (colorCondition_) LendServer(*colorCondition_, colorConditionServerLent_);
  if (fontCondition_) LendServer(*fontCondition_, fontConditionServerLent_);
  serverHasChildren_ = IsAccess(*server, "CHILDREN"_sym);
  genericServer_ = !IsInstanceOf(*server, "TXDBSERVER"_sym);
  const Usual client(Ref<Tabrix>(this));
  // A server that is not open has no records or structure to read; the grid only registers with it
  // and stays without columns.
  if (!ServerUsed(*server)) {
    CellSelect();
    Send(*server, "REGISTERCLIENT"_sym, client);
    return;
  }

  WalkScope walk(*this);
  const RecordSnapshot snapshot = RecordSave();
  orderActive_ = ServerIndexOrd(*server) > 0;
  // Must come before ReadRecordBounds, which computes eofRecNo_ from it.
  cachedLastRec_ = ServerLastRec(*server);
  cachedRowCount_ = GetRowCount();
  const int32_t start = ServerRecNo(*server);
  ReadRecordBounds();
  ServerGoTo(*server, start);
  const int32_t here = ServerRecNo(*server);
  ServerSkip(*server, 1);
  // The step forward is undone only from a real record. At the end of file a step back would land
  // on a different record from the one the walk started at.
  if (here != 0 && here != eofRecNo_) ServerSkip(*server, -1);
  // Walks back so that the current record lands near the bottom of the window. With 10 visible
  // rows k starts at 8 and 7 steps are taken, which makes the current record the eighth row. The
  // beginning of the file ends the walk sooner.
  for (int32_t k = std::max(0, visibleRowCount_ - 2); k > 1 && !ServerBof(*server);) {
    ServerSkip(*server, -1);
    if (!ServerBof(*server)) --k;
  }
  firstVisibleRecNo_ = ServerRecNo(*server);
  // Asked while the server still stands on the window's first record, so before RecordRestore.
  firstVisibleRowNo_ = GetFirstVisibleRow();
  RecordRestore(snapshot);
  walk.End();
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);

  // An empty array is still a field list and gives no columns. NIL, the null array and anything
  // else fall back to the server's structure, one column for each entry, by its number from 1.
  if (fields.IsArray() && !fields.IsNullArray()) {
    for (const Usual& field : *fields.AsArray()) {
      columnList_.push_back(TxDataColumn::Make(client, Usual(server), field, "FIELD"_sym));
    }
  } else {
    const Usual structure = IVarGet(*server, "DBSTRUCT"_sym);
    const std::size_t count = structure.IsArray() && !structure.IsNullArray() ? structure.AsArray()->Size() : 0;
    for (std::size_t i = 1; i <= count; ++i) {
      columnList_.push_back(TxDataColumn::Make(client, Usual(server), static_cast<int32_t>(i), "FIELD"_sym));
    }
  }
  columnCount_ = static_cast<int32_t>(columnList_.size());

  bool filled = false;
  if (columnCount_ > 0) {
    // NIL opens every column and a non-empty array opens those it names; anything else opens none.
    // The buffers are filled below unless OpenColumn reported success.
    if (openColumns.IsNil()) {
      filled = OpenColumn(Usual(ColumnArray(columnList_)), Usual(), false);
    } else if (openColumns.IsArray() && !Empty(openColumns)) {
      filled = OpenColumn(openColumns, Usual(), false);
    }
  }
  if (!filled) FillBuffer();

  currentRecNo_ = ServerRecNo(*server);
  currentRow_ = 0;
  if (!((currentRecNo_ == 0 || currentRecNo_ == eofRecNo_) && !skipEofEnabled_)) {
    // The row number comes from the place in the buffer: with first visible row 21, position 4 is
    // row 24. A record outside the buffer leaves the current row 0.
    if (const int32_t k = BufferPositionOf(currentRecNo_)) currentRow_ = firstVisibleRowNo_ + k - 1;
  }
  SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
  UpdateVerticalScrollValues(true, true);
  UpdateHorizontalScrollValues(true, true);
  // A pending redraw of everything already covers the selector, so it is not replaced.
  if (selectorEnabled_ && redraw.IsNull()) redraw = "SELECTOR"_sym;
  CellSelect();
  Send(*server, "REGISTERCLIENT"_sym, client);
}

void Tabrix::RegisterBindingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("USE", [self](Object& o, Args a) { return self(o).Use(Arg(a, 0), Arg(a, 1), Arg(a, 2)); });
}

}  // namespace tabrix
