// layout.cpp: RECALCULATE, the single relayout entry (areas, visible rows and columns, the first
// visible record, buffers, scroll bars, the open editor), and RESIZE, the host's size event.
#include <windows.h>

#include <algorithm>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/resize_event.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// Recomputes the grid's layout and reacts to a new window size. Recalculate splits the client area
// first, then settles the column window, the row window and the row buffer in that order, since
// each step measures against the one before. The old counts and bounds decide how much of the
// buffer can stay. Resize runs it, compares the old footer position with the new one to choose
// what to repaint, and hands the event to the base class.
Usual Tabrix::Recalculate() {
  // A nested call, made while a relayout is running, answers false and changes nothing.
  if (autoRefreshActive_) return false;
  autoRefreshActive_ = true;
  // Clears the flag on every way out, exceptions included; a flag left set would block all later
  // relayouts.
  ScopeExit clearGuard([&] { autoRefreshActive_ = false; });
  Ref<Tabrix> self(this);

  SplitClientArea();
  const int32_t oldRowCount = visibleRowCount_;
  visibleRowCount_ = GetCountOfVisibleRows(firstVisibleRecNo_);

  const int32_t oldFirst = firstVisibleColumn_;
  const int32_t oldLast = lastVisibleColumn_;
  lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
  // While no open column lies beyond the frozen ones there is no scrolling window to start.
  int32_t f = 0;
  if (columnOpenCount_ > freeze_) {
    // With freeze_ 2 and no window yet, f is 3.
    f = firstVisibleColumn_ == 0 ? freeze_ + 1 : GetFirstVisibleColumn(lastVisibleColumn_);
  }
  if (f > 0) {
    // The window widened: columns come in at the left while the last one stays in view.
    if (lastVisibleColumn_ >= oldLast && f < firstVisibleColumn_) {
      firstVisibleColumn_ = f;
    } else if (lastVisibleColumn_ < oldLast ||
               (lastVisibleColumn_ == oldLast && !IsColumnVisible(lastVisibleColumn_, false))) {
      int32_t n = lastVisibleColumn_;
      if (!IsColumnVisible(lastVisibleColumn_, false)) n = std::max(1, lastVisibleColumn_ - 1);
      // The window follows the current column only if this relayout pushed it out of view. With 3
      // to 8 before and column 6 now last but cut off, n is 5; a current column 6 then becomes the
      // column the window is fitted to.
      const bool wasVisible = currentColumn_ >= oldFirst && currentColumn_ <= oldLast;
      const bool isVisible = currentColumn_ >= firstVisibleColumn_ && currentColumn_ <= n;
      if (wasVisible && !isVisible) {
        firstVisibleColumn_ = GetFirstVisibleColumn(currentColumn_);
        lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
      }
    } else if (oldFirst == 0) {
      firstVisibleColumn_ = f;
    }
  } else if (columnOpenCount_ <= freeze_) {
    // Zero marks that no column scrolls.
    firstVisibleColumn_ = 0;
  }

  const int32_t oldLastRow = lastVisibleRowNo_;
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);

  const Ref<Object> server = Server();
  if (server && ServerUsed(*server)) {
    const int32_t oldFirstRow = firstVisibleRowNo_;
    auto moveWindowTo = [&](Object& s) {
      // An unmoved record leaves firstVisibleRowNo_ as it was, which lets the partial buffer
      // updates below be chosen.
      if (ServerRecNo(s) == firstVisibleRecNo_) return;
      firstVisibleRecNo_ = ServerRecNo(s);
      firstVisibleRowNo_ = GetFirstVisibleRow();
      lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
    };
    if (visibleRowCount_ > oldRowCount) {
      // More rows fit: where the data ends above the bottom, earlier records come in.
      WalkScope walk(*this);
      // The walk moves the server's own record position, so it is saved here and restored once the
      // window has its new first record.
      const RecordSnapshot snapshot = RecordSave();
      ServerGoTo(*server, firstVisibleRecNo_);
      int32_t freeHeight = dataArea_.bottom - dataArea_.top;
      int32_t lastBuffered = 0;
      bool endBuffered = false;
      for (const RowEntry& row : rowBuffer_) {
        if (row.read && row.eof) {
          if (skipEofEnabled_) freeHeight -= row.height;
          endBuffered = true;
          break;
        }
        freeHeight -= row.height;
        // Unread rows use up height but cannot serve as the starting record for the walk down.
        if (row.read) lastBuffered = row.recNo;
      }
      // The records below the old window come into the new rows before any record above.
      if (!endBuffered && lastBuffered > 0 && freeHeight > 0) {
        ServerGoTo(*server, lastBuffered);
        while (freeHeight > 0) {
          const int32_t at = ServerRecNo(*server);
          ServerSkip(*server, 1);
          if (PastEnd(*server)) {
            if (skipEofEnabled_) freeHeight -= std::max(1, GetRowHeight());
            break;
          }
          // A skip that does not move would otherwise repeat the same record.
          if (ServerRecNo(*server) == at) break;
          // Counting at least one pixel makes the loop end even for rows of zero height.
          freeHeight -= std::max(1, GetRowHeight());
        }
        ServerGoTo(*server, firstVisibleRecNo_);
      }
      while (freeHeight > 0 && ServerRecNo(*server) != firstRecNo_) {
        ServerSkip(*server, -1);
        if (ServerBof(*server)) break;  // a stale FIRSTRECNO must not hide the first record
        freeHeight -= std::max(1, GetRowHeight());
        // The last record did not fit and is given back. With 50 free and rows of 20 the rest goes
        // 30, 10, -10, so two records come in.
        if (freeHeight < 0) ServerSkip(*server, 1);
      }
      moveWindowTo(*server);
      RecordRestore(snapshot);
      walk.End();
    } else if (visibleRowCount_ < oldRowCount && currentRow_ > 0 && currentRow_ >= firstVisibleRowNo_ &&
               currentRow_ < oldLastRow && currentRow_ >= lastVisibleRowNo_) {
      // Fewer rows fit and the current row fell on or below the new, partly visible last row.
      WalkScope walk(*this);
      const RecordSnapshot snapshot = RecordSave();
      ServerGoTo(*server, firstVisibleRecNo_);
      // With the current row 12 and the last visible row 10 this takes three steps; at equal
      // heights the window then ends at 13, with row 12 whole above it. It stops early at
      // lastRecNo_.
      for (int32_t i = currentRow_ - lastVisibleRowNo_ + 1; i > 0 && ServerRecNo(*server) != lastRecNo_; --i) {
        ServerSkip(*server, 1);
      }
      moveWindowTo(*server);
      RecordRestore(snapshot);
      walk.End();
    }

    const bool stable = fieldChangeMode_ == "STABLE"_sym && refreshPending_;
    // A shifted first row moves every buffer position, so the whole buffer is refilled. A shifted
    // first column comes next, and only with both unchanged are just the new parts filled.
    if (firstVisibleRowNo_ != oldFirstRow) {
      FillBuffer();
      UpdateVerticalScrollValues(false, true);
    } else if (firstVisibleColumn_ != oldFirst) {
      FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), stable);
      UpdateHorizontalScrollValues(false, true);
    } else {
      if (lastVisibleColumn_ > oldLast) {
        FillBuffer(oldLast + 1, lastVisibleColumn_, firstVisibleRowNo_, oldLastRow, Usual(), stable);
      } else if (lastVisibleColumn_ < oldLast) {
        ResizeBuffer(firstVisibleColumn_ == 0 ? 0 : lastVisibleColumn_ - firstVisibleColumn_ + 1,
                     visibleRowCount_);
      }
      if (visibleRowCount_ > oldRowCount) {
        // With first row 1 and 10 rows before, filling starts at row 11.
        FillBuffer(Usual(), Usual(), firstVisibleRowNo_ + oldRowCount, lastVisibleRowNo_, Usual(), stable);
      } else if (visibleRowCount_ < oldRowCount) {
        ResizeBuffer(Usual(), visibleRowCount_);
      }
      for (RowEntry& row : rowBuffer_) row.height = rowHeight_;
    }
  }
  // This comes last, when areas and window are final, and runs without a server too.
  if (InEdit()) EditRecalculate();
  return true;
}

