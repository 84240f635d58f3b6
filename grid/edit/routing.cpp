// routing.cpp: EDITEVENTHANDLER, the open editor's messages routed through the grid: its keys
// close, cancel, undo or move the edit by AUTOEDITMODE; Tab by TABKEYMODE; paste through the
// picture; focus loss closes; context-menu commands go to the command owner.
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <optional>
#include <string>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/input/key_state.h"
#include "grid/input/selection_flags.h"
#include "grid/tabrix.h"
#include "host/dadar/tx_combo_edit.h"
#include "host/dadar/window_functions.h"
#include "host/gui/control_event.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/event_context.h"
#include "host/gui/menu_events.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_HASSETSEL | DLGC_WANTCHARS: the editor keeps every key.
constexpr int32_t DLGC_EDITORKEYS = 0x8D;

bool Is(const Ref<Control>& editor, Symbol cls) { return editor && IsInstanceOf(*editor, cls); }

HWND HandleOf(const Ref<Control>& editor) { return editor ? editor->Handle() : nullptr; }

LRESULT SendTo(const Ref<Control>& editor, UINT message, WPARAM wParam = 0) {
  const HWND hwnd = HandleOf(editor);
  return hwnd ? SendMessageA(hwnd, message, wParam, 0) : 0;
}

bool ComboListDropped(const Ref<Control>& editor) {
  return Is(editor, "COMBOBOX"_sym) && SendTo(editor, CB_GETDROPPEDSTATE) == 1;
}

// A single-line editor commits unless Ctrl is held; a multi-line one that takes Enter for new
// lines (ES_WANTRETURN) commits with Ctrl; one that does not, without Ctrl.
bool Commits(const Ref<Control>& editor, bool ctrl) {
  if (!Is(editor, "MULTILINEEDIT"_sym)) return !ctrl;
  const LONG style = GetWindowLongA(HandleOf(editor), GWL_STYLE);
  return (style & ES_WANTRETURN) ? ctrl : !ctrl;
}

// Opens or closes the drop-down list of a combo box or combo edit: 0; unset for other editors.
std::optional<Usual> ToggleList(const Ref<Control>& editor) {
  if (Is(editor, "COMBOBOX"_sym)) {
    SendTo(editor, CB_SHOWDROPDOWN, SendTo(editor, CB_GETDROPPEDSTATE) == 1 ? 0 : 1);
    return Usual(0);
  }
  if (Is(editor, "TXCOMBOEDIT"_sym)) {
    SendTo(editor, SendTo(editor, CEM_ISLISTSHOWN) == 1 ? CEM_HIDELIST : CEM_SHOWLIST);
    return Usual(0);
  }
  return std::nullopt;
}

// Up, Down and the page keys stay with a dropped combo-box list and, without Ctrl, with a
// multi-line editor.
bool KeyStaysInEditor(const Ref<Control>& editor, bool ctrl) {
  return ComboListDropped(editor) || (Is(editor, "MULTILINEEDIT"_sym) && !ctrl);
}

// The cell Home, End, Left and Right move to.
Symbol SidewaysDirection(UINT key) {
  if (key == VK_HOME) return "FIRST"_sym;
  if (key == VK_END) return "LAST"_sym;
  return key == VK_LEFT ? "PREVIOUS"_sym : "NEXT"_sym;
}

}  // namespace

template <class F>
void Tabrix::EditBracketedMove(F&& move) {
  PendingFlagsBracket pending(*this, SelectionFlags(false, false, false));
  move();
}

void Tabrix::EditPageMove(UINT key, bool ctrl) {
  EditBracketedMove([&] {
    if (ctrl && key == VK_PRIOR) {
      GoTop();
    } else if (ctrl) {
      GoBottom();
    } else {
      Skip(key == VK_PRIOR ? "PAGEBACKWARDS"_sym : "PAGEFORWARDS"_sym);
    }
  });
}

int32_t Tabrix::EditRecNo() {
  const Ref<Object> server = Server();
  return server && ServerUsed(*server) ? ServerRecNo(*server) : 0;
}

bool Tabrix::EditRecordMoved(int32_t prior) {
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return false;
  const int32_t recNo = ServerRecNo(*server);
  if (recNo == prior) return false;
  ServerGoTo(*server, recNo);
  return true;
}

