// scrolling.cpp: the vertical and horizontal scroll events (rows by line, page and to either
// end, scrolling columns by column, page, thumb and to either end) and SCROLLDATA, which moves
// the painted pixels and invalidates only the uncovered strip.
#include <windows.h>

#include <algorithm>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/tabrix.h"
#include "host/gui/pointer.h"
#include "host/gui/range.h"
#include "host/gui/scroll_event.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/settings.h"

namespace tabrix {

using namespace literals;

int32_t Tabrix::ScrollEventKind(ScrollEvent& event) {
  if (!scrollActive_) {
    scrollActive_ = true;
    const Usual pointer = PropertyGet("SCROLLPOINTER"_sym, Usual());
    if (pointer.IsObject() && !pointer.IsNullObject()) {
      if (auto* shape = dynamic_cast<Pointer*>(pointer.AsObject().get())) SetCursor(shape->Handle());
    }
  }
  int32_t kind = event.Type();
  const WORD code = LOWORD(event.WParam());
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    const Usual refresh = PropertyGet("SCROLLTHUMBDRAGREFRESH"_sym, Usual(false));
    if (refresh.IsLogic() && refresh.AsLogic()) kind = code == SB_THUMBPOSITION ? SCROLLTYPE_THUMB : -1;
  }
  return kind;
}

bool Tabrix::PastEnd(Object& server) const {
  const int32_t n = ServerRecNo(server);
  return n == 0 || n == eofRecNo_;
}

// A grid of one row has no row to spare above the last record: the skip back never goes forward.
void Tabrix::GoToLastPage(Object& server, int32_t from) const {
  ServerGoTo(server, from);
  ServerGoBottom(server);
  ServerSkip(server, -std::max(0, visibleRowCount_ - 2));
}

// Setting the cursor position to where it is makes the window under it set its own shape again.
void Tabrix::EndScrollAction() {
  POINT at{};
  if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
  scrollActive_ = false;
}

Usual Tabrix::VerticalScroll(ScrollEvent& event) {
  if (Destructed()) return Usual(0);
  Ref<Tabrix> self(this);
  const int32_t kind = ScrollEventKind(event);
  if (kind == SCROLLTYPE_ENDED) {
    UpdateVerticalScrollValues(false, true);
    EndScrollAction();
  } else if (kind == SCROLLTYPE_THUMB) {
    ScrollToVerticalThumb(event.Position());
  } else if (kind >= SCROLLTYPE_PAGEFORWARDS && kind <= SCROLLTYPE_BOTTOM) {
    ScrollRowsBy(kind);
  }
  if (InEdit()) EditRecalculate();
  return Usual(0);
}

