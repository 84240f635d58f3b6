// editor_fixture.h: what the opening and placement tests share: a grid exposing its edit fields,
// an owner window with a CELLEDIT method, and a server of text, number, logic, date and memo
// fields.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "columns/tx_cell_edit_event.h"
#include "host/gui/window.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

class EditProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  using Tabrix::autoEditMode_;
  using Tabrix::autoSkip_;
  using Tabrix::dataView_;
  using Tabrix::editable_;
  using Tabrix::editActive_;
  using Tabrix::editCell_;
  using Tabrix::editControl_;
  using Tabrix::editFlags_;
  using Tabrix::viewLogicAs_;
  using Tabrix::wordBreakInMemo_;
};

// An owner window whose CELLEDIT method records each phase and the editor the event carried,
// then asks `answer` (when set; NIL otherwise).
class EditOwner : public Window {
 public:
  EditOwner() = default;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Usual CellEdit(TxCellEditEvent& event);

  std::vector<int32_t> modes;
  std::function<Usual(TxCellEditEvent&)> answer;
};

// Fields NAME C 10, AMOUNT N 8.2, FLAG L, DAY D, NOTE M; record r: NAME "Name<r>  " (trailing
// blanks), AMOUNT r * 1.5, FLAG odd r, DAY 2024-05-r, NOTE "Note<r>".
std::vector<FieldDef> EditStructure();
std::vector<std::vector<Usual>> EditRows(int records);

// Column numbers of EditStructure.
constexpr int kName = 1;
constexpr int kAmount = 2;
constexpr int kFlag = 3;
constexpr int kDay = 4;
constexpr int kNote = 5;

class EditorTest : public BindingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown 400 x 200 grid (of class Probe) on EditRows(records), every column 70 wide and
  // editable, the grid editable, the current cell (column, record 1).
  template <class Probe = EditProbe>
  Ref<Probe> MakeEditGrid(int records = 5, int column = kName) {
    Ref<Probe> grid = MakeShownProbe<Probe>(400, 200);
    grid_ = grid;
    SetUpEditGrid(records, column);
    return grid;
  }
  void SetUpEditGrid(int records, int column);
  // The window rectangle of hwnd in its parent's client coordinates.
  static RECT RectInParent(HWND hwnd);

  Ref<EditProbe> grid_;
};

}  // namespace tabrix::test