bool Tabrix::EditForwardRow(bool focus) {
  auto focusAndRepaint = [&] {
    if (!focus) return;
    SetFocus();
    Redraw("CURRENT"_sym);
  };
  const int32_t recNo = EditRecNo();
  if (recNo != lastRecNo_ && recNo != 0 && recNo != eofRecNo_) {
    EditBracketedMove([&] { Skip("LINEFORWARDS"_sym); });
    focusAndRepaint();
    return true;
  }
  focusAndRepaint();
  if (!autoAppend_) return false;
  Append();
  return true;
}

Usual Tabrix::EditEventHandler(ControlEvent& event) {
  if (Destructed()) return Usual();
  // Only the open edit's editor (or a window inside it) is handled: one taken away or left over
  // must not close or cancel another edit.
  const HWND editor = HandleOf(editControl_);
  if (!editor || (event.Window().get() != editControl_.get() && event.HWnd() != editor &&
                  !IsChild(editor, event.HWnd()))) {
    return Usual();
  }
  Ref<Tabrix> self(this);
  switch (event.UMsg()) {
    case WM_KEYDOWN:
      return EditKeyDown(event);
    case WM_CHAR:
      return EditChar(event);
    case WM_PASTE:
      return EditPaste();
    case WM_GETDLGCODE:
      return EditDialogCode(event);
    case WM_SETFOCUS:
      EditFocusNotice(event);
      return Usual();
    case WM_KILLFOCUS:
      return EditKillFocus(event);
    case WM_COMMAND:
      return EditMenuCommand(event);
    default:
      return Usual();
  }
}

Usual Tabrix::EditKeyDown(ControlEvent& event) {
  UINT key = static_cast<UINT>(event.WParam());
  // A Tab pressed while Enter is held counts as Enter.
  if (key == VK_TAB && KeyHeld(VK_RETURN)) key = VK_RETURN;
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  if (internalMove_) return Usual(0);
  const Symbol mode = autoEditMode_;
  if (mode.IsNull() || mode == "SENSITIVE"_sym) return EditKeyPlain(key, ctrl).value_or(Usual());
  if (mode == "EXCEL"_sym) return EditKeyExcel(key, ctrl).value_or(Usual());
  if (mode != "PERMANENT"_sym) return Usual();

  // Only this mode offers the editor's keys to the key-command list; its answer stands for the
  // rows whose answer stays unset.
  Usual listAnswer;
  if (keyCommand_) {
    const bool alt = KeyHeld(VK_MENU);
    {
      InternalMoveScope moving(internalMove_);
      listAnswer = Send(*keyCommand_, "EVAL"_sym, static_cast<int32_t>(key & 0xFF), alt, shift,
                        ctrl, false);
    }
    if (listAnswer.IsNumeric() && listAnswer.AsFloat() == 0) return Usual(0);
  }
  return EditKeyPermanent(key, shift, ctrl).value_or(listAnswer);
}

// No automatic edit mode, or #SENSITIVE: a text editor keeps its arrow, Home, End and page keys.
std::optional<Usual> Tabrix::EditKeyPlain(UINT key, bool ctrl) {
  const Ref<Control> editor = editControl_;
  const bool button = Is(editor, "BUTTON"_sym);
  const bool moves = key == VK_ESCAPE || key == VK_RETURN ||
                     (button && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP ||
                                 key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT));
  if (!moves) return Usual();
  if (!InEdit()) return std::nullopt;
  InternalMoveScope moving(internalMove_);
  auto focusAndRepaint = [&] {
    SetFocus();
    Redraw("CURRENT"_sym);
  };

  switch (key) {
    case VK_ESCAPE:
      if (!EditCancel()) return std::nullopt;
      SetFocus();
      return Usual(0);
    case VK_RETURN: {
      if (!Commits(editor, ctrl)) return ToggleList(editor);
      const int32_t prior = EditRecNo();
      if (!EditClose()) return std::nullopt;
      if (!EditRecordMoved(prior) && autoEditMode_ == "SENSITIVE"_sym) {
        // Always on to the next record at the row's end, without scrolling.
        SkipToCell("NEXT"_sym, "EDITABLE"_sym, Usual(SelectionFlags(false, false, false)), true,
                   false);
      }
      SetFocus();
      return Usual(0);
    }
    case VK_LEFT:
    case VK_RIGHT:
      if (!EditClose()) return std::nullopt;
      SkipToCell(key == VK_LEFT ? "PREVIOUS"_sym : "NEXT"_sym, "EDITABLE"_sym,
                 Usual(SelectionFlags(false, false, false)), SkipsRow());
      focusAndRepaint();
      return Usual(0);
    case VK_UP:
      if (!EditClose()) return std::nullopt;
      EditBracketedMove([&] { Skip("LINEBACKWARDS"_sym); });
      focusAndRepaint();
      return Usual(0);
    case VK_DOWN:
      if (!EditClose()) return std::nullopt;
      EditForwardRow(true);
      return Usual(0);
    default:  // VK_PRIOR, VK_NEXT
      if (!EditClose()) return std::nullopt;
      EditPageMove(key, ctrl);
      focusAndRepaint();
      return Usual(0);
  }
}