// INTERNALMOVE comes back as it was, also when a server call raises an error: a scroll inside
// another guarded move leaves that move guarded, and the input handlers do not stay switched off.
void Tabrix::ScrollRowsBy(int32_t kind) {
  InternalMoveScope moving(internalMove_);
  const Ref<Object> server = Server();
  const int32_t last = rowMode_ == "ABSOLUTE"_sym ? 0 : firstVisibleRowNo_ + visibleRowCount_ - 2;
  const bool moreBelow = !eofRowInBuffer_ && last < cachedRowCount_;
  auto rows = [&](int32_t by) {
    return UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                             Range(firstVisibleRowNo_ + by, lastVisibleRowNo_ + by));
  };
  // The whole window read again from a new first record, and the data area repainted.
  auto refillFrom = [&](int32_t recNo, int32_t rowNo) {
    firstVisibleRecNo_ = recNo;
    firstVisibleRowNo_ = rowNo;
    lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
    FillBuffer();
    Redraw("DATA"_sym);
  };

  switch (kind) {
    case SCROLLTYPE_LINEBACKWARDS:
      if (server && firstVisibleRecNo_ != firstRecNo_ && rows(-1)) {
        if (IsMultipleColorInGrid()) {
          Redraw("DATA"_sym);
        } else {
          ScrollData("VERTICAL"_sym, rowBuffer_.empty() ? 0 : rowBuffer_.front().height);
        }
      }
      break;
    case SCROLLTYPE_LINEFORWARDS:
      if (server && moreBelow) {
        const int32_t leaving = rowBuffer_.empty() ? 0 : rowBuffer_.front().height;
        if (UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                              Range(firstVisibleRowNo_ + 1, GetLastVisibleRow(firstVisibleRowNo_ + 1)))) {
          if (IsMultipleColorInGrid()) {
            Redraw("DATA"_sym);
          } else {
            ScrollData("VERTICAL"_sym, -leaving);
          }
        }
      }
      break;
    case SCROLLTYPE_PAGEBACKWARDS:
      if (server && firstVisibleRecNo_ != firstRecNo_) {
        int32_t d = 0;
        if (firstVisibleRowNo_ - visibleRowCount_ > 0) {
          d = std::max(1, visibleRowCount_ - 1);
        } else if (!SetDeleted()) {
          d = firstVisibleRowNo_ - 1;
        } else {
          // Hidden deleted records make row numbers and records differ: count the records.
          WalkScope walk(*this);
          KeepingRecords(*this, [&] {
            ServerGoTo(*server, firstVisibleRecNo_);
            for (int32_t at = ServerRecNo(*server); at != firstRecNo_;) {
              ServerSkip(*server, -1);
              const int32_t now = ServerRecNo(*server);
              if (now == at) break;  // the top is reached before FIRSTRECNO
              at = now;
              ++d;
            }
          });
          walk.End();
        }
        if (rows(-d)) Redraw("DATA"_sym);
      }
      break;
    case SCROLLTYPE_PAGEFORWARDS:
      if (server && moreBelow) {
        int32_t recNo = 0;
        int32_t rowNo = 0;
        WalkScope walk(*this);
        KeepingRecords(*this, [&] {
          const int32_t page = std::max(1, visibleRowCount_ - 1);  // one partly visible row: a row
          ServerGoTo(*server, firstVisibleRecNo_);
          ServerSkip(*server, page);
          if (PastEnd(*server)) {
            GoToLastPage(*server, firstVisibleRecNo_);
          } else {
            const int32_t r = ServerRecNo(*server);
            ServerSkip(*server, page);
            if (PastEnd(*server)) {
              GoToLastPage(*server, r);
            } else {
              ServerSkip(*server, -page);
            }
          }
          recNo = ServerRecNo(*server);
          rowNo = GetFirstVisibleRow();
        });
        walk.End();
        if (recNo != firstVisibleRecNo_) refillFrom(recNo, rowNo);
      }
      break;
    case SCROLLTYPE_TOP:
      // The first record's row number as GETFIRSTVISIBLEROW counts it: 1 unless #ABSOLUTE.
      if (server && firstVisibleRecNo_ != firstRecNo_) {
        refillFrom(firstRecNo_, rowMode_ != "ABSOLUTE"_sym && firstRowNo_ > 0 ? 1 : firstRowNo_);
      }
      break;
    case SCROLLTYPE_BOTTOM:
      if (server && !eofRowInBuffer_) {
        int32_t recNo = 0;
        int32_t rowNo = 0;
        WalkScope walk(*this);
        KeepingRecords(*this, [&] {
          ServerGoBottom(*server);
          const int32_t height = GetRowHeight();
          int32_t free = (dataArea_.bottom - dataArea_.top) - height;
          bool moved = false;
          while (free > 0) {
            const int32_t r = ServerRecNo(*server);
            ServerSkip(*server, -1);
            moved = ServerRecNo(*server) != r;
            if (!moved) break;
            free -= height;
          }
          if (free < 0 && moved) ServerSkip(*server, 1);
          recNo = ServerRecNo(*server);
          rowNo = GetFirstVisibleRow();
        });
        firstVisibleRecNo_ = recNo;
        firstVisibleRowNo_ = rowNo;
        lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
        FillBuffer();
        walk.End();
        Redraw("DATA"_sym);
      }
      break;
    default:
      break;
  }
  UpdateVerticalScrollValues(false, true);
}

Usual Tabrix::HorizontalScroll(ScrollEvent& event) {
  if (Destructed()) return Usual(0);
  Ref<Tabrix> self(this);
  const int32_t kind = ScrollEventKind(event);
  if (kind == SCROLLTYPE_ENDED) {
    UpdateHorizontalScrollValues(false, true);
    EndScrollAction();
  } else if (kind >= SCROLLTYPE_PAGEFORWARDS && kind <= SCROLLTYPE_BOTTOM) {
    ScrollColumnsBy(kind, event.Position());
  }
  if (InEdit()) EditRecalculate();
  return Usual(0);
}

