// main.cpp: the demo program, a grid over a table of 100,000 orders (orders.dbf, generated on the
// first run in the data folder). `tabrix_demo [--data DIR]` opens the demo window;
// `tabrix_demo --png FILE` renders it headless into a PNG file and exits; `tabrix_demo --tour DIR`
// writes a tour of pictures into DIR (tour-1-start.png, ...), prints their paths and exits.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "grid/tabrix.h"
#include "host/dadar/tx_color_condition.h"
#include "host/data/db_server.h"
#include "host/gui/app.h"
#include "host/gui/window.h"
#include "host/gui/window_picture.h"
#include "host/rt/dates.h"
#include "host/txsystem/tx_code_block.h"

namespace {

using namespace tabrix;

Symbol Sym(const char* name) { return Symbol::Intern(name); }

// The orders table; made once, with invented customers, amounts (some credits), dates, states and
// notes, when the folder has none.
Ref<DbServer> OpenOrders(const std::filesystem::path& folder, int records) {
  const std::string path = (folder / "orders.dbf").string();
  if (std::filesystem::exists(path)) return MakeRef<DbServer>(path);
  std::filesystem::create_directories(folder);
  static const char* const names[] = {"Abbott", "Baker", "Clarke", "Dunn", "Ellis", "Fisher",
                                      "Grant", "Hughes", "Irving", "Jensen", "Keller", "Lund"};
  static const char* const cities[] = {"Hamburg", "Leeds", "Lyon", "Porto", "Bergen", "Graz"};
  static const char* const notes[] = {"", "Call before delivery", "", "Gift wrap\r\nNo invoice in the parcel",
                                      "", "Leave at the back door"};
  std::vector<std::vector<Usual>> rows;
  rows.reserve(static_cast<size_t>(records));
  for (int i = 1; i <= records; ++i) {
    const double amount = (i * 7919 % 100000) / 100.0 - (i % 7 == 0 ? 600.0 : 0.0);
    rows.push_back({i, std::string(names[i % 12]), std::string(cities[i % 6]), Usual::Float(amount, 10, 2),
                    Usual::Float(1 + i % 9, 3, 0), Date{JulianDay(2026, 1 + i % 12, 1 + i % 28)},
                    1 + i % 3, i % 3 == 0, std::string(notes[i % 6])});
  }
  return DbServer::Make(path,
                        {{"ID", "N", 6, 0}, {"CUSTOMER", "C", 12, 0}, {"CITY", "C", 10, 0},
                         {"AMOUNT", "N", 10, 2}, {"QTY", "N", 3, 0}, {"ORDERED", "D", 8, 0},
                         {"STATE", "N", 1, 0}, {"PAID", "L", 1, 0}, {"NOTE", "M", 10, 0}},
                        std::move(rows));
}

Ref<Array> Pair(const char* text, int value) { return MakeArray({Usual(text), Usual(value)}); }

// The grid over the orders: every feature the demo shows is set up here.
Ref<Tabrix> MakeGrid(const Ref<Window>& owner, const Ref<DbServer>& orders, const RECT& client) {
  Ref<Tabrix> grid = MakeRef<Tabrix>(owner, Usual(100), Point(0, 0), Dimension(client.right, client.bottom), Usual());
  grid->DataView()->Font(MakeRef<tabrix::Font>("MS Sans Serif", 8));  // the cells' and the editors' font
  grid->EnableSelector();
  grid->Editable(true);
  grid->AutoEdit(Usual(Sym("SENSITIVE")));  // typing edits; Enter or a double click too
  // Credits in red; rows of unpaid large orders on a light yellow. USE gives the list its server.
  grid->ColorCondition()->Add(Usual(MakeRef<TxColorCondition>(
      MakeRef<TxCodeBlock>("Server:AMOUNT < 0"), MakeRef<Color>(200, 0, 0), nullptr)));
  grid->ColorCondition()->Add(Usual(MakeRef<TxColorCondition>(
      MakeRef<TxCodeBlock>("!Server:PAID .and. Server:AMOUNT > 900"), nullptr,
      MakeRef<Brush>(Color(255, 240, 160)))));
  grid->Use(Usual(orders));

  // The price of one piece, computed per row.
  auto each = TxDataColumn::Make(Usual(grid), Usual(orders), Usual("Server:AMOUNT / Server:QTY"),
                                 Usual(Sym("EXPRESSION")));
  each->Caption(Usual("EACH"));
  grid->AddColumn(each);
  grid->OpenColumn(Usual(each), Usual(6));

  grid->Freeze(1);  // the ID column stays when the others scroll
  grid->GetColumn(Usual(Sym("PAID")))->ViewValueAs(Sym("CHECKBOX"));
  grid->GetColumn(Usual(Sym("ORDERED")))->PropertyPut(Sym("EDITCLASS"), Usual(Sym("DATETIMEPICKER")));
  Ref<TxDataColumn> state = grid->GetColumn(Usual(Sym("STATE")));
  state->PropertyPut(Sym("VALUETRANSFORMLIST"),
                     Usual(MakeArray({Usual(Pair("open", 1)), Usual(Pair("shipped", 2)), Usual(Pair("closed", 3))})));
  state->ViewValueAs(Sym("COMBOBOX"));
  state->Width(72);

  // A footer line under the columns.
  grid->FooterHeight(20);
  grid->GetColumn(Usual(Sym("CUSTOMER")))->Footer(Usual(std::to_string(orders->LastRec()) + " orders"));
  grid->GetColumn(Usual(Sym("AMOUNT")))->Footer(Usual("red: credit"));
  grid->GetColumn(Usual(Sym("PAID")))->Footer(Usual("paid"));
  grid->GetColumn(Usual(Sym("NOTE")))->Width(200);
  grid->Recalculate();
  grid->Refresh(Usual(Sym("REFRESHBUFFER")));  // the rows read so far take the value list
  return grid;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) App::ProcessMessage(msg);
}

