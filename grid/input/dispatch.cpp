// dispatch.cpp: the grid's window handler (hit tests, pointers, caption and footer clicks, Tab,
// focus, menus, colours of the editor, timer, wheel, destruction) and the watcher on its owner.
#include <windows.h>
#include <commctrl.h>

#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/input/key_state.h"
#include "grid/input/resize_tracking.h"
#include "grid/input/selection_flags.h"
#include "grid/tabrix.h"
#include "host/dadar/color_spec.h"
#include "host/dadar/dispatch_messages.h"
#include "host/dadar/routing.h"
#include "host/dadar/window_functions.h"
#include "host/gui/control_event.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/handle_values.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/pointer.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// A point packed into a message parameter: two signed 16-bit values.
POINT PackedPoint(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool Holds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

bool IsZero(const Usual& u) { return u.IsNumeric() && u.AsFloat() == 0; }

// The cursor of the pointer stored under key, or null when the key holds no POINTER.
HCURSOR PointerCursor(Tabrix& grid, Symbol key) {
  const Usual value = grid.PropertyGet(key, Usual());
  if (!value.IsObject() || value.IsNullObject()) return nullptr;
  auto* pointer = dynamic_cast<Pointer*>(value.AsObject().get());
  return pointer ? pointer->Handle() : nullptr;
}

// The first pending focus bit that is set, in the order the focus messages take them; 0 for none.
DWORD FirstFocusBit(DWORD flags) {
  for (DWORD bit : {PENDING_FOCUSBACKSELECTABLE, PENDING_FOCUSBACKEDITABLE,
                    PENDING_FOCUSFORWARDSELECTABLE, PENDING_FOCUSFORWARDEDITABLE}) {
    if (flags & bit) return bit;
  }
  return 0;
}

}  // namespace

// The messages in their order of test; every path not answered here goes on (NIL).
Usual Tabrix::EventHandler(ControlEvent& event) {
  if (Destructed()) return Usual();
  Ref<Tabrix> self(this);  // a handler may drop the last other reference
  const HWND hwnd = Handle();
  switch (event.UMsg()) {
    case WM_NCHITTEST:
      return HitTest(event);
    case WM_SETCURSOR:
      return SetCursorMessage(event);
    case WM_NCLBUTTONDBLCLK:
      if (event.WParam() == FOOTERHITCODE) return FooterClickMessage(event, true);
      return CaptionDoubleClickMessage(event);
    case WM_NCLBUTTONDOWN:
      if (event.WParam() == FOOTERHITCODE) return FooterClickMessage(event, false);
      return CaptionPress(event);
    case WM_PAINT:
      return Draw(Usual(Ref<ControlEvent>(&event))) ? Usual(0) : Usual();
    case WM_ERASEBKGND:
      return Usual(1);  // DRAW paints the background itself
    case WM_NCPAINT:
      for (HWND bar : {horizontalScrollBarHandle_, verticalScrollBarHandle_}) {
        if (txwinIsVisible(bar)) InvalidateRect(bar, nullptr, FALSE);
      }
      return Usual();
    case WM_GETDLGCODE:
      return DialogCode(event);
    case WM_SYSKEYDOWN: {
      const Usual r = KeyDown(*EventAs<KeyEvent>(event));
      return IsZero(r) ? Usual(0) : Usual();
    }
    case WM_CHAR:
    case WM_SYSCHAR: {
      const Usual r = KeyChar(*EventAs<KeyEvent>(event));
      return IsZero(r) ? Usual(0) : Usual();
    }
    case WM_MOUSEACTIVATE:
      pendingSelectionFlags_ &= ~FirstFocusBit(pendingSelectionFlags_);
      return Usual();
    case WM_SETFOCUS:
      GotFocus();
      return Usual();
    case WM_KILLFOCUS:
      LostFocus();
      return Usual();
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: {
      POINT p{};
      GetCursorPos(&p);
      // Handled whatever the answer: the default processing would send WM_CONTEXTMENU again and
      // ask for the same menu a second time.
      SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                   MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      return Usual(0);
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      return ControlColor(event);
    case WM_ENABLE:
      Dispatch(event);
      Redraw();
      return Usual(0);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(event.LParam());
      if (header && InEdit() && editControl_ && IsInstanceOf(*editControl_, "DATETIMEPICKER"_sym) &&
          header->code == static_cast<UINT>(DTN_CLOSEUP)) {
        Send(*editControl_, "SETFOCUS"_sym);
      }
      return Usual();
    }
    case WM_COMMAND:
      return CommandMessage(event);
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
      return MenuMessage(event);
    case WM_CONTEXTMENU: {
      const Usual r = ContextMenuShow(event);
      if (r.IsLogic()) return Usual(r.AsLogic() ? 0 : 1);
      return r.IsNumeric() ? r : Usual();
    }
    case WM_TIMER:
      // The automatic-refresh timer: one run, answered 0; other timers go on.
      if (event.WParam() != AUTOREFRESHTIMERID) return Usual();
      AutoRefreshTick();
      return Usual(0);
    case WM_MOUSEWHEEL:
      return MouseWheel(event);
    case DESTROYWINDOWMESSAGE:
      DestroyWindowMessage(event);
      return Usual();
    case WM_DESTROY:
      // An open edit is written (or dropped, without a message box), every routing of the
      // window ends and the grid lets go of what it holds.
      CloseEditForDestruction();
      txUnregisterByEventHandler(*this, "ALL"_sym);
      Destruct();
      return Usual();
    default:
      return Usual();
  }
}

