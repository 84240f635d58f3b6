// movement_fixture.cpp: the grid standing in for its editor, and its binding.
#include "tests/grid/edit/movement_fixture.h"

#include <cstdio>

#include "tests/support/gui.h"

namespace tabrix::test {

// Replaces the editor by the editOpen flag and writes the overridden calls to `calls`, so that
// tests can check the order of closing, moving and reopening. The editor calls end here, while the
// selection, column, SKIP and APPEND calls are noted and then passed on to LayoutProbe. A call is
// noted before its refusal is looked at, so refused calls are in the list too. In the fixture,
// Bind must run before Permissions and StandOn, which use the grid and server it makes.
bool MoveProbe::EditClose() {
  calls.push_back("EDITCLOSE");
  if (refuseClose) return false;
  editOpen = false;
  // The cast below is unchecked, so a test that sets moveServerOnClose must have bound a
  // LoggingServer, as Bind does.
  if (moveServerOnClose != 0 && Server()) {
    // Behind the grid's back: no client hears of it.
    auto* server = static_cast<LoggingServer*>(Server().get());
    server->SuspendNotification();
    server->GoTo(moveServerOnClose);
    server->ResetNotification();
  }
  return true;
}

bool MoveProbe::EditCancel() {
  calls.push_back("EDITCANCEL");
  if (refuseCancel) return false;
  editOpen = false;
  return true;
}

bool MoveProbe::EditUndo() {
  calls.push_back("EDITUNDO");
  return true;
}

bool MoveProbe::Edit() {
  calls.push_back(internalMove_ ? "EDIT internal" : "EDIT");
  editOpen = true;
  return true;
}

bool MoveProbe::EditRecalculate(const Usual&, const Usual&, const Usual&, const Usual&) {
  calls.push_back("EDITRECALCULATE");
  return true;
}

bool MoveProbe::SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) {
  // The row is left out of the note: flags 0, column 2, row 3, record 4 gives "SELECTIONCHANGE 0 2
  // 4".
  calls.push_back("SELECTIONCHANGE " + std::to_string(flags) + " " + std::to_string(column) + " " +
                  std::to_string(recNo));
  return LayoutProbe::SelectionChange(flags, column, row, recNo);
}

bool MoveProbe::SetCurrentColumn(int32_t column) {
  calls.push_back("SETCURRENTCOLUMN " + std::to_string(column));
  return LayoutProbe::SetCurrentColumn(column);
}

bool MoveProbe::CellSelect() {
  calls.push_back("CELLSELECT");
  return LayoutProbe::CellSelect();
}

bool MoveProbe::Skip(const Usual& skip) {
  char pending[16];
  // Read before the base call, so the note shows the flags the move starts with, whatever the move
  // does to them.
  std::snprintf(pending, sizeof pending, "%lx", static_cast<unsigned long>(pendingSelectionFlags_));
  const std::string n = skip.IsSymbol() ? skip.AsSymbol().Name() : std::to_string(skip.AsLong());
  calls.push_back("SKIP " + n + " " + pending);
  if (refuseSkip) return false;
  const bool moved = LayoutProbe::Skip(skip);
  // A refused SKIP has returned by now, so this list can be shorter than the number of SKIP notes.
  guardedAfterSkip.push_back(internalMove_);
  return moved;
}

bool MoveProbe::Append() {
  calls.push_back("APPEND");
  return LayoutProbe::Append();
}

void MovementTest::TearDown() {
  if (grid_) grid_->Destroy();
  grid_.reset();
  server_.reset();
  BindingTest::TearDown();
}

void MovementTest::Bind(int columns, int columnWidth) {
  grid_ = MakeShownProbe<MoveProbe>(200, 100);
  // Without scroll bars, none can take space from the cells and change which columns and rows fit.
  grid_->horizontalScrollBarMode_ = Symbol::Intern("NONE");
  grid_->verticalScrollBarMode_ = Symbol::Intern("NONE");
  SizeGrid(*grid_, 200, HeightForRows(*grid_, 10));
  server_ = MakeRef<LoggingServer>(WideStructure(columns), WideRows(kRecords, columns));
  grid_->Use(Usual(server_));
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(columnWidth);
  grid_->Recalculate();
  PumpUntilIdle();
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(grid_->columnOpenCount_, columns);
  ASSERT_EQ(grid_->CheckBuffers(), "");
  ASSERT_EQ(grid_->currentRecNo_, 1);
  ASSERT_EQ(grid_->currentColumn_, 1);
  ASSERT_EQ(grid_->firstVisibleColumn_, 1);
  // Binding makes noted calls of its own, so the lists are emptied last and a test sees just its
  // own moves.
  grid_->calls.clear();
  grid_->cellSelects = 0;
}

void MovementTest::Permissions(const std::string& letters) {
  for (size_t i = 0; i < letters.size(); ++i) {
    // Letter i goes to open column i + 1, so there must be no more letters than open columns. "es"
    // makes column 1 editable and selectable and column 2 selectable; columns past the letters
    // keep their settings.
    const Ref<TxDataColumn>& column = grid_->columnOpenList_[i];
    column->Selectable(letters[i] != 'x' && letters[i] != 'n');
    column->Editable(letters[i] == 'e' || letters[i] == 'n');
  }
}

void MovementTest::StandOn(int32_t recNo, int32_t column) {
  server_->GoTo(recNo);
  PumpUntilIdle();
  ASSERT_EQ(grid_->currentRecNo_, recNo);
  // Written straight to the field, so no column-change code runs; the record, by contrast, reaches
  // the grid through the server's notification.
  grid_->currentColumn_ = column;
  grid_->calls.clear();
  grid_->cellSelects = 0;
}

}  // namespace tabrix::test
