// opening.cpp: EDIT, opening an in-cell editor on the current cell, and the switches EDITABLE
// and AUTOEDIT.
#include <windows.h>

#include <vector>

#include "columns/notification_codes.h"
#include "grid/core/walk_scope.h"
#include "grid/input/typed_ahead.h"
#include "grid/tabrix.h"
#include "host/dadar/routing.h"
#include "host/gui/app.h"
#include "host/gui/dispatch_fault.h"
#include "host/gui/selection.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"
#include "host/txsystem/tx_host_version.h"

namespace tabrix {
namespace {

Symbol Sym(const char* name) { return Symbol::Intern(name); }

// The length of the right-trimmed text.
int32_t TrimmedLength(const Usual& text) {
  return static_cast<int32_t>(RTrim(text.IsString() ? text : Usual("")).size());
}

}  // namespace

bool Tabrix::Edit() {
  if (!IsVisible()) return false;
  if (currentRow_ <= 0) return false;
  if (currentColumn_ <= 0 || currentColumn_ > columnOpenCount_) return false;
  if (!editable_) return false;
  Ref<TxDataColumn> column = columnOpenList_[static_cast<std::size_t>(currentColumn_ - 1)];
  if (!column->Editable()) return false;
  if (column->Deleted()) return false;
  const RowEntry* row = At(rowBuffer_, currentRow_ - firstVisibleRowNo_ + 1);
  if (!row || row->eof) return false;

  // The focus step, the owner and the editor's creation may come back here: one opening at a
  // time.
  if (editOpening_) return false;
  Ref<Tabrix> self(this);
  editOpening_ = true;
  ScopeExit opening([this] { editOpening_ = false; });

  if (InEdit() && !EditClose()) return false;
  // An editor left by a refused opening, or one waiting for its deferred destruction.
  if (editControl_) {
    txUnregisterByEventHandler(*editControl_, *this);
    if (EditorWindowExists(editControl_)) editControl_->Destroy();
    editControl_ = nullptr;
  }
  if (GetFocus() != Handle()) SetFocus();
  if (!IsColumnVisible(currentColumn_, false)) SetCurrentColumn(currentColumn_);
  if (!IsRowVisible(currentRow_, currentRecNo_, false)) SetCurrentRow(currentRow_, currentRecNo_);

  editActive_ = true;
  const Ref<TxCell> cell = MakeRef<TxCell>(currentColumn_, currentRow_, currentRecNo_);
  editCell_ = cell;
  // The grid's own opening in a move from cell to cell: keys typed ahead of it follow it, so
  // they reach the cell they were typed for. (An application's EDIT lets them move first.)
  std::vector<MSG> typedAhead = internalMove_ ? HoldKeys(Handle()) : std::vector<MSG>();
  // They are the user's: neither the caller's INTERNALMOVE nor this opening's guard swallows
  // them (the editor is open by then).
  ScopeExit replay([&] {
    if (typedAhead.empty()) return;
    const bool savedInternalMove = internalMove_;
    internalMove_ = false;
    editOpening_ = false;
    ScopeExit restore([&] { internalMove_ = savedInternalMove; });
    ReplayKeys(typedAhead, nullptr);
  });
  {
    // A queued key or click may open an edit of its own; it is judged below.
    editOpening_ = false;
    ScopeExit reopen([this] { editOpening_ = true; });
    GetAppObject()->Exec(EXECWHILEEVENT);
  }
  // A queued key or click may have moved the current cell (or opened an edit there): this
  // opening stops, so that no editor over one cell writes into another record.
  if (editCell_ != cell || cell->Column() != currentColumn_ || cell->Row() != currentRow_ ||
      cell->RecNo() != currentRecNo_) {
    if (editCell_ == cell) editActive_ = false;
    return InEdit();
  }
  if (!CellEdit(EDITMODE_START)) {
    OpeningRefused();
    return false;
  }
  if (!editCell_) return false;  // the owner destroyed the grid meanwhile
  if (!editControl_) {
    try {
      editControl_ = EditCreate(editCell_->Column(), editCell_->Row(), editCell_->RecNo(),
                                Symbol(), Usual(), Usual());
    } catch (const HostError&) {
      // An editor class that names no control: no edit, reported as a window's fault is.
      RecordDispatchFault(Handle(), 0, std::current_exception());
      editActive_ = false;
      return false;
    }
  }
  // An editor without a window cannot be edited in.
  if (!EditorWindowExists(editControl_)) {
    editActive_ = false;
    return false;
  }
  Ref<Control> editor = editControl_;
  txRegisterByEventHandler(*editor, *this, Sym("EDITEVENTHANDLER"), 0);
  if (editFlags_ & EDITFLAG_FILLEDITOR) FillEditor(*column);
  editShown_ = EditorShown(*editor);
  editShownBy_ = editor;
  if (IsInstanceOf(*editor, Sym("EDIT")) &&
      Equals(Usual(HostVersionText()), Usual("Host Run Time  2.0"))) {
    const int32_t length = TrimmedLength(IVarGet(*editor, Sym("TEXTVALUE")));
    IVarPut(*editor, Sym("SELECTION"), Usual(MakeRef<Selection>(0, length)));
  }
  if (!CellEdit(EDITMODE_CREATED)) {
    OpeningRefused();
    return false;
  }
  if (!EditorWindowExists(editControl_)) {
    OpeningRefused();
    return false;
  }
  CellEdit(EDITMODE_SHOW);
  if (editControl_) {
    if (!editControl_->IsVisible()) editControl_->Show();
    if (GetControlByHandle(GetFocus()) != editControl_) editControl_->SetFocus();
  }
  return true;
}

void Tabrix::OpeningRefused() {
  const bool onScreen = EditorWindowExists(editControl_) && editControl_->IsVisible();
  if (!onScreen) editActive_ = false;
}

void Tabrix::FillEditor(TxDataColumn& column) {
  Control& editor = *editControl_;
  if (IsInstanceOf(editor, Sym("PUSHBUTTON"))) {
    IVarPut(editor, Sym("TEXTVALUE"), Usual(column.TextValue()));
    return;
  }
  const Usual value = column.Value();
  if (value.IsString()) {
    IVarPut(editor, Sym("VALUE"), Usual(RTrim(value)));
    return;
  }
  if (value.IsLogic() && IsInstanceOf(editor, Sym("SINGLELINEEDIT"))) {
    const Usual picture =
        IsAccess(editor, Sym("PICTURE")) ? IVarGet(editor, Sym("PICTURE")) : Usual();
    const bool yes = value.AsLogic();
    if (picture.IsString() && Equals(picture, Usual("L"))) {
      IVarPut(editor, Sym("TEXTVALUE"), Usual(yes ? "T" : "F"));
      return;
    }
    if (picture.IsString() && Equals(picture, Usual("Y"))) {
      IVarPut(editor, Sym("TEXTVALUE"), Usual(yes ? "Y" : "N"));
      return;
    }
  }
  IVarPut(editor, Sym("VALUE"), value);
}

void Tabrix::AutoEdit(const Usual& value) {
  autoEdit_ = value;
  if (Empty(value)) {
    autoEditMode_ = Symbol();
  } else if (value.IsLogic()) {
    autoEditMode_ = Sym("PERMANENT");  // a non-empty logic is TRUE
  } else if (value.IsSymbol()) {
    autoEditMode_ = value.AsSymbol();
  }
  if (autoEditMode_ == Sym("PERMANENT")) {
    autoSkip_ = true;
    if (editable_ && !InEdit() && Handle() && GetFocus() == Handle()) Edit();
  }
}

void Tabrix::RegisterOpeningMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("EDIT", [self](Object& o, Args) { return Usual(self(o).Edit()); })
      .Access("EDITABLE", [self](Object& o) { return Usual(self(o).Editable()); })
      .Assign("EDITABLE",
              [self](Object& o, const Usual& v) { self(o).Editable(v.IsLogic() && v.AsLogic()); })
      .Access("AUTOEDIT", [self](Object& o) { return self(o).AutoEdit(); })
      .Assign("AUTOEDIT", [self](Object& o, const Usual& v) { self(o).AutoEdit(v); })
      .Access("AUTOEDITMODE", [self](Object& o) { return Usual(self(o).AutoEditMode()); });
}

}  // namespace tabrix