// Caption row first, then footer row, edges included; a zero height switches its row off.
Usual Tabrix::HitTest(ControlEvent& event) {
  POINT p = PackedPoint(event.LParam());
  ScreenToClient(Handle(), &p);
  if (captionHeight_ > 0 && Holds(captionArea_, p)) return Usual(CAPTIONHITCODE);
  if (footerHeight_ > 0 && Holds(footerArea_, p)) return Usual(FOOTERHITCODE);
  return Usual();
}

// The resize pointer over a resizable caption border, the touch pointer over a movable caption,
// the row-resize pointer over a row border (inside the selector when it is shown).
Usual Tabrix::SetCursorMessage(ControlEvent& event) {
  const WORD hit = LOWORD(event.LParam());
  if (hit == CAPTIONHITCODE) {
    if (IsColumnResizable()) {
      const int32_t n = GetColumnFrameToMouse();
      if (n > 0 && n <= columnOpenCount_ && columnOpenList_[n - 1]->Resizable()) {
        if (HCURSOR cursor = PointerCursor(*this, "COLUMNRESIZEPOINTER"_sym)) {
          SetCursor(cursor);
          return Usual(0);
        }
      }
    }
    if (!IsColumnMovable()) return Usual();
    const POINT p = CursorInClient(Handle());
    const int32_t n = GetColumnToPoint(Point(p.x, p.y));
    if (n < 1 || n > columnOpenCount_ || n <= freeze_) return Usual();
    const Ref<TxDataColumn>& column = columnOpenList_[n - 1];
    if (!column->CaptionVisible() || !column->Movable()) return Usual();
    HCURSOR cursor = PointerCursor(*this, "CAPTIONTOUCHPOINTER"_sym);
    if (!cursor) return Usual();
    SetCursor(cursor);
    return Usual(0);
  }
  if (hit == HTCLIENT && IsRowResizable() && GetRowFrameToMouse() > 0) {
    if (selectorEnabled_) {
      const POINT p = CursorInClient(Handle());
      if (GetSelectorToPoint(Point(p.x, p.y)) <= 0) return Usual();
    }
    if (HCURSOR cursor = PointerCursor(*this, "ROWRESIZEPOINTER"_sym)) {
      SetCursor(cursor);
      return Usual(0);
    }
  }
  return Usual();
}

int32_t Tabrix::ColumnAtMessagePoint(const ControlEvent& event) {
  POINT p = PackedPoint(event.LParam());
  ScreenToClient(Handle(), &p);
  const int32_t n = GetColumnToPoint(Point(p.x, p.y));
  return n >= 1 && n <= columnOpenCount_ ? n : 0;
}

// A double click on a resizable caption border fits the column; on a visible caption it goes to
// the owner when caption clicks are on.
Usual Tabrix::CaptionDoubleClickMessage(ControlEvent& event) {
  if (internalMove_ || event.WParam() != CAPTIONHITCODE) return Usual();
  if (IsColumnResizable()) {
    const int32_t n = GetColumnFrameToMouse();
    if (n > 0 && n <= columnOpenCount_ && columnOpenList_[n - 1]->Resizable() && !internalMove_) {
      InternalMoveScope moving(internalMove_);
      ResizeColumnAuto(n);
      return Usual(0);
    }
  }
  if (!IsCaptionClickable()) return Usual();
  const int32_t n = ColumnAtMessagePoint(event);
  if (n == 0 || internalMove_) return Usual();
  const Ref<TxDataColumn> column = columnOpenList_[n - 1];
  if (!column->CaptionVisible()) return Usual();
  InternalMoveScope moving(internalMove_);
  CaptionDoubleClick(column);
  return Usual(0);
}

