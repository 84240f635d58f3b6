// routing.cpp: DADAR's routing functions over the host windows' message routes.
#include "host/dadar/routing.h"

#include "host/gui/event_context.h"
#include "host/gui/message_routes.h"
#include "host/gui/typed_arg.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Adds and removes message routes on a window object; the routes themselves are kept behind the
// message_routes calls, not here. The late-bound forms turn host values into object references,
// hold them for the length of the call and pass them to the typed forms. Those reach the window's
// routes through a cast to EventContext: registering throws when the cast fails, while
// unregistering passes over that step.
constexpr const char* kRegister = "TXREGISTERBYEVENTHANDLER";
constexpr const char* kUnregister = "TXUNREGISTERBYEVENTHANDLER";

Symbol SymbolArg(const Usual& value, const char* operation) {
  if (!value.IsSymbol()) {
    throw HostError(ErrorKind::TypeMismatch, "symbol required", operation, {value});
  }
  return value.AsSymbol();
}

}  // namespace

bool txRegisterByEventHandler(Object& window, Object& handler, Symbol selector, int) {
  auto* context = dynamic_cast<EventContext*>(&window);
  if (!context) {
    throw HostError(ErrorKind::Argument, "a window or control object is required", kRegister,
                    {Usual(ClassName(window))});
  }
  return AddMessageRoute(*context, handler, selector);
}

bool txRegisterByEventHandler(const Usual& window, const Usual& handler, const Usual& selector,
                              const Usual& flags) {
  // NIL and null objects come back from ObjectArg as null references, so both are checked before
  // being dereferenced below.
  Ref<Object> target = ObjectArg<Object>(window, kRegister);
  Ref<Object> receiver = ObjectArg<Object>(handler, kRegister);
  if (!target || !receiver) {
    throw HostError(ErrorKind::Argument, "a window and a handler object are required", kRegister,
                    {window, handler});
  }
  return txRegisterByEventHandler(*target, *receiver, SymbolArg(selector, kRegister),
                                  LongArg(flags, 0, kRegister));
}

void txUnregisterByEventHandler(Object& window, Object& handler) {
  if (auto* context = dynamic_cast<EventContext*>(&window)) RemoveMessageRoutes(*context, &handler);
}

void txUnregisterByEventHandler(Object& window, Symbol what) {
  // Tested before any route is touched, so a wrong symbol leaves the routes as they were.
  if (what != "ALL"_sym) {
    throw HostError(ErrorKind::Argument, "#ALL or a handler object is required", kUnregister,
                    {Usual(what)});
  }
  // The null handler stands for every handler, where the overload above names one.
  if (auto* context = dynamic_cast<EventContext*>(&window)) RemoveMessageRoutes(*context, nullptr);
  // Outside the cast's condition, because an object that is no window may still be the handler of
  // other windows' routes.
  RemoveRoutesOfHandler(window);
}

void txUnregisterByEventHandler(const Usual& window, const Usual& handlerOrAll) {
  Ref<Object> target = ObjectArg<Object>(window, kUnregister);
  if (!target) return;
  if (handlerOrAll.IsSymbol()) {
    txUnregisterByEventHandler(*target, handlerOrAll.AsSymbol());
  } else if (Ref<Object> handler = ObjectArg<Object>(handlerOrAll, kUnregister)) {
    txUnregisterByEventHandler(*target, *handler);
  }
}

}  // namespace tabrix
