// mouse.cpp: the grid's mouse-button members (press, release, double click, drag), the click
// forwarding to a freshly opened editor, and the drag-and-drop members the grid does not offer.
#include <windows.h>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/internal_move_scope.h"
#include "grid/input/key_state.h"
#include "grid/input/selection_flags.h"
#include "grid/tabrix.h"
#include "host/data/data_server.h"
#include "host/gui/mouse_event.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

// The phantom end-of-file row is a target only while it may become current; else the last real
// row above it is taken.
int32_t Tabrix::ClickTargetPosition(int32_t row) const {
  int32_t b = row - firstVisibleRowNo_ + 1;
  if (b < 1 || b > static_cast<int32_t>(rowBuffer_.size())) return 0;
  if (!skipEofEnabled_) {
    while (b > 0 && rowBuffer_[static_cast<std::size_t>(b - 1)].eof) --b;
  }
  return b;
}

Usual Tabrix::MouseHandled() {
  EventReturnValue(0);
  return Usual(0);
}

void Tabrix::ForwardClick(MouseEvent& event) {
  if (!InEdit() || IsInstanceOf(*editControl_, "EDIT"_sym)) return;
  PostMessageA(editControl_->Handle(), WM_LBUTTONDOWN, event.WParam(), 0);
}

void Tabrix::EditAndForwardClick(MouseEvent& event) {
  {
    InternalMoveScope moving(internalMove_);
    Edit();
  }
  ForwardClick(event);
}

Usual Tabrix::MouseButtonDown(MouseEvent& event) {
  if (internalMove_) return Usual(0);
  const bool left = event.IsLeftButton();
  if (!left && !event.IsRightButton()) return CustomControl::MouseButtonDown(event);
  Ref<Tabrix> self(this);  // the owner's answers may drop the last other reference
  const Ref<Point> point = event.Position();

  // A row border is dragged in the selector column when the selector is shown, else anywhere.
  if (left && IsRowResizable()) {
    const int32_t r = GetRowFrameToMouse();
    const RowEntry* entry = r > 0 ? At(rowBuffer_, r - firstVisibleRowNo_ + 1) : nullptr;
    if (entry && (!selectorEnabled_ || GetSelectorToPoint(*point) > 0)) {
      {
        InternalMoveScope moving(internalMove_);  // as the other mouse loops run
        ResizeRow(r, entry->recNo);
      }
      return MouseHandled();
    }
  }

  const Ref<TxCell> cell = GetCellToPoint(*point);
  const int32_t selectorRow =
      cell->Column() == 0 && cell->Row() > 0 ? GetSelectorToPoint(*point) : 0;

  // An open editor on another cell is closed first; its refusal ends the click.
  if (InEdit() && (cell->Column() != currentColumn_ || cell->Row() != currentRow_)) {
    const int32_t line = cell->Row() - firstVisibleRowNo_ + 1;
    bool closed = false;
    {
      InternalMoveScope moving(internalMove_);
      closed = EditClose();
    }
    if (!closed) return MouseHandled();
    // The write-back may have reordered or refreshed the rows: the clicked record is put back
    // on the line that was clicked, the current record staying where it is.
    const Ref<Object> server = Server();
    if (cell->Row() > 0 && server && BufferPositionOf(cell->RecNo()) != line) {
      WalkScope walk(*this);
      KeepingRecords(*this, [&] {
        ServerGoTo(*server, cell->RecNo());
        if (line > 1) ServerSkip(*server, -(line - 1));
        firstVisibleRecNo_ = ServerRecNo(*server);
        firstVisibleRowNo_ = GetFirstVisibleRow();
        lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
        const bool stable = fieldChangeMode_ == "STABLE"_sym && refreshPending_;
        FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), Usual(stable));
        UpdateVerticalScrollValues(false, true);
        Redraw();
      });
      walk.End();
    }
  }

  bool focusGained = false;
  if (Handle() && GetFocus() != Handle()) {
    InternalMoveScope moving(internalMove_);
    SetFocus();
    focusGained = true;
  }

  // A right press on the selection leaves it alone for the context menu.
  if (!left) {
    const RowEntry* selected =
        selectorRow > 0 ? At(rowBuffer_, selectorRow - firstVisibleRowNo_ + 1) : nullptr;
    if ((selectorEnabled_ && selected && IsRowSelected(selectorRow, selected->recNo)) ||
        (currentMode_ == "ROW"_sym && IsRowSelected(cell->Row(), cell->RecNo())) ||
        IsCellSelected(cell->Column(), cell->Row(), cell->RecNo())) {
      return MouseHandled();
    }
  }

  const bool shift = KeyHeld(VK_SHIFT);
  const bool ctrl = KeyHeld(VK_CONTROL);
  if (selectorEnabled_ && selectorRow > 0) {
    return SelectorPress(event, selectorRow, focusGained, shift, ctrl);
  }
  if (cell->Row() <= 0) return CustomControl::MouseButtonDown(event);
  return CellPress(event, *cell, focusGained, shift, ctrl);
}

