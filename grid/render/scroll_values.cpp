// scroll_values.cpp: what the two own scroll bars show (range, page, position, scaled down when a
// count exceeds 0xFFFF) and whether they are shown, by their modes.
#include <windows.h>

#include <algorithm>
#include <iterator>

#include "grid/tabrix.h"
#include "host/dadar/window_functions.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

constexpr int32_t kMaxUnits = 0xFFFF;

// What a bar draws: its rectangle, its arrows, where its thumb stands and the states of its parts.
bool SameLook(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
  return EqualRect(&a.rcScrollBar, &b.rcScrollBar) && a.dxyLineButton == b.dxyLineButton &&
         a.xyThumbTop == b.xyThumbTop && a.xyThumbBottom == b.xyThumbBottom &&
         std::equal(std::begin(a.rgstate), std::end(a.rgstate), std::begin(b.rgstate));
}

SCROLLBARINFO LookOf(HWND bar, bool& known) {
  SCROLLBARINFO look{};
  look.cbSize = sizeof look;
  known = GetScrollBarInfo(bar, OBJID_CLIENT, &look) != FALSE;
  return look;
}

// Sends the record when a part of it was computed and differs from what the bar holds; the bar
// repaints only when what it draws changes (a repaint of a bar costs milliseconds, and on a large
// table most moves leave the thumb on the same pixels). A bar that does not exist yet (during the
// construction-time layout) is left alone.
void SendScrollInfo(HWND bar, SCROLLINFO& info) {
  if (!bar || info.fMask == 0) return;
  SCROLLINFO now{};
  now.cbSize = sizeof(SCROLLINFO);
  now.fMask = SIF_ALL;
  if (GetScrollInfo(bar, SB_CTL, &now)) {
    const bool same = ((info.fMask & SIF_RANGE) == 0 || (now.nMin == info.nMin && now.nMax == info.nMax)) &&
                      ((info.fMask & SIF_PAGE) == 0 || now.nPage == info.nPage) &&
                      ((info.fMask & SIF_POS) == 0 || now.nPos == info.nPos);
    if (same) return;
  }
  bool known = false;
  const SCROLLBARINFO before = LookOf(bar, known);
  if (!known) {
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    return;
  }
  SetScrollInfo(bar, SB_CTL, &info, FALSE);
  const SCROLLBARINFO after = LookOf(bar, known);
  if (!known || !SameLook(before, after)) RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ShowBar(HWND bar, bool show) {
  if (bar) ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
}

}  // namespace

bool Tabrix::UpdateVerticalScrollValues(bool range, bool position) {
  const HWND bar = verticalScrollBarHandle_;
  SCROLLINFO info{};
  info.cbSize = sizeof(SCROLLINFO);
  if (range) {
    const int32_t rows = cachedRowCount_;
    int32_t scale = 1;
    int32_t count = rows;
    if (rows > kMaxUnits) {
      scale = (rows - 1) / kMaxUnits + ((rows - 1) % kMaxUnits > 0 ? 1 : 0);
      count = rows / scale;
    }
    verticalScrollScale_ = scale;
    // Only rows that fit completely count; a ROWHEIGHT of 0 or less counts as 1.
    const int32_t page =
        ExistRowsWithVariableHeight()
            ? 1
            : std::max<int32_t>(0, ((dataArea_.bottom - dataArea_.top) / std::max(1, rowHeight_)) / scale);
    const int32_t max = count > page ? count : 0;
    info.fMask |= SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    const bool visible = txwinIsVisible(bar);
    bool change = false;
    if (verticalScrollBarMode_ == "NONE"_sym) {
      change = visible;
    } else if (verticalScrollBarMode_ == "ALWAYS"_sym) {
      change = !visible;
    } else {
      change = (max > page && !visible) || (max < page && visible);
    }
    if (change && bar) {
      ShowBar(bar, !visible);
      Recalculate();
    }
  }
  if (position) {
    info.fMask |= SIF_POS;
    const int32_t p = VerticalPosition();
    info.nPos = p > 1 && verticalScrollScale_ > 0 ? std::max(0, p / verticalScrollScale_) : 0;
  }
  SendScrollInfo(bar, info);
  return true;
}

