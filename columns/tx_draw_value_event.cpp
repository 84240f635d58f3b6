// tx_draw_value_event.cpp: TXDRAWVALUEEVENT's constructor, finaliser and class table.
#include "columns/tx_draw_value_event.h"

#include "columns/event_args.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/collector.h"

namespace tabrix {
namespace {

// Builds the event that carries what is needed to draw one cell value and publishes it to the host
// language by name. The constructor splits one argument list: the base class takes the host
// values, the members take the rest by position. It then registers the object for finalisation,
// where Axit lets go of references. The accessors in the class table read the members through the
// C++ getters.
constexpr const char* kInit = "TXDRAWVALUEEVENT:INIT";

}  // namespace

// OwnArg counts from the first value after the five host values, so index 0 is uValue, the sixth
// entry of the list, and index 10 is lCurrent, the sixteenth. A wrong class raises here, before
// the body runs, so such an event is never registered for Axit.
TxDrawValueEvent::TxDrawValueEvent(Args args)
    : ControlEvent(Args(HostEventValues(args))),
      value_(OwnArg(args, 0)),
      deviceContext_(static_cast<HDC>(PtrArg(OwnArg(args, 1), kInit))),
      area_(static_cast<RECT*>(PtrArg(OwnArg(args, 2), kInit))),
      font_(ObjectArg<tabrix::Font>(OwnArg(args, 3), kInit)),
      alignment_(LongArg(OwnArg(args, 4), 0, kInit)),
      foreground_(ObjectArg<Color>(OwnArg(args, 5), kInit)),
      background_(ObjectArg<Brush>(OwnArg(args, 6), kInit)),
      deleted_(LogicArg(OwnArg(args, 7), false, kInit)),
      selected_(LogicArg(OwnArg(args, 8), false, kInit)),
      enabled_(LogicArg(OwnArg(args, 9), false, kInit)),
      current_(LogicArg(OwnArg(args, 10), false, kInit)) {
  RegisterAxit(*this);
}

void TxDrawValueEvent::Axit() {
  // Only the address is forgotten; the rectangle belongs to the event's creator.
  area_ = nullptr;
  font_.reset();
  foreground_.reset();
  background_.reset();
}

const ClassInfo& TxDrawValueEvent::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxDrawValueEvent, ControlEvent>("TXDRAWVALUEEVENT", [](ClassInfo& c) {
        // It captures nothing, so the accessors can hold copies that outlive this setup lambda.
        auto self = [](Object& o) -> TxDrawValueEvent& {
          return static_cast<TxDrawValueEvent&>(o);
        };
        c.Access("ALIGNMENT", [self](Object& o) { return Usual(self(o).Alignment()); })
            .Access("AREA", [self](Object& o) { return Usual(Ptr{self(o).Area()}); })
            .Access("BACKGROUND", [self](Object& o) { return ObjectOrNull(self(o).Background()); })
            .Access("CURRENT", [self](Object& o) { return Usual(self(o).Current()); })
            .Access("DELETED", [self](Object& o) { return Usual(self(o).Deleted()); })
            .Access("DEVICECONTEXT",
                    [self](Object& o) { return Usual(Ptr{self(o).DeviceContext()}); })
            .Access("ENABLED", [self](Object& o) { return Usual(self(o).Enabled()); })
            .Access("FONT", [self](Object& o) { return ObjectOrNull(self(o).Font()); })
            .Access("FOREGROUND", [self](Object& o) { return ObjectOrNull(self(o).Foreground()); })
            .Access("SELECTED", [self](Object& o) { return Usual(self(o).Selected()); })
            .Access("VALUE", [self](Object& o) { return self(o).Value(); });
      });
  return cls;
}

}  // namespace tabrix
