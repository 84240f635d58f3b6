// dispatch_messages.h: txDispatchMessages, a bounded message pump that waits for one message.
#pragma once

#include <windows.h>

namespace tabrix {

// Dispatches the thread's messages (translated, as the host loop does) until message arrives for
// hwnd or ms milliseconds have passed. That message is dispatched too, and the answer is TRUE.
// When the time is over the answer is FALSE; with message 0 the call is a pause of ms that
// dispatches what comes and answers FALSE. A WM_QUIT ends the wait at once: it is posted again
// (for the loop that owns it) and the answer is FALSE. Between messages the thread sleeps in
// MsgWaitForMultipleObjectsEx.
bool txDispatchMessages(HWND hwnd, UINT message, DWORD ms);

}  // namespace tabrix
