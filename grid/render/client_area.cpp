// client_area.cpp: SPLITCLIENTAREA and the area rectangles, GETCOUNTOFVISIBLEROWS, the caption,
// footer and row heights, the scroll-bar modes, and the members of variable row heights.
//
// The split, in client pixels (U: the client area less the visible bars):
//
//   +----------+-----------------------------------+---+
//   |          | CAPTIONAREA                       |   |
//   | SELECTOR +-------------+---------------------+ V |
//   |   AREA   | FROZEN-     | DYNAMICDATAAREA     | S |
//   |          | DATAAREA    |  (together:         | C |
//   |          |             |   DATAAREA)         | R |
//   +----------+-------------+---------------------+ O |
//   |          | FOOTERAREA                        | L |
//   +----------+-------------+---------------------+ L |
//   |                        | HSCROLL             |   |
//   +------------------------+---------------------+---+
//
// The selector runs beside the caption down to the footer's top; the horizontal bar lies under
// the scrolling columns only; the corner right of it and below the vertical bar is no area.
#include <windows.h>

#include <algorithm>

#include "grid/core/member_args.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/dadar/window_functions.h"
#include "host/gui/bounding_box.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// The sum is not clipped to the window: with wide frozen columns it can exceed the data area, and
// SplitClientArea cuts it off at the right edge.
int32_t Tabrix::FrozenWidth() { return ColumnWidths(1, FrozenColumnCount()); }

// Column numbers start at 1 and the list at 0. A number outside the open columns gives width 0, so
// callers may ask without checking first.
int32_t Tabrix::ColumnWidth(int32_t column) {
  if (column < 1 || column > columnOpenCount_) return 0;
  return static_cast<int32_t>(columnOpenList_[column - 1]->Width());
}

// Hides the bars in AUTO mode, splits the whole client area, then lets the scroll updates decide
// which bars are needed. A bar that shows takes room from the areas, so the split is repeated with
// it. The bars themselves are placed last, from the final rectangles.
bool Tabrix::SplitClientArea() {
  const HWND grid = Handle();
  const HWND hBar = horizontalScrollBarHandle_;
  const HWND vBar = verticalScrollBarHandle_;
  const bool hWasVisible = txwinIsVisible(hBar);
  // The horizontal bar's place is read whenever it is shown: the corner strip beside it needs
  // it also when the bar itself keeps its place.
  RECT hPlace{};
  if (hWasVisible && grid) {
    // GetWindowRect answers in screen coordinates; mapping the rectangle as two points turns it
    // into the grid's client coordinates, which InvalidateRect expects.
    GetWindowRect(hBar, &hPlace);
    MapWindowPoints(GetDesktopWindow(), grid, reinterpret_cast<POINT*>(&hPlace), 2);
  }
  if (hWasVisible && horizontalScrollBarMode_ == "AUTO"_sym) {
    ShowWindow(hBar, SW_HIDE);
    // The bar starts at the scrolling columns, so hiding it uncovers only its own place. The strip
    // left of it, below the selector and the frozen columns, has to be invalidated separately.
    const RECT strip{0, hPlace.top, hPlace.left, hPlace.bottom};
    if (grid) InvalidateRect(grid, &strip, FALSE);
  }
  if (txwinIsVisible(vBar) && verticalScrollBarMode_ == "AUTO"_sym) {
    ShowWindow(vBar, SW_HIDE);
    // The corner exists only where both bars met. The test uses the remembered state because the
    // horizontal bar may have been hidden just above.
    if (hWasVisible && grid) {
      RECT client{};
      GetClientRect(grid, &client);
      const RECT corner{hPlace.right, hPlace.top, client.right, hPlace.bottom};
      InvalidateRect(grid, &corner, FALSE);
    }
  }

  // Each bar may restart the split once. That bounds the loop to three passes, even if showing one
  // bar makes the other come and go.
  bool vRestarted = false;
  bool hRestarted = false;
  for (;;) {
    RECT u{};
    if (grid) GetClientRect(grid, &u);
    u.right = std::max<LONG>(0, u.right);
    u.bottom = std::max<LONG>(0, u.bottom);
    // The horizontal bar costs height and the vertical one width. Clamping at 0 keeps a very small
    // window from giving a negative size.
    if (txwinIsVisible(hBar)) u.bottom = std::max<LONG>(0, u.bottom - GetSystemMetrics(SM_CYHSCROLL));
    if (txwinIsVisible(vBar)) u.right = std::max<LONG>(0, u.right - GetSystemMetrics(SM_CXVSCROLL));
    const int32_t selector = selectorEnabled_ ? std::max(0, selectorWidth_) : 0;
    // Example without bars: client 400 x 300, selector 20, caption 25, footer 30. The selector is
    // (0,0,20,270), the caption (20,0,400,25), the footer (20,270,400,300), and (20,25,400,270) is
    // left for the data.
    selectorArea_ = RECT{u.left, u.top, u.left + selector, u.bottom - footerHeight_};
    u.left = std::min(u.right, selectorArea_.right);
    captionArea_ = RECT{u.left, u.top, u.right, u.top + captionHeight_};
    u.top = std::min(u.bottom, captionArea_.bottom);
    // The caption wins over the footer when height is short: with 40 pixels, a caption of 25 and a
    // footer of 30, the footer starts at 25 instead of 10 and the data area has no height.
    footerArea_ = RECT{u.left, std::max(captionArea_.bottom, u.bottom - footerHeight_), u.right, u.bottom};
    u.bottom = footerArea_.top;
    dataArea_ = u;
    // Frozen columns that fill the data area leave the dynamic area with zero width, not a
    // negative one.
    frozenDataArea_ = RECT{dataArea_.left, dataArea_.top,
                           std::min(dataArea_.right, dataArea_.left + FrozenWidth()), dataArea_.bottom};
    dynamicDataArea_ = RECT{frozenDataArea_.right, dataArea_.top, dataArea_.right, dataArea_.bottom};

    // The scroll values depend on the areas, so they are updated after these are set. The update
    // can change the bar's visibility, which is why it is tested right afterwards.
    UpdateVerticalScrollValues(true, true);
    if (txwinIsVisible(vBar) && !vRestarted) {
      vRestarted = true;
      continue;
    }
    // Reached only once the split already allows for a visible vertical bar, so the horizontal
    // values are worked out from the narrowed width.
    UpdateHorizontalScrollValues(true, true);
    if (txwinIsVisible(hBar) && !hRestarted) {
      hRestarted = true;
      continue;
    }
    break;
  }

  if (txwinIsVisible(hBar)) {
    // The footer's bottom is the client bottom less this bar's height, so the bar fits exactly
    // below it. SWP_NOZORDER makes the null window argument irrelevant.
    SetWindowPos(hBar, nullptr, dynamicDataArea_.left, footerArea_.bottom,
                 dataArea_.right - dynamicDataArea_.left, GetSystemMetrics(SM_CYHSCROLL), SWP_NOZORDER);
  }
  if (txwinIsVisible(vBar)) {
    SetWindowPos(vBar, nullptr, dataArea_.right, captionArea_.top, GetSystemMetrics(SM_CXVSCROLL),
                 footerArea_.bottom - captionArea_.top, SWP_NOZORDER);
  }
  return true;
}

