// movement_fixture.h: what the cell-movement and editor-routing tests share: a grid that stands
// in for its editor (an open edit is a flag; closing, cancelling, undoing and opening are noted
// and can be refused) and notes the moves it makes, bound to eight numeric columns of six records.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

class MoveProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  using Tabrix::autoAppend_;
  using Tabrix::autoEditMode_;
  using Tabrix::autoSkip_;
  using Tabrix::editControl_;
  using Tabrix::keyCommand_;
  using Tabrix::ownerCapabilities_;
  using Tabrix::tabKeyMode_;

  // The edit: a flag while no real editor is wanted; with editor set, the edit is open while
  // the flag is set (the editor's window is not looked at).
  bool InEdit() override { return editOpen; }
  bool EditClose() override;
  bool EditCancel() override;
  bool EditUndo() override;
  bool Edit() override;
  bool EditRecalculate(const Usual& a1, const Usual& a2, const Usual& a3, const Usual& a4) override;
  bool SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) override;
  bool SetCurrentColumn(int32_t column) override;
  bool CellSelect() override;
  bool Skip(const Usual& skip) override;
  bool Append() override;

  // The calls in order: "EDITCLOSE", "EDITCANCEL", "EDITUNDO", "EDIT" (with " internal" when
  // INTERNALMOVE was set), "EDITRECALCULATE", "SELECTIONCHANGE <flags> <column> <recno>",
  // "SETCURRENTCOLUMN <n>", "CELLSELECT", "SKIP <n> <pending flags, hex>", "APPEND".
  std::vector<std::string> calls;
  bool editOpen = false;
  bool refuseClose = false;
  bool refuseCancel = false;
  bool refuseSkip = false;     // SKIP answers FALSE without moving
  int32_t moveServerOnClose = 0;  // a record EDITCLOSE puts the server on (0: none)
  std::vector<bool> guardedAfterSkip;  // INTERNALMOVE as each SKIP returned
};

class MovementTest : public BindingTest {
 protected:
  static constexpr int kColumns = 8;
  static constexpr int kRecords = 6;

  void TearDown() override;
  // A grid 200 pixels wide showing ten rows (every record and end-of-file rows), bound to
  // kColumns columns of 40 pixels of kRecords records, standing on record 1 in column 1.
  void Bind(int columns = kColumns, int columnWidth = 40);
  // Sets EDITABLE and SELECTABLE of the open columns (one letter per column: 'e' editable,
  // 's' selectable only, 'x' neither, 'n' editable but not selectable).
  void Permissions(const std::string& letters);
  // Puts the server and the grid on record recNo, column `column`, with the calls forgotten.
  void StandOn(int32_t recNo, int32_t column);

  Ref<MoveProbe> grid_;
  Ref<LoggingServer> server_;
};

}  // namespace tabrix::test
