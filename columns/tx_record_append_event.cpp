// tx_record_append_event.cpp: TXRECORDAPPENDEVENT's constructors, the SERVER fallback and the
// class table.
#include "columns/tx_record_append_event.h"

#include "columns/event_args.h"
#include "host/gui/event_context.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/collector.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

// Carries the append mode and, if given, the server that a record append concerns. Both
// constructors end by registering for finalisation, which runs Destruct through Axit. Server
// answers the stored reference first and otherwise asks the control behind lParam at each call, so
// its result can change during the event's life.
TxRecordAppendEvent::TxRecordAppendEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         Ref<EventContext> window, int32_t mode,
                                         Ref<Object> server)
    : ControlEvent(hwnd, message, wParam, lParam, std::move(window)),
      mode_(mode),
      server_(std::move(server)) {
  RegisterAxit(*this);
}

TxRecordAppendEvent::TxRecordAppendEvent(Args args)
    : ControlEvent(Args(HostEventValues(args))),
      mode_(LongArg(OwnArg(args, 0), 0, "TXRECORDAPPENDEVENT:INIT")) {
  // An empty value leaves server_ null, and that null is what later sends Server() to the control.
  const Usual& server = OwnArg(args, 1);
  if (!Empty(server)) server_ = ObjectArg<Object>(server, "TXRECORDAPPENDEVENT:INIT");
  RegisterAxit(*this);
}

Ref<Object> TxRecordAppendEvent::Server() const {
  if (server_) return server_;
  // The control is found from lParam only: with lParam 0 there is no control, so the window in
  // hWnd (the owner) never answers for it.
  HWND control = reinterpret_cast<HWND>(LParam());
  Ref<EventContext> object = control ? GetObjectByHandle(control) : nullptr;
  // The access is checked first because not every window's object has a SERVER to read.
  if (!object || !IsAccess(*object, "SERVER"_sym)) return nullptr;
  Usual server = IVarGet(*object, "SERVER"_sym);
  // A SERVER that holds something other than an object counts as none.
  return server.IsObject() ? server.AsObject() : nullptr;
}

// Afterwards Server() is back to asking the control, so it may still answer an object. A call by
// hand followed by the finaliser's is harmless, as resetting an empty reference does nothing.
void TxRecordAppendEvent::Destruct() { server_.reset(); }

const ClassInfo& TxRecordAppendEvent::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxRecordAppendEvent, ControlEvent>(
      "TXRECORDAPPENDEVENT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxRecordAppendEvent& {
          return static_cast<TxRecordAppendEvent&>(o);
        };
        c.Method("DESTRUCT",
                 [self](Object& o, Args) {
                   self(o).Destruct();
                   return Usual();
                 })
            .Access("MODE", [self](Object& o) { return Usual(self(o).Mode()); })
            .Access("SERVER", [self](Object& o) { return ObjectOrNull(self(o).Server()); });
      });
  return cls;
}

}  // namespace tabrix
