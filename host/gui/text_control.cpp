// text_control.cpp: the text, font, value and validation of TextControl, and the class
// TEXTCONTROL.
#include "host/gui/text_control.h"

#include <vector>

#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/convert.h"
#include "host/rt/late_binding.h"

namespace tabrix {

// Keeps a control's text in its window and converts typed values to and from it. Assigning VALUE
// runs DisplayText, which may consult the field specification, and then writes the window text;
// reading goes back to the window, as no copy is held. Validation hands the current value to the
// same specification and stores its status. Without a window, reads give an empty string and text
// writes are dropped.
TextControl::TextControl(Ref<EventContext> owner, const Usual& id, const Point& origin,
                         const Dimension& size, const char* className, DWORD style,
                         DWORD exStyle) {
  Create(std::move(owner), id, origin, size, className, style, exStyle);
}

// The font is remembered even when there is no window; only the message needs one.
void TextControl::Font(Ref<tabrix::Font> font, bool redraw) {
  font_ = std::move(font);
  if (!Handle()) return;
  HFONT handle = font_ ? font_->Handle() : nullptr;
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(handle), redraw ? TRUE : FALSE);
}

std::string TextControl::TextValue() const {
  if (!Handle()) return std::string();
  const int length = GetWindowTextLengthA(Handle());
  // One extra char holds the terminator: for "abc" the length is 3, the buffer 4, and
  // GetWindowTextA returns 3, not counting the terminator.
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  const int got = GetWindowTextA(Handle(), text.data(), length + 1);
  return std::string(text.data(), static_cast<std::size_t>(got > 0 ? got : 0));
}

void TextControl::TextValue(const std::string& text) {
  if (Handle()) SetWindowTextA(Handle(), text.c_str());
}

void TextControl::Value(const Usual& value) { TextValue(DisplayText(value)); }

std::string TextControl::DisplayText(const Usual& value) {
  if (fieldSpec_ && IsMethod(*fieldSpec_, Symbol::Intern("TRANSFORM"))) {
    // A TRANSFORM answer that is not a string is ignored, and the value is then formatted by its
    // own type.
    Usual text = Send(*fieldSpec_, Symbol::Intern("TRANSFORM"), value);
    if (text.IsString()) return std::string(text.AsText());
  }
  if (value.IsString()) return std::string(value.AsText());
  if (value.IsNil()) return std::string();
  if (value.IsNumeric()) return NTrim(value);
  return AsString(value);
}

bool TextControl::PerformValidations() {
  // Cleared first, so that a status from an earlier run does not outlive a check that sets none.
  status_ = Usual();
  if (!fieldSpec_ || !IsMethod(*fieldSpec_, Symbol::Intern("PERFORMVALIDATIONS"))) return true;
  const Usual verdict = Send(*fieldSpec_, Symbol::Intern("PERFORMVALIDATIONS"), Value());
  // Read only after PERFORMVALIDATIONS has run, so it reflects this check.
  if (IsAccess(*fieldSpec_, Symbol::Intern("STATUS"))) {
    status_ = IVarGet(*fieldSpec_, Symbol::Intern("STATUS"));
  }
  // Only a logic FALSE rejects the value; NIL or any other type of answer counts as passed.
  return !verdict.IsLogic() || verdict.AsLogic();
}

const ClassInfo& TextControl::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TextControl, Control>("TEXTCONTROL", [](ClassInfo& c) {
        auto self = [](Object& o) -> TextControl& { return static_cast<TextControl&>(o); };
        c.Method("FONT",
                 [self](Object& o, Args a) {
                   self(o).Font(ObjectArg<tabrix::Font>(Arg(a, 0), "FONT"),
                                LogicArg(Arg(a, 1), true, "FONT"));
                   return Usual();
                 })
            .Access("FONT", [self](Object& o) { return ObjectOrNull(self(o).Font()); })
            .Access("TEXTVALUE", [self](Object& o) { return Usual(self(o).TextValue()); })
            .Assign("TEXTVALUE",
                    [self](Object& o, const Usual& v) {
                      // Unlike VALUE, this bypasses DisplayText, so the field specification's
                      // TRANSFORM is not applied.
                      self(o).TextValue(v.IsString() ? std::string(v.AsText()) : AsString(v));
                    })
            .Access("VALUE", [self](Object& o) { return self(o).Value(); })
            .Assign("VALUE", [self](Object& o, const Usual& v) { self(o).Value(v); })
            .Access("HYPERLABEL", [self](Object& o) { return ObjectOrNull(self(o).HyperLabel()); })
            .Assign("HYPERLABEL",
                    [self](Object& o, const Usual& v) {
                      self(o).HyperLabel(ObjectArg<Object>(v, "HYPERLABEL"));
                    })
            .Access("FIELDSPEC", [self](Object& o) { return ObjectOrNull(self(o).FieldSpec()); })
            .Assign("FIELDSPEC",
                    [self](Object& o, const Usual& v) {
                      self(o).FieldSpec(ObjectArg<Object>(v, "FIELDSPEC"));
                    });
      });
  return cls;
}

}  // namespace tabrix
