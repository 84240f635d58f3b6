// button_controls.h: the host's buttons over the Win32 Button class: Button ("BUTTON"),
// CheckBox ("CHECKBOX") and PushButton ("PUSHBUTTON").
#pragma once

#include "host/gui/text_control.h"

namespace tabrix {

// BUTTON{oOwner, xID, oPoint, oDimension[, cText[, kStyle]]}; a NIL style gives the class's
// default. TEXTVALUE is the button's text.
class Button : public TextControl {
 public:
  Button(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
         const Usual& text = Usual(), const Usual& style = Usual());
  explicit Button(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  Button() = default;
  void CreateButton(Ref<EventContext> owner, const Usual& id, const Point& origin,
                    const Dimension& size, const Usual& text, const Usual& style,
                    DWORD defaultStyle);
};

// CHECKBOX{oOwner, xID, oPoint, oDimension[, cText[, kStyle]]}; a NIL style gives an automatic
// check box. VALUE: TRUE checked, FALSE unchecked, NIL indeterminate; the assign checks for a
// TRUE or a number other than 0, shows the third state for NIL in a three-state box and clears
// it otherwise.
class CheckBox : public Button {
 public:
  CheckBox(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
           const Usual& text = Usual(), const Usual& style = Usual());
  explicit CheckBox(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual Value() override;
  void Value(const Usual& value) override;
  // BM_GETCHECK: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
  int32_t CheckState() const;

 protected:
  CheckBox() = default;
};

// PUSHBUTTON{oOwner, xID, oPoint, oDimension[, cText[, kStyle]]}: a BS_PUSHBUTTON.
class PushButton : public Button {
 public:
  PushButton(Ref<EventContext> owner, const Usual& id, const Point& origin,
             const Dimension& size, const Usual& text = Usual(), const Usual& style = Usual());
  explicit PushButton(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tabrix
