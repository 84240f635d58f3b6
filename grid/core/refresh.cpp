// refresh.cpp: REFRESH (the full rebuild on request), AUTOREFRESH (the timer's cheaper check for
// changes made by others), AUTOREFRESHTIME and the timer tick.
#include <windows.h>

#include <algorithm>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/tabrix.h"
#include "host/data/data_server.h"
#include "host/gui/range.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/collector.h"

namespace tabrix {

using namespace literals;

namespace {

// Rebuilds or checks the buffered window of rows against the data server. Refresh chooses a top
// record, refills the buffer from it and then brings the current row and the selection into line.
// AutoRefresh first compares counts, window and buffer contents, and hands over to Refresh only
// when the window itself no longer fits. Both do their moves inside a WalkScope and tell the
// server's other clients of a changed record only after it has ended. AutoRefreshTick calls
// AutoRefresh between stopping and re-arming the timer.
enum class RefreshMode { Centre, RetainRow, Buffer };

// TRUE means the same as RETAINCURRENTROW, which is what internal calls of Refresh(true) rely on.
// NIL, FALSE and unknown symbols give Centre.
RefreshMode ModeOf(const Usual& mode) {
  if (mode.IsLogic()) return mode.AsLogic() ? RefreshMode::RetainRow : RefreshMode::Centre;
  if (!mode.IsSymbol()) return RefreshMode::Centre;
  if (mode.AsSymbol() == "RETAINCURRENTROW"_sym) return RefreshMode::RetainRow;
  if (mode.AsSymbol() == "REFRESHBUFFER"_sym) return RefreshMode::Buffer;
  return RefreshMode::Centre;
}

}  // namespace

// Moves back k - 1 records at most, so the starting record ends up as the k-th row of the window:
// k = 3 takes two steps. A k of 1 or less moves nothing, and the top of the file ends the walk
// early.
void Tabrix::WalkBackRows(Object& server, int32_t k) {
  while (k > 1 && !ServerBof(server)) {
    ServerSkip(server, -1);
    if (!ServerBof(server)) --k;
  }
}

// Inside an open walk of the server its broadcast is held back, as every walk's moves are.
void Tabrix::TellRecordMove(const Ref<Object>& server, int32_t found) {
  // A server that was unbound or closed meanwhile is not told, nor one that stands where it was
  // found.
  if (!server || Server().get() != server.get() || !ServerUsed(*server) || ServerRecNo(*server) == found) return;
  // The grid is a client of this broadcast too; the raised count makes its own Notify return
  // early. The guard tests for 0 because a handler may call RESETNOTIFICATION itself.
  ++notifySuspendCount_;
  ScopeExit resume([&] {
    if (notifySuspendCount_ > 0) --notifySuspendCount_;
  });
  Broadcast(*server, SERVERNOTIFY_RECORDCHANGE);
}

// When the entry check moves the server off a vanished current record, the current row follows
// the record the server now stands on, so that CURRENTROW and CURRENTRECNO name a buffered row,
// and the server's other clients are told of the move once the walk has ended.
bool Tabrix::Refresh(const Usual& uMode) {
  if (!Used()) return false;
  const Ref<Object> server = Server();
  Ref<Tabrix> self(this);
  const bool savedInternalMove = internalMove_;
  internalMove_ = true;
  ScopeExit restoreInternalMove([&] { internalMove_ = savedInternalMove; });
  const RefreshMode mode = ModeOf(uMode);

  WalkScope walk(*this);
  RecordSnapshot snapshot = RecordSave();
  // Read before anything moves, since TellRecordMove compares it with the final record.
  const int32_t found = ServerRecNo(*server);
  orderActive_ = ServerIndexOrd(*server) > 0;
  cachedLastRec_ = ServerLastRec(*server);
  cachedRowCount_ = GetRowCount();
  int32_t start = ServerRecNo(*server);
  ReadRecordBounds();
  ServerGoTo(*server, start);

  int32_t skipped = 0;
  if (mode == RefreshMode::Buffer) {
    // Buffer mode keeps the old top record and steps to a neighbour only if that record has
    // vanished.
    ServerGoTo(*server, firstVisibleRecNo_);
    StabilizeServer(true, skipped);
    if (cachedRowCount_ <= visibleRowCount_) ServerGoTo(*server, firstRecNo_);
  } else if (start == 0 || start == eofRecNo_) {
    // On the phantom row the window is built back from the end of the file: with 10 visible rows k
    // is 9, so at most 8 steps back.
    ServerSkip(*server, 1);
    WalkBackRows(*server, visibleRowCount_ - 1);
  } else {
    // After a vanished record both the snapshot and start are taken again; the old ones would send
    // the server back to a record it cannot stand on.
    if (StabilizeServer(true, skipped)) {
      snapshot = RecordSave();
      start = ServerRecNo(*server);
    }
    if (cachedRowCount_ < visibleRowCount_) {
      ServerGoTo(*server, firstRecNo_);
    } else {
      // The current row's place in the window, counted from 1: row 25 in a window from row 20
      // gives 6, and five steps back keep it there.
      int32_t k = currentRow_ - firstVisibleRowNo_ + 1;
      if (mode == RefreshMode::RetainRow && k > 0) {
        k = std::min(k, visibleRowCount_ - 1);
      } else if (ServerRecNo(*server) == lastRecNo_) {
        k = visibleRowCount_ - 1;
      } else {
        // With 10 visible rows the record becomes the fifth row, or a higher one where
        // GetFirstVisibleRow gives less than 5.
        k = std::min(visibleRowCount_ / 2, GetFirstVisibleRow());
      }
      WalkBackRows(*server, k);
    }
  }

  // The server still stands on the top record here, so these two reads must come before the
  // restore.
  firstVisibleRecNo_ = ServerRecNo(*server);
  firstVisibleRowNo_ = GetFirstVisibleRow();
  RecordRestore(snapshot);
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
  FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), StableRefill());

  if (mode != RefreshMode::Buffer) {
    // The end-of-file pull-down: a window that is not full and does not begin at the top moves
    // down until the phantom row is its last row.
    const int32_t p = FirstEofRowPosition();
    if (p > 0 && p < visibleRowCount_ - 1 && firstVisibleRecNo_ != firstRecNo_) {
      const int32_t current = ServerRecNo(*server);
      // With 10 visible rows and the phantom at position 6, d is 4 and the phantom lands on
      // position 10; when it is itself the current row, d is 3 and it lands on 9.
      const int32_t d = visibleRowCount_ - p - (current == 0 || current == eofRecNo_ ? 1 : 0);
      UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                        Range(firstVisibleRowNo_ - d, lastVisibleRowNo_ - d));
    }

    currentRecNo_ = start;
    const bool phantom = start == 0 || start == eofRecNo_;
    const int32_t p2 = phantom && !skipEofEnabled_ ? 0 : BufferPositionOf(start);
    if (p2 == 0) {
      // Called while currentRow_ still holds the old row, so it must precede the assignment.
      SelectionChange(1, currentColumn_, currentRow_, currentRecNo_);
      currentRow_ = 0;
    } else if (firstVisibleRowNo_ + p2 - 1 != currentRow_) {
      // The first call gets the old row and the second the new one, which is why the assignment
      // stands between them.
      SelectionChange(1, currentColumn_, currentRow_, currentRecNo_);
      currentRow_ = firstVisibleRowNo_ + p2 - 1;
      SelectionChange(4, currentColumn_, currentRow_, currentRecNo_);
    }
  }

  UpdateVerticalScrollValues(true, true);
  UpdateHorizontalScrollValues(true, true);
  Redraw();
  walk.End();
  TellRecordMove(server, found);

  if (InEdit()) {
    EditRecalculate();
  } else if (autoEditMode_ == "PERMANENT"_sym && Handle() && GetFocus() == Handle()) {
    Edit();
  }
  return true;
}