// Footer clicks reach the owner for visible footers, without a grid switch.
Usual Tabrix::FooterClickMessage(ControlEvent& event, bool doubleClick) {
  if (internalMove_) return Usual();
  const int32_t n = ColumnAtMessagePoint(event);
  if (n == 0) return Usual();
  const Ref<TxDataColumn> column = columnOpenList_[n - 1];
  if (!column->FooterVisible() || internalMove_) return Usual();
  InternalMoveScope moving(internalMove_);
  if (doubleClick) {
    FooterDoubleClick(column);
  } else {
    FooterClick(column);
  }
  return Usual(0);
}

// A press on a caption: on a resizable border a held button (100 ms) starts the resize loop; on
// a caption the press look is drawn, and after 400 ms a held button starts the move loop while a
// release is a caption click.
Usual Tabrix::CaptionPress(ControlEvent& event) {
  if (internalMove_ || event.WParam() != CAPTIONHITCODE) return Usual();
  const HWND hwnd = Handle();
  if (IsColumnResizable()) {
    const int32_t n = GetColumnFrameToMouse();
    if (n > 0 && n <= columnOpenCount_ && columnOpenList_[n - 1]->Resizable()) {
      InternalMoveScope moving(internalMove_);
      SetCapture(hwnd);
      const bool released = txDispatchMessages(hwnd, WM_LBUTTONUP, 100);
      ReleaseCapture();
      // A wait ended by a quit left it queued for the thread's loop: no resize starts.
      if (!released && !QuitQueued()) ResizeColumn(n);
      return Usual(0);
    }
  }
  const bool clickable = IsCaptionClickable();
  const bool movable = IsColumnMovable();
  if (!clickable && !movable) return Usual();
  const int32_t n = ColumnAtMessagePoint(event);
  if (n == 0) return Usual();
  const Ref<TxDataColumn> column = columnOpenList_[n - 1];
  const bool canMove = movable && n > freeze_ && column->Movable();
  if (!column->CaptionVisible() || !(clickable || canMove)) return Usual();

  InternalMoveScope moving(internalMove_);
  bool released = false;
  {
    const HDC dc = GetDC(hwnd);
    InitDC(dc);
    SaveDC(dc);
    DrawCaptionPress(dc, n, true);
    SetCapture(hwnd);
    released = txDispatchMessages(hwnd, WM_LBUTTONUP, 400);
    ReleaseCapture();
    // The wait may have closed the columns or the window: the look is put back only when the
    // column is still where it was.
    if (Handle() == hwnd && n <= columnOpenCount_ && columnOpenList_[n - 1] == column) {
      DrawCaptionPress(dc, n, false);
    }
    RestoreDC(dc, -1);
    ReleaseDC(hwnd, dc);
  }
  if (Handle() != hwnd || n > columnOpenCount_ || columnOpenList_[n - 1] != column) return Usual(0);
  if (!released) {
    if (!QuitQueued() && IsColumnMovable() && n > freeze_ && column->Movable()) MoveColumn(n);
  } else if (IsCaptionClickable()) {
    CaptionClick(column);
  }
  return Usual(0);
}

// The push-button look of caption n, pressed (text one pixel right and down) or released; only
// for captions whose line object has the push-button style 4.
void Tabrix::DrawCaptionPress(HDC dc, int32_t n, bool pressed) {
  const Ref<TxDataColumn> column = columnOpenList_[n - 1];
  const Ref<TxGrid> grid = GetColumnGrid("CAPTION"_sym, column);
  if (!grid || grid->Style() != 4) return;
  const Ref<Brush> brush = GetColumnBackground("CAPTION"_sym, column);
  RECT r{};
  GetCaptionRect(n, r);
  DrawFrameControl(dc, &r, DFC_BUTTON, pressed ? DFCS_BUTTONPUSH | DFCS_PUSHED : DFCS_BUTTONPUSH);
  if (brush) {
    const RECT fill = pressed ? RECT{r.left + 3, r.top + 3, r.right - 1, r.bottom - 1}
                              : RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    FillRect(dc, &fill, brush->Handle());
  }
  const Usual caption = column->Caption();
  if (Empty(caption)) return;
  const int32_t shift = pressed ? 1 : 0;
  const RECT text{r.left + grid->Width() + grid->SpaceLeft() + shift,
                  r.top + grid->Height() + grid->SpaceTop() + shift,
                  r.right - grid->Width() - grid->SpaceRight() + shift,
                  r.bottom - grid->Height() - grid->SpaceBottom() + shift};
  DrawValue(dc, Symbol(), caption, text, nullptr, GetColumnFont("CAPTION"_sym, column),
            GetColumnAlignment("CAPTION"_sym, column), pressed ? 3 : 1,
            GetColumnForeground("CAPTION"_sym, column), false, false, txwinIsEnabled(Handle()), false);
}

