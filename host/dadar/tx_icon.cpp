// tx_icon.cpp: TXICON and its class table (ACCESS SIZE).
#include "host/dadar/tx_icon.h"

#include "host/dadar/icon_drawing.h"
#include "host/gui/typed_arg.h"

namespace tabrix {

TxIcon::TxIcon(Args args) {
  const Usual& first = Arg(args, 0);
  if (first.IsPtr()) {
    Reset(static_cast<HICON>(first.AsPtr()), !LogicArg(Arg(args, 1), false, "TXICON:INIT"));
    return;
  }
  Ref<ResourceID> id = ObjectArg<ResourceID>(first, "TXICON:INIT");
  if (!id) throw HostError(ErrorKind::Argument, "resource or icon handle required", "TXICON:INIT", {first});
  Load(*id, LongArg(Arg(args, 1), 0, "TXICON:INIT"), LongArg(Arg(args, 2), 0, "TXICON:INIT"));
}

Ref<Dimension> TxIcon::Size() const { return txicoGetSize(Handle()); }

const ClassInfo& TxIcon::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxIcon, Icon>("TXICON", [](ClassInfo& c) {
    c.Access("SIZE", [](Object& s) { return Usual(static_cast<TxIcon&>(s).Size()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxIcon::StaticClass();

}  // namespace

}  // namespace tabrix
