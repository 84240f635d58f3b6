// context_menus_test.cpp: the grid's four menus, the menu chosen for each area and column with
// its fallbacks, and MENUCOMMAND running a grid method or opening a window class.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "host/gui/child_app_window.h"
#include "host/gui/menu.h"
#include "host/gui/menu_events.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The menus a case may set, by name: grid caption/data/footer/selector, column caption/data/
// footer, and the control's own host context menu.
struct Menus {
  // Each name has its own menu object, so an answer can be traced back to the place it was set.
  std::map<std::string, Ref<Menu>> byName;
  Menus() {
    for (const char* name : {"grid caption", "grid data", "grid footer", "grid selector",
                             "column caption", "column data", "column footer", "host"}) {
      byName[name] = MakeRef<Menu>();
    }
  }
  // Compares by identity and gives back a name, so a failed check shows which menu came instead. A
  // null menu is "none", and one that is not in the set is "other".
  std::string NameOf(const Ref<Menu>& menu) const {
    if (!menu) return "none";
    for (const auto& [name, m] : byName) {
      if (m == menu) return name;
    }
    return "other";
  }
  // An unknown name throws here, so a mistyped table entry cannot pass as a menu that was not set.
  Usual operator[](const char* name) const { return Usual(byName.at(name)); }
};

class ContextMenus : public GridTest {
 protected:
  // The server is kept in the fixture, so it lives as long as the test that uses the column.
  Ref<TxDataColumn> MakeColumn(Tabrix& grid) {
    server_ = MakeArrayServer(2);
    return TxDataColumn::Make(Usual(Ref<Tabrix>(&grid)), Usual(server_), Usual(1));
  }
  Ref<TxArrayServer> server_;
};

