// window_functions.h: DADAR's window queries and focus moves: txwinSkipFocus,
// txwinGetDefaultButton, txwinIsVisible, txwinIsEnabled.
#pragma once

#include <windows.h>

#include "host/rt/symbol.h"

namespace tabrix {

// Moves the keyboard focus from the control that has it to the previous (#PREVIOUS) or next
// (#NEXT) tab stop among parent's descendants (GetNextDlgTabItem, which wraps around). TRUE when
// the focus is then on another window. Another direction symbol raises HostError (argument
// error); a parent that is no window answers FALSE.
bool txwinSkipFocus(Symbol direction, HWND parent);

// The default push button of parent: the one a dialog names (DM_GETDEFID), else the first
// BS_DEFPUSHBUTTON among parent's descendants. Only an enabled, visible button counts; null
// when there is none.
HWND txwinGetDefaultButton(HWND parent);

// The window's own WS_VISIBLE style (whatever its parents are); FALSE for no window.
bool txwinIsVisible(HWND hwnd);
// The window is not disabled itself (IsWindowEnabled); FALSE for no window.
bool txwinIsEnabled(HWND hwnd);

}  // namespace tabrix