Usual Tabrix::SelectorPress(MouseEvent& event, int32_t selectorRow, bool focusGained, bool shift,
                            bool ctrl) {
  const Ref<Object> server = Server();
  if (!server || !IsTrue(Send(*server, "NOTIFY"_sym, SERVERNOTIFY_INTENTTOMOVE))) {
    return CustomControl::MouseButtonDown(event);
  }
  if (focusGained) Redraw("SELECTION"_sym);
  {
    PendingFlagsBracket pending(*this, SelectionFlags(shift, ctrl, false));
    InternalMoveScope moving(internalMove_);
    const int32_t b = ClickTargetPosition(selectorRow);
    const int32_t target = b > 0 ? rowBuffer_[b - 1].recNo : 0;
    if (b > 0 && ServerRecNo(*server) != target) {
      // The grid follows through the server's record-change broadcast.
      ServerGoTo(*server, target);
    } else {
      SelectionChange(pendingSelectionFlags_, currentColumn_, currentRow_, currentRecNo_);
    }
  }
  if (!InEdit() && Editable() && autoEditMode_ == "PERMANENT"_sym) EditAndForwardClick(event);
  return CustomControl::MouseButtonDown(event);
}

Usual Tabrix::CellPress(MouseEvent& event, const TxCell& cell, bool focusGained, bool shift,
                        bool ctrl) {
  const int32_t column = cell.Column();
  const bool permanent = Editable() && autoEditMode_ == "PERMANENT"_sym;

  // The current cell itself: in #SENSITIVE and #EXCEL a press on the focused grid edits.
  if (column == currentColumn_ && cell.Row() == currentRow_ && cell.RecNo() == currentRecNo_) {
    SelectionChange(SelectionFlags(shift, ctrl, true), currentColumn_, currentRow_, currentRecNo_);
    if (focusGained) Redraw("SELECTION"_sym);
    const bool sensitive = autoEditMode_ == "SENSITIVE"_sym || autoEditMode_ == "EXCEL"_sym;
    if (permanent || (event.IsLeftButton() && !focusGained && Editable() && sensitive)) {
      EditAndForwardClick(event);
    }
    return MouseHandled();
  }

  if (column != 0 && !IsCellSelectable(column, cell.Row(), cell.RecNo())) return MouseHandled();

  // Another column of the current row.
  if (column > 0 && cell.Row() == currentRow_ && cell.RecNo() == currentRecNo_) {
    if (currentMode_ == "FIRSTCELL"_sym && column > 1) return MouseHandled();
    SelectionChange(SelectionFlags(shift, ctrl, true), column, currentRow_, currentRecNo_);
    if (focusGained) Redraw("SELECTION"_sym);
    SetCurrentColumn(column);
    CellSelect();
    if (permanent) EditAndForwardClick(event);
    return MouseHandled();
  }

  // Another row (or the space beside the last column).
  const Ref<Object> server = Server();
  if (!server || !IsTrue(Send(*server, "NOTIFY"_sym, SERVERNOTIFY_INTENTTOMOVE))) {
    return MouseHandled();
  }
  if (focusGained) Redraw("SELECTION"_sym);
  const DWORD flags = SelectionFlags(shift, ctrl, true);
  PendingFlagsBracket pending(*this, flags);
  InternalMoveScope moving(internalMove_);
  const int32_t b = ClickTargetPosition(cell.Row());
  const int32_t target = b > 0 ? rowBuffer_[b - 1].recNo : 0;
  if (b > 0 && (ServerRecNo(*server) != target || currentRow_ == 0)) {
    if (column > 0) SetCurrentColumn(column);
    ServerSuspendNotification(*server);
    const int32_t before = ServerRecNo(*server);
    bool moved = false;
    {
      ScopeExit reset([&] { ServerResetNotification(*server); });
      moved = ServerGoTo(*server, target);
    }
    if (moved) {
      // Every client hears of the move; the grid's own handler moves the current row, applies
      // the pending flags, tells the owner and opens the #PERMANENT editor.
      Send(*server, "NOTIFY"_sym, SERVERNOTIFY_RECORDCHANGE);
      ForwardClick(event);
    } else if (ServerRecNo(*server) != before) {
      NotifyRecordChange(SERVERNOTIFY_RECORDCHANGE);
    }
  } else if (column != currentColumn_) {
    SelectionChange(flags, column, currentRow_, currentRecNo_);
    if (column > 0) SetCurrentColumn(column);
    CellSelect();
    if (permanent) {
      Edit();
      ForwardClick(event);
    }
  } else if (focusGained) {
    Redraw("FOCUS"_sym);
  }
  return MouseHandled();
}

