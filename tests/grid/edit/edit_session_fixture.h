// edit_session_fixture.h: an open edit made by hand for the closing and protocol tests: a real
// editor control over the current cell, put into the grid's edit fields as EDIT leaves them.
#pragma once

#include <windows.h>

#include "host/gui/button_controls.h"
#include "host/gui/combo_box.h"
#include "host/gui/edit_controls.h"
#include "tests/grid/edit/editor_fixture.h"

namespace tabrix::test {

class EditSessionTest : public EditorTest {
 protected:
  void TearDown() override;

  // A shown editor of class E (constructed with the owner, id, position and size of the current
  // cell, then extra) made the open edit of column on the current row.
  template <class E, class... Extra>
  Ref<E> Open(int column, Extra&&... extra) {
    RECT r{};
    grid_->GetCellRect(column, grid_->currentRow_, grid_->currentRecNo_, r);
    auto editor = MakeRef<E>(Ref<EventContext>(grid_), Usual(8001), Point(r.left, r.top),
                             Dimension(r.right - r.left, r.bottom - r.top),
                             std::forward<Extra>(extra)...);
    editor->Show();
    Adopt(editor, column);
    return editor;
  }
  // Makes editor the open edit of column on the current row.
  void Adopt(const Ref<Control>& editor, int column);
  // An owner window with a CELLEDIT method, made the grid's command owner.
  Ref<EditOwner> MakeOwner();
  // The column's value on the current record.
  Usual ColumnValue(int column);

  Ref<EditOwner> editOwner_;
};

}  // namespace tabrix::test
