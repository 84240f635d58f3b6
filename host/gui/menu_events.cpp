// menu_events.cpp: the menu tied to a menu event, item names, and the menu event classes.
#include "host/gui/menu_events.h"

#include "host/gui/event_context.h"
#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Ties menu events to a Menu object and resolves item ids to name symbols through it. Both
// constructors here copy menu_ when the source is itself a menu event. Menu() prefers that menu
// and otherwise asks the event's window, and the NameSym methods look up the message's item id in
// whatever Menu() answers. The result can therefore change when __SETMENU is called between two
// accesses.
MenuEvent::MenuEvent(const ControlEvent& other) : ControlEvent(other) {
  if (const auto* menuEvent = dynamic_cast<const MenuEvent*>(&other)) menu_ = menuEvent->menu_;
}

MenuEvent::MenuEvent(Args args) : ControlEvent(args) {
  // Only a single object argument can be a source event; with other arguments menu_ stays null and
  // ControlEvent alone reads them.
  if (args.size() == 1 && args[0].IsObject()) {
    if (auto* menuEvent = dynamic_cast<const MenuEvent*>(args[0].AsObject().get())) {
      menu_ = menuEvent->menu_;
    }
  }
}

Ref<Menu> MenuEvent::Menu() const {
  if (menu_) return menu_;
  // The fallback is looked up at each call and not stored in menu_, so it follows the window's
  // present ContextMenu. An event without a window has no menu.
  Ref<EventContext> window = Window();
  return window ? window->ContextMenu() : nullptr;
}

Symbol MenuCommandEvent::NameSym() const {
  // The qualified name is needed because inside the class Menu means the method, not the type.
  Ref<tabrix::Menu> menu = Menu();
  return menu ? menu->NameSym(ItemID()) : Symbol();
}

Symbol MenuSelectEvent::NameSym() const {
  Ref<tabrix::Menu> menu = Menu();
  return menu ? menu->NameSym(ItemID()) : Symbol();
}

const ClassInfo& MenuEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<MenuEvent, ControlEvent>("MENUEVENT", [](ClassInfo& c) {
        c.Access("MENU", [](Object& o) {
           return ObjectOrNull(static_cast<MenuEvent&>(o).Menu());
         }).Method("__SETMENU", [](Object& o, Args a) {
          // A null menu undoes the tie, and Menu() falls back on the window again.
          static_cast<MenuEvent&>(o).SetMenu(ObjectArg<tabrix::Menu>(Arg(a, 0), "__SETMENU"));
          // The event itself is the result, so a further call can be chained to it.
          return Usual(Ref<Object>(&o));
        });
      });
  return cls;
}

const ClassInfo& MenuCommandEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<MenuCommandEvent, MenuEvent>("MENUCOMMANDEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> MenuCommandEvent& {
          return static_cast<MenuCommandEvent&>(o);
        };
        // Only the low word counts: a wParam of 0x00010065 gives ITEMID 101, whatever the high
        // word holds.
        c.Access("ITEMID", [self](Object& o) {
           return Usual(self(o).ItemID());
         }).Access("NAMESYM", [self](Object& o) { return Usual(self(o).NameSym()); });
      });
  return cls;
}

const ClassInfo& MenuInitEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<MenuInitEvent, MenuEvent>("MENUINITEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> MenuInitEvent& { return static_cast<MenuInitEvent&>(o); };
        c.Access("HMENU", [self](Object& o) {
           return HandleValue(self(o).HMenu());
         }).Access("ISPOPUP", [self](Object& o) { return Usual(self(o).IsPopup()); });
      });
  return cls;
}

const ClassInfo& MenuSelectEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<MenuSelectEvent, MenuEvent>("MENUSELECTEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> MenuSelectEvent& { return static_cast<MenuSelectEvent&>(o); };
        // When a menu closes, wParam 0xFFFF0000 with lParam 0 gives FLAGS 65535, a null HMENU and
        // ISCLOSED TRUE.
        c.Access("ITEMID", [self](Object& o) { return Usual(self(o).ItemID()); })
            .Access("FLAGS", [self](Object& o) { return Usual(self(o).Flags()); })
            .Access("HMENU", [self](Object& o) { return HandleValue(self(o).HMenu()); })
            .Access("ISCLOSED", [self](Object& o) { return Usual(self(o).IsClosed()); })
            .Access("NAMESYM", [self](Object& o) { return Usual(self(o).NameSym()); });
      });
  return cls;
}

}  // namespace tabrix
