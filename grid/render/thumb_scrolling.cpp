// thumb_scrolling.cpp: the vertical thumb: under #ABSOLUTE a skip by the thumb's distance,
// otherwise the thumb position as the new first row number (with a search on filtered servers).
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/tabrix.h"
#include "host/gui/range.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"

namespace tabrix {

using namespace literals;

namespace {

// The server's key position in its order; empty when it does not answer a number.
std::optional<int32_t> KeyNo(Object& server) {
  const Usual position = ServerOrderKeyNo(server);
  if (!position.IsNumeric()) return std::nullopt;
  return position.AsLong();
}

// A server that offers FILTER and answers a non-empty one.
bool Filtered(Object& server) {
  return IsAccess(server, "FILTER"_sym) && !Empty(IVarGet(server, "FILTER"_sym));
}

}  // namespace

// The step never updates the bar's range or position itself (the end event does), except that
// under #ABSOLUTE the thumb is left where the user put it.
void Tabrix::ScrollToVerticalThumb(int32_t thumb) {
  const Ref<Object> server = Server();
  const HWND hwnd = Handle();
  if (!server || !hwnd) return;
  InternalMoveScope moving(internalMove_);
  auto flushPaint = [&] {
    if (GetUpdateRect(hwnd, nullptr, FALSE)) UpdateWindow(hwnd);
  };
  auto takeWindow = [&](int32_t recNo, int32_t rowNo) {
    firstVisibleRecNo_ = recNo;
    firstVisibleRowNo_ = rowNo;
    lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
  };
  // The rows that came in above the old first record: moved in by bit-scrolling when they can.
  auto showRowsAbove = [&](int32_t oldFirst) {
    const int32_t k = BufferPositionOf(oldFirst);
    if (k > 1 && !IsMultipleColorInGrid()) {
      ScrollData("VERTICAL"_sym, BufferedRowsHeight(k - 1));
    } else {
      Redraw("DATA"_sym);
    }
  };

  if (rowMode_ == "ABSOLUTE"_sym) {
    const int32_t before = GetScrollPos(verticalScrollBarHandle_, SB_CTL);
    const int32_t d = (before - thumb) * verticalScrollScale_;
    int32_t s = 0;
    if (d > 0 && firstVisibleRecNo_ != firstRecNo_) {
      s = -d;
    } else if (d < 0 && !eofRowInBuffer_) {
      s = -d;
    } else {
      return;
    }
    flushPaint();
    WalkScope walk(*this);
    KeepingRecords(*this, [&] {
      if (!SetDeleted()) {
        ServerGoTo(*server, firstVisibleRecNo_);
        ServerSkip(*server, s);
      } else {
        // The distance counts deleted records too; a deleted landing place is stepped over.
        {
          const bool hidden = SetDeleted(false);
          ScopeExit restore([&] { SetDeleted(hidden); });
          ServerGoTo(*server, firstVisibleRecNo_);
          ServerSkip(*server, s);
        }
        if (ServerDeleted(*server)) ServerSkip(*server, s < 0 ? -1 : 1);
      }
      if (PastEnd(*server)) {
        ServerGoTo(*server, firstVisibleRecNo_);
        ServerGoBottom(*server);
        ServerSkip(*server, -std::max(0, visibleRowCount_ - (skipEofEnabled_ ? 3 : 2)));
      }
      takeWindow(ServerRecNo(*server), GetFirstVisibleRow());
    });
    FillBuffer();
    Redraw("DATA"_sym);
    walk.End();
    SetScrollPos(verticalScrollBarHandle_, SB_CTL, thumb, FALSE);
    return;
  }

  const int32_t p = std::max(1, thumb * verticalScrollScale_);
  if (p == firstVisibleRowNo_) return;
  flushPaint();

  if (Filtered(*server)) {
    int32_t candidate = 0;
    int32_t candidateRow = 0;
    WalkScope walk(*this);
    KeepingRecords(*this, [&] {
      if (orderActive_) {
        // The last record passed before the key position crosses p.
        ServerGoTo(*server, firstVisibleRecNo_);
        if (p < firstVisibleRowNo_) {
          for (std::optional<int32_t> key = KeyNo(*server); !ServerBof(*server) && key && *key > p;
               key = KeyNo(*server)) {
            candidate = ServerRecNo(*server);
            candidateRow = *key;
            ServerSkip(*server, -1);
          }
        } else {
          for (std::optional<int32_t> key = KeyNo(*server); !PastEnd(*server) && key && *key < p;
               key = KeyNo(*server)) {
            candidate = ServerRecNo(*server);
            candidateRow = *key;
            ServerSkip(*server, 1);
          }
        }
      } else {
        // Row numbers are record numbers; the skips settle on a record that passes the filter.
        ServerGoTo(*server, p);
        if (p > firstVisibleRowNo_) {
          ServerSkip(*server, 1);
          ServerSkip(*server, -1);
        } else {
          ServerSkip(*server, -1);
          if (ServerBof(*server)) {
            ServerSkip(*server, 1);
            ServerSkip(*server, -1);
          } else {
            ServerSkip(*server, 1);
          }
        }
        candidate = ServerRecNo(*server);
        candidateRow = GetFirstVisibleRow();
      }
    });
    walk.End();
    if ((candidateRow >= firstVisibleRowNo_ && eofRowInBuffer_) || candidate == 0 ||
        candidate == firstVisibleRecNo_) {
      return;
    }
    takeWindow(candidate, candidateRow);
    FillBuffer();
    Redraw("DATA"_sym);
    return;
  }

  int32_t d = firstVisibleRowNo_ - p;
  if (d > 0 && !SetDeleted()) {
    const int32_t old = firstVisibleRecNo_;
    if (UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                          Range(firstVisibleRowNo_ - d, lastVisibleRowNo_ - d))) {
      showRowsAbove(old);
    }
  } else if (d > 0) {
    // Deleted records are hidden: walk up until the row number p is reached.
    const int32_t old = firstVisibleRecNo_;
    int32_t recNo = 0;
    int32_t row = 0;
    WalkScope walk(*this);
    KeepingRecords(*this, [&] {
      ServerGoTo(*server, firstVisibleRecNo_);
      ServerSkip(*server, -d);
      if (GetFirstVisibleRow() < p) {
        ServerGoTo(*server, firstVisibleRecNo_);
        ServerSkip(*server, -1);
        while (!ServerBof(*server) && GetFirstVisibleRow() > p) {
          const int32_t at = ServerRecNo(*server);
          ServerSkip(*server, -1);
          if (ServerRecNo(*server) == at) break;
        }
      }
      recNo = ServerRecNo(*server);
      row = GetFirstVisibleRow();
    });
    walk.End();
    if (row == p) {
      takeWindow(recNo, row);
      FillBuffer();
      showRowsAbove(old);
    }
  } else if (!eofRowInBuffer_) {
    d = -d;
    if (firstVisibleRowNo_ + d - 1 > cachedRowCount_ - visibleRowCount_ + 1) {
      d = cachedRowCount_ - visibleRowCount_ + 2 - firstVisibleRowNo_;
    }
    if (d <= 0) return;  // already on the last page by the count: a move down never goes up
    const int32_t oldFirstRow = firstVisibleRowNo_;
    int32_t recNo = 0;
    int32_t row = 0;
    WalkScope walk(*this);
    KeepingRecords(*this, [&] {
      ServerGoTo(*server, firstVisibleRecNo_);
      ServerSkip(*server, d);
      if (PastEnd(*server)) {
        GoToLastPage(*server, firstVisibleRecNo_);
        d = 0;
      } else {
        const int32_t r = ServerRecNo(*server);
        ServerSkip(*server, visibleRowCount_ - 1);
        if (PastEnd(*server)) {
          GoToLastPage(*server, r);
          d = 0;
        } else {
          ServerSkip(*server, -(visibleRowCount_ - 1));
        }
      }
      recNo = ServerRecNo(*server);
      row = GetFirstVisibleRow();
    });
    walk.End();
    if (recNo != firstVisibleRecNo_) {
      // The rows that leave at the top, measured before the buffer is read again.
      const int32_t h = BufferedRowsHeight(d);
      takeWindow(recNo, row);
      if (d > 0 && oldFirstRow <= lastVisibleRowNo_ && oldFirstRow != 0 && !IsMultipleColorInGrid()) {
        FillBuffer();
        ScrollData("VERTICAL"_sym, -h);
      } else {
        FillBuffer();
        Redraw("DATA"_sym);
      }
    }
  }
}

}  // namespace tabrix
