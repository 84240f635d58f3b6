// notify_record_change.cpp: NOTIFYRECORDCHANGE, the grid following its server's record pointer:
// the cheapest of moving the current row, scrolling by one row or by the skip count, or placing
// the window anew around the record.
#include <windows.h>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/range.h"

namespace tabrix {

using namespace literals;

bool Tabrix::NotifyRecordChange(const Usual& code, const Usual& skip) {
  const Ref<Object> server = Server();
  if (!server) return true;
  Ref<Tabrix> self(this);
  const HWND hwnd = Handle();
  const bool updatePending = hwnd && GetUpdateRect(hwnd, nullptr, FALSE);
  const int32_t skipped = skip.IsNumeric() ? skip.AsLong() : 0;  // 0: not known

  const int32_t n = static_cast<int32_t>(rowBuffer_.size());
  const int32_t r = ServerRecNo(*server);
  int32_t p = BufferPositionOf(r);

  if (p > 0) {
    if (n > 1 && !IsRowVisible(firstVisibleRowNo_ + p - 1, r, false)) {
      // The record is in the part row at the bottom: the window moves down by one row.
      if (IsRowVisible(currentRow_, currentRecNo_, true)) {
        Redraw("CURRENT"_sym, Usual(), false, false, selectorEnabled_, false);
      }
      UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                        Range(firstVisibleRowNo_ + 1, lastVisibleRowNo_ + 1));
      if (IsMultipleColorInGrid()) {
        Redraw("DATA"_sym);
      } else {
        ScrollData("VERTICAL"_sym, -rowHeight_);
      }
      p = BufferPositionOf(r);
    }
    if (p > 0) {
      const RowEntry& entry = rowBuffer_[p - 1];
      if (!entry.eof && entry.deleted != ServerDeleted(*server)) {
        NotifyDelete(code, skip);
        p = BufferPositionOf(r);
      } else if (skipped == 0) {
        const int32_t row = firstVisibleRowNo_ + p - 1;
        FillBuffer(Usual(), Usual(), row, row, true);
        Redraw("ROW"_sym, Usual(), row, r, true, false);
      }
    }
  } else {
    const bool oldBuffered = IsRowVisible(currentRow_, currentRecNo_, true);
    if (oldBuffered) Redraw("CURRENT"_sym, Usual(), false, false, selectorEnabled_, false);
    if (ServerEof(*server) || r == lastRecNo_) {
      WalkScope walk(*this);
      KeepingRecords(*this, [&] { PlaceAtBottom(*server); });
      walk.End();
      lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
      FillBuffer();
      Redraw("DATA"_sym);
    } else if (oldBuffered && skipped != 0) {
      const Range from(firstVisibleRowNo_, lastVisibleRowNo_);
      const Range to(firstVisibleRowNo_ + skipped, lastVisibleRowNo_ + skipped);
      if (skipped < 0) {
        const int32_t first = rowBuffer_.front().recNo;
        if (UpdateVisibleRows(from, to)) {
          // The rows above the old first one came in at the top.
          const int32_t q = BufferPositionOf(first);
          if (q > 1 && !IsMultipleColorInGrid()) {
            ScrollData("VERTICAL"_sym, BufferedRowsHeight(q - 1));
          } else {
            Redraw("DATA"_sym);
          }
        }
      } else {
        const int32_t last = rowBuffer_.back().recNo;
        if (UpdateVisibleRows(from, to)) {
          // The rows below the old last one came in at the bottom.
          const int32_t q = BufferPositionOf(last);
          if (q > 0 && q < visibleRowCount_ && !IsMultipleColorInGrid()) {
            const int32_t all = static_cast<int32_t>(rowBuffer_.size());
            ScrollData("VERTICAL"_sym, -(BufferedRowsHeight(all) - BufferedRowsHeight(q)));
          } else {
            Redraw("DATA"_sym);
          }
        }
      }
    } else {
      // The centre placement: r's row starts at the middle of the data area.
      WalkScope walk(*this);
      KeepingRecords(*this, [&] {
        const int32_t h = GetRowHeight();
        int32_t space = ((dataArea_.bottom - dataArea_.top) - h) >> 1;
        while (!ServerBof(*server) && space > 0) {
          ServerSkip(*server, -1);
          if (!ServerBof(*server)) space -= GetRowHeight();
        }
        if (space < 0 && -space > (h >> 1) && ServerRecNo(*server) != r) ServerSkip(*server, 1);
        firstVisibleRecNo_ = ServerRecNo(*server);
        firstVisibleRowNo_ = GetFirstVisibleRow();
      });
      walk.End();
      lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
      FillBuffer();
      Redraw("DATA"_sym);
    }
    p = BufferPositionOf(r);
  }

  if (p == 0) {
    // The window missed the record: the refresh builds it around the record, which is then
    // selected in its own row.
    Refresh();
    if (currentRow_ > 0) SelectionChange(MoveSelectionFlags(), currentColumn_, currentRow_, currentRecNo_);
  } else {
    SelectionChange(MoveSelectionFlags(), currentColumn_, firstVisibleRowNo_ + p - 1, ServerRecNo(*server));
    SetCurrentRow(firstVisibleRowNo_ + p - 1, r);
  }
  CellSelect();
  if (!updatePending && hwnd && IsWindow(hwnd) && GetUpdateRect(hwnd, nullptr, FALSE)) UpdateWindow(hwnd);
  return true;
}

}  // namespace tabrix