// Answers TRUE when a change was found. It declines while another run is active or an editor is
// open, so neither is disturbed by a refill.
bool Tabrix::AutoRefresh() {
  if (autoRefreshActive_ || !Used() || InEdit()) return false;
  const Ref<Object> server = Server();
  Ref<Tabrix> self(this);
  autoRefreshActive_ = true;
  ScopeExit clearActive([&] { autoRefreshActive_ = false; });

  WalkScope walk(*this);
  const int32_t start = ServerRecNo(*server);
  int32_t skipped = 0;
  // StabilizeServer stands first because it must run in any case; the counts matter only if the
  // current record still exists.
  bool full = StabilizeServer(true, skipped) || ServerLastRec(*server) != cachedLastRec_ ||
              GetRowCount() != cachedRowCount_;
  if (!full) {
    // Tests whether the top record still exists and the window has kept its row numbers. The
    // return inside leaves only the lambda, so the records are still put back.
    KeepingRecords(*this, [&] {
      ServerGoTo(*server, firstVisibleRecNo_);
      int32_t moved = 0;
      if (StabilizeServer(true, moved)) {
        full = true;
        return;
      }
      const int32_t first = GetFirstVisibleRow();
      full = first != firstVisibleRowNo_ || GetLastVisibleRow(first) != lastVisibleRowNo_;
    });
  }
  bool changed = full;
  if (!full) {
    if (!InCollect()) CollectForced();
    // FillBuffer overwrites the three buffers, so the comparison needs copies made beforehand.
    const std::vector<RowEntry> rows = rowBuffer_;
    const std::vector<std::vector<CellEntry>> dynamic = dynamicCellBuffer_;
    const std::vector<std::vector<CellEntry>> frozen = frozenCellBuffer_;
    FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), StableRefill());
    changed = rows != rowBuffer_ || dynamic != dynamicCellBuffer_ || frozen != frozenCellBuffer_;
    if (!changed) KeepingRecords(*this, [&] { ReadRecordBounds(); });
    currentRecNo_ = ServerRecNo(*server);
    if (ServerEof(*server) && !skipEofEnabled_) {
      currentRow_ = 0;
    } else if (const int32_t p = BufferPositionOf(currentRecNo_)) {
      currentRow_ = firstVisibleRowNo_ + p - 1;
    }
  }
  walk.End();

  if (full) {
    Refresh(true);
  } else if (changed) {
    Redraw("DATA"_sym);
    if (InEdit()) EditRecalculate();
  }
  // Cleared before other clients and handlers hear of the change, so that an AUTOREFRESH they call
  // is not refused; the guard above serves the exits by error.
  autoRefreshActive_ = false;
  TellRecordMove(server, start);

  if (changed) {
    // The binding is read again, because the calls before may have changed it.
    const Ref<Object> bound = Server();
    if (bound && ServerUsed(*bound) && ServerRecNo(*bound) != start) CellSelect();
    NotifyAutoRefresh();
  }
  return changed;
}

