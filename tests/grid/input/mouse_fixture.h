// mouse_fixture.h: what the mouse tests share: an owner window that notes the grid's command
// messages, editor controls that note the presses they get, a grid probe whose in-cell editor
// can be simulated, a client that refuses moves, and a bound grid with click helpers.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/gui/button_controls.h"
#include "host/gui/control.h"
#include "host/gui/control_event.h"
#include "host/gui/edit_controls.h"
#include "host/gui/mouse_event.h"
#include "host/gui/window.h"
#include "tests/grid/support/grid_fixture.h"

namespace tabrix::test {

// An owner window (class TESTMOUSEOWNER, no notification methods): every WM_COMMAND a control
// sends it is noted.
class MouseOwner : public Window {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  Usual ControlNotify(ControlEvent& event) override;
  int Count(int32_t code) const;

  struct Command {
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Command> commands;
};

// One button press or release an editor received.
struct Press {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Editors of three kinds that note their presses and releases and keep them from the control
// (so the button takes neither capture nor focus).
class PressControl : public Control {
 public:
  PressControl(Ref<EventContext> owner, int id)
      : Control(owner, Usual(id), Point(0, 0), Dimension(40, 16), "BUTTON", WS_CHILD | WS_VISIBLE) {
  }
  Usual MouseButtonDown(MouseEvent& event) override;
  Usual MouseButtonUp(MouseEvent& event) override;
  std::vector<Press> presses;
};

class PressButton : public PushButton {
 public:
  PressButton(Ref<EventContext> owner, int id)
      : PushButton(owner, Usual(id), Point(0, 0), Dimension(40, 16)) {}
  Usual MouseButtonDown(MouseEvent& event) override;
  Usual MouseButtonUp(MouseEvent& event) override;
  std::vector<Press> presses;
};

class PressEdit : public SingleLineEdit {
 public:
  PressEdit(Ref<EventContext> owner, int id)
      : SingleLineEdit(owner, Usual(id), Point(0, 0), Dimension(40, 16)) {}
  Usual MouseButtonDown(MouseEvent& event) override;
  std::vector<Press> presses;
};

// The grid of the mouse tests. With `editor` set, EDIT and EDITCLOSE are simulated: EDIT opens
// that control as the editor, EDITCLOSE closes it (or refuses with closeAnswer FALSE) and may run
// a step first. The calls are counted either way, and EDIT notes whether INTERNALMOVE was set.
class MouseGrid : public GridProbe {
 public:
  using GridProbe::GridProbe;
  using Tabrix::autoEditMode_;
  using Tabrix::editable_;
  using Tabrix::editActive_;
  using Tabrix::editCell_;
  using Tabrix::editControl_;
  using Tabrix::internalMove_;
  using Tabrix::rowResizeEnabled_;
  using Tabrix::selectorEnabled_;

  bool Edit() override;
  bool EditClose() override;
  bool CellSelect() override;

  Ref<Control> editor;
  bool closeAnswer = true;
  std::function<void()> onClose;
  int edits = 0;
  int editsUnderInternalMove = 0;
  int closes = 0;
  int cellSelects = 0;
};

// A client of the server that refuses every move while `refuse` is set (class TESTMOUSEREFUSER).
class MoveRefuser : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  bool refuse = true;
};

struct CurrentCell {
  int32_t column = 0;
  int32_t recNo = 0;
  friend bool operator==(const CurrentCell&, const CurrentCell&) = default;
};
void PrintTo(const CurrentCell& cell, std::ostream* os);

class MouseTest : public GridTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new grid bound to `records` records of NumberedStructure() plus a third column "C", the
  // first record current in column 1 and selected.
  void Bind(int records);
  // The same with a server of three fields of one's own.
  void BindServer(Ref<TxArrayServer> server);
  // The centre of a cell, and of a selector row, in client coordinates (row number = record).
  POINT CellPoint(int32_t column, int32_t recNo);
  POINT SelectorPoint(int32_t recNo);
  // Posts the message at the point and pumps until the grid has handled it.
  void Post(UINT message, POINT at, WPARAM keys = 0);
  // A mouse event of message at point, as the host dispatch makes it.
  Ref<MouseEvent> Event(UINT message, POINT at, WPARAM keys = 0);
  // Gives the owner window the focus (the grid then has none), or the grid.
  bool FocusOwner();
  bool FocusGrid();
  bool FocusSteadily(HWND target);
  // Pumps until hwnd has the focus, for at most a second: a focus that a press gave the grid
  // window may wait for Wine's activation of the owner to come back. Answers whether it has it.
  static bool FocusArrives(HWND hwnd);
  // The selection as "recno[c,c] ..." ("[]" for a whole row).
  std::string Selection() const;
  CurrentCell Current() const { return {grid_->currentColumn_, grid_->currentRecNo_}; }

  Ref<MouseOwner> mouseOwner_;
  Ref<MouseGrid> grid_;
  Ref<TxArrayServer> server_;
};

}  // namespace tabrix::test
