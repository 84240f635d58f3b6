// editor_fixture.cpp: the edit probe's owner, the edit server's records and the grid set-up.
#include "tests/grid/edit/editor_fixture.h"

#include <string>

#include "host/rt/class_info.h"
#include "host/rt/dates.h"
#include "host/txserver/tx_array_server.h"
#include "host/gui/typed_arg.h"

namespace tabrix::test {

// Supplies the owner window, sample records and grid set-up that the cell-editing tests build on.
// A CELLEDIT call comes in through the method registered in StaticClass, which unwraps the event
// and passes it to CellEdit. That notes the phase before asking `answer`, so a refused phase still
// shows in modes. SetUpEditGrid works on grid_, which must be set before it is called.
Usual EditOwner::CellEdit(TxCellEditEvent& event) {
  modes.push_back(event.EditMode());
  return answer ? answer(event) : Usual();
}

const ClassInfo& EditOwner::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<EditOwner, Window>("TESTEDITOWNER", [](ClassInfo& c) {
    c.Method("CELLEDIT", [](Object& o, Args a) {
      Ref<TxCellEditEvent> event = ObjectArg<TxCellEditEvent>(Arg(a, 0), "CELLEDIT");
      return static_cast<EditOwner&>(o).CellEdit(*event);
    });
  });
  return cls;
}

std::vector<FieldDef> EditStructure() {
  return {{"NAME", "C", 10, 0}, {"AMOUNT", "N", 8, 2}, {"FLAG", "L", 1, 0}, {"DAY", "D", 8, 0},
          {"NOTE", "M", 10, 0}};
}

std::vector<std::vector<Usual>> EditRows(int records) {
  std::vector<std::vector<Usual>> rows;
  for (int r = 1; r <= records; ++r) {
    // r is also the day in May 2024, so keep records at 31 or fewer. Record 2 becomes "Name2  ",
    // 3.0, FALSE, 2024-05-02, "Note2".
    rows.push_back({Usual("Name" + std::to_string(r) + "  "), Usual(r * 1.5), Usual(r % 2 == 1),
                    Usual(Date{JulianDay(2024, 5, r)}), Usual("Note" + std::to_string(r))});
  }
  return rows;
}

void EditorTest::SetUp() { BindingTest::SetUp(); }

void EditorTest::TearDown() {
  // SetUp makes no grid, so grid_ is null in a test that did not ask for one.
  if (grid_) grid_->Destroy();
  grid_.reset();
  BindingTest::TearDown();
}

void EditorTest::SetUpEditGrid(int records, int column) {
  grid_->Use(MakeRef<TxArrayServer>(EditStructure(), EditRows(records)));
  for (const Ref<TxDataColumn>& c : grid_->ColumnList()) {
    c->Width(70);
    c->Editable(true);
  }
  grid_->Recalculate();
  grid_->Editable(true);
  grid_->SetCurrentColumn(column);
  PumpUntilIdle();
}

RECT EditorTest::RectInParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // A null source window stands for the screen, and the count of 2 converts the RECT as its two
  // corner points.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace tabrix::test