// Offsets are pixels from the left edge of the first scrolling column. A grid without a
// scrolling column (every open column frozen, or none open) moves nothing.
void Tabrix::ScrollColumnsBy(int32_t kind, int32_t thumb) {
  if (firstVisibleColumn_ <= freeze_ || columnOpenCount_ <= freeze_) return;
  const int32_t f = firstVisibleColumn_;
  const int32_t firstScrolling = freeze_ + 1;
  const bool moreRight = lastVisibleColumn_ < columnOpenCount_ ||
                         (!IsColumnVisible(lastVisibleColumn_, false) && firstVisibleColumn_ < lastVisibleColumn_);
  auto moveTo = [&](int32_t first, int32_t last) {
    UpdateVisibleColumns(Range(firstVisibleColumn_, lastVisibleColumn_), Range(first, last));
  };
  auto offset = [&](int32_t column) { return column <= freeze_ ? 0 : ColumnWidths(firstScrolling, column - 1); };

  switch (kind) {
    case SCROLLTYPE_LINEBACKWARDS:
      if (f > firstScrolling) {
        moveTo(f - 1, GetLastVisibleColumn(f - 1));
        ScrollData("HORIZONTAL"_sym, ColumnWidth(f - 1));
      }
      UpdateHorizontalScrollValues(false, true);
      break;
    case SCROLLTYPE_LINEFORWARDS:
      if (moreRight) {
        const int32_t leaving = ColumnWidth(f);
        moveTo(f + 1, GetLastVisibleColumn(f + 1));
        ScrollData("HORIZONTAL"_sym, -leaving);
      }
      UpdateHorizontalScrollValues(false, true);
      break;
    case SCROLLTYPE_PAGEBACKWARDS:
      if (f > firstScrolling) {
        const int32_t c = GetFirstVisibleColumn(f - 1);
        const int32_t x = ColumnWidths(c, f - 1);
        moveTo(c, GetLastVisibleColumn(c));
        ScrollData("HORIZONTAL"_sym, x);
      }
      UpdateHorizontalScrollValues(false, true);
      break;
    case SCROLLTYPE_PAGEFORWARDS:
      if (moreRight) {
        const int32_t l = lastVisibleColumn_;
        int32_t c = l;
        int32_t x = 0;
        if (IsColumnVisible(l, false)) {
          x = ColumnWidths(f, l);
        } else if (f == l) {
          x = dynamicDataArea_.right - dynamicDataArea_.left;
        } else {
          // The cut-off column, or the first column of the last page when that lies further left.
          c = GetFirstVisibleColumn(columnOpenCount_);
          c = c < l ? c - 1 : l - 1;
          x = ColumnWidths(f, c);
        }
        moveTo(c + 1, GetLastVisibleColumn(c + 1));
        ScrollData("HORIZONTAL"_sym, -x);
      }
      UpdateHorizontalScrollValues(false, true);
      break;
    case SCROLLTYPE_TOP:
      if (f > firstScrolling) {
        moveTo(firstScrolling, GetLastVisibleColumn(firstScrolling));
        Redraw("DYNAMICAREA"_sym);
        UpdateHorizontalScrollValues(false, true);
      }
      break;
    case SCROLLTYPE_BOTTOM:
      if (moreRight) {
        moveTo(GetFirstVisibleColumn(columnOpenCount_), columnOpenCount_);
        Redraw("DYNAMICAREA"_sym);
        UpdateHorizontalScrollValues(false, true);
      }
      break;
    case SCROLLTYPE_THUMB: {
      // The bar's values are set by the end event, not here.
      const int32_t total = ColumnWidths(firstScrolling, columnOpenCount_);
      const int32_t limit = total - std::max(0, static_cast<int32_t>(dynamicDataArea_.right - dynamicDataArea_.left));
      const int32_t x = thumb * horizontalScrollScale_;
      int32_t c = firstScrolling;
      int32_t o = 0;
      if (x >= limit) {
        c = GetFirstVisibleColumn(columnOpenCount_);
        o = offset(c);
      } else {
        // A pixel on the border of two columns belongs to the right one.
        while (c < columnOpenCount_ && o + ColumnWidth(c) <= x) o += ColumnWidth(c++);
      }
      if (c > freeze_ && c != f) {
        const int32_t from = offset(f);
        moveTo(c, GetLastVisibleColumn(c));
        ScrollData("HORIZONTAL"_sym, from - o);
      }
      break;
    }
    default:
      break;
  }
}

// The window's pending invalid region is kept out of the copy; ScrollDC counts the parts whose
// source it could not copy as uncovered, so they are painted again too.
bool Tabrix::ScrollData(Symbol direction, int32_t pixels) {
  const HWND hwnd = Handle();
  if (!hwnd || !IsWindow(hwnd)) return false;
  RECT area{};
  int dx = 0;
  int dy = 0;
  if (direction == "VERTICAL"_sym) {
    area = dataArea_;
    if (selectorEnabled_) area.left = selectorArea_.left;
    dy = pixels;
  } else if (direction == "HORIZONTAL"_sym) {
    area = RECT{dynamicDataArea_.left, captionArea_.top, dynamicDataArea_.right, footerArea_.bottom};
    dx = pixels;
  } else {
    return false;
  }
  const HDC dc = GetDC(hwnd);
  if (!dc) return false;
  const int saved = SaveDC(dc);
  ExcludeUpdateRgn(dc, hwnd);
  RECT uncovered{};
  const bool scrolled = ScrollDC(dc, dx, dy, &area, &area, nullptr, &uncovered) != FALSE;
  RestoreDC(dc, saved);
  ReleaseDC(hwnd, dc);
  if (scrolled) InvalidateRect(hwnd, &uncovered, FALSE);
  return scrolled;
}

void Tabrix::RegisterScrollingMembers(ClassInfo& c) {
  c.Method("SCROLLDATA", [](Object& o, Args a) {
    const Usual& direction = Arg(a, 0);
    return Usual(static_cast<Tabrix&>(o).ScrollData(direction.IsSymbol() ? direction.AsSymbol() : Symbol(),
                                                    LongArg(Arg(a, 1), 0, "TABRIX:SCROLLDATA")));
  });
}

}  // namespace tabrix
