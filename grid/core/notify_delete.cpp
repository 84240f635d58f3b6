// notify_delete.cpp: NOTIFYDELETE, the view after the server's record was deleted or recalled:
// its row is re-read while deleted records are shown, or taken out of the buffers, the bounds
// and the screen while they are hidden.
#include <windows.h>

#include <algorithm>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/range.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"

namespace tabrix {

using namespace literals;

namespace {

// Closes the gap at position p of one buffered column (or the row buffer): the entries below
// move up, and every entry from position `from` to the end becomes never read.
template <class T>
void CloseGap(std::vector<T>& entries, int32_t p, int32_t from) {
  if (p < 1 || static_cast<std::size_t>(p) > entries.size()) return;
  entries.erase(entries.begin() + (p - 1));
  entries.emplace_back();
  for (std::size_t k = static_cast<std::size_t>(std::max(from, 1)); k <= entries.size(); ++k) {
    entries[k - 1] = T();
  }
}

}  // namespace

// An array server decides by its DELETEDSCOPE (1 shown, 2 hidden); every other server, and any
// other scope, follows the host's setting.
bool Tabrix::ServerHidesDeleted(Object& server) {
  if (IsInstanceOf(server, "TXARRAYSERVER"_sym)) {
    const Usual scope = IVarGet(server, "DELETEDSCOPE"_sym);
    if (scope.IsNumeric() && scope.AsLong() == 1) return false;
    if (scope.IsNumeric() && scope.AsLong() == 2) return true;
  }
  return tabrix::SetDeleted();
}

bool Tabrix::NotifyDelete(const Usual&, const Usual&) {
  const Ref<Object> server = Server();
  if (!server) return true;
  Ref<Tabrix> self(this);
  const int32_t r = ServerRecNo(*server);
  const int32_t p = BufferPositionOf(r);
  if (p == 0) return true;
  const int32_t row = firstVisibleRowNo_ + p - 1;
  // A record the server does not hold deleted (the same notification comes for a recall) stays
  // in view: its row is read again like that of a deleted record that is shown.
  if (!ServerHidesDeleted(*server) || !ServerDeleted(*server)) {
    FillBuffer(Usual(), Usual(), row, row, true);
    Redraw("ROW"_sym, Usual(), row, r);
    return true;
  }

  SelectionChange(2, 0, row, ServerRecNo(*server));
  // Each walk of its own, so that the server is back on the deleted record afterwards.
  auto walk = [&](auto&& fn) {
    WalkScope bracket(*this);
    KeepingRecords(*this, fn);
    bracket.End();
  };
  bool firstChanged = false;
  bool lastChanged = false;
  if (r == firstRecNo_) {
    walk([&] {
      ServerGoTop(*server);
      firstRecNo_ = ServerRecNo(*server);
      firstRowNo_ = GetRowNo();
    });
    firstChanged = true;
  } else if (r == lastRecNo_) {
    walk([&] {
      ServerGoBottom(*server);
      lastRecNo_ = ServerRecNo(*server);
    });
    lastChanged = true;
  }
  if (p == 1) {
    walk([&] {
      if (firstChanged) {
        ServerGoTop(*server);
      } else if (lastChanged) {
        ServerGoBottom(*server);
      } else {
        ServerGoTo(*server, firstVisibleRecNo_);
        ServerSkip(*server, 1);
      }
      firstVisibleRecNo_ = ServerRecNo(*server);
      firstVisibleRowNo_ = GetFirstVisibleRow();
    });
  }
  const int32_t h = rowBuffer_[p - 1].height;
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);

  for (auto* buffer : {&frozenCellBuffer_, &dynamicCellBuffer_}) {
    for (std::vector<CellEntry>& column : *buffer) CloseGap(column, p, visibleRowCount_);
  }
  CloseGap(rowBuffer_, p, visibleRowCount_);
  if (const int32_t e = FirstEofRowPosition()) {
    for (std::size_t k = static_cast<std::size_t>(e); k <= rowBuffer_.size(); ++k) {
      rowBuffer_[k - 1].recNo = eofRecNo_;
    }
  }
  const int32_t length = static_cast<int32_t>(rowBuffer_.size());
  FillBuffer(Usual(), Usual(), std::min(firstVisibleRowNo_ + length - 1, lastVisibleRowNo_), lastVisibleRowNo_);

  // A window that now ends in empty space is pulled down, unless it begins with the first record.
  bool repaintData = false;
  if (const int32_t e = FirstEofRowPosition(); e > 0 && firstVisibleRecNo_ != firstRecNo_) {
    const int32_t m = visibleRowCount_ - e;
    if (UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                          Range(firstVisibleRowNo_ - m, lastVisibleRowNo_ - m))) {
      UpdateVerticalScrollValues(false, true);
      repaintData = true;
    }
  }

  const int32_t oldRowCount = cachedRowCount_;
  cachedRowCount_ = GetRowCount();
  if (cachedRowCount_ != oldRowCount) {
    cachedLastRec_ = ServerLastRec(*server);
    UpdateVerticalScrollValues(true, true);
    UpdateHorizontalScrollValues(true, true);
  }

  const HWND hwnd = Handle();
  if (repaintData) {
    Redraw("DATA"_sym);
  } else if (hwnd && IsWindow(hwnd)) {
    // The rows below the deleted one move up on the screen; only the strip uncovered at the
    // bottom is left to paint.
    HDC dc = GetDC(hwnd);
    RECT rect{selectorArea_.left, dataArea_.top + BufferedRowsHeight(p - 1), dataArea_.right,
              dataArea_.bottom};
    RECT clip;
    CopyRect(&clip, &rect);
    RECT uncovered{};
    ScrollDC(dc, 0, -h, &rect, &clip, nullptr, &uncovered);
    InvalidateRect(hwnd, &uncovered, FALSE);
    ReleaseDC(hwnd, dc);
  }
  return true;
}

}  // namespace tabrix
