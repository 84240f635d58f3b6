// current_cell.cpp: the current cell (SETCURRENTCOLUMN, SETCURRENTROW, CURRENTCOLUMN) and the
// position properties, FIRSTVISIBLERECNO's assignment among them.
#include <windows.h>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

// Moves the grid's current cell and answers for its position, working on the shared
// currentColumn_, currentRow_ and currentRecNo_ and on the row buffer. The two setters keep one
// order: the old cell is redrawn while the fields still name it, the fields change, the window
// scrolls if the new place is out of view, and the scroll bar values follow. Assigning the column
// runs through its setter first and tells the owner only when that succeeds. Assigning the first
// visible record instead moves the server for a moment, rebuilds the window around it and puts the
// server back.
bool Tabrix::SetCurrentColumn(int32_t column) {
  // Zero skips the checks and leaves the grid without a current column. With 5 open columns, 6 and
  // -1 are refused before anything has changed, and in FIRSTCELL mode so is 2.
  if (column != 0 && (column < 1 || column > columnOpenCount_ ||
                      !IsCellSelectable(column, currentRow_, currentRecNo_) ||
                      (currentMode_ == "FIRSTCELL"_sym && column > 1))) {
    return false;
  }
  Ref<Tabrix> self(this);
  const bool focused = Handle() && GetFocus() == Handle();
  auto redrawCurrentCell = [&] {
    Redraw("CELL"_sym, Usual(), currentColumn_, currentRow_, currentRecNo_);
  };
  // The lambda reads the fields when it is called, so here it redraws the old cell and, further
  // down, the new one. Moving this below the assignment would leave the old cell with its focus
  // mark.
  if (focused && IsCellVisible(currentColumn_, currentRow_, currentRecNo_, true)) redrawCurrentCell();
  currentColumn_ = column;
  if (currentColumn_ > 0) {
    // Frozen columns never scroll: one cut off by a narrow window stays where it is.
    const bool scroll = firstVisibleColumn_ > 0 && currentColumn_ > freeze_ &&
                        !IsColumnVisible(currentColumn_, false);
    // With columns 3 to 7 in the window and one frozen, column 9 becomes the last column and
    // column 2 the first, so the window moves in the direction of travel. A column that is already
    // the first is not scrolled again.
    if (scroll && currentColumn_ > firstVisibleColumn_ && currentColumn_ >= lastVisibleColumn_) {
      SetLastColumn(currentColumn_);
    } else if (scroll && currentColumn_ != firstVisibleColumn_) {
      SetFirstColumn(currentColumn_);
    } else if (IsCellVisible(currentColumn_, currentRow_, currentRecNo_, true)) {
      redrawCurrentCell();
    }
  }
  UpdateHorizontalScrollValues(false, true);
  return true;
}

void Tabrix::CurrentColumn(int32_t column) {
  Ref<Tabrix> self(this);
  if (!SetCurrentColumn(column)) return;
  SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
  CellSelect();
  if (autoEditMode_ == "PERMANENT"_sym && !InEdit()) {
    // The former value is put back, not plain false, so an assignment made inside another internal
    // move leaves that move marked. ScopeExit does this even when Edit throws.
    const bool savedInternalMove = internalMove_;
    internalMove_ = true;
    ScopeExit restore([&] { internalMove_ = savedInternalMove; });
    Edit();
  }
}

// The row's mark is the current cell (or row), which carries the selector marker with it; when
// the current column is out of view only the marker is switched.
void Tabrix::RedrawCurrentMark(bool show) {
  // In ROW mode the mark spans the row, so the column's visibility does not matter. With the
  // column out of view and no selector there is nothing to redraw.
  if (currentMode_ == "ROW"_sym || IsColumnVisible(currentColumn_, true)) {
    Redraw("CURRENT"_sym, Usual(), Usual(), Usual(), selectorEnabled_);
  } else if (selectorEnabled_) {
    Redraw("SELECTORSTATE"_sym, Usual(), currentRow_, currentRecNo_, show);
  }
}

