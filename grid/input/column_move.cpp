// column_move.cpp: MOVECOLUMN, dragging a scrolling column's caption to another place among the
// open columns, with a floating caption image, a drop marker and edge scrolling.
#include <windows.h>

#include <algorithm>
#include <optional>

#include "grid/input/resize_tracking.h"
#include "grid/module.h"
#include "grid/tabrix.h"
#include "host/dadar/cell_grid.h"
#include "host/dadar/window_functions.h"
#include "host/gui/pointer.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// What a feedback window paints with, kept in its GWLP_USERDATA: the procedure it had before it
// was subclassed and its bitmap (the image) or brush (the marker).
struct FeedbackWindowData {
  WNDPROC previous = nullptr;
  HGDIOBJ object = nullptr;
};

FeedbackWindowData* DataOf(HWND hwnd) {
  return reinterpret_cast<FeedbackWindowData*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

LRESULT PassOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const FeedbackWindowData* data = DataOf(hwnd);
  if (!data || !data->previous) return DefWindowProcA(hwnd, message, wParam, lParam);
  return CallWindowProcA(data->previous, hwnd, message, wParam, lParam);
}

constexpr DWORD kFeedbackExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr DWORD kFeedbackStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr UINT kPlaceFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
constexpr DWORD kShiftPauseMs = 300;

// A visible "static" child of the desktop at the screen origin, subclassed by proc with data.
HWND CreateFeedbackWindow(int32_t id, int32_t width, int32_t height, FeedbackWindowData& data,
                          WNDPROC proc) {
  HWND hwnd = CreateWindowExA(kFeedbackExStyle, "static", "", kFeedbackStyle, 0, 0, width, height,
                              GetDesktopWindow(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              ModuleInstance(), nullptr);
  if (!hwnd) return nullptr;
  data.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&data));
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
  return hwnd;
}

// A key or mouse-button message is queued (it is the drag loop's to read).
bool InputQueued() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) ||
         PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_MOUSELAST, PM_NOREMOVE);
}

// The slow-down pause after an edge scroll: for up to ms the thread's other messages are
// dispatched, but keys and mouse buttons stay queued for the loop and end the pause at once, so
// a release or Escape meanwhile is not lost. A WM_QUIT is left queued as well.
void PauseForInput(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (InputQueued()) return;
    MSG msg;
    bool dispatched = false;
    while (PeekMessageA(&msg, nullptr, 0, WM_KEYFIRST - 1, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_KEYLAST + 1, WM_MOUSEMOVE, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFF, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      dispatched = true;
      if (InputQueued()) return;
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) return;
    if (!dispatched) MsgWaitForMultipleObjectsEx(0, nullptr, ms - elapsed, QS_ALLINPUT, 0);
  }
}

// Everything one run sets up; the destructor puts the cursor, capture and clip back and destroys
// the windows and the bitmap, also when a member called during the run raises an error.
struct MoveRun {
  RECT previousClip{};
  HCURSOR replacedCursor = nullptr;
  bool cursorSet = false;
  HBITMAP bitmap = nullptr;
  FeedbackWindowData imageData;
  FeedbackWindowData markerData;
  Ref<Brush> markerBrush;
  HWND image = nullptr;
  HWND marker = nullptr;
  HWND captured = nullptr;  // the grid window, while the capture is its

  MoveRun() { GetClipCursor(&previousClip); }
  ~MoveRun() {
    if (cursorSet) SetCursor(replacedCursor);
    if (GetCapture() == captured) ReleaseCapture();  // not a capture another window took
    ClipCursor(&previousClip);
    if (image) DestroyWindow(image);
    if (marker) DestroyWindow(marker);
    if (bitmap) DeleteObject(bitmap);
  }
  MoveRun(const MoveRun&) = delete;
  MoveRun& operator=(const MoveRun&) = delete;
};

}  // namespace

LRESULT CALLBACK Tabrix::DragImageWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const FeedbackWindowData* data = DataOf(hwnd);
  if (message != WM_PAINT || !data) return PassOn(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, data->object);
  SetMapMode(memory, GetMapMode(dc));
  BITMAP bm{};
  GetObjectA(data->object, sizeof bm, &bm);
  BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CALLBACK Tabrix::DropMarkerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const FeedbackWindowData* data = DataOf(hwnd);
  if (message != WM_PAINT || !data) return PassOn(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(data->object));
  EndPaint(hwnd, &ps);
  return 0;
}

