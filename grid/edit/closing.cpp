// closing.cpp: ending an in-cell edit (EDITCLOSE with write-back through the column, EDITCANCEL),
// EDITUNDO, and the clipboard commands PASTE and CUT passed on to the editor.
#include <windows.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "columns/notification_codes.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/tabrix.h"
#include "host/dadar/routing.h"
#include "host/gui/data_window.h"
#include "host/gui/dispatch_fault.h"
#include "host/gui/selection.h"
#include "host/gui/shell_window.h"
#include "host/gui/window.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"
#include "host/rt/transform.h"
#include "host/txsystem/windows_version.h"

namespace tabrix {

using namespace literals;

namespace {

// Windows 95 (platform 1, 4.0) and Windows XP (platform 2, 5.1) get a closed editor destroyed
// only after the message being handled is done.
bool DefersEditorDestruction() {
  const OSVERSIONINFOA v = WindowsVersion();
  return (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && v.dwMajorVersion == 4 &&
          v.dwMinorVersion == 0) ||
         (v.dwPlatformId == VER_PLATFORM_WIN32_NT && v.dwMajorVersion == 5 &&
          v.dwMinorVersion == 1);
}

// Selects the editor's whole text.
void SelectAll(Object& editor) {
  const Usual text = IVarGet(editor, "TEXTVALUE"_sym);
  const int32_t length = text.IsString() ? static_cast<int32_t>(text.AsText().size()) : 0;
  IVarPut(editor, "SELECTION"_sym, Usual(MakeRef<Selection>(0, length)));
}

}  // namespace

void Tabrix::ReactivateEditor() {
  if (windowDestroying_ || !editControl_ || GetControlByHandle(GetFocus()) == editControl_) return;
  Ref<EventContext> w = Owner();
  while (w && !dynamic_cast<Window*>(w.get())) w = w->Owner();
  if (w) {
    auto* shell = dynamic_cast<ShellWindow*>(w->Owner().get());
    if (dynamic_cast<DataWindow*>(w.get()) && shell) {
      SetForegroundWindow(shell->Handle());
      SendMessageA(shell->Handle(ShellWindow::kClientHandle), WM_MDIACTIVATE,
                   reinterpret_cast<WPARAM>(w->Handle()), 0);
    } else {
      SetForegroundWindow(w->Handle());
    }
  }
  editControl_->SetFocus();
}

std::vector<Usual> Tabrix::EditorShown(Object& e) {
  if (IsInstanceOf(e, "PUSHBUTTON"_sym)) return {IVarGet(e, "TEXTVALUE"_sym)};
  if (IsInstanceOf(e, "DATETIMEPICKER"_sym)) {
    return {IVarGet(e, "SELECTEDDATE"_sym), IVarGet(e, "SELECTEDTIME"_sym)};
  }
  if (IsInstanceOf(e, "COMBOBOX"_sym)) {
    return {IVarGet(e, "CURRENTITEMNO"_sym), IVarGet(e, "CURRENTTEXT"_sym)};
  }
  // A rich edit's value carries its formatting as well as its text.
  if (IsInstanceOf(e, "EDIT"_sym) && !IsInstanceOf(e, "RICHEDIT"_sym)) {
    return {IVarGet(e, "TEXTVALUE"_sym)};
  }
  return {IVarGet(e, "VALUE"_sym)};
}

bool Tabrix::WriteBack() {
  const int32_t columnNo = editCell_ ? editCell_->Column() : 0;
  if (columnNo < 1 || columnNo > static_cast<int32_t>(columnOpenList_.size())) return false;
  Ref<TxDataColumn> column = columnOpenList_[columnNo - 1];
  Ref<Control> editor = editControl_;
  Object& e = *editor;

  // An editor left as it was filled writes nothing: its reading of the stored value (a trimmed
  // memo, a number checked as 1, a spinner's range, rich text streamed anew) is no change.
  if (editShownBy_ == editor) {
    const std::vector<Usual> shown = EditorShown(e);
    if (std::equal(shown.begin(), shown.end(), editShown_.begin(), editShown_.end(),
                   [](const Usual& a, const Usual& b) { return ExactEquals(a, b); })) {
      return false;
    }
  }
  // A column that cannot take the value (an expression, a server closed meanwhile) is not told
  // it was written.
  if (!column->Assignable()) return false;

  auto writeValue = [&](const Usual& v) {
    column->Value(v);
    CellEdit(EDITMODE_VALUEWRITTEN);
    return true;
  };
  auto writeText = [&](const std::string& text) {
    column->TextValue(text);
    CellEdit(EDITMODE_VALUEWRITTEN);
    return true;
  };
  // Writes v unless the column holds exactly that value already.
  auto writeChanged = [&](const Usual& v) {
    return ExactEquals(column->Value(), v) ? false : writeValue(v);
  };

  if (IsInstanceOf(e, "PUSHBUTTON"_sym)) return false;
  if (IsInstanceOf(e, "DATETIMEPICKER"_sym)) {
    const LONG style = GetWindowLongA(editor->Handle(), GWL_STYLE);
    // The time only with both bits: DTS_UPDOWN alone still edits a date.
    const bool time = (style & 0x0009) == 0x0009;
    return writeChanged(IVarGet(e, time ? "SELECTEDTIME"_sym : "SELECTEDDATE"_sym));
  }
  if (IsInstanceOf(e, "CHECKBOX"_sym)) return writeValue(IVarGet(e, "VALUE"_sym));
  if (IsInstanceOf(e, "COMBOBOX"_sym)) {
    const Usual item = IVarGet(e, "CURRENTITEMNO"_sym);
    if (item.IsNumeric() && item.AsFloat() > 0) return writeValue(Send(e, "GETITEMVALUE"_sym, 0));
    // A drop-down list has no text of its own: with no item current nothing was chosen.
    const LONG style = GetWindowLongA(editor->Handle(), GWL_STYLE);
    if ((style & 0x3) == CBS_DROPDOWNLIST) return false;
    const Usual text = IVarGet(e, "CURRENTTEXT"_sym);
    if (ExactEquals(Usual(column->TextValue()), text)) return false;
    return writeText(text.IsString() ? std::string(text.AsText()) : std::string());
  }
  if (IsInstanceOf(e, "RICHEDIT"_sym)) return writeChanged(IVarGet(e, "VALUE"_sym));
  if (!IsInstanceOf(e, "EDIT"_sym)) return writeChanged(IVarGet(e, "VALUE"_sym));

  const bool pictured = IsAccess(e, "PICTURE"_sym) && !Empty(IVarGet(e, "PICTURE"_sym));
  if (!pictured) {
    const Usual text = IVarGet(e, "TEXTVALUE"_sym);
    const std::string typed = text.IsString() ? std::string(text.AsText()) : std::string();
    if (RTrim(Usual(column->TextValue())) == RTrim(Usual(typed))) return false;
    return writeText(typed);
  }

  // A memo column holds texts: its "M" matches the editor's text values.
  std::string type = column->ValType();
  if (type == "M") type = "C";
  Send(e, "__UPDATE"_sym);
  const Usual current = column->Value();
  // Text left as the picture shows the stored value is no change: read back, a date shown with
  // a two-digit year would otherwise be written in another century.
  if (!current.IsString() && !current.IsNil()) {
    const Usual shown = IVarGet(e, "TEXTVALUE"_sym);
    try {
      if (shown.IsString() && shown.AsText() == Transform(current, IVarGet(e, "PICTURE"_sym))) {
        return false;
      }
    } catch (const HostError&) {
      // a value the picture cannot show: judged by the value read back below
    }
  }
  Usual v = IVarGet(e, "VALUE"_sym);
  if (ValType(v) != type) v = EmptyOfType(current);
  if (v.IsString()) {
    if (current.IsString() && RTrim(current) == RTrim(v)) return false;
    return writeValue(v);
  }
  return NotEquals(current, v) ? writeValue(v) : false;
}

// The server may have left the edit's record under the open editor (a filter that hides it, a
// refresh): the value is written to that record, reached and left again inside a walk. FALSE
// when the record cannot be reached; nothing is written then.
bool Tabrix::WriteBackToEditRecord() {
  const Ref<Object> server = Server();
  const int32_t own = editCell_ ? editCell_->RecNo() : 0;
  if (!server || !ServerUsed(*server) || own <= 0 || ServerRecNo(*server) == own) {
    WriteBack();
    return true;
  }
  bool reached = false;
  WalkScope walk(*this);
  KeepingRecords(*this, [&] {
    ServerGoTo(*server, own);
    reached = ServerRecNo(*server) == own && !ServerEof(*server);
    if (reached) WriteBack();
  });
  walk.End();
  return reached;
}

bool Tabrix::EditClose() {
  if (!InEdit()) return false;
  auto refuse = [this] {
    ReactivateEditor();
    if (editControl_ && IsInstanceOf(*editControl_, "SINGLELINEEDIT"_sym)) SelectAll(*editControl_);
  };
  {
    const bool outer = editClosing_;
    editClosing_ = true;
    ScopeExit restore([&] { editClosing_ = outer; });
    if (!CellEdit(EDITMODE_CLOSE)) {
      refuse();
      return false;
    }
  }

  InternalMoveScope guard(internalMove_);
  editActive_ = false;
  if (!editControl_) return true;  // the owner took the editor away: it is the owner's now

  // An editor whose window went during the close has nothing left to read: nothing is written.
  if ((editFlags_ & EDITFLAG_WRITEBACK) && EditorWindowExists(editControl_)) {
    try {
      if (!WriteBackToEditRecord()) {
        editActive_ = true;  // the edit's record is gone: the text stays for the user
        refuse();
        return false;
      }
    } catch (const HostError&) {
      // A write the server refused (a locked record, ...) refuses the close: the edit stays
      // open with its input, and every caller (a key, a move, the window's destruction) goes
      // on as after a failed validation. The error is reported as a window's fault would be.
      RecordDispatchFault(Handle(), 0, std::current_exception());
      editActive_ = true;
      refuse();
      return false;
    }
  }
  CellEdit(EDITMODE_END);

  Ref<Control> editor = editControl_;
  if (editor && editor->IsVisible()) editor->Hide();
  if (GetFocus() == Handle()) Redraw(Usual("CURRENT"_sym));
  if (editor) {
    const HWND window = editor->Handle();
    MSG dropped;
    PeekMessageA(&dropped, window, 0x100, 0x108, PM_REMOVE);  // WM_KEYDOWN .. WM_SYSDEADCHAR
    txUnregisterByEventHandler(*editor, *this);
    if (DefersEditorDestruction()) {
      if (EditorWindowExists(editor)) {
        deferredEditor_ = editor;
        PostMessageA(Handle(), DESTROYWINDOWMESSAGE, reinterpret_cast<WPARAM>(window), 0);
      }
    } else {
      if (EditorWindowExists(editor)) editor->Destroy();
      editControl_ = nullptr;
    }
  }
  editCell_ = nullptr;
  editShownBy_ = nullptr;
  return true;
}

void Tabrix::CloseEditForDestruction() {
  if (!InEdit()) return;
  Ref<Tabrix> self(this);
  const bool outer = windowDestroying_;
  windowDestroying_ = true;
  ScopeExit restore([&] { windowDestroying_ = outer; });
  if (!EditClose()) EditCancel();
}

bool Tabrix::EditCancel() {
  if (!InEdit()) return false;
  if (!CellEdit(EDITMODE_CANCEL)) {
    ReactivateEditor();
    return false;
  }
  editActive_ = false;
  if (!editControl_) return true;  // the owner took the editor away

  CellEdit(EDITMODE_END);
  Ref<Control> editor = editControl_;
  if (editor && editor->IsVisible()) editor->Hide();
  if (GetFocus() == Handle()) Redraw(Usual("CURRENT"_sym));
  if (editor) {
    txUnregisterByEventHandler(*editor, *this);
    if (EditorWindowExists(editor)) editor->Destroy();
  }
  editControl_ = nullptr;
  editCell_ = nullptr;
  editShownBy_ = nullptr;
  return true;
}

bool Tabrix::EditUndo() {
  if (!InEdit()) return false;
  const int32_t columnNo = editCell_ ? editCell_->Column() : 0;
  if (columnNo < 1 || columnNo > static_cast<int32_t>(columnOpenList_.size())) return false;
  Usual v = columnOpenList_[columnNo - 1]->Value();
  if (v.IsString()) v = Usual(RTrim(v));
  Ref<Control> editor = editControl_;
  IVarPut(*editor, "VALUE"_sym, v);
  if (IsInstanceOf(*editor, "EDIT"_sym)) SelectAll(*editor);
  return true;
}

Tabrix& Tabrix::Paste() {
  if (InEdit() && IsMethod(*editControl_, "PASTE"_sym)) {
    Ref<Control> editor = editControl_;
    Send(*editor, "PASTE"_sym);
  }
  return *this;
}

Tabrix& Tabrix::Cut() {
  if (InEdit() && IsMethod(*editControl_, "CUT"_sym)) {
    Ref<Control> editor = editControl_;
    Send(*editor, "CUT"_sym);
  }
  return *this;
}

void Tabrix::RegisterClosingMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto grid = [](Tabrix& t) { return Usual(Ref<Object>(&t)); };
  c.Method("EDITCLOSE", [self](Object& o, Args) { return Usual(self(o).EditClose()); })
      .Method("EDITCANCEL", [self](Object& o, Args) { return Usual(self(o).EditCancel()); })
      .Method("EDITUNDO", [self](Object& o, Args) { return Usual(self(o).EditUndo()); })
      .Method("PASTE", [self, grid](Object& o, Args) { return grid(self(o).Paste()); })
      .Method("CUT", [self, grid](Object& o, Args) { return grid(self(o).Cut()); });
}

}  // namespace tabrix