// Which keys the grid wants from the dialog manager; Tab moves between cells or controls by
// TABKEYMODE, or stays with the grid when a key command is bound to it.
Usual Tabrix::DialogCode(ControlEvent& event) {
  constexpr int32_t kWantKeys = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
  const auto* msg = reinterpret_cast<const MSG*>(event.LParam());
  if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return Usual(kWantKeys);
  if (KeyHeld(VK_RETURN)) return Usual();
  const bool alt = KeyHeld(VK_MENU);
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  const bool selectable = tabKeyMode_ == "MOVETOSELECTABLECELL"_sym;
  if (selectable || tabKeyMode_ == "MOVETOEDITABLECELL"_sym) {
    const Symbol kind = selectable ? "SELECTABLE"_sym : "EDITABLE"_sym;
    const Symbol direction = shift ? "PREVIOUS"_sym : "NEXT"_sym;
    const DWORD flags = SelectionFlags(false, false, false);
    if (SkipToCell(Usual(direction), Usual(kind), Usual(static_cast<int32_t>(flags)),
                   Usual(IsTrue(autoSkip_)))) {
      return Usual(kWantKeys);
    }
    if (txwinSkipFocus(direction, GetParent(Handle())) && autoSkip_.IsSymbol() &&
        autoSkip_.AsSymbol() == "WHENFOCUSCHANGE"_sym) {
      if (selectable) {
        pendingSelectionFlags_ |= shift ? PENDING_FOCUSBACKSELECTABLE : PENDING_FOCUSFORWARDSELECTABLE;
      } else {
        pendingSelectionFlags_ |= shift ? PENDING_FOCUSBACKEDITABLE : PENDING_FOCUSFORWARDEDITABLE;
      }
    }
    return Usual(DLGC_WANTTAB);
  }
  if (!keyCommand_) return Usual(0);
  const int32_t count = Send(*keyCommand_, "COUNT"_sym).AsLong();
  for (int32_t i = 1; i <= count; ++i) {
    const Usual command = Send(*keyCommand_, "GET"_sym, i);
    if (!command.IsObject() || command.IsNullObject()) continue;
    const Usual key = IVarGet(command, "KEY"_sym);
    if (key.IsNumeric() && key.AsLong() == VK_TAB && IsTrue(IVarGet(command, "ALTKEY"_sym)) == alt &&
        IsTrue(IVarGet(command, "SHIFTKEY"_sym)) == shift && IsTrue(IVarGet(command, "CTRLKEY"_sym)) == ctrl) {
      return Usual(kWantKeys);
    }
  }
  return Usual(0);
}

// A pending focus bit left by Tab moves the current cell on; then, outside internal moves and
// edits, the selection and current cell get their active look and the permanent editor opens.
void Tabrix::GotFocus() {
  const bool shift = KeyHeld(VK_SHIFT);
  if (const DWORD bit = FirstFocusBit(pendingSelectionFlags_)) {
    pendingSelectionFlags_ &= ~bit;
    const bool back = bit == PENDING_FOCUSBACKSELECTABLE || bit == PENDING_FOCUSBACKEDITABLE;
    if (back == shift) {
      const bool selectable = bit == PENDING_FOCUSBACKSELECTABLE || bit == PENDING_FOCUSFORWARDSELECTABLE;
      const DWORD flags = SelectionFlags(false, false, false);
      SkipToCell(Usual(back ? "PREVIOUS"_sym : "NEXT"_sym), Usual(selectable ? "SELECTABLE"_sym : "EDITABLE"_sym),
                 Usual(static_cast<int32_t>(flags)), Usual(true));
    }
  }
  if (internalMove_ || InEdit()) return;
  if (IsInfoVisible()) {
    Redraw(Usual("INFO"_sym));
  } else {
    if (inactiveSelectionEnabled_) Redraw(Usual("SELECTION"_sym), Usual(), Usual(true));
    if (IsCellVisible(currentColumn_, currentRow_, currentRecNo_, true)) {
      Redraw(Usual("CURRENT"_sym), Usual(), Usual(true), Usual(true));
    }
  }
  if (editable_ && autoEditMode_ == "PERMANENT"_sym) {
    InternalMoveScope moving(internalMove_);
    Edit();
  }
}

