// routing.h: txRegisterByEventHandler and txUnregisterByEventHandler: an object's method sees
// every message of a window before the window's own dispatch.
#pragma once

#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// From now on every message of window (a host window or control object) goes first to
// handler:selector(event), after the window's earlier routings. The answer NIL lets the message
// go on; a whole number ends it with that number as the window procedure's result. Registering
// the same handler and selector for a window again changes nothing. The routings of a window end
// with its WM_NCDESTROY. flags is reserved (0).
// Answers TRUE when the window is routed; FALSE when the object has no window (Windows refused
// to create it), since such a window has no messages. HostError: argument error when window is
// no window or control object, no exported method when the handler has no method selector.
// The reference forms may be used in the window's or the handler's constructor.
bool txRegisterByEventHandler(Object& window, Object& handler, Symbol selector, int flags = 0);
// Late-bound form: window and handler objects, selector a symbol, flags NIL or a number.
bool txRegisterByEventHandler(const Usual& window, const Usual& handler, const Usual& selector,
                              const Usual& flags);

// Ends the routings of window whose handler is handler (any selector). A handler may do so for
// itself while it runs; the message being routed then skips it. An object that is no window has
// no routings: nothing happens.
void txUnregisterByEventHandler(Object& window, Object& handler);
// what #ALL: ends every routing of window, and every routing, on any window, whose handler is
// window (which need not be a window itself). Another symbol raises HostError (argument error).
void txUnregisterByEventHandler(Object& window, Symbol what);
// Late-bound form: a handler object or #ALL; a NIL or null window or handler: nothing happens.
void txUnregisterByEventHandler(const Usual& window, const Usual& handlerOrAll);

}  // namespace tabrix