// DATA takes the column's data menu, then the grid's, then the host menu. CAPTION and FOOTER try
// the column's own menu and then the grid's before falling back to the answer for DATA, and
// SELECTOR tries only the grid's selector menu first. With a grid caption menu and a column data
// menu, CAPTION therefore gives the grid's and FOOTER the column's data menu.
TEST_F(ContextMenus, EachAreaFallsBackAsTheRulesSay) {
  struct Setting {
    std::vector<const char*> grid;    // grid menus set, of "caption", "data", "footer", "selector"
    std::vector<const char*> column;  // column menus set, of "caption", "data", "footer"
    bool host;                        // the control's own context menu is set
  };
  struct Case {
    const char* name;
    Setting setting;
    bool withColumn;
    // Only the areas listed are checked, so a case may name just those it is about.
    std::map<std::string, std::string> expected;  // area -> menu name
  } cases[] = {
      {"nothing set, no host menu", {{}, {}, false}, true,
       {{"CAPTION", "none"}, {"DATA", "none"}, {"FOOTER", "none"}, {"SELECTOR", "none"}}},
      {"nothing set: the host menu everywhere", {{}, {}, true}, true,
       {{"CAPTION", "host"}, {"DATA", "host"}, {"FOOTER", "host"}, {"SELECTOR", "host"}}},
      {"no column: the host menu everywhere", {{}, {"data"}, true}, false,
       {{"CAPTION", "host"}, {"DATA", "host"}, {"FOOTER", "host"}, {"SELECTOR", "host"}}},
      {"a column with only a data menu", {{}, {"data"}, true}, true,
       {{"CAPTION", "column data"},
        {"DATA", "column data"},
        {"FOOTER", "column data"},
        {"SELECTOR", "column data"}}},
      {"the grid caption menu beats the column data menu", {{"caption"}, {"data"}, true}, true,
       {{"CAPTION", "grid caption"}, {"DATA", "column data"}, {"FOOTER", "column data"}}},
      {"the column caption menu beats the grid caption menu",
       {{"caption", "footer"}, {"caption", "footer"}, true}, true,
       {{"CAPTION", "column caption"}, {"FOOTER", "column footer"}, {"DATA", "host"}}},
      {"the grid footer menu", {{"footer"}, {}, true}, true,
       {{"FOOTER", "grid footer"}, {"CAPTION", "host"}}},
      {"the grid data menu when the column has none", {{"data"}, {"caption"}, true}, true,
       {{"DATA", "grid data"}, {"FOOTER", "grid data"}, {"SELECTOR", "grid data"},
        {"CAPTION", "column caption"}}},
      {"the grid selector menu wins at the selector", {{"selector"}, {"data"}, true}, true,
       {{"SELECTOR", "grid selector"}, {"DATA", "column data"}}},
      {"the selector without a column takes the grid data menu", {{"data"}, {}, true}, false,
       {{"SELECTOR", "grid data"}, {"CAPTION", "grid data"}}},
      {"another area symbol: none", {{"data", "caption"}, {"data"}, true}, true,
       {{"INFO", "none"}, {"ROW", "none"}}},
  };
  // These are the argument places of SETCONTEXTMENU, counted from 0. A column takes the first
  // three of them.
  const std::map<std::string, int> position = {
      {"caption", 0}, {"data", 1}, {"footer", 2}, {"selector", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menus are made anew for each case because the grid destroys the ones it holds when it is
    // destroyed at the end of the round.
    Menus menus;
    auto grid = MakeGrid();
    Ref<TxDataColumn> column = MakeColumn(*grid);
    // Places that are not filled stay nil, which the setter takes as not given.
    Usual gridArgs[4];
    for (const char* area : c.setting.grid) {
      gridArgs[position.at(area)] = menus[("grid " + std::string(area)).c_str()];
    }
    EXPECT_TRUE(Send(*grid, "SETCONTEXTMENU"_sym, gridArgs[0], gridArgs[1], gridArgs[2],
                     gridArgs[3])
                    .AsLogic());
    Usual columnArgs[3];
    for (const char* area : c.setting.column) {
      columnArgs[position.at(area)] = menus[("column " + std::string(area)).c_str()];
    }
    column->SetContextMenu(columnArgs[0], columnArgs[1], columnArgs[2]);
    if (c.setting.host) grid->ContextMenu(menus.byName.at("host"));
    for (const auto& [area, expected] : c.expected) {
      SCOPED_TRACE(area);
      // When the case has no column, a null object is passed, and the column's menus must then
      // play no part even if they were set.
      Usual menu = Send(*grid, "GETCOLUMNCONTEXTMENU"_sym, Symbol::Intern(area),
                        c.withColumn ? Usual(column) : Usual::NullObject());
      EXPECT_EQ(menus.NameOf(DynamicRefCast<Menu>(menu.AsObject())), expected);
    }
    grid->Destroy();
  }
}

TEST_F(ContextMenus, SetContextMenuReplacesOnlyTheMenusGiven) {
  Menus menus;
  auto grid = MakeGrid();
  grid->SetContextMenu(menus["grid caption"], menus["grid data"], menus["grid footer"],
                       menus["grid selector"]);
  auto other = MakeRef<Menu>();
  // The nil in first place and the two omitted at the end leave their menus alone; only the data
  // menu is replaced.
  EXPECT_TRUE(grid->SetContextMenu(Usual(), Usual(other)));
  EXPECT_EQ(menus.NameOf(grid->GetContextMenu(1)), "grid caption");
  EXPECT_EQ(grid->GetContextMenu(2), other);
  EXPECT_EQ(menus.NameOf(grid->GetContextMenu(3)), "grid footer");
  EXPECT_EQ(Send(*grid, "GETCONTEXTMENU"_sym, 4).Identity(),
            menus.byName.at("grid selector").get());
  // Positions run from 1 to 4, and anything outside answers a null object.
  for (int outside : {0, 5, -1}) {
    SCOPED_TRACE(outside);
    EXPECT_TRUE(Send(*grid, "GETCONTEXTMENU"_sym, outside).IsNullObject());
  }
  // A null object counts as an object: it clears its position.
  grid->SetContextMenu(Usual::NullObject());
  EXPECT_FALSE(grid->GetContextMenu(1));
  // The grid's menus are destroyed with it.
  Ref<Menu> footer = grid->GetContextMenu(3);
  grid->Destroy();
  // The reference keeps the menu object alive after the grid is gone, so its handle can be seen to
  // be released.
  EXPECT_FALSE(footer->Handle());
}

// A grid whose data-area menu is its own: the caption and footer fallbacks must meet it.
class OwnDataMenuGrid : public GridProbe {
 public:
  using GridProbe::GridProbe;
  // Only DATA is answered here. The other areas go to the base class, which has to come back
  // through this override to find its fallback.
  Ref<Menu> GetColumnContextMenu(Symbol area, Ref<TxDataColumn> column) override {
    if (area == "DATA"_sym) return own;
    return GridProbe::GetColumnContextMenu(area, std::move(column));
  }
  Ref<Menu> own = MakeRef<Menu>();
};

TEST_F(ContextMenus, TheFallbacksGoThroughTheGridsOwnMember) {
  auto grid = MakeRef<OwnDataMenuGrid>(owner_, Usual(3), Point(0, 0), Dimension(50, 50), Usual());
  for (const char* area : {"CAPTION", "FOOTER"}) {
    SCOPED_TRACE(area);
    // No menu is set and no column is given, so the own menu can only come from the base class
    // asking for DATA through the overridden member.
    EXPECT_EQ(grid->GetColumnContextMenu(Symbol::Intern(area), nullptr), grid->own);
  }
  grid->Destroy();
}

// A window class that a menu item may name; it records the owner it was opened on.
class TestDialogWindow : public Window {
 public:
  explicit TestDialogWindow(Args args) : Window(args) { ++opened; lastOwner = Owner(); }
  // The class is defined under its name on the first call, so a test must call this before a menu
  // item can open the window by that name.
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<TestDialogWindow, Window>("TESTDIALOGWINDOW");
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
  // The counter and the owner are shared by all tests in the process, so a test sets the counter
  // to 0 before it counts.
  static inline int opened = 0;
  static inline Ref<EventContext> lastOwner;
};

// Builds the event that a chosen menu item would cause. The command number is in the low word of
// the WPARAM, and the menu is attached so that the number can be resolved to the item's symbol.
Ref<MenuCommandEvent> CommandOf(Tabrix& grid, const Ref<Menu>& menu, int id) {
  auto event = MakeRef<MenuCommandEvent>(grid.Handle(), WM_COMMAND, static_cast<WPARAM>(id), 0);
  event->SetMenu(menu);
  return event;
}

TEST_F(ContextMenus, MenuCommandRunsAGridMethodOrOpensAWindowOnTheRightAncestor) {
  // Registers the class; without this its name would be as unknown as that of item 3.
  TestDialogWindow::StaticClass();
  auto menu = MakeRef<Menu>();
  menu->AppendItem(1, "Selector", "ENABLESELECTOR"_sym);
  menu->AppendItem(2, "Dialog", "TESTDIALOGWINDOW"_sym);
  menu->AppendItem(3, "Unknown", "NOSUCHCOMMANDANYWHERE"_sym);
  menu->AppendItem(4, "A column class", "TXDATACOLUMN"_sym);
  // The grid sits on a child application window inside the owner window.
  auto child = MakeRef<ChildAppWindow>(owner_);
  auto grid = MakeRef<GridProbe>(child, Usual(5), Point(0, 0), Dimension(80, 60), Usual());
  ASSERT_TRUE(grid->Handle());

  EXPECT_FALSE(grid->IsSelectorEnabled());
  // Item 1 names a method of the grid, which is run and turns the selector on.
  EXPECT_TRUE(Send(*grid, "MENUCOMMAND"_sym, CommandOf(*grid, menu, 1)).AsLogic());
  EXPECT_TRUE(grid->IsSelectorEnabled());

  TestDialogWindow::opened = 0;
  EXPECT_TRUE(Send(*grid, "MENUCOMMAND"_sym, CommandOf(*grid, menu, 2)).AsLogic());
  ASSERT_EQ(TestDialogWindow::opened, 1);
  // The dialog is opened on the application's owner window and not on the child window that
  // directly holds the grid.
  EXPECT_EQ(TestDialogWindow::lastOwner, owner_);
  Ref<EventContext> dialog;
  // MENUCOMMAND answers only a logic, so the new window has to be found by walking the top-level
  // windows and asking for the class of the object behind each handle.
  for (HWND w = GetTopWindow(nullptr); w && !dialog; w = GetWindow(w, GW_HWNDNEXT)) {
    Ref<EventContext> o = GetObjectByHandle(w);
    if (o && ClassName(*o) == "TESTDIALOGWINDOW"_sym) dialog = o;
  }
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(IsWindowVisible(dialog->Handle()));
  dialog->Destroy();

  // All three answer false: a symbol that is neither a method nor a class, a class that is no
  // window, and a number with no item in the menu.
  EXPECT_FALSE(Send(*grid, "MENUCOMMAND"_sym, CommandOf(*grid, menu, 3)).AsLogic());
  EXPECT_FALSE(Send(*grid, "MENUCOMMAND"_sym, CommandOf(*grid, menu, 4)).AsLogic());
  EXPECT_FALSE(Send(*grid, "MENUCOMMAND"_sym, CommandOf(*grid, menu, 99)).AsLogic());
  grid->Destroy();
  child->Destroy();
  // The static reference would otherwise hold the owner window beyond the end of the test.
  TestDialogWindow::lastOwner.reset();
}

TEST_F(ContextMenus, AWindowClassWithNoRealWindowAboveAnswersFalse) {
  TestDialogWindow::StaticClass();
  auto menu = MakeRef<Menu>();
  menu->AppendItem(2, "Dialog", "TESTDIALOGWINDOW"_sym);
  // The grid has no owner, so there is no window above it on which a dialog could be opened.
  auto grid = MakeRef<GridProbe>(nullptr, Usual(5), Point(0, 0), Dimension(80, 60), Usual());
  TestDialogWindow::opened = 0;
  EXPECT_FALSE(grid->MenuCommand(*CommandOf(*grid, menu, 2)).AsLogic());
  // The window is not even constructed, so nothing has to be taken back.
  EXPECT_EQ(TestDialogWindow::opened, 0);
}

TEST_F(ContextMenus, AChosenItemOfTheGridsMenuReachesMenuCommand) {
  auto menu = MakeRef<Menu>();
  menu->AppendItem(7, "Row resize", "ENABLEROWRESIZE"_sym);
  auto grid = MakeGrid();
  grid->ContextMenu(menu);
  EXPECT_FALSE(grid->IsRowResizable());
  // A high word of 0 and an LPARAM of 0 mark the command as coming from a menu. It travels through
  // the window procedure, so this covers the path from the message to MENUCOMMAND that the other
  // tests skip by building the event themselves.
  SendMessageA(grid->Handle(), WM_COMMAND, 7, 0);
  EXPECT_TRUE(grid->IsRowResizable());
}

}  // namespace
}  // namespace tabrix::test