// The row position the vertical thumb stands for.
int32_t Tabrix::VerticalPosition() {
  if (rowBuffer_.empty()) return 0;
  auto holds = [&](std::size_t i, int32_t recNo) { return rowBuffer_[i].read && rowBuffer_[i].recNo == recNo; };
  auto isEof = [&](std::size_t i) { return i < rowBuffer_.size() && rowBuffer_[i].read && rowBuffer_[i].eof; };
  const bool firstInView = holds(0, firstRecNo_);
  const int32_t half = cachedRowCount_ >> 1;
  if (rowMode_ == "ABSOLUTE"_sym) {
    if (firstInView && eofRowInBuffer_) {
      if (currentRecNo_ == firstRecNo_) return 1;
      if (currentRecNo_ == lastRecNo_ || holds(rowBuffer_.size() - 1, currentRecNo_)) return cachedRowCount_;
      return half;
    }
    if (firstInView) return 1;
    return eofRowInBuffer_ ? cachedRowCount_ : half;
  }
  if (!eofRowInBuffer_) return firstVisibleRowNo_;
  if (firstVisibleRowNo_ != 1) return cachedRowCount_;
  if (currentRow_ > 1 && currentRecNo_ > 0) {
    for (std::size_t k = 0; k + 1 < rowBuffer_.size(); ++k) {
      if (holds(k, currentRecNo_)) {
        if (isEof(k) || isEof(k + 1)) return cachedRowCount_;
        break;
      }
    }
  }
  return 1;
}

bool Tabrix::UpdateHorizontalScrollValues(bool range, bool position) {
  const HWND bar = horizontalScrollBarHandle_;
  SCROLLINFO info{};
  info.cbSize = sizeof(SCROLLINFO);
  if (range) {
    const int32_t pixels = ColumnWidths(freeze_ + 1, columnOpenCount_);
    int32_t scale = 1;
    int32_t count = pixels;
    if (pixels > kMaxUnits) {
      scale = pixels / kMaxUnits + (pixels % kMaxUnits > 0 ? 1 : 0);
      count = pixels / scale;
    }
    horizontalScrollScale_ = scale;
    const int32_t page = std::max<int32_t>(0, dynamicDataArea_.right - dynamicDataArea_.left) / scale;
    const int32_t max = count > page ? count : 0;
    info.fMask |= SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    const bool visible = txwinIsVisible(bar);
    bool change = false;
    if (horizontalScrollBarMode_ == "NONE"_sym) {
      change = visible;
    } else if (horizontalScrollBarMode_ == "ALWAYS"_sym) {
      change = !visible;
    } else {
      change = (max > page && !visible) || (max <= page && visible);
    }
    if (change && bar) {
      ShowBar(bar, !visible);
      Recalculate();
      Redraw();
    } else if (!change && horizontalScrollBarMode_ != "NONE"_sym && horizontalScrollBarMode_ != "ALWAYS"_sym &&
               freeze_ > 0 && columnOpenCount_ > 0) {
      // The frozen columns no longer end where the scrolling area starts: the split is stale.
      const int32_t frozenRight = dataArea_.left + FrozenWidth();
      if (frozenRight < dataArea_.right && frozenRight != dynamicDataArea_.left) {
        Recalculate();
        Redraw();
      }
    }
  }
  if (position) {
    info.fMask |= SIF_POS;
    const int32_t scrolled = firstVisibleColumn_ > freeze_ + 1 ? ColumnWidths(freeze_ + 1, firstVisibleColumn_ - 1) : 0;
    info.nPos = horizontalScrollScale_ > 0 ? scrolled / horizontalScrollScale_ : 0;
  }
  SendScrollInfo(bar, info);
  return true;
}

void Tabrix::RegisterScrollValueMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto logic = [](const Usual& v, const char* operation) { return LogicArg(v, false, operation); };
  c.Method("UPDATEVERTICALSCROLLVALUES",
           [self, logic](Object& o, Args a) {
             const char* op = "TABRIX:UPDATEVERTICALSCROLLVALUES";
             return Usual(self(o).UpdateVerticalScrollValues(logic(Arg(a, 0), op), logic(Arg(a, 1), op)));
           })
      .Method("UPDATEHORIZONTALSCROLLVALUES", [self, logic](Object& o, Args a) {
        const char* op = "TABRIX:UPDATEHORIZONTALSCROLLVALUES";
        return Usual(self(o).UpdateHorizontalScrollValues(logic(Arg(a, 0), op), logic(Arg(a, 1), op)));
      });
}

}  // namespace tabrix
