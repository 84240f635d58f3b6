// custom_control.h: CustomControl ("CUSTOMCONTROL"), a control of the host's own window class,
// the base of controls that paint themselves (the grid).
#pragma once

#include <optional>

#include "host/gui/control.h"

namespace tabrix {

// The window class kControlClassName: CS_DBLCLKS, the arrow cursor, no CS_OWNDC. Without a
// style the control gets kDefaultStyle (WS_CHILD | WS_TABSTOP, not visible).
class CustomControl : public Control {
 public:
  static constexpr DWORD kDefaultStyle = WS_CHILD | WS_TABSTOP;

  CustomControl(Ref<EventContext> owner, const Usual& id, const Point& origin,
                const Dimension& size, std::optional<DWORD> style = std::nullopt);
  // CUSTOMCONTROL{oOwner, xID, oPoint, oDimension[, kStyle]}: a NIL style is the default.
  explicit CustomControl(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  // As Control: a subclass calls Create from its own constructor.
  CustomControl() = default;
  void Create(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
              std::optional<DWORD> style = std::nullopt);
};

}  // namespace tabrix