// A ROWHEIGHT of 0 or less counts as 1 here (the stored value stays). The measured walk, which
// only a subclass with rows of their own height takes, ends when a row has no height or the
// server does not move on.
int32_t Tabrix::GetCountOfVisibleRows(int32_t recNo) {
  const int32_t height = std::max<int32_t>(0, dataArea_.bottom - dataArea_.top);
  const int32_t unit = std::max(1, rowHeight_);
  const Ref<Object> server = Server();
  // The extra row stands for the one partly visible at the bottom: 205 / 20 + 1 = 11. An exact fit
  // gets it too: 200 / 20 + 1 = 11. This path leaves the server's position alone.
  if (!ExistRowsWithVariableHeight() || !server || !ServerUsed(*server)) return height / unit + 1;

  int32_t left = height;
  int32_t count = 0;
  WalkScope walk(*this);
  // The walk moves the server, so the position is saved first. Every exit from the loop leads to
  // the restore below.
  const RecordSnapshot snapshot = RecordSave();
  if (ServerRecNo(*server) != recNo) ServerGoTo(*server, recNo);
  for (;;) {
    const int32_t here = ServerRecNo(*server);
    if (here == 0 || here == eofRecNo_ || left <= 0) break;
    const int32_t rowHeight = GetRowHeight();
    if (rowHeight <= 0) break;
    // The row that crosses the bottom edge is still counted; the next pass then stops because
    // nothing is left.
    left -= rowHeight;
    ++count;
    ServerSkip(*server, 1);
    if (ServerRecNo(*server) == here) break;
  }
  // An exact fit counts one more row, as in the fixed case. Space left after the last record is
  // filled with rows of the standard height: height 100, two rows of 30 and a unit of 20 leave 40,
  // giving 2 + 40 / 20 + 1 = 5. A negative rest adds nothing, since the cut-off row is already
  // counted.
  if (left == 0) {
    count += 1;
  } else if (left > 0) {
    count += left / unit + 1;
  }
  RecordRestore(snapshot);
  walk.End();
  return count;
}

void Tabrix::CaptionHeight(int32_t height) {
  // Stored before Recalculate, because SplitClientArea reads the field.
  captionHeight_ = height;
  Recalculate();
}