bool Tabrix::SetCurrentRow(int32_t row, int32_t recNo) {
  if (row < 1) return false;
  Ref<Tabrix> self(this);
  // The mark is taken off while the fields still name the old row. Visibility is tested again for
  // the new row after the scroll, which may have just brought it into view.
  if (IsRowVisible(currentRow_, currentRecNo_, true)) RedrawCurrentMark(false);
  currentRow_ = row;
  currentRecNo_ = recNo;
  if (!IsRowVisible(currentRow_, currentRecNo_, false)) SetFirstRow(currentRow_);
  if (IsRowVisible(currentRow_, currentRecNo_, true)) RedrawCurrentMark(true);
  UpdateVerticalScrollValues(false, true);
  return true;
}

// No end-of-file pull-down: a record near the end gives a window that ends with the phantom row
// and rows never read below it.
void Tabrix::FirstVisibleRecNo(int32_t recNo) {
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return;
  Ref<Tabrix> self(this);
  WalkScope walk(*this);
  const RecordSnapshot snapshot = RecordSave();
  // The record is read back after StabilizeServer instead of being taken from recNo, so the field
  // holds the record the server really stands on. Both row numbers are worked out before the
  // restore, while the server is still there.
  ServerGoTo(*server, recNo);
  int32_t skipped = 0;
  StabilizeServer(true, skipped);
  firstVisibleRecNo_ = ServerRecNo(*server);
  firstVisibleRowNo_ = GetFirstVisibleRow();
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
  RecordRestore(snapshot);
  FillBuffer(Usual(), Usual(), Usual(), Usual(), Usual(), StableRefill());
  UpdateVerticalScrollValues(true, true);
  Redraw();
  walk.End();
}

int32_t Tabrix::LastVisibleRecNo() const {
  return rowBuffer_.empty() ? 0 : rowBuffer_.back().recNo;
}

int32_t Tabrix::VisibleRecCount() const {
  // An end-of-file row at position 4 means 3 records are in view; without one, every buffered row
  // counts.
  const int32_t eof = FirstEofRowPosition();
  return eof > 0 ? eof - 1 : static_cast<int32_t>(rowBuffer_.size());
}

void Tabrix::RegisterCurrentCellMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  // The parameter type picks the const getter without arguments where a name, such as
  // CurrentColumn, is also overloaded as a setter.
  auto position = [&c, self](const char* name, int32_t (Tabrix::*access)() const) {
    c.Access(name, [self, access](Object& o) { return Usual((self(o).*access)()); });
  };
  c.Method("SETCURRENTCOLUMN",
           [self](Object& o, Args a) {
             return Usual(self(o).SetCurrentColumn(LongArg(Arg(a, 0), 0, "TABRIX:SETCURRENTCOLUMN")));
           })
      .Method("SETCURRENTROW",
              [self](Object& o, Args a) {
                return Usual(self(o).SetCurrentRow(LongArg(Arg(a, 0), 0, "TABRIX:SETCURRENTROW"),
                                                   LongArg(Arg(a, 1), 0, "TABRIX:SETCURRENTROW")));
              })
      .Assign("CURRENTCOLUMN",
              [self](Object& o, const Usual& v) {
                self(o).CurrentColumn(LongArg(v, 0, "TABRIX:CURRENTCOLUMN"));
              })
      .Assign("FIRSTVISIBLERECNO", [self](Object& o, const Usual& v) {
        self(o).FirstVisibleRecNo(LongArg(v, 0, "TABRIX:FIRSTVISIBLERECNO"));
      });
  position("CURRENTCOLUMN", &Tabrix::CurrentColumn);
  position("CURRENTROW", &Tabrix::CurrentRow);
  position("CURRENTRECNO", &Tabrix::CurrentRecNo);
  position("FIRSTRECNO", &Tabrix::FirstRecNo);
  position("LASTRECNO", &Tabrix::LastRecNo);
  position("FIRSTVISIBLERECNO", &Tabrix::FirstVisibleRecNo);
  position("FIRSTVISIBLEROWNO", &Tabrix::FirstVisibleRowNo);
  position("LASTVISIBLEROWNO", &Tabrix::LastVisibleRowNo);
  position("LASTVISIBLERECNO", &Tabrix::LastVisibleRecNo);
  position("VISIBLERECCOUNT", &Tabrix::VisibleRecCount);
}

}  // namespace tabrix
