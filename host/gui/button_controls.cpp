// button_controls.cpp: Button, CheckBox and PushButton, and their classes.
#include "host/gui/button_controls.h"

#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/convert.h"

namespace tabrix {
namespace {

// Builds three controls on the one Win32 "Button" window class; what tells them apart at creation
// is the default style each constructor hands to CreateButton. The constructors taking Args unpack
// the host's argument list and delegate to the typed ones. CheckBox adds a value on top, which it
// keeps in the window itself and reads and writes by messages.
constexpr DWORD kButtonStyle = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;

}  // namespace

Button::Button(Ref<EventContext> owner, const Usual& id, const Point& origin,
               const Dimension& size, const Usual& text, const Usual& style) {
  CreateButton(std::move(owner), id, origin, size, text, style, kButtonStyle);
}

// The point and dimension objects made here are temporaries; they live until the delegated
// constructor returns, so passing references to them is enough.
Button::Button(Args args)
    : Button(OwnerArg(Arg(args, 0), "BUTTON"), Arg(args, 1),
             *PointArgOrOrigin(Arg(args, 2), "BUTTON"),
             *DimensionArgOrEmpty(Arg(args, 3), "BUTTON"), Arg(args, 4), Arg(args, 5)) {}

// A style that is given replaces the default as a whole and is not merged with it, so it has to
// bring WS_CHILD and the button type itself.
void Button::CreateButton(Ref<EventContext> owner, const Usual& id, const Point& origin,
                          const Dimension& size, const Usual& text, const Usual& style,
                          DWORD defaultStyle) {
  const DWORD windowStyle =
      style.IsNil() ? defaultStyle : static_cast<DWORD>(ParamArg(style, "BUTTON"));
  Create(std::move(owner), id, origin, size, "Button", windowStyle);
  // The text is set only once the window has been created. A value that is not a string, such as
  // the number 5, is passed over and the button keeps its empty caption.
  if (text.IsString()) TextValue(std::string(text.AsText()));
}

CheckBox::CheckBox(Ref<EventContext> owner, const Usual& id, const Point& origin,
                   const Dimension& size, const Usual& text, const Usual& style) {
  CreateButton(std::move(owner), id, origin, size, text, style, kCheckBoxStyle);
}

CheckBox::CheckBox(Args args)
    : CheckBox(OwnerArg(Arg(args, 0), "CHECKBOX"), Arg(args, 1),
               *PointArgOrOrigin(Arg(args, 2), "CHECKBOX"),
               *DimensionArgOrEmpty(Arg(args, 3), "CHECKBOX"),
               Arg(args, 4), Arg(args, 5)) {}

// Without a window the answer is 0, which equals BST_UNCHECKED, so Value then gives FALSE and not
// NIL.
int32_t CheckBox::CheckState() const {
  return Handle() ? static_cast<int32_t>(SendMessageA(Handle(), BM_GETCHECK, 0, 0)) : 0;
}

Usual CheckBox::Value() {
  const int32_t state = CheckState();
  if (state == BST_INDETERMINATE) return Usual();
  return Usual(state == BST_CHECKED);
}

void CheckBox::Value(const Usual& value) {
  if (!Handle()) return;
  WPARAM state = BST_UNCHECKED;
  if (value.IsLogic()) {
    state = value.AsLogic() ? BST_CHECKED : BST_UNCHECKED;
  } else if (value.IsNumeric()) {
    // Compared as a float, so that 0.5 counts as checked instead of being cut to 0.
    state = value.AsFloat() != 0 ? BST_CHECKED : BST_UNCHECKED;
  } else if (value.IsNil()) {
    // The button type is a number in the low bits and not a set of flags, so it is masked out and
    // compared whole: BS_3STATE is 5 and BS_AUTO3STATE is 6, which share a bit with each other and
    // with other types. In a two-state box NIL leaves state at BST_UNCHECKED.
    const DWORD kind = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)) & BS_TYPEMASK;
    if (kind == BS_3STATE || kind == BS_AUTO3STATE) state = BST_INDETERMINATE;
  }
  SendMessageA(Handle(), BM_SETCHECK, state, 0);
}

PushButton::PushButton(Ref<EventContext> owner, const Usual& id, const Point& origin,
                       const Dimension& size, const Usual& text, const Usual& style) {
  CreateButton(std::move(owner), id, origin, size, text, style, kButtonStyle);
}

PushButton::PushButton(Args args)
    : PushButton(OwnerArg(Arg(args, 0), "PUSHBUTTON"), Arg(args, 1),
                 *PointArgOrOrigin(Arg(args, 2), "PUSHBUTTON"),
                 *DimensionArgOrEmpty(Arg(args, 3), "PUSHBUTTON"),
                 Arg(args, 4), Arg(args, 5)) {}

const ClassInfo& Button::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Button, TextControl>("BUTTON");
  return cls;
}

const ClassInfo& CheckBox::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<CheckBox, Button>("CHECKBOX", [](ClassInfo& c) {
        c.Access("CHECKSTATE",
                 [](Object& o) { return Usual(static_cast<CheckBox&>(o).CheckState()); });
      });
  return cls;
}

const ClassInfo& PushButton::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<PushButton, Button>("PUSHBUTTON");
  return cls;
}

}  // namespace tabrix