// The mode is set before the update so that the update works with the new one. Under AUTO,
// SplitClientArea also hides the bar at the start of each split.
void Tabrix::HorizontalScrollBarMode(Symbol mode) {
  horizontalScrollBarMode_ = mode;
  UpdateHorizontalScrollValues(true, true);
}

void Tabrix::VerticalScrollBarMode(Symbol mode) {
  verticalScrollBarMode_ = mode;
  UpdateVerticalScrollValues(true, true);
}

void Tabrix::RegisterClientAreaMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto whole = [](const Usual& v, const char* operation) { return LongArg(v, 0, operation); };
  c.Method("SPLITCLIENTAREA", [self](Object& o, Args) { return Usual(self(o).SplitClientArea()); })
      .Access("CAPTIONAREA", [self](Object& o) { return Usual(self(o).CaptionArea()); })
      .Access("DATAAREA", [self](Object& o) { return Usual(self(o).DataArea()); })
      .Access("SELECTORAREA", [self](Object& o) { return Usual(self(o).SelectorArea()); })
      .Access("FOOTERAREA", [self](Object& o) { return Usual(self(o).FooterArea()); })
      .Access("DYNAMICDATAAREA", [self](Object& o) { return Usual(self(o).DynamicDataArea()); })
      .Access("CAPTIONHEIGHT", [self](Object& o) { return Usual(self(o).CaptionHeight()); })
      .Assign("CAPTIONHEIGHT",
              [self, whole](Object& o, const Usual& v) { self(o).CaptionHeight(whole(v, "TABRIX:CAPTIONHEIGHT")); })
      .Access("FOOTERHEIGHT", [self](Object& o) { return Usual(self(o).FooterHeight()); })
      .Assign("FOOTERHEIGHT",
              [self, whole](Object& o, const Usual& v) { self(o).FooterHeight(whole(v, "TABRIX:FOOTERHEIGHT")); })
      .Access("ROWHEIGHT", [self](Object& o) { return Usual(self(o).RowHeight()); })
      .Assign("ROWHEIGHT",
              [self, whole](Object& o, const Usual& v) { self(o).RowHeight(whole(v, "TABRIX:ROWHEIGHT")); })
      .Access("ROWHEIGHTMAX", [self](Object& o) { return Usual(self(o).RowHeightMax()); })
      .Assign("ROWHEIGHTMAX",
              [self, whole](Object& o, const Usual& v) { self(o).RowHeightMax(whole(v, "TABRIX:ROWHEIGHTMAX")); })
      .Access("HORIZONTALSCROLLBARMODE",
              [self](Object& o) { return Usual(self(o).HorizontalScrollBarMode()); })
      .Assign("HORIZONTALSCROLLBARMODE",
              [self](Object& o, const Usual& v) {
                self(o).HorizontalScrollBarMode(GridSymbolArg(v, "TABRIX:HORIZONTALSCROLLBARMODE"));
              })
      .Access("VERTICALSCROLLBARMODE", [self](Object& o) { return Usual(self(o).VerticalScrollBarMode()); })
      .Assign("VERTICALSCROLLBARMODE",
              [self](Object& o, const Usual& v) {
                self(o).VerticalScrollBarMode(GridSymbolArg(v, "TABRIX:VERTICALSCROLLBARMODE"));
              })
      .Access("VISIBLEROWCOUNT", [self](Object& o) { return Usual(self(o).VisibleRowCount()); })
      .Method("GETCOUNTOFVISIBLEROWS",
              [self, whole](Object& o, Args a) {
                // The record number matters only when rows have variable heights; otherwise the
                // count comes from the area and the row height alone.
                return Usual(self(o).GetCountOfVisibleRows(whole(Arg(a, 0), "TABRIX:GETCOUNTOFVISIBLEROWS")));
              })
      .Method("GETROWHEIGHT", [self](Object& o, Args) { return Usual(self(o).GetRowHeight()); })
      .Method("EXISTROWSWITHVARIABLEHEIGHT",
              [self](Object& o, Args) { return Usual(self(o).ExistRowsWithVariableHeight()); })
      .Method("ENABLEROWHEIGHTVARIABLE",
              [self](Object& o, Args a) { return self(o).EnableRowHeightVariable(Arg(a, 0)); })
      .Method("ISROWHEIGHTVARIABLE", [self](Object& o, Args) { return Usual(self(o).IsRowHeightVariable()); })
      .Access("COLUMNVARIABLEHEIGHTCOUNT",
              [self](Object& o) { return Usual(self(o).ColumnVariableHeightCount()); })
      .Access("COLUMNVARIABLEHEIGHTLIST",
              [self](Object& o) { return self(o).ColumnVariableHeightList(); });
}

}  // namespace tabrix
