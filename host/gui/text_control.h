// text_control.h: TextControl ("TEXTCONTROL"), a control with a text, a font and a typed value:
// the base of the editor controls (edits, buttons, combo boxes).
#pragma once

#include <string>

#include "host/gui/control.h"
#include "host/gui/font.h"

namespace tabrix {

// TEXTVALUE is the window text. VALUE is the control's typed value; the base answers the text.
// HYPERLABEL and FIELDSPEC are kept as given (any object, reached late-bound): a field
// specification supplies the type, the display text (its TRANSFORM) and the validation
// (its PERFORMVALIDATIONS and STATUS).
class TextControl : public Control {
 public:
  TextControl(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
              const char* className, DWORD style, DWORD exStyle = 0);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Gives the window the font (null: the system font); redraw repaints it at once.
  virtual void Font(Ref<tabrix::Font> font, bool redraw = true);
  const Ref<tabrix::Font>& Font() const noexcept { return font_; }

  virtual std::string TextValue() const;
  virtual void TextValue(const std::string& text);
  virtual Usual Value() { return Usual(TextValue()); }
  virtual void Value(const Usual& value);

  virtual Ref<Object> HyperLabel() const { return hyperLabel_; }
  virtual void HyperLabel(Ref<Object> label) { hyperLabel_ = std::move(label); }
  virtual Ref<Object> FieldSpec() const { return fieldSpec_; }
  virtual void FieldSpec(Ref<Object> spec) { fieldSpec_ = std::move(spec); }
  // The field specification's verdict on VALUE (TRUE without one); STATUS keeps its answer.
  // (__UPDATE has nothing to take: the value is read from the window.)
  bool PerformValidations() override;
  Usual Status() const override { return status_; }

 protected:
  TextControl() = default;
  // The display text of value: the field specification's TRANSFORM, else by its type.
  std::string DisplayText(const Usual& value);

 private:
  Ref<tabrix::Font> font_;
  Ref<Object> hyperLabel_;
  Ref<Object> fieldSpec_;
  Usual status_;
};

}  // namespace tabrix
