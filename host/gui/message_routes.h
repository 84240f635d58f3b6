// message_routes.h: routed handlers, objects whose method sees a window's messages before the
// window's class dispatch (the window procedure runs them; DADAR's routing functions use this).
#pragma once

#include <cstddef>

#include "host/rt/object.h"
#include "host/rt/ref.h"
#include "host/rt/symbol.h"

namespace tabrix {

class EventContext;

// One routing: handler:selector(event) runs for each message of the window. The route holds a
// reference to its handler; a removed route is marked so that a message being routed skips it.
struct MessageRoute final : RefCounted {
  MessageRoute(Ref<Object> h, Symbol s) : handler(std::move(h)), selector(s) {}
  Ref<Object> handler;
  Symbol selector;
  bool removed = false;
};

// Appends handler:selector to the routes of window; the same handler and selector again is the
// same route (nothing changes). Answers FALSE, and routes nothing, when window has no live
// window (one that Windows refused to create has no messages). HostError (no exported method)
// when the handler has no method selector. Safe in the window's or handler's constructor: a
// reference to handler is taken only when the route is made.
bool AddMessageRoute(EventContext& window, Object& handler, Symbol selector);
// Removes the routes of window whose handler is handler, or all of them when handler is null.
// Answers how many went. Safe while a message of window is being routed.
std::size_t RemoveMessageRoutes(EventContext& window, const Object* handler);
// Removes the routes of every window whose handler is handler; answers how many went.
std::size_t RemoveRoutesOfHandler(const Object& handler);
std::size_t MessageRouteCount(const EventContext& window);
// How many routes, on all windows, have handler as their handler.
std::size_t MessageRouteCountOfHandler(const Object& handler);

}  // namespace tabrix