Usual Tabrix::MouseButtonUp(MouseEvent& event) {
  if (internalMove_) return Usual(0);
  return CustomControl::MouseButtonUp(event);
}

Usual Tabrix::MouseButtonDoubleClick(MouseEvent& event) {
  if (internalMove_) return Usual(0);
  if (!event.IsLeftButton()) return CustomControl::MouseButtonDoubleClick(event);
  Ref<Tabrix> self(this);
  const Ref<TxCell> cell = GetCellToPoint(*event.Position());
  const int32_t line = cell->Row() - firstVisibleRowNo_ + 1;
  const bool onCurrentCell =
      cell->Row() > 0 && cell->Column() == currentColumn_ && cell->Row() == currentRow_ &&
      line >= 1 && line <= static_cast<int32_t>(rowBuffer_.size()) &&
      (cell->Column() == 0 || IsCellSelectable(cell->Column(), cell->Row(), cell->RecNo()));
  if (!onCurrentCell) return CustomControl::MouseButtonDoubleClick(event);

  CellDoubleClick();
  if (!InEdit() && Editable() && currentColumn_ > 0 && currentColumn_ <= columnOpenCount_ &&
      currentRow_ > 0) {
    const Ref<TxDataColumn>* column = At(columnOpenList_, currentColumn_);
    const RowEntry* row = At(rowBuffer_, currentRow_ - firstVisibleRowNo_ + 1);
    if (column && *column && (*column)->Editable() && !(*column)->Deleted() && row && !row->eof) {
      Edit();
      // A push-button editor gets the whole click.
      if (InEdit() && IsInstanceOf(*editControl_, "PUSHBUTTON"_sym)) {
        PostMessageA(editControl_->Handle(), WM_LBUTTONDOWN, event.WParam(), 0);
        PostMessageA(editControl_->Handle(), WM_LBUTTONUP, event.WParam(), 0);
      }
    }
  }
  return MouseHandled();
}

Usual Tabrix::MouseDrag(MouseEvent& event) { return CustomControl::MouseDrag(event); }

bool Tabrix::CellDragDrop(int32_t, const Usual&, const Usual&) { return false; }

bool Tabrix::Drag(const Usual&) { return false; }

void Tabrix::RegisterMouseMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("CELLDRAGDROP",
           [self](Object& o, Args a) {
             const int32_t mode = LongArg(Arg(a, 0), 0, "TABRIX:CELLDRAGDROP");
             return Usual(self(o).CellDragDrop(mode, Arg(a, 1), Arg(a, 2)));
           })
      .Access("DRAGDROPMODE",
              [self](Object& o) { return Usual(static_cast<int32_t>(self(o).DragDropMode())); })
      .Assign("DRAGDROPMODE", [self](Object& o, const Usual&) { self(o).DragDropMode(0); })
      .Method("INDRAG", [self](Object& o, Args) { return Usual(self(o).InDrag()); })
      .Method("DRAG", [self](Object& o, Args a) { return Usual(self(o).Drag(Arg(a, 0))); });
}

}  // namespace tabrix
