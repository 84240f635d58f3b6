// menu_events.h: the menu events: MenuCommandEvent ("MENUCOMMANDEVENT", WM_COMMAND of a menu
// item), MenuInitEvent ("MENUINITEVENT", WM_INITMENU and WM_INITMENUPOPUP) and MenuSelectEvent
// ("MENUSELECTEVENT", WM_MENUSELECT), on their common base MenuEvent ("MENUEVENT").
#pragma once

#include "host/gui/control_event.h"
#include "host/gui/menu.h"

namespace tabrix {

// MENU: the menu tied to the event with __SETMENU, else the ContextMenu of the event's window
// (or null). An event made from another menu event keeps that event's menu.
class MenuEvent : public ControlEvent {
 public:
  using ControlEvent::ControlEvent;
  explicit MenuEvent(const ControlEvent& other);
  // As a ControlEvent; made from a menu event, it keeps that event's menu.
  explicit MenuEvent(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Ref<tabrix::Menu> Menu() const;
  // __SETMENU: ties menu (or nothing) to the event.
  void SetMenu(Ref<tabrix::Menu> menu) { menu_ = std::move(menu); }

 private:
  Ref<tabrix::Menu> menu_;
};

// ITEMID: the item's command id (low word of wParam); NAMESYM: its name symbol in MENU, the null
// symbol when the event has no menu or the menu has no such item.
class MenuCommandEvent : public MenuEvent {
 public:
  using MenuEvent::MenuEvent;
  explicit MenuCommandEvent(const ControlEvent& other) : MenuEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t ItemID() const noexcept { return LOWORD(WParam()); }
  Symbol NameSym() const;
};

// HMENU: the menu being opened (wParam); ISPOPUP: TRUE for WM_INITMENUPOPUP.
class MenuInitEvent : public MenuEvent {
 public:
  using MenuEvent::MenuEvent;
  explicit MenuInitEvent(const ControlEvent& other) : MenuEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  HMENU HMenu() const noexcept { return reinterpret_cast<HMENU>(WParam()); }
  bool IsPopup() const noexcept { return UMsg() == WM_INITMENUPOPUP; }
};

// ITEMID and NAMESYM as for a command (for a popup item ITEMID is its position); FLAGS: the MF_
// flags (high word of wParam); HMENU: the menu the item is in (lParam); ISCLOSED: the menu was
// closed (flags 0xFFFF and no menu).
class MenuSelectEvent : public MenuEvent {
 public:
  using MenuEvent::MenuEvent;
  explicit MenuSelectEvent(const ControlEvent& other) : MenuEvent(other) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t ItemID() const noexcept { return LOWORD(WParam()); }
  int32_t Flags() const noexcept { return HIWORD(WParam()); }
  HMENU HMenu() const noexcept { return reinterpret_cast<HMENU>(LParam()); }
  bool IsClosed() const noexcept { return Flags() == 0xFFFF && LParam() == 0; }
  Symbol NameSym() const;
};

}  // namespace tabrix