HBITMAP Tabrix::ColumnCaptionBitmap(int32_t n) {
  const Ref<TxDataColumn> column = columnOpenList_[static_cast<std::size_t>(n - 1)];
  const Symbol area = "CAPTION"_sym;
  const Ref<TxGrid> grid = GetColumnGrid(area, column);
  const Ref<tabrix::Font> font = GetColumnFont(area, column);
  const Ref<Brush> background = GetColumnBackground(area, column);
  const Ref<Color> foreground = GetColumnForeground(area, column);
  const int32_t alignment = GetColumnAlignment(area, column);
  const Usual caption = column->Caption();
  const RECT rect{0, 0, static_cast<int32_t>(column->Width()), captionHeight_};

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  SetMapMode(memory, GetMapMode(screen));
  HBITMAP bitmap = CreateCompatibleBitmap(screen, rect.right, rect.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  auto release = [&] {
    SelectObject(memory, old);
    ReleaseDC(nullptr, screen);
    DeleteDC(memory);
  };
  try {
    InitDC(memory);
    if (!column->CaptionVisible()) {
      FillRect(memory, &rect, GetSysColorBrush(COLOR_BTNFACE));
    } else {
      txgridDrawCellGrid(memory, grid.get(), background.get(), &rect);
      const RECT text = grid ? grid->TextRect(rect) : rect;
      DrawValue(memory, Symbol(), caption, text, nullptr, font, alignment, 1, foreground, false, false,
                txwinIsEnabled(Handle()), false);
    }
  } catch (...) {
    release();
    DeleteObject(bitmap);
    throw;
  }
  release();
  return bitmap;
}

bool Tabrix::ColumnMoveFeedback(HWND image, HWND marker, const RECT& clip, POINT offset,
                                int32_t halfCursor) {
  HWND hwnd = Handle();
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  SetWindowPos(image, nullptr, cursor.x + offset.x, cursor.y + offset.y, 0, 0, kMoveFlags);

  bool scrolled = false;
  if (cursor.x <= clip.left && firstVisibleColumn_ > freeze_ + 1) {
    SetFirstColumn(firstVisibleColumn_ - 1);
    scrolled = true;
  } else if (cursor.x >= clip.right - halfCursor && lastVisibleColumn_ > 0 &&
             (lastVisibleColumn_ < columnOpenCount_ ||
              (!IsColumnVisible(lastVisibleColumn_, false) && firstVisibleColumn_ < lastVisibleColumn_))) {
    SetLastColumn(std::min(columnOpenCount_, lastVisibleColumn_ + 1));
    scrolled = true;
  }
  if (scrolled) {
    UpdateWindow(hwnd);
    if (InEdit()) EditRecalculate();
  }

  GetCursorPos(&cursor);
  ScreenToClient(hwnd, &cursor);
  const int32_t t = GetColumnToPoint(Point(cursor.x, cursor.y));
  RECT caption{0, 0, 0, 0};
  POINT at{0, 0};
  if (t == 0) {
    GetCaptionRect(lastVisibleColumn_, caption);
    at = POINT{caption.right - 2, caption.top};
  } else {
    GetCaptionRect(t, caption);
    at = POINT{caption.left - 2, caption.top};
  }
  ClientToScreen(hwnd, &at);
  SetWindowPos(marker, nullptr, at.x, at.y, 0, 0, kMoveFlags);
  return scrolled && GetKeyState(VK_SHIFT) < 0;
}

int32_t Tabrix::ReorderOpenColumn(int32_t n, int32_t t) {
  const auto from = columnOpenList_.begin() + (n - 1);
  const Ref<TxDataColumn> column = *from;
  columnOpenList_.erase(from);
  int32_t target = t;
  if (t == 0) {
    target = columnOpenCount_;
  } else if (t < columnOpenCount_ && t > n) {
    target = t - 1;
  }
  columnOpenList_.insert(columnOpenList_.begin() + (target - 1), column);
  return target;
}

bool Tabrix::MoveColumn(int32_t n) {
  HWND hwnd = Handle();
  if (!hwnd || n <= freeze_ || n > columnOpenCount_) return false;
  Ref<Tabrix> self(this);
  bool accepted = false;
  {
    MoveRun run;
    const RECT& strip = dynamicDataArea_;
    POINT origin{strip.left, captionArea_.top};
    ClientToScreen(hwnd, &origin);
    const RECT clip{origin.x, origin.y, origin.x + (strip.right - strip.left),
                    origin.y + (captionArea_.bottom - captionArea_.top)};
    ClipCursor(&clip);
    SetCapture(hwnd);
    run.captured = hwnd;

    const Usual pointer = PropertyGet("COLUMNMOVEPOINTER"_sym, Usual());
    if (pointer.IsObject()) {
      if (const auto* p = dynamic_cast<const Pointer*>(pointer.AsObject().get())) {
        run.replacedCursor = SetCursor(p->Handle());
        run.cursorSet = true;
      }
    }
    const POINT offset{GetSystemMetrics(SM_CXCURSOR) / 2, GetSystemMetrics(SM_CYCURSOR) / 2};

    const int32_t width = static_cast<int32_t>(columnOpenList_[static_cast<std::size_t>(n - 1)]->Width());
    run.bitmap = ColumnCaptionBitmap(n);
    run.imageData.object = run.bitmap;
    run.image = CreateFeedbackWindow(COLUMNDRAGIMAGE, width, captionHeight_, run.imageData, DragImageWndProc);
    SetWindowPos(run.image, HWND_TOPMOST, 0, 0, 0, 0, kPlaceFlags);
    run.markerBrush = MakeRef<Brush>(*Color::FromColorRef(1));
    run.markerData.object = run.markerBrush->Handle();
    run.marker = CreateFeedbackWindow(COLUMNDROPMARKER, 3, captionHeight_, run.markerData, DropMarkerWndProc);
    SetWindowPos(run.marker, run.image, 0, 0, 0, 0, kPlaceFlags);

    const int32_t startFirst = firstVisibleColumn_;
    const int32_t halfCursor = GetSystemMetrics(SM_CXCURSOR) / 2;

    // Escape, a lost capture and a quit (left for the thread's own loop) cancel alike.
    auto cancel = [&] {
      if (firstVisibleColumn_ != startFirst) {
        SetFirstColumn(startFirst);
        UpdateWindow(hwnd);
      }
    };
    MSG msg;
    for (;;) {
      if (!NextTrackingMessage(hwnd, msg)) {
        cancel();
        break;
      }
      if (msg.message == WM_LBUTTONUP) {
        accepted = true;
        break;
      }
      if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE) {
        cancel();
        break;
      }
      if (IsOtherButtonMessage(msg.message)) continue;
      DispatchMessageA(&msg);
      if (ColumnMoveFeedback(run.image, run.marker, clip, offset, halfCursor)) {
        PauseForInput(kShiftPauseMs);
      }
    }
  }
  // The drop runs once the cursor, capture and clip are back, so an owner that opens a window
  // from COLUMNMOVE can be reached with the mouse.
  if (accepted && n <= columnOpenCount_) {  // a dispatched message may have closed columns
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    ScreenToClient(hwnd, &cursor);
    const int32_t t = GetColumnToPoint(Point(cursor.x, cursor.y));
    if (t != n) {
      const Ref<TxDataColumn> column = columnOpenList_[static_cast<std::size_t>(n - 1)];
      const int32_t target = ReorderOpenColumn(n, t);
      SelectionMove(Usual(n), Usual(), Usual(target), Usual(), Usual(1));
      // The current column and the open edit's column follow their columns, as the selection does.
      auto follow = [n, target](int32_t& c) {
        if (c <= 0) return;
        if (c == n) {
          c = target;
        } else if (c > n && c <= target) {
          --c;
        } else if (c < n && c >= target) {
          ++c;
        }
      };
      int32_t& current = currentColumn_;
      follow(current);
      if (editCell_) {
        int32_t edited = editCell_->Column();
        follow(edited);
        editCell_->Column(edited);
      }
      if (current == target && !IsColumnVisible(target, false)) {
        firstVisibleColumn_ = GetFirstVisibleColumn(target);
        UpdateHorizontalScrollValues(false, true);
      }
      lastVisibleColumn_ = GetLastVisibleColumn(firstVisibleColumn_);
      FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(),
                 Usual(fieldChangeMode_ == "STABLE"_sym && refreshPending_));
      Redraw();
      ColumnMove(column, n, target);
    }
  }
  if (InEdit()) EditRecalculate();
  return accepted;
}

void Tabrix::RegisterColumnMoveMembers(ClassInfo& c) {
  c.Method("MOVECOLUMN", [](Object& o, Args a) {
    return Usual(static_cast<Tabrix&>(o).MoveColumn(LongArg(Arg(a, 0), 0, "TABRIX:MOVECOLUMN")));
  });
}

}  // namespace tabrix
