// edit_session_fixture.cpp: hand-made open edits and the edit owner for the closing tests.
#include "tests/grid/edit/edit_session_fixture.h"

#include "host/txsystem/language.h"
#include "host/txsystem/windows_version.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// Detaches the owner from the grid before destroying it, so nothing the base teardown does to the
// grid can reach a dead owner; the base comes last because the steps above still need the grid.
void EditSessionTest::TearDown() {
  SetWindowsVersionForTest(0, 0, 0);
  SetUserLanguageForTest(0);
  if (grid_) grid_->CommandOwner(nullptr);
  if (editOwner_) editOwner_->Destroy();
  editOwner_.reset();
  EditorTest::TearDown();
}

// Raises no CELLEDIT phase, so an owner's recorded modes begin with what the test itself does.
void EditSessionTest::Adopt(const Ref<Control>& editor, int column) {
  grid_->editControl_ = editor;
  grid_->editCell_ = MakeRef<TxCell>(column, grid_->currentRow_, grid_->currentRecNo_);
  grid_->editActive_ = true;
  grid_->editFlags_ = 0;
}

Ref<EditOwner> EditSessionTest::MakeOwner() {
  editOwner_ = MakeRef<EditOwner>();
  grid_->CommandOwner(editOwner_);
  return editOwner_;
}

Usual EditSessionTest::ColumnValue(int column) { return grid_->columnOpenList_[column - 1]->Value(); }

}  // namespace tabrix::test