// #EXCEL: the arrows, Home and End leave the cell as in a spreadsheet.
std::optional<Usual> Tabrix::EditKeyExcel(UINT key, bool ctrl) {
  const Ref<Control> editor = editControl_;
  switch (key) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      break;
    default:
      return Usual();
  }
  if (!InEdit()) return std::nullopt;
  const bool vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
  if (vertical && KeyStaysInEditor(editor, ctrl)) return std::nullopt;
  InternalMoveScope moving(internalMove_);
  auto focusAndRepaint = [&] {
    SetFocus();
    Redraw("CURRENT"_sym);
  };

  switch (key) {
    case VK_ESCAPE:
      if (!EditCancel()) return std::nullopt;
      focusAndRepaint();
      return Usual(0);
    case VK_RETURN:
    case VK_DOWN: {
      if (key == VK_RETURN && !Commits(editor, ctrl)) return ToggleList(editor);
      const int32_t prior = EditRecNo();
      if (!EditClose()) return std::nullopt;
      if (!EditRecordMoved(prior)) EditForwardRow(true);
      return Usual(0);
    }
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT: {
      const int32_t prior = EditRecNo();
      if (!EditClose()) return std::nullopt;
      // The announced record comes first; the sideways move runs in any case.
      EditRecordMoved(prior);
      const bool sideways = key == VK_LEFT || key == VK_RIGHT;
      const Symbol direction = SidewaysDirection(key);
      SkipToCell(direction, "EDITABLE"_sym, Usual(SelectionFlags(false, false, false)),
                 sideways && SkipsRow());
      focusAndRepaint();
      return Usual(0);
    }
    case VK_UP:
      if (!EditClose()) return std::nullopt;
      EditBracketedMove([&] { Skip("LINEBACKWARDS"_sym); });
      focusAndRepaint();
      return Usual(0);
    default:  // VK_PRIOR, VK_NEXT
      if (!EditClose()) return std::nullopt;
      EditPageMove(key, ctrl);
      focusAndRepaint();
      return Usual(0);
  }
}

// #PERMANENT: the edit moves with the current cell and is reopened after each move; the grid
// takes no focus and repaints nothing itself.
std::optional<Usual> Tabrix::EditKeyPermanent(UINT key, bool shift, bool ctrl) {
  const Ref<Control> editor = editControl_;
  const bool vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
  const bool sideways = ctrl && (key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT);
  if (key != VK_ESCAPE && key != VK_RETURN && !vertical && !sideways) return Usual();
  // Ctrl+Enter toggles the list whether or not an edit is open.
  if (key == VK_RETURN && ctrl) {
    InternalMoveScope moving(internalMove_);
    return ToggleList(editor);
  }
  if (!InEdit()) return std::nullopt;
  if (vertical && KeyStaysInEditor(editor, ctrl)) return std::nullopt;
  InternalMoveScope moving(internalMove_);

  if (key == VK_ESCAPE) {
    if (ComboListDropped(editor)) SendTo(editor, CB_SHOWDROPDOWN, 0);
    EditUndo();
    return std::nullopt;
  }
  if (key == VK_RETURN) {
    const int32_t prior = EditRecNo();
    if (!EditClose()) return std::nullopt;
    if (EditRecordMoved(prior)) return Usual(0);
    // No scrolling; the editor is reopened by SKIPTOCELL's default.
    const bool moved = SkipToCell(shift ? "PREVIOUS"_sym : "NEXT"_sym, "EDITABLE"_sym,
                                  Usual(SelectionFlags(false, false, false)), SkipsRow(), false);
    return moved ? std::optional<Usual>(Usual(0)) : std::nullopt;
  }
  if (sideways) {
    // SKIPTOCELL closes the edit when it moves and scrolls, but does not reopen: that is done
    // here unless the record moved, whose announcement reopens it.
    const int32_t prior = EditRecNo();
    const bool row = key == VK_LEFT || key == VK_RIGHT;
    const Symbol direction = SidewaysDirection(key);
    SkipToCell(direction, "EDITABLE"_sym, Usual(SelectionFlags(false, false, false)),
               row && SkipsRow(), true, false);
    if (!EditRecordMoved(prior) && autoEditMode_ == "PERMANENT"_sym && !InEdit()) Edit();
    return Usual(0);
  }
  if (key == VK_UP) {
    // SKIP closes the edit; the record change (or SKIP itself at the top) reopens it.
    EditBracketedMove([&] { Skip("LINEBACKWARDS"_sym); });
    return Usual(0);
  }
  if (key == VK_DOWN) {
    const int32_t prior = EditRecNo();
    if (!EditClose()) return std::nullopt;
    if (EditRecordMoved(prior)) return Usual(0);
    // At the end without AUTOAPPEND the edit stays closed.
    return EditForwardRow(false) ? std::optional<Usual>(Usual(0)) : std::nullopt;
  }
  EditPageMove(key, ctrl);  // VK_PRIOR, VK_NEXT: each move closes the edit first
  return Usual(0);
}

