// keyboard.cpp: KEYDOWN and KEYCHAR, the keys of the grid window.
#include <windows.h>

#include <vector>

#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/input/key_state.h"
#include "grid/input/selection_flags.h"
#include "grid/input/typed_ahead.h"
#include "grid/tabrix.h"
#include "host/dadar/window_functions.h"
#include "host/gui/control.h"
#include "host/gui/key_event.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

bool IsNumberZero(const Usual& u) { return u.IsNumeric() && u.AsFloat() == 0.0; }

// The automatic edit modes in which a typed character opens the editor.
bool EditsOnCharacter(Symbol mode) { return mode == "SENSITIVE"_sym || mode == "EXCEL"_sym; }

}  // namespace

Usual Tabrix::KeyDown(KeyEvent& event) {
  if (Destructed()) return CustomControl::KeyDown(event);
  if (internalMove_) return Usual(0);
  Ref<Tabrix> self(this);

  int32_t key = event.KeyCode();
  if (key == VK_TAB && KeyHeld(VK_RETURN)) key = VK_RETURN;
  const bool alt = KeyHeld(VK_MENU);
  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);

  // The application's bindings come first; the number 0 says the key was consumed.
  if (keyCommand_) {
    const Ref<Object> list = keyCommand_;
    Usual answer;
    {
      InternalMoveScope moving(internalMove_);
      answer = Send(*list, "EVAL"_sym, key & 0xFF, alt, shift, ctrl, false);
    }
    if (IsNumberZero(answer)) return Usual(0);
  }

  // Plain Enter presses the dialog's default button when there is one.
  if (key == VK_RETURN && !alt && !shift && !ctrl) {
    const Usual manage = PropertyGet("DEFAULTBUTTONMANAGE"_sym, Usual(true));
    if (manage.IsLogic() && manage.AsLogic()) {
      if (HWND button = txwinGetDefaultButton(GetParent(Handle()))) {
        ::SetFocus(button);
        SendMessageA(button, BM_CLICK, 0, 0);
        return Usual(0);
      }
    }
  }

  if (!KeyTable(key, alt, shift, ctrl)) return CustomControl::KeyDown(event);
  EventReturnValue(0);
  return Usual(0);
}

