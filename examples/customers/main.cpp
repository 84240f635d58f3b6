// customers: a first program with the Tabrix grid. It keeps a customer table in customers.dbf
// (made on the first run), shows it in a grid in a window of its own and writes every edit to the
// file. `customers --png FILE` renders the window once into a PNG file and exits, as a test or a
// machine without a display would run it.
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "columns/notification_codes.h"  // EDITMODE_...
#include "columns/tx_cell_edit_event.h"
#include "grid/tabrix.h"                 // the grid, its columns, colours and condition lists
#include "host/dadar/tx_color_condition.h"
#include "host/data/db_server.h"
#include "host/gui/app.h"
#include "host/gui/typed_arg.h"
#include "host/gui/window.h"
#include "host/gui/window_picture.h"
#include "host/rt/class_info.h"
#include "host/txsystem/tx_code_block.h"

using namespace tabrix;

namespace {

Symbol Sym(const char* name) { return Symbol::Intern(name); }

// The first run creates the table with 500 invented customers; later runs open what is there.
Ref<DbServer> OpenCustomers(const std::string& path) {
  if (std::filesystem::exists(path)) return MakeRef<DbServer>(path);
  const char* const names[] = {"Abbott", "Baker", "Clarke", "Dunn", "Ellis", "Fisher", "Grant", "Hughes"};
  const char* const cities[] = {"Hamburg", "Leeds", "Lyon", "Porto", "Bergen", "Graz"};
  std::vector<std::vector<Usual>> rows;
  for (int i = 1; i <= 500; ++i) {
    const double balance = (i * 7919 % 20000) / 10.0 - 400.0;  // some customers owe money
    rows.push_back({i, std::string(names[i % 8]), std::string(cities[i % 6]),
                    Usual::Float(balance, 10, 2), i % 3 != 0});
  }
  return DbServer::Make(path,
                        {{"ID", "N", 6, 0}, {"NAME", "C", 20, 0}, {"CITY", "C", 15, 0},
                         {"BALANCE", "N", 10, 2}, {"ACTIVE", "L", 1, 0}},
                        std::move(rows));
}

// The grid's owner. The grid tells it what happens by calling the members its class registers
// under the notification names (CELLSELECT, CELLEDIT, ...); here it shows them in the title.
class CustomerWindow : public Window {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Ref<Tabrix> grid;

  // The current cell moved.
  void CellSelect() {
    if (grid) Title("Customers - record " + std::to_string(grid->CurrentRecNo()));
  }
  // An edit goes through its phases; NIL lets the grid go on with each of them.
  Usual CellEdit(TxCellEditEvent& event) {
    if (event.EditMode() == EDITMODE_VALUEWRITTEN) {
      Title("Customers - record " + std::to_string(event.EditCell()->RecNo()) + " saved");
    }
    return Usual();
  }

 private:
  void Title(const std::string& text) { SetWindowTextA(Handle(), text.c_str()); }
};

const ClassInfo& CustomerWindow::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<CustomerWindow, Window>("CUSTOMERWINDOW", [](ClassInfo& c) {
        c.Method("CELLSELECT", [](Object& o, Args) {
          static_cast<CustomerWindow&>(o).CellSelect();
          return Usual();
        });
        c.Method("CELLEDIT", [](Object& o, Args a) {
          return static_cast<CustomerWindow&>(o).CellEdit(*ObjectArg<TxCellEditEvent>(Arg(a, 0), "CELLEDIT"));
        });
      });
  return cls;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  const char* picture = nullptr;
  for (int i = 1; i + 1 < __argc; ++i)
    if (std::strcmp(__argv[i], "--png") == 0) picture = __argv[i + 1];

  auto window = MakeRef<CustomerWindow>();
  SetWindowPos(window->Handle(), nullptr, 40, 40, 620, 360, SWP_NOZORDER);
  RECT client;
  GetClientRect(window->Handle(), &client);

  // The grid fills the window; its owner hears its notifications.
  auto grid = MakeRef<Tabrix>(window, Usual(100), Point(0, 0), Dimension(client.right, client.bottom), Usual());
  window->grid = grid;
  grid->EnableSelector();

  // Rows of customers who owe money in red. The condition is evaluated on each row's record,
  // with the grid's server as Server.
  grid->ColorCondition()->Add(Usual(MakeRef<TxColorCondition>(
      MakeRef<TxCodeBlock>("Server:BALANCE < 0"), MakeRef<Color>(200, 0, 0), nullptr)));

  // Field columns of the table's fields named here, in this order.
  Ref<DbServer> customers = OpenCustomers("customers.dbf");
  const Usual fields(MakeArray({Sym("ID"), Sym("NAME"), Sym("CITY"), Sym("BALANCE"), Sym("ACTIVE")}));
  grid->Use(Usual(customers), fields);

  // An expression column: computed from the record, read only. Server is the record's server.
  auto gross = TxDataColumn::Make(Usual(grid), Usual(customers),
                                  Usual("Round(Server:BALANCE * 1.19, 2)"), Usual(Sym("EXPRESSION")));
  gross->Caption(Usual("With tax"));
  grid->AddColumn(gross);
  grid->OpenColumn(Usual(gross), Usual(5));  // before ACTIVE

  // The logic field as check boxes; the ID column stays in place when the others scroll.
  grid->GetColumn(Usual(Sym("ACTIVE")))->ViewValueAs(Sym("CHECKBOX"));
  grid->Freeze(1);

  // Editable, and typing into the current cell starts an edit with that character (#SENSITIVE;
  // see the README for the other modes).
  grid->Editable(true);
  grid->AutoEdit(Usual(Sym("SENSITIVE")));

  ShowWindow(grid->Handle(), SW_SHOW);
  window->Show(picture ? SW_SHOWNORMAL : show);
  UpdateWindow(window->Handle());

  int code = 0;
  if (picture) {
    code = WriteWindowPng(window->Handle(), picture) ? 0 : 2;
  } else {
    MSG msg;
    while (IsWindow(window->Handle()) && GetMessageA(&msg, nullptr, 0, 0) > 0) App::ProcessMessage(msg);
  }
  grid->Destroy();
  window->Destroy();
  return code;
}
