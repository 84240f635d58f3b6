// main.cpp: the demo program. `tabrix_demo` opens the demo window; `tabrix_demo --png FILE` renders
// it headless into a PNG file and exits.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/gui/app.h"
#include "host/gui/dimension.h"
#include "host/gui/point.h"
#include "host/gui/window.h"
#include "host/rt/dates.h"
#include "host/txserver/tx_array_server.h"

#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using namespace tabrix;

// 200 records of an invented customer list.
Ref<TxArrayServer> MakeCustomers() {
  static const char* const names[] = {"Abbott", "Baker", "Clarke", "Dunn", "Ellis", "Fisher",
                                      "Grant", "Hughes", "Irving", "Jensen", "Keller", "Lund"};
  static const char* const cities[] = {"Hamburg", "Leeds", "Lyon", "Porto", "Bergen", "Graz"};
  std::vector<std::vector<Usual>> rows;
  for (int i = 1; i <= 200; ++i) {
    rows.push_back({i, std::string(names[i % 12]), std::string(cities[i % 6]),
                    Usual::Float((i * 7919 % 100000) / 100.0, 10, 2),
                    Date{JulianDay(2026, 1 + i % 12, 1 + i % 28)}, i % 3 == 0});
  }
  return TxArrayServer::Make({{"ID", "N", 5, 0},
                              {"NAME", "C", 12, 0},
                              {"CITY", "C", 10, 0},
                              {"AMOUNT", "N", 10, 2},
                              {"ORDERED", "D", 8, 0},
                              {"PAID", "L", 1, 0}},
                             std::move(rows));
}

// Paints the whole window and writes it to a PNG file.
bool WriteWindowPng(HWND hwnd, const char* path) {
  RedrawWindow(hwnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r;
  GetWindowRect(hwnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC windowDc = GetWindowDC(hwnd);
  HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(windowDc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
  GdiFlush();
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  const auto* pixels = static_cast<const unsigned char*>(bits);  // B, G, R, unused
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    rgb[i * 3 + 0] = pixels[i * 4 + 2];
    rgb[i * 3 + 1] = pixels[i * 4 + 1];
    rgb[i * 3 + 2] = pixels[i * 4 + 0];
  }
  bool ok = stbi_write_png(path, width, height, 3, rgb.data(), width * 3) != 0;
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(hwnd, windowDc);
  return ok;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  const char* picture = nullptr;
  for (int i = 1; i + 1 < __argc; ++i)
    if (std::strcmp(__argv[i], "--png") == 0) picture = __argv[i + 1];

  auto owner = MakeRef<Window>();
  HWND main = owner->Handle();
  if (!main) return 1;
  SetWindowTextA(main, "Tabrix demo");
  SetWindowPos(main, nullptr, 40, 40, 640, 420, SWP_NOZORDER);
  RECT client;
  GetClientRect(main, &client);

  auto grid = MakeRef<Tabrix>(owner, Usual(100), Point(8, 8),
                              Dimension(client.right - 16, client.bottom - 16), Usual());
  grid->EnableSelector();
  grid->Editable(true);  // Enter or a double click edits the current cell
  grid->Use(Usual(MakeCustomers()));
  if (Ref<TxDataColumn> ordered = grid->GetColumn(Usual(Symbol::Intern("ORDERED")))) {
    ordered->PropertyPut(Symbol::Intern("EDITCLASS"), Usual(Symbol::Intern("DATETIMEPICKER")));
  }
  ShowWindow(grid->Handle(), SW_SHOW);
  owner->Show(picture ? SW_SHOWNORMAL : show);
  UpdateWindow(main);

  if (picture) {
    bool ok = WriteWindowPng(main, picture);
    grid->Destroy();
    owner->Destroy();
    return ok ? 0 : 2;
  }
  MSG msg;
  while (IsWindow(main) && GetMessageA(&msg, nullptr, 0, 0) > 0) App::ProcessMessage(msg);
  return 0;
}