bool Tabrix::KeyTable(int32_t key, bool alt, bool shift, bool ctrl) {
  const bool modifier = alt || shift || ctrl;
  switch (key) {
    case VK_SPACE:
      // Without modifiers in the character edit modes the space opens the editor in KEYCHAR.
      if ((modifier || !EditsOnCharacter(autoEditMode_)) && currentColumn_ > 0 && currentRow_ > 0) {
        SelectionChange(SelectionFlags(shift, ctrl, true), currentColumn_, currentRow_, currentRecNo_);
      }
      return false;
    case VK_HOME:
      KeyCellMove("FIRST"_sym, SelectionFlags(shift, ctrl, false));
      return true;
    case VK_END:
      KeyCellMove("LAST"_sym, SelectionFlags(shift, ctrl, false));
      return true;
    case VK_LEFT:
      KeyCellMove("PREVIOUS"_sym, SelectionFlags(shift, ctrl, false));
      return true;
    case VK_RIGHT:
      KeyCellMove("NEXT"_sym, SelectionFlags(shift, ctrl, false));
      return true;
    case VK_UP:
      KeyRecordMove("LINEBACKWARDS"_sym, SelectionFlags(shift, ctrl, false));
      return true;
    case VK_DOWN:
      KeyRecordMove("LINEFORWARDS"_sym, SelectionFlags(shift, ctrl, false));
      return true;
    // Ctrl takes the page keys to the ends and stays out of the selection flags.
    case VK_PRIOR:
      if (ctrl) {
        KeyRecordMove("GOTOP"_sym, SelectionFlags(shift, false, false));
      } else {
        KeyRecordMove("PAGEBACKWARDS"_sym, SelectionFlags(shift, ctrl, false));
      }
      return true;
    case VK_NEXT:
      if (ctrl) {
        KeyRecordMove("GOBOTTOM"_sym, SelectionFlags(shift, false, false));
      } else {
        KeyRecordMove("PAGEFORWARDS"_sym, SelectionFlags(shift, ctrl, false));
      }
      return true;
    case VK_RETURN: {
      const int32_t position = currentRow_ - firstVisibleRowNo_ + 1;
      if (currentRow_ <= 0 || !At(rowBuffer_, position)) return false;
      KeyEnter(shift, ctrl);
      return true;
    }
    case VK_F5:
      if (modifier) return false;
      Refresh();
      return true;
    case VK_ESCAPE:
      // The dialog's cancel command, whatever modifiers are held.
      SendMessageA(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return true;
    default:
      return false;
  }
}

void Tabrix::KeyCellMove(Symbol direction, DWORD flags) {
  InternalMoveScope moving(internalMove_);
  if (columnOpenCount_ > 0) {
    SkipToCell(Usual(direction), Usual("SELECTABLE"_sym), Usual(flags), Usual(SkipsRow()));
  }
}

void Tabrix::KeyRecordMove(Symbol move, DWORD flags) {
  // The server's notification during the move applies the flags; they leave with the move.
  PendingFlagsBracket pending(*this, flags);
  InternalMoveScope moving(internalMove_);
  if (move == "GOTOP"_sym) {
    GoTop();
  } else if (move == "GOBOTTOM"_sym) {
    GoBottom();
  } else {
    Skip(Usual(move));
  }
}

// Enter on a buffered row: the owner hears of it as of a double click; then #EXCEL goes one row
// down, the other modes open the editor on an editable cell (and press a push-button editor).
void Tabrix::KeyEnter(bool shift, bool ctrl) {
  CellDoubleClick();
  if (Destructed()) return;
  if (autoEditMode_ == "EXCEL"_sym) {
    KeyRecordMove("LINEFORWARDS"_sym, SelectionFlags(shift, ctrl, false));
    return;
  }
  if (InEdit() || !Editable() || currentColumn_ < 1 || currentColumn_ > columnOpenCount_) return;
  const Ref<TxDataColumn> column = columnOpenList_[currentColumn_ - 1];
  if (!column || !column->Editable() || column->Deleted()) return;
  const RowEntry* row = At(rowBuffer_, currentRow_ - firstVisibleRowNo_ + 1);
  if (!row || row->eof) return;
  Ref<Tabrix> self(this);
  std::vector<MSG> typedAhead = HoldKeys(Handle());
  {
    InternalMoveScope moving(internalMove_);
    Edit();
  }
  const Ref<Control> editor = editControl_;
  if (InEdit() && editor && IsInstanceOf(*editor, "PUSHBUTTON"_sym)) {
    PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(editor->ControlID(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(editor->Handle()));
  }
  if (!typedAhead.empty()) ReplayKeys(typedAhead, nullptr);
}

Usual Tabrix::KeyChar(KeyEvent& event) {
  if (Destructed() || event.UMsg() != WM_CHAR || !EditsOnCharacter(autoEditMode_) || InEdit()) {
    return Usual(1);
  }
  const int32_t key = event.KeyCode();
  if (KeyHeld(VK_MENU) || KeyHeld(VK_CONTROL) || key == VK_RETURN || key == VK_TAB || key == VK_ESCAPE) {
    return Usual(1);
  }
  Ref<Tabrix> self(this);
  std::vector<MSG> typedAhead = HoldKeys(Handle());  // they follow the character
  HWND first = nullptr;
  // The new editor gets the character; a button editor typed a space first the key down of
  // Space that toggles it (any other character code would arrive as some other key).
  if (Edit()) {
    const Ref<Control> editor = editControl_;
    if (editor && editor->Handle()) {
      first = editor->Handle();
      if (key == ' ' &&
          (IsInstanceOf(*editor, "CHECKBOX"_sym) || IsInstanceOf(*editor, "PUSHBUTTON"_sym))) {
        PostMessageA(editor->Handle(), WM_KEYDOWN, VK_SPACE, event.LParam());
      }
      PostMessageA(editor->Handle(), event.UMsg(), event.WParam(), event.LParam());
    }
  }
  if (!typedAhead.empty()) ReplayKeys(typedAhead, first);
  return Usual(0);
}

void Tabrix::RegisterKeyboardMembers(ClassInfo& c) {
  c.Method("KEYCHAR", [](Object& o, Args a) {
    Ref<KeyEvent> event = EventArg<KeyEvent>(Arg(a, 0), "KEYCHAR");
    return static_cast<Tabrix&>(o).KeyChar(*event);
  });
}

}  // namespace tabrix
