// custom_control.cpp: controls of the host control class, and the class CUSTOMCONTROL.
#include "host/gui/custom_control.h"

#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/gui/window_class.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Turns host arguments into typed values and passes them to Control::Create with the host's own
// window class, filling in the default style when none was given.
CustomControl::CustomControl(Ref<EventContext> owner, const Usual& id, const Point& origin,
                             const Dimension& size, std::optional<DWORD> style) {
  Create(std::move(owner), id, origin, size, style);
}

CustomControl::CustomControl(Args args) {
  Ref<Point> origin = ObjectArg<Point>(Arg(args, 2), "CUSTOMCONTROL");
  Ref<Dimension> size = ObjectArg<Dimension>(Arg(args, 3), "CUSTOMCONTROL");
  std::optional<DWORD> style;
  // Only NIL leaves the style empty. An explicit 0 counts as a given style, so the control loses
  // WS_TABSTOP but still gets WS_CHILD from Control::Create.
  if (!Arg(args, 4).IsNil()) style = static_cast<DWORD>(ParamArg(Arg(args, 4), "CUSTOMCONTROL"));
  Create(OwnerArg(Arg(args, 0), "CUSTOMCONTROL"), Arg(args, 1), origin ? *origin : Point(0, 0),
         size ? *size : Dimension(0, 0), style);
}

void CustomControl::Create(Ref<EventContext> owner, const Usual& id, const Point& origin,
                           const Dimension& size, std::optional<DWORD> style) {
  // The base name must be spelled out because this Create hides it. The extended style stays 0.
  Control::Create(std::move(owner), id, origin, size, HostWindowClass(kControlClassName),
                  style.value_or(kDefaultStyle));
}

const ClassInfo& CustomControl::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<CustomControl, Control>("CUSTOMCONTROL");
  return cls;
}

}  // namespace tabrix