// The characters of the keys that closed or left the edit are swallowed; a multi-line editor
// still gets the new lines and tabs it takes.
Usual Tabrix::EditChar(ControlEvent& event) {
  if (internalMove_) return Usual(0);
  const WPARAM c = event.WParam();
  if (c == 27) return Usual(0);
  if (c != 9 && c != 10 && c != 13) return Usual();
  const Ref<Control> editor = editControl_;
  if (!Is(editor, "MULTILINEEDIT"_sym)) return Usual(0);
  return Commits(editor, KeyHeld(VK_CONTROL)) ? Usual(0) : Usual();
}

// Clipboard text goes through a single-line editor's picture character by character, cut to
// the room TEXTLIMIT leaves (the selection is replaced).
Usual Tabrix::EditPaste() {
  const Ref<Control> editor = editControl_;
  if (!Is(editor, "SINGLELINEEDIT"_sym) || !IsClipboardFormatAvailable(CF_TEXT)) return Usual();
  if (!IsAccess(*editor, "__EDITSTRING"_sym)) return Usual();
  const Usual picture = IVarGet(*editor, "__EDITSTRING"_sym);
  if (!picture.IsObject() || picture.IsNullObject()) return Usual();

  if (!OpenClipboard(nullptr)) return Usual(0);
  ScopeExit closeClipboard([] { CloseClipboard(); });
  const HANDLE data = GetClipboardData(CF_TEXT);
  if (!data) return Usual(0);
  const auto* text = static_cast<const char*>(GlobalLock(data));
  ScopeExit unlock([data] { GlobalUnlock(data); });
  if (!text) return Usual(0);
  // The text ends at its terminator, and never past the memory block.
  std::string pasted(text, strnlen(text, GlobalSize(data)));

  auto length = [&](Symbol access) {
    const Usual value = IVarGet(*editor, access);
    return value.IsString() ? static_cast<int64_t>(value.AsText().size()) : 0;
  };
  const Usual limit = IVarGet(*editor, "TEXTLIMIT"_sym);
  const int64_t room = (limit.IsNumeric() ? static_cast<int64_t>(limit.AsFloat()) : 0) -
                       length("TEXTVALUE"_sym) + length("SELECTEDTEXT"_sym);
  int64_t n = static_cast<int64_t>(pasted.size());
  if (n > room) {
    n = room;
    MessageBeep(0xFFFFFFFF);
  }
  for (int64_t i = 0; i < n; ++i) {
    Send(picture, "PROCESSCHAR"_sym, std::string(1, pasted[static_cast<size_t>(i)]));
  }
  return Usual(0);
}

