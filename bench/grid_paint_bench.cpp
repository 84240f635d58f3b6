// grid_paint_bench.cpp: the grid's paging and painting against what a user would compare it with,
// side by side in one process on a generated 1,000,000-record DBF table of 6 fields:
//   page down by WM_VSCROLL SB_PAGEDOWN and by the PgDn key, each followed by UpdateWindow,
//   against an LVS_OWNERDATA ListView of the same size and font reading the same table through a
//   second server;
//   a full paint of the grid against a window whose WM_PAINT does FillRect + DrawTextA of the same
//   cell texts into the same rectangles with the same font (and against DrawTextA alone);
//   a one-line scroll (SB_LINEDOWN + UpdateWindow) against a full paint of the grid.
// Each figure is the median of interleaved samples. A Windows program, run under Wine by
// scripts/bench; it exits with 1 when a goal is missed.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/bulk_table.h"
#include "grid/tabrix.h"
#include "host/data/db_server.h"
#include "host/data/dbf/dbf_table.h"
#include "host/gui/font.h"
#include "host/gui/window.h"
#include "host/rt/convert.h"

namespace {

using namespace tabrix;

constexpr uint32_t kRecords = 1000000;
constexpr int kVisibleRows = 40;
constexpr int kSamples = 9;

const std::vector<DbfField> kFields = {{"ID", 'N', 8, 0},     {"NAME", 'C', 20, 0}, {"CITY", 'C', 14, 0},
                                       {"AMOUNT", 'N', 10, 2}, {"CODE", 'C', 6, 0},  {"NOTE", 'C', 12, 0}};

std::string MakeTable(const std::string& folder) {
  const std::string path = folder + "tabrix_paint_bench_" + std::to_string(GetCurrentProcessId()) + ".dbf";
  WriteBulkTable(path, kFields, kRecords, [](uint32_t i, char* record, std::size_t size) {
    return std::snprintf(record, size, " %8u%-20.20s%-14.14s%10.2f%-6.6s%-12.12s", i,
                         ("name " + std::to_string(i)).c_str(), ("city " + std::to_string(i % 977)).c_str(),
                         i * 0.25, ("C" + std::to_string(i % 9973)).c_str(), ("note " + std::to_string(i % 31)).c_str());
  });
  return path;
}

// The grid with the members the benchmark reads to lay the comparison windows out alike.
class BenchGrid : public Tabrix {
 public:
  using Tabrix::Tabrix;
  using Tabrix::captionArea_;
  using Tabrix::ColumnWidth;
  using Tabrix::dataArea_;
  using Tabrix::dynamicCellBuffer_;
  using Tabrix::frozenCellBuffer_;
  using Tabrix::rowBuffer_;
  using Tabrix::rowHeight_;
  using Tabrix::visibleRowCount_;

  // With skipValues set the data layer fills the cells but draws no value: its cost apart.
  bool DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid, Ref<tabrix::Font> font,
                 int32_t alignment, DWORD lineMode, Ref<Color> color, bool selected, bool deleted, bool enabled,
                 bool current) override {
    if (skipValues) return true;
    return Tabrix::DrawValue(dc, view, value, rect, grid, font, alignment, lineMode, color, selected, deleted,
                             enabled, current);
  }
  bool skipValues = false;
  // With emptyPaint set a paint message only validates the window: the cost of getting there.
  bool Draw(const Usual& event) override {
    if (!emptyPaint) return Tabrix::Draw(event);
    PAINTSTRUCT ps;
    BeginPaint(Handle(), &ps);
    EndPaint(Handle(), &ps);
    return true;
  }
  bool emptyPaint = false;
};

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// ---- the ListView over the same table
DbServer* listServer = nullptr;
char listText[64];