// One repaint for the lost focus: the selection when inactive colours are on, else the current
// cell; nothing during internal moves and edits.
void Tabrix::LostFocus() {
  if (internalMove_ || InEdit()) return;
  if (IsInfoVisible()) {
    Redraw(Usual("INFO"_sym));
  } else if (inactiveSelectionEnabled_) {
    Redraw(Usual("SELECTION"_sym), Usual(), Usual(false));
  } else if (IsCellVisible(currentColumn_, currentRow_, currentRecNo_, true)) {
    Redraw(Usual("CURRENT"_sym), Usual(), Usual(true), Usual(false));
  }
}

// The colours of a child control (the editor) from its TEXTCOLOR and BACKGROUND; the answer is
// the background brush (the window brush for a text colour alone), 0 for neither, NIL for a
// window without a host control.
Usual Tabrix::ControlColor(ControlEvent& event) {
  const Ref<EventContext> control = GetControlByHandle(reinterpret_cast<HWND>(event.LParam()));
  if (!control) return Usual();
  const HDC dc = reinterpret_cast<HDC>(event.WParam());
  SetBkMode(dc, OPAQUE);
  bool textColored = false;
  if (IsAccess(*control, "TEXTCOLOR"_sym)) {
    const Usual color = IVarGet(*control, "TEXTCOLOR"_sym);
    if (color.IsObject() && !color.IsNullObject()) {
      SetTextColor(dc, txRGB(color));
      textColored = true;
    }
  }
  // Without a brush of its own the control gets the window brush: an answer of 0 would have
  // the default processing put the default text colour back.
  const Usual windowBrush = LParamValue(reinterpret_cast<LPARAM>(GetSysColorBrush(COLOR_WINDOW)));
  const Usual noBrush = textColored ? windowBrush : Usual(0);
  if (!IsAccess(*control, "BACKGROUND"_sym)) return noBrush;
  const Usual background = IVarGet(*control, "BACKGROUND"_sym);
  if (!background.IsObject() || background.IsNullObject()) return noBrush;
  const auto brush = reinterpret_cast<HBRUSH>(ParamArg(Send(background, "HANDLE"_sym), "TABRIX:EVENTHANDLER"));
  if (!brush) return noBrush;
  LOGBRUSH logBrush{};
  GetObjectA(brush, sizeof(logBrush), &logBrush);
  SelectObject(dc, brush);
  SetBkColor(dc, logBrush.lbColor);
  return LParamValue(reinterpret_cast<LPARAM>(brush));
}

// A child control's notification while editing goes to the command owner (a push-button editor
// that was clicked closes the edit); a menu command goes to the active context menu's command,
// else to the owner window's menu command path.
Usual Tabrix::CommandMessage(ControlEvent& event) {
  if (InEdit() && event.LParam() != 0) {
    const Ref<Object> owner = commandOwner_;
    if (owner && IsMethod(*owner, "DISPATCH"_sym)) Send(*owner, "DISPATCH"_sym, Usual(Ref<ControlEvent>(&event)));
    if (InEdit() && editControl_ && IsInstanceOf(*editControl_, "PUSHBUTTON"_sym) &&
        HIWORD(event.WParam()) == BN_CLICKED) {
      EditClose();
    }
    if (!owner || !IsAccess(*owner, "EVENTRETURNVALUE"_sym)) return Usual();
    const Usual answer = IVarGet(*owner, "EVENTRETURNVALUE"_sym);
    return answer.IsNumeric() ? answer : Usual();
  }
  if (HIWORD(event.WParam()) != 0 || event.LParam() != 0 || !activeContextMenu_) return Usual();
  const Ref<MenuCommandEvent> command = MakeRef<MenuCommandEvent>(event);
  command->SetMenu(activeContextMenu_);
  if (IsTrue(MenuCommand(*command))) {
    EventReturnValue(0);
    return Usual(0);
  }
  if (const Ref<EventContext>& window = Owner(); window && IsMethod(*window, "__PREMENUCOMMAND"_sym)) {
    const Ref<MenuCommandEvent> again = MakeRef<MenuCommandEvent>(event);
    again->SetMenu(activeContextMenu_);
    Send(*window, "__PREMENUCOMMAND"_sym, Usual(Ref<ControlEvent>(again)));
  }
  EventReturnValue(0);
  return Usual(0);
}