// The dialog manager asks before it moves the focus on Tab: the edit closes and the move
// follows TABKEYMODE.
Usual Tabrix::EditDialogCode(ControlEvent& event) {
  const auto* msg = reinterpret_cast<const MSG*>(event.LParam());
  if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return Usual(DLGC_EDITORKEYS);
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  if (!InEdit() || !Commits(editControl_, ctrl)) return Usual(DLGC_EDITORKEYS);
  InternalMoveScope moving(internalMove_);
  if (!EditClose()) return Usual(DLGC_EDITORKEYS);
  if (KeyHeld(VK_RETURN)) return Usual();
  const Symbol mode = tabKeyMode_;
  if (mode != "MOVETOSELECTABLECELL"_sym && mode != "MOVETOEDITABLECELL"_sym) return Usual(DLGC_WANTTAB);
  const bool editable = mode == "MOVETOEDITABLECELL"_sym;
  const Symbol direction = shift ? "PREVIOUS"_sym : "NEXT"_sym;
  if (SkipToCell(direction, editable ? "EDITABLE"_sym : "SELECTABLE"_sym,
                 Usual(SelectionFlags(false, false, false)), SkipsRow())) {
    return Usual(DLGC_EDITORKEYS);
  }
  // No further cell in the row: the focus leaves, and with #WHENFOCUSCHANGE the cell to go on
  // with is remembered for the focus coming back by Tab.
  const HWND grid = Handle();
  const bool left = GetFocus() != grid || txwinSkipFocus(direction, GetParent(grid));
  if (left && autoSkip_.IsSymbol() && autoSkip_.AsSymbol() == "WHENFOCUSCHANGE"_sym) {
    pendingSelectionFlags_ |= editable ? (shift ? PENDING_FOCUSBACKEDITABLE : PENDING_FOCUSFORWARDEDITABLE)
                                       : (shift ? PENDING_FOCUSBACKSELECTABLE
                                                : PENDING_FOCUSFORWARDSELECTABLE);
  }
  return Usual(DLGC_WANTTAB);
}

void Tabrix::EditFocusNotice(ControlEvent& event) {
  if (!ownerCapabilities_.controlFocusChange || !commandOwner_) return;
  Send(*commandOwner_, "CONTROLFOCUSCHANGE"_sym, Usual(EventAs<FocusChangeEvent>(event)));
}

// The focus leaving for a window that is no part of the editor closes the edit with write-back.
Usual Tabrix::EditKillFocus(ControlEvent& event) {
  EditFocusNotice(event);
  const Ref<Control> editor = editControl_;
  const HWND next = reinterpret_cast<HWND>(event.WParam());
  if (next && IsWindow(next)) {
    if (Is(editor, "DATETIMEPICKER"_sym) &&
        reinterpret_cast<HWND>(SendTo(editor, DTM_GETMONTHCAL)) == next) {
      return Usual();
    }
    if (const Ref<EventContext> target = GetControlByHandle(next)) {
      if (editor && target.get() == editor.get()) return Usual();
      if (IsAccess(*target, "OWNER"_sym)) {
        const Usual owner = IVarGet(*target, "OWNER"_sym);
        if (editor && owner.IsObject() && owner.AsObject().get() == editor.get()) return Usual();
      }
    }
  }
  if (internalMove_ || editClosing_ || !InEdit()) return Usual();
  {
    InternalMoveScope moving(internalMove_);
    EditClose();
    if (next != Handle()) {
      if (inactiveSelectionEnabled_) {
        Redraw("SELECTION"_sym, Usual(), false);
      } else if (currentColumn_ > 0) {
        Redraw("CURRENT"_sym, Usual(), true, false);
      }
    }
  }
  // The window getting the focus hears of it as coming from the grid.
  if (next) SendMessageA(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(Handle()), 0);
  return Usual(0);
}

// A command of the editor's context menu goes to the command owner's menu-command path.
Usual Tabrix::EditMenuCommand(ControlEvent& event) {
  const Ref<Control> editor = editControl_;
  if (HIWORD(event.WParam()) != 0 || event.LParam() != 0 || !editor) return Usual();
  const Ref<Menu> menu = editor->ContextMenu();
  if (!menu) return Usual();
  const Ref<MenuCommandEvent> command = MakeRef<MenuCommandEvent>(event);
  command->SetMenu(menu);
  if (commandOwner_) Send(*commandOwner_, "__PREMENUCOMMAND"_sym, Usual(command));
  return Usual(1);
}

void Tabrix::RegisterRoutingMembers(ClassInfo& c) {
  c.Method("EDITEVENTHANDLER", [](Object& o, Args a) {
    Ref<ControlEvent> event = ControlEventArg(Arg(a, 0), "EDITEVENTHANDLER");
    return static_cast<Tabrix&>(o).EditEventHandler(*event);
  });
}

}  // namespace tabrix