void Tabrix::AutoRefreshTime(DWORD milliseconds) {
  autoRefreshTime_ = milliseconds;
  if (!Handle()) return;
  // The running timer is stopped first in every case, so a period of 0 simply switches it off.
  KillTimer(Handle(), AUTOREFRESHTIMERID);
  if (milliseconds > 0) SetTimer(Handle(), AUTOREFRESHTIMERID, milliseconds, nullptr);
}

// The timer is one-shot in effect: stopped while the tick runs and armed again after it, so a
// slow refresh lengthens the period instead of queuing ticks.
void Tabrix::AutoRefreshTick() {
  HWND hwnd = Handle();
  if (!hwnd) return;
  Ref<Tabrix> self(this);
  KillTimer(hwnd, AUTOREFRESHTIMERID);
  const Usual whenHidden = PropertyGet("AUTOREFRESHWHENHIDDEN"_sym, false);
  const bool hiddenToo = whenHidden.IsLogic() && whenHidden.AsLogic();
  if ((IsVisible() || hiddenToo) && !InEdit() && !internalMove_) {
    InternalMoveScope moving(internalMove_);
    AutoRefresh();
  }
  // Handle and period are read anew: the refresh may have closed the window or set another period.
  if (autoRefreshTime_ > 0 && Handle()) SetTimer(Handle(), AUTOREFRESHTIMERID, autoRefreshTime_, nullptr);
}

void Tabrix::RegisterRefreshMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("REFRESH", [self](Object& o, Args a) { return Usual(self(o).Refresh(Arg(a, 0))); })
      .Method("AUTOREFRESH", [self](Object& o, Args) { return Usual(self(o).AutoRefresh()); })
      .Access("AUTOREFRESHTIME",
              [self](Object& o) { return Usual(static_cast<int32_t>(self(o).AutoRefreshTime())); })
      .Assign("AUTOREFRESHTIME", [self](Object& o, const Usual& v) {
        // Negative values become 0, since -1 cast to DWORD would be a period of 4294967295.
        self(o).AutoRefreshTime(static_cast<DWORD>(std::max(0, LongArg(v, 0, "TABRIX:AUTOREFRESHTIME"))));
      });
}

}  // namespace tabrix
