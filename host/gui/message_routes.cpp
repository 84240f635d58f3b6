// message_routes.cpp: adding, removing and counting the routed handlers of host windows.
#include "host/gui/message_routes.h"

#include <algorithm>

#include "host/gui/event_context.h"
#include "host/gui/handle_map.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {

// The one friend of EventContext that reaches its routes.
struct RouteAccess {
  static std::vector<Ref<MessageRoute>>& Routes(EventContext& w) { return w.routes_; }
  static const std::vector<Ref<MessageRoute>>& Routes(const EventContext& w) { return w.routes_; }
};

bool AddMessageRoute(EventContext& window, Object& handler, Symbol selector) {
  // The method is checked before the window, so a missing selector raises the error even when the
  // window is gone.
  if (!IsMethod(handler, selector)) {
    throw HostError(ErrorKind::NoMethod, ClassName(handler).Name() + ":" + selector.Name(),
                    "TXREGISTERBYEVENTHANDLER", {Usual(selector)});
  }
  // IsWindow catches a handle that is still stored although its window no longer exists.
  if (!window.Handle() || !IsWindow(window.Handle())) return false;
  auto& routes = RouteAccess::Routes(window);
  for (const auto& r : routes) {
    // Handlers are compared by identity. The same object with another selector makes a route of
    // its own.
    if (r->handler.get() == &handler && r->selector == selector) return true;
  }
  routes.push_back(MakeRef<MessageRoute>(Ref<Object>(&handler), selector));
  return true;
}

std::size_t RemoveMessageRoutes(EventContext& window, const Object* handler) {
  auto& routes = RouteAccess::Routes(window);
  auto doomed = [handler](const Ref<MessageRoute>& r) {
    return !handler || r->handler.get() == handler;
  };
  // Moved out first: releasing a handler may end objects that touch the routes again.
  std::vector<Ref<MessageRoute>> removed;
  for (auto& r : routes) {
    if (doomed(r)) {
      // The mark reaches code that still holds a reference to this route after it has left the
      // vector.
      r->removed = true;
      // This copies the reference and must not move it: doomed reads r->handler again in remove_if
      // below, and a moved-from entry would be null there.
      removed.push_back(r);
    }
  }
  routes.erase(std::remove_if(routes.begin(), routes.end(), doomed), routes.end());
  return removed.size();
}

std::size_t RemoveRoutesOfHandler(const Object& handler) {
  std::size_t count = 0;
  // All() answers a list of its own with references, so windows unbound while handlers are
  // released neither upset the loop nor vanish under it.
  for (const Ref<EventContext>& window : handle_map::All()) {
    count += RemoveMessageRoutes(*window, &handler);
  }
  return count;
}

std::size_t MessageRouteCount(const EventContext& window) {
  return RouteAccess::Routes(window).size();
}

std::size_t MessageRouteCountOfHandler(const Object& handler) {
  std::size_t count = 0;
  for (const Ref<EventContext>& window : handle_map::All()) {
    // The comparison adds 1 or 0, so a handler routed with two selectors on one window counts
    // twice.
    for (const auto& r : RouteAccess::Routes(*window)) count += r->handler.get() == &handler;
  }
  return count;
}

}  // namespace tabrix