void Key(HWND hwnd, UINT key) {
  SendMessageA(hwnd, WM_KEYDOWN, key, 1);
  SendMessageA(hwnd, WM_KEYUP, key, 0xC0000001);
  Pump();
}

// The tour: the start, the middle of the table scrolled right, a cell being edited, a selection
// of several rows. Answers FALSE when a picture could not be written.
bool Tour(HWND window, Tabrix& grid, DbServer& orders, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int n = 0;
  auto shot = [&](const char* name) {
    const std::string path = folder.string() + "/tour-" + std::to_string(++n) + "-" + name + ".png";
    Pump();
    if (!WriteWindowPng(window, path)) return false;
    std::printf("%s\n", path.c_str());
    return true;
  };
  HWND hwnd = grid.Handle();
  SetFocus(hwnd);
  if (!shot("start")) return false;

  orders.GoTo(orders.LastRec() / 2);  // the grid follows its server
  grid.SetCurrentColumn(grid.ColumnOpenCount());
  if (!shot("middle-right")) return false;

  grid.SetCurrentColumn(2);  // CUSTOMER: the text editor opens over the cell, typed into
  grid.Edit();
  if (const Ref<Control> editor = grid.EditControl()) {
    const int end = GetWindowTextLengthA(editor->Handle());
    SendMessageA(editor->Handle(), EM_SETSEL, end, end);
    for (const char* c = " & Sons"; *c; ++c) SendMessageA(editor->Handle(), WM_CHAR, *c, 1);
  }
  if (!shot("editing")) return false;
  grid.EditCancel();

  // Four rows down, then the rows passed are added to the selection of the current one.
  grid.CurrentMode(Sym("ROW"));
  SetFocus(hwnd);
  const int32_t first = grid.CurrentRecNo();
  for (int i = 0; i < 4; ++i) Key(hwnd, VK_DOWN);
  for (int32_t recNo = first; recNo < grid.CurrentRecNo(); ++recNo) {
    grid.SelectionChange(SELECTIONFLAG_ADD, 0, recNo, recNo);
  }
  grid.Redraw();
  return shot("selection");
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  const char* picture = nullptr;
  const char* tour = nullptr;
  std::filesystem::path data = "demo-data";
  int records = 100000;
  for (int i = 1; i + 1 < __argc; ++i) {
    if (std::strcmp(__argv[i], "--png") == 0) picture = __argv[i + 1];
    if (std::strcmp(__argv[i], "--tour") == 0) tour = __argv[i + 1];
    if (std::strcmp(__argv[i], "--data") == 0) data = __argv[i + 1];
    if (std::strcmp(__argv[i], "--records") == 0) records = std::atoi(__argv[i + 1]);
  }
  const bool headless = picture || tour;

  auto owner = MakeRef<Window>();
  HWND main = owner->Handle();
  if (!main) return 1;
  SetWindowTextA(main, "Tabrix demo");
  SetWindowPos(main, nullptr, 40, 40, 640, 460, SWP_NOZORDER);
  RECT client;
  GetClientRect(main, &client);

  Ref<DbServer> orders = OpenOrders(data, records);
  Ref<Tabrix> grid = MakeGrid(owner, orders, client);
  ShowWindow(grid->Handle(), SW_SHOW);
  owner->Show(headless ? SW_SHOWNORMAL : show);
  UpdateWindow(main);

  int code = 0;
  if (picture) {
    code = WriteWindowPng(main, picture) ? 0 : 2;
  } else if (tour) {
    code = Tour(main, *grid, *orders, tour) ? 0 : 2;
  } else {
    MSG msg;
    while (IsWindow(main) && GetMessageA(&msg, nullptr, 0, 0) > 0) App::ProcessMessage(msg);
  }
  grid->Destroy();
  owner->Destroy();
  return code;
}