// ---- the FillRect + DrawTextA window
struct LoopCell {
  RECT box;   // filled
  RECT text;  // drawn into
  UINT flags;
  std::string value;
};
std::vector<LoopCell> loopCells;
HFONT loopFont = nullptr;
bool loopFill = true;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (info->hdr.code == LVN_GETDISPINFOA && (info->item.mask & LVIF_TEXT)) {
      listServer->GoTo(info->item.iItem + 1);
      const Usual value = listServer->FieldGet(info->item.iSubItem + 1);
      const std::string text = value.IsString() ? std::string(value.AsText()) : AsString(value);
      lstrcpynA(listText, text.c_str(), sizeof listText);
      info->item.pszText = listText;
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK LoopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const HGDIOBJ old = SelectObject(dc, loopFont);
    SetBkMode(dc, TRANSPARENT);
    const HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
    for (const LoopCell& c : loopCells) {
      if (loopFill) FillRect(dc, &c.box, brush);
      RECT r = c.text;
      DrawTextA(dc, c.value.data(), static_cast<int>(c.value.size()), &r, c.flags);
    }
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

using Clock = std::chrono::steady_clock;

double Micros(const std::function<void()>& f) {
  const auto begin = Clock::now();
  f();
  return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Samples of each action, interleaved: sample i of every action runs before sample i + 1 of any.
std::vector<double> Interleaved(const std::vector<std::function<double()>>& actions) {
  std::vector<std::vector<double>> samples(actions.size());
  for (int i = 0; i < kSamples; ++i) {
    for (std::size_t a = 0; a < actions.size(); ++a) samples[a].push_back(actions[a]());
  }
  std::vector<double> medians;
  for (auto& s : samples) medians.push_back(Median(s));
  return medians;
}

bool Report(const char* what, double value, const char* against, double base, double goal) {
  const double ratio = value / base;
  const bool met = ratio <= goal;
  std::printf("%-34s %9.1f us  %-30s %9.1f us  ratio %.2fx  (goal %.2fx: %s)\n", what, value, against, base,
              ratio, goal, met ? "met" : "MISSED");
  return met;
}

}  // namespace

// With the argument --paint-only the program repaints the grid for a profiler and measures nothing;
// with --lines-only it scrolls the grid line by line.
int main(int argc, char** argv) {
  const bool paintOnly = argc > 1 && std::string(argv[1]) == "--paint-only";
  const bool linesOnly = argc > 1 && std::string(argv[1]) == "--lines-only";
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string path = MakeTable(folder);

  auto font = MakeRef<tabrix::Font>("MS Sans Serif", 8);
  auto owner = MakeRef<Window>();
  SetWindowPos(owner->Handle(), nullptr, 0, 0, 900, 800, SWP_NOZORDER | SWP_NOACTIVATE);
  owner->Show();
  auto grid = MakeRef<BenchGrid>(owner, Usual(100), Point(0, 0), Dimension(760, 400));
  grid->Font(Usual(font), Usual(false));
  grid->Show();
  auto server = MakeRef<DbServer>(path);
  grid->Use(Usual(Ref<Object>(server)));
  Pump();
  // Sized so that exactly kVisibleRows rows fit.
  RECT client;
  GetClientRect(grid->Handle(), &client);
  const int extra = (client.bottom - client.top) - (grid->dataArea_.bottom - grid->dataArea_.top);
  RECT frame;
  GetWindowRect(grid->Handle(), &frame);
  const int width = frame.right - frame.left;
  const int height = (frame.bottom - frame.top) - (client.bottom - client.top) + extra +
                     kVisibleRows * grid->rowHeight_;
  SetWindowPos(grid->Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  UpdateWindow(grid->Handle());
  const HWND gridWindow = grid->Handle();

  // The ListView and the loop window side by side in a plain top-level window.
  WNDCLASSA hostClass{};
  hostClass.lpfnWndProc = HostProc;
  hostClass.hInstance = GetModuleHandleA(nullptr);
  hostClass.lpszClassName = "TabrixBenchHost";
  hostClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  RegisterClassA(&hostClass);
  WNDCLASSA loopClass = hostClass;
  loopClass.lpfnWndProc = LoopProc;
  loopClass.lpszClassName = "TabrixBenchLoop";
  RegisterClassA(&loopClass);
  const HWND host = CreateWindowExA(0, "TabrixBenchHost", "bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                    1800, 900, nullptr, nullptr, hostClass.hInstance, nullptr);
  ShowWindow(host, SW_SHOW);
  auto listServerRef = MakeRef<DbServer>(path);
  listServer = listServerRef.get();
  const HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
                                    width, height, host, nullptr, hostClass.hInstance, nullptr);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), FALSE);
  for (int c = 1; c <= static_cast<int>(kFields.size()); ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = kFields[c - 1].type == 'N' ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = grid->ColumnWidth(c);
    column.pszText = const_cast<char*>(kFields[c - 1].name.c_str());
    SendMessageA(list, LVM_INSERTCOLUMNA, c - 1, reinterpret_cast<LPARAM>(&column));
  }
  SendMessageA(list, LVM_SETITEMCOUNT, kRecords, 0);
  const HWND loop = CreateWindowExA(0, "TabrixBenchLoop", "", WS_CHILD | WS_VISIBLE, width + 10, 0, width, height,
                                    host, nullptr, hostClass.hInstance, nullptr);
  Pump();
  UpdateWindow(host);

  // The loop's cells: the grid's own texts and rectangles of its first page.
  loopFont = font->Handle();
  const int rows = static_cast<int>(grid->rowBuffer_.size());
  for (int c = 1; c <= static_cast<int>(kFields.size()); ++c) {
    std::vector<CellEntry>* cells = c - 1 < static_cast<int>(grid->dynamicCellBuffer_.size())
                                        ? &grid->dynamicCellBuffer_[static_cast<std::size_t>(c - 1)]
                                        : nullptr;
    for (int p = 1; p <= rows; ++p) {
      RECT cell{};
      grid->GetCellRect(c, grid->FirstVisibleRowNo() + p - 1, grid->rowBuffer_[p - 1].recNo, cell);
      LoopCell lc;
      lc.box = RECT{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
      lc.text = RECT{lc.box.left + 1, lc.box.top, lc.box.right - 1, lc.box.bottom};
      lc.flags = DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | (kFields[c - 1].type == 'N' ? DT_RIGHT : 0);
      lc.value = cells && p <= static_cast<int>(cells->size()) ? (*cells)[p - 1].text : std::string();
      loopCells.push_back(lc);
    }
  }
  std::printf("grid %dx%d, %d visible rows, %d buffered rows x %zu columns, row height %d\n", width, height,
              grid->visibleRowCount_, rows, kFields.size(), grid->rowHeight_);

  auto paint = [](HWND w) {
    return [w] {
      return Micros([w] {
        for (int i = 0; i < 10; ++i) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }) / 10;
    };
  };
  // The ListView's own PgDn handling is slow under Wine (about a second a page): fewer pages there.
  auto pageBy = [&](HWND w, bool key) {
    const int pages = key && w != gridWindow ? 2 : 25;
    return [w, key, pages, &grid, gridWindow] {
      // From the top, outside the timing.
      if (key && w == gridWindow) grid->GoTop();
      if (key && w != gridWindow) SendMessageA(w, WM_KEYDOWN, VK_HOME, 0);
      SendMessageA(w, WM_VSCROLL, SB_TOP, 0);
      UpdateWindow(w);
      Pump();
      return Micros([w, key, pages] {
        for (int i = 0; i < pages; ++i) {
          if (key) {
            SendMessageA(w, WM_KEYDOWN, VK_NEXT, 0x01510001);
            SendMessageA(w, WM_KEYUP, VK_NEXT, 0xC1510001);
          } else {
            SendMessageA(w, WM_VSCROLL, SB_PAGEDOWN, 0);
          }
          UpdateWindow(w);
        }
      }) / pages;
    };
  };
  const int lines = 40;
  auto lineDown = [&](HWND w) {
    return [w] {
      SendMessageA(w, WM_VSCROLL, SB_TOP, 0);
      UpdateWindow(w);
      Pump();
      return Micros([w] {
        for (int i = 0; i < lines; ++i) {
          SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
          UpdateWindow(w);
        }
      }) / lines;
    };
  };
  auto loopPaint = [&](bool fill) {
    return [fill, loop, paint] {
      loopFill = fill;
      const double t = paint(loop)();
      loopFill = true;
      return t;
    };
  };

  auto closeAll = [&] {
    DestroyWindow(host);
    grid->Destroy();
    owner->Destroy();
    listServerRef->Close();
    server->Close();
    std::remove(path.c_str());
  };
  SetFocus(gridWindow);
  if (paintOnly || linesOnly) {
    for (int i = 0; i < 3000; ++i) {
      if (linesOnly) {
        if (i % 100 == 0) SendMessageA(gridWindow, WM_VSCROLL, SB_TOP, 0);
        SendMessageA(gridWindow, WM_VSCROLL, SB_LINEDOWN, 0);
        UpdateWindow(gridWindow);
      } else {
        RedrawWindow(gridWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }
    }
    closeAll();
    return 0;
  }
  // Warm the file cache and both windows.
  pageBy(gridWindow, false)();
  pageBy(list, false)();
  const std::vector<double> m = Interleaved({pageBy(gridWindow, false), pageBy(list, false), pageBy(gridWindow, true),
                                             pageBy(list, true), paint(gridWindow), loopPaint(true),
                                             loopPaint(false), lineDown(gridWindow)});
  bool met = true;
  met &= Report("page down, WM_VSCROLL: grid", m[0], "ListView", m[1], 1.0);
  Report("page down, PgDn key: grid", m[2], "ListView", m[3], 1.0);
  met &= Report("full paint: grid", m[4], "FillRect + DrawTextA loop", m[5], 1.3);
  Report("full paint: grid", m[4], "DrawTextA loop", m[6], 1.3);
  met &= Report("one-line scroll: grid", m[7], "full paint of the grid", m[4], 0.3);

  // Where a full paint's time goes: each layer drawn alone into the grid's window DC.
  {
    const HWND w = gridWindow;
    RECT all;
    GetClientRect(w, &all);
    auto layer = [w, &grid](const std::function<void(HDC)>& draw) {
      return [w, draw, &grid] {
        HDC dc = GetDC(w);
        const int saved = SaveDC(dc);
        grid->InitDC(dc);
        const double t = Micros([&] {
          for (int i = 0; i < 10; ++i) draw(dc);
        }) / 10;
        RestoreDC(dc, saved);
        ReleaseDC(w, dc);
        return t;
      };
    };
    const std::vector<double> parts = Interleaved(
        {layer([&](HDC dc) { grid->DrawBackground(dc, all); }),
         layer([&](HDC dc) { grid->DrawCaption(dc, grid->captionArea_); }),
         layer([&](HDC dc) { grid->DrawGrid(dc, all); }), layer([&](HDC dc) { grid->DrawData(dc, grid->dataArea_); }),
         layer([&](HDC dc) { grid->DrawSelector(dc, all); }), layer([&](HDC dc) { grid->DrawFooter(dc, all); }),
         paint(gridWindow), layer([&](HDC dc) {
           grid->skipValues = true;
           grid->DrawData(dc, grid->dataArea_);
           grid->skipValues = false;
         }),
         [&] {
           grid->emptyPaint = true;
           const double t = paint(gridWindow)();
           grid->emptyPaint = false;
           return t;
         },
         paint(loop)});
    std::printf(
        "full paint %.1f us: background %.1f, caption %.1f, lines %.1f, data %.1f (without the values %.1f), "
        "selector %.1f, footer %.1f; a paint message that draws nothing %.1f; the loop's paint %.1f\n",
        parts[6], parts[0], parts[1], parts[2], parts[3], parts[7], parts[4], parts[5], parts[8], parts[9]);
  }

  closeAll();
  std::printf(met ? "goals met\n" : "goal MISSED\n");
  return met ? 0 : 1;
}
