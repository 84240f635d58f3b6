// context_menus.cpp: the grid's four context menus, the menu for a click on an area and column,
// and MENUCOMMAND, which runs a grid method or opens a window named by the chosen item.
#include "grid/tabrix.h"
#include "host/gui/menu_events.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {
// These numbers are 1-based positions in contextMenuList_ and match the argument order of
// SetContextMenu. Columns are asked for their menus with the same numbers, so a change here has to
// be made in all three places.
constexpr int32_t kCaptionMenu = 1;
constexpr int32_t kDataMenu = 2;
constexpr int32_t kFooterMenu = 3;
constexpr int32_t kSelectorMenu = 4;
}  // namespace

// Only arguments that hold an object replace a menu. NIL leaves the present one, so a single menu
// can be set by passing NIL for the others. A destructed grid stores nothing yet still answers
// TRUE.
bool Tabrix::SetContextMenu(const Usual& caption, const Usual& data, const Usual& footer,
                            const Usual& selector) {
  if (Destructed()) return true;
  // The order has to follow the menu numbers, and contextMenuList_ may not have more entries than
  // this array, since its size bounds the loop.
  const Usual* menus[] = {&caption, &data, &footer, &selector};
  for (std::size_t i = 0; i < contextMenuList_.size(); ++i) {
    if (menus[i]->IsObject()) contextMenuList_[i] = ObjectArg<Menu>(*menus[i], "SETCONTEXTMENU");
  }
  return true;
}

// Takes the 1-based number. Zero, negatives and numbers past the end answer null.
Ref<Menu> Tabrix::GetContextMenu(int32_t index) {
  if (index < 1 || index > static_cast<int32_t>(contextMenuList_.size())) return nullptr;
  return contextMenuList_[index - 1];
}

// Goes from the most specific menu to the most general. For CAPTION with a column the order is the
// column's caption menu, the grid's caption menu, the column's data menu, the grid's data menu and
// last ContextMenu(). The self-call passes DATA, whose branch makes no further one, so it ends
// after one step.
Ref<Menu> Tabrix::GetColumnContextMenu(Symbol area, Ref<TxDataColumn> column) {
  // The caption and footer rows: the column's own menu, the grid's, else the data rule.
  auto rowMenu = [&](int32_t position) -> Ref<Menu> {
    if (column) {
      if (Ref<Menu> menu = column->GetContextMenu(position)) return menu;
    }
    if (Ref<Menu> menu = GetContextMenu(position)) return menu;
    return GetColumnContextMenu("DATA"_sym, column);
  };
  auto dataMenu = [&]() -> Ref<Menu> {
    if (Ref<Menu> menu = GetContextMenu(kDataMenu)) return menu;
    return ContextMenu();
  };
  if (area == "CAPTION"_sym) return rowMenu(kCaptionMenu);
  if (area == "FOOTER"_sym) return rowMenu(kFooterMenu);
  if (area == "DATA"_sym) {
    if (column) {
      if (Ref<Menu> menu = column->GetContextMenu(kDataMenu)) return menu;
    }
    return dataMenu();
  }
  if (area == "SELECTOR"_sym) {
    // The grid's selector menu comes first, and the column is asked only for its data menu, never
    // for a selector menu.
    if (Ref<Menu> menu = GetContextMenu(kSelectorMenu)) return menu;
    if (column) return GetColumnContextMenu("DATA"_sym, column);
    return dataMenu();
  }
  // An unknown area gets no menu, not the data menu.
  return nullptr;
}

// Tries the item's name as a grid method, then as a window class, then as a report queue class, so
// a method wins over a class of the same name. TRUE means the name was recognised, even if no
// object could be created.
Usual Tabrix::MenuCommand(MenuCommandEvent& event) {
  if (Destructed()) return Usual(false);
  // The method run below may release the grid; this reference keeps it alive until the return.
  Ref<Tabrix> self(this);
  const Symbol name = event.NameSym();
  if (name.IsNull()) return Usual(false);
  if (IsMethod(*this, name)) {
    Send(*this, name);
    return Usual(true);
  }
  if (ClassDerivesFrom(name, "WINDOW"_sym)) {
    // Climbs to the nearest owner that is a window but not a child app window, which then owns the
    // new window. If the chain ends without one, nothing is opened.
    Ref<EventContext> owner = Owner();
    while (owner && !(IsInstanceOf(*owner, "WINDOW"_sym) &&
                      !IsInstanceOf(*owner, "CHILDAPPWINDOW"_sym))) {
      owner = owner->Owner();
    }
    if (!owner) return Usual(false);
    Ref<Object> window = CreateInstance(name, owner);
    if (window) Send(*window, "SHOW"_sym);
    return Usual(true);
  }
  if (ClassDerivesFrom(name, "REPORTQUEUE"_sym)) {
    // Here the grid itself is the owner, so no search is needed.
    Ref<Object> queue = CreateInstance(name, self);
    if (queue) Send(*queue, "SHOW"_sym);
    return Usual(true);
  }
  return Usual(false);
}

void Tabrix::RegisterContextMenuMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("SETCONTEXTMENU",
           [self](Object& o, Args a) {
             return Usual(self(o).SetContextMenu(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)));
           })
      .Method("GETCONTEXTMENU",
              [self](Object& o, Args a) {
                return ObjectOrNull(
                    self(o).GetContextMenu(LongArg(Arg(a, 0), 0, "GETCONTEXTMENU")));
              })
      .Method("GETCOLUMNCONTEXTMENU",
              [self](Object& o, Args a) {
                const Usual& area = Arg(a, 0);
                // An area that is not a symbol becomes the null symbol, which matches no area and
                // so yields no menu.
                Symbol symbol = area.IsSymbol() ? area.AsSymbol() : Symbol();
                return ObjectOrNull(self(o).GetColumnContextMenu(
                    symbol, ObjectArg<TxDataColumn>(Arg(a, 1), "GETCOLUMNCONTEXTMENU")));
              })
      .Method("MENUCOMMAND", [self](Object& o, Args a) {
        Ref<MenuCommandEvent> event = EventArg<MenuCommandEvent>(Arg(a, 0), "MENUCOMMAND");
        return self(o).MenuCommand(*event);
      });
}

}  // namespace tabrix