// The menu messages of the active context menu go to MENUINIT and MENUSELECT. The member runs
// once: when it does not answer TRUE the message ends with the answer it left.
Usual Tabrix::MenuMessage(ControlEvent& event) {
  if (!activeContextMenu_) return Usual();
  Usual r;
  if (event.UMsg() == WM_MENUSELECT) {
    r = MenuSelect(*EventAs<MenuSelectEvent>(event));
  } else {
    r = MenuInit(*EventAs<MenuInitEvent>(event));
  }
  if (IsTrue(r)) {
    EventReturnValue(0);
    return Usual(0);
  }
  return LParamValue(EventReturnValue());
}

// One page with Shift, else MOUSEWHEELUNITSIZE lines (1 to 100), down for a negative turn;
// nothing during an internal move. Always 0.
Usual Tabrix::MouseWheel(ControlEvent& event) {
  constexpr int32_t kMostLines = 100;
  const short delta = static_cast<short>(HIWORD(event.WParam()));
  if (delta == 0 || internalMove_) return Usual(0);
  const bool down = delta < 0;
  const HWND hwnd = Handle();
  if (LOWORD(event.WParam()) & MK_SHIFT) {
    SendMessageA(hwnd, WM_VSCROLL, MAKELONG(down ? SB_PAGEDOWN : SB_PAGEUP, 0), 0);
    return Usual(0);
  }
  const Usual unit = PropertyGet("MOUSEWHEELUNITSIZE"_sym, Usual(1));
  const double asked = unit.IsNumeric() ? unit.AsFloat() : 1;
  const int32_t lines = asked >= kMostLines ? kMostLines : asked >= 1 ? static_cast<int32_t>(asked) : 1;
  for (int32_t i = 0; i < lines && IsWindow(hwnd); ++i) {
    SendMessageA(hwnd, WM_VSCROLL, MAKELONG(down ? SB_LINEDOWN : SB_LINEUP, 0), 0);
  }
  return Usual(0);
}

// The editor whose destruction a close deferred goes through its object (EDITCONTROL lets go of
// it); any other window, and a handle that is no window any more, is left alone.
void Tabrix::DestroyWindowMessage(ControlEvent& event) {
  const auto window = reinterpret_cast<HWND>(event.WParam());
  if (!deferredEditor_ || deferredEditor_->Handle() != window) return;
  const Ref<Control> editor = std::move(deferredEditor_);
  deferredEditor_ = nullptr;
  if (editControl_ == editor) editControl_ = nullptr;
  if (IsWindow(window)) editor->Destroy();
}

// The owner hidden closes (or cancels) an open edit; shown again, the permanent editor reopens
// on a grid that has the focus.
Usual Tabrix::OwnerEventHandler(ControlEvent& event) {
  if (Destructed() || event.UMsg() != WM_SHOWWINDOW) return Usual();
  Ref<Tabrix> self(this);
  if (event.WParam() == 0) {
    if (InEdit() && !EditClose()) EditCancel();
    return Usual();
  }
  if (editable_ && autoEditMode_ == "PERMANENT"_sym && !InEdit() && GetFocus() == Handle() && Handle()) {
    InternalMoveScope moving(internalMove_);
    Edit();
  }
  return Usual();
}

Usual Tabrix::FocusChange(FocusChangeEvent& event) {
  CustomControl::FocusChange(event);
  if (ownerCapabilities_.controlFocusChange && commandOwner_) {
    Send(*commandOwner_, "CONTROLFOCUSCHANGE"_sym, Usual(Ref<ControlEvent>(&event)));
  }
  return Usual();
}

void Tabrix::RegisterDispatchMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("EVENTHANDLER",
           [self](Object& o, Args a) {
             Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "EVENTHANDLER");
             return self(o).EventHandler(*event);
           })
      .Method("OWNEREVENTHANDLER", [self](Object& o, Args a) {
        Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "OWNEREVENTHANDLER");
        return self(o).OwnerEventHandler(*event);
      });
}

}  // namespace tabrix
