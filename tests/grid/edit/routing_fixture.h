// routing_fixture.h: the editor-routing tests' grid with a real editor control over it, and the
// messages of that editor handed to EDITEVENTHANDLER.
#pragma once

#include <windows.h>

#include "host/gui/control.h"
#include "tests/grid/edit/movement_fixture.h"

namespace tabrix::test {

class RoutingTest : public MovementTest {
 protected:
  void TearDown() override;
  // Binds as MovementTest does and gives the grid a single-line editor (not yet open).
  void Bind();
  // Makes editor the grid's EDITCONTROL.
  void UseEditor(Ref<Control> editor);
  // Opens the edit under AUTOEDITMODE mode ("" for none) with the calls forgotten.
  void Open(const char* mode);

  // One message of the editor through the grid's handler.
  Usual Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  Usual Key(UINT key) { return Message(WM_KEYDOWN, key); }
  Usual Char(WPARAM c) { return Message(WM_CHAR, c); }
  // WM_GETDLGCODE for a WM_KEYDOWN of key (0: no message).
  Usual DialogCode(UINT key);
  Usual KillFocus(HWND next) { return Message(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next)); }
  // A menu command (lParam 0) with that wParam.
  Usual Command(WPARAM wParam) { return Message(WM_COMMAND, wParam); }

  Ref<Control> editor_;
};

}  // namespace tabrix::test
