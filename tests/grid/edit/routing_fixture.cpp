// routing_fixture.cpp: the editor of the routing tests and its messages.
#include "tests/grid/edit/routing_fixture.h"

#include "host/gui/control_event.h"
#include "host/gui/edit_controls.h"
#include "tests/support/gui.h"

namespace tabrix::test {

void RoutingTest::TearDown() {
  SetModifiers({});
  // The grid lets go of the editor before its window is destroyed, so the base teardown never
  // meets a grid still holding it.
  if (grid_) grid_->editControl_.reset();
  if (editor_) editor_->Destroy();
  editor_.reset();
  MovementTest::TearDown();
}

void RoutingTest::Bind() {
  MovementTest::Bind();
  UseEditor(MakeRef<SingleLineEdit>(grid_, Usual(8001), Point(0, 0), Dimension(60, 20)));
}

void RoutingTest::UseEditor(Ref<Control> editor) {
  if (editor_) editor_->Destroy();
  editor_ = std::move(editor);
  // On failure this returns from UseEditor alone, before the grid is given the editor; the calling
  // test runs on.
  ASSERT_TRUE(editor_->Handle());
  grid_->editControl_ = editor_;
}

void RoutingTest::Open(const char* mode) {
  // An empty mode gives a default Symbol, not an interned empty name.
  grid_->autoEditMode_ = *mode ? Symbol::Intern(mode) : Symbol();
  grid_->editOpen = true;
  grid_->refuseClose = false;
  grid_->refuseCancel = false;
  grid_->calls.clear();
}

Usual RoutingTest::Message(UINT message, WPARAM wParam, LPARAM lParam) {
  // The handler is called directly, without sending a window message, so a NIL answer triggers no
  // default processing in the editor.
  auto event = MakeRef<ControlEvent>(editor_->Handle(), message, wParam, lParam);
  return grid_->EditEventHandler(*event);
}

Usual RoutingTest::DialogCode(UINT key) {
  if (key == 0) return Message(WM_GETDLGCODE);
  // The handler reads msg through lParam during the call, so a local is enough.
  MSG msg{editor_->Handle(), WM_KEYDOWN, key, 0, 0, {0, 0}};
  return Message(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg));
}

}  // namespace tabrix::test