Usual Tabrix::Resize(ResizeEvent& event) {
  Ref<Tabrix> self(this);
  // Copied before the relayout, which replaces footerArea_.
  const RECT oldFooter = footerArea_;
  Recalculate();
  const HWND grid = Handle();
  if (grid && IsInfoVisible()) InvalidateRect(grid, nullptr, FALSE);
  // The ruled space right of the last column changes with the width, so it is repainted from
  // caption to footer.
  if (grid && gridInEmptyArea_ && (lastVisibleColumn_ == 0 || lastVisibleColumn_ == columnOpenCount_)) {
    RECT last{};
    GetColumnRect(lastVisibleColumn_, last);
    if (last.right < dataArea_.right) {
      const RECT strip{last.right, captionArea_.top, dataArea_.right, footerArea_.bottom};
      InvalidateRect(grid, &strip, FALSE);
    }
  }
  // A footer that moved down leaves its old image in the data area, so the old place is repainted;
  // one that moved up needs its new place painted.
  if (grid && oldFooter.top < footerArea_.top) {
    const RECT strip{selectorArea_.left, oldFooter.top, oldFooter.right, oldFooter.bottom};
    InvalidateRect(grid, &strip, FALSE);
  } else if (grid && oldFooter.top > footerArea_.top) {
    const RECT strip{selectorArea_.left, footerArea_.top, footerArea_.right, footerArea_.bottom};
    InvalidateRect(grid, &strip, FALSE);
  }
  return CustomControl::Resize(event);
}

void Tabrix::RegisterLayoutMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("RECALCULATE", [self](Object& o, Args) { return self(o).Recalculate(); });
}

}  // namespace tabrix
