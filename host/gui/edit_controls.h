// edit_controls.h: the host's edit controls over the Win32 Edit and RichEdit classes: Edit
// ("EDIT"), SingleLineEdit ("SINGLELINEEDIT", with a picture), MultiLineEdit ("MULTILINEEDIT")
// and RichEdit ("RICHEDIT").
#pragma once

#include <string>

#include "host/gui/edit_string.h"
#include "host/gui/selection.h"
#include "host/gui/text_control.h"

namespace tabrix {

// EDIT{oOwner, xID, oPoint, oDimension[, kStyle]}: a NIL style gives kDefaultStyle; every edit
// gets the sunken client edge. VALUE converts the text by the edit's type: the field
// specification's VALTYPE when it has one, else the type of the value last assigned ("C" before
// any): "N" by Val, "D" by CToD, "L" TRUE for T, .T., TRUE, Y, YES, J, JA (any case).
class Edit : public TextControl {
 public:
  static constexpr DWORD kDefaultStyle = WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

  Edit(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
       const Usual& style = Usual());
  explicit Edit(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual Value() override;
  void Value(const Usual& value) override;
  // The type letter VALUE converts to: the field specification's, else the picture's, else that
  // of the value last assigned.
  std::string ValueType();

  // EM_GETLIMITTEXT / EM_LIMITTEXT.
  virtual int32_t TextLimit() const;
  virtual void TextLimit(int32_t limit);
  // EM_GETSEL / EM_SETSEL (character positions).
  virtual Ref<tabrix::Selection> Selection() const;
  virtual void Selection(const tabrix::Selection& selection);
  // The selected part of the text.
  virtual std::string SelectedText() const;
  // WM_PASTE / WM_CUT.
  virtual void Paste();
  virtual void Cut();

 protected:
  Edit() = default;
  void CreateEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                  const Dimension& size, const Usual& style, const char* className,
                  DWORD defaultStyle);
  // The text VALUE's assignment shows for value.
  virtual std::string EditText(const Usual& value) { return DisplayText(value); }
  // The type letter the picture gives VALUE; none here.
  virtual std::string PictureType() { return {}; }
  // The edit's text as Val reads a number: the text itself here.
  virtual std::string NumberText(const std::string& text) { return text; }
  // The date of the edit's text, by the date format here.
  virtual Date DateOf(const std::string& text);

 private:
  std::string valueType_ = "C";
};

// SINGLELINEEDIT{oOwner, xID, oPoint, oDimension[, kStyle]}. PICTURE ("" for none) formats an
// assigned value by Transform; a text is not padded with blanks to the template's width. A logic
// picture ("L" or "Y") makes VALUE a logic unless the field specification names another type,
// also when only the text was given ("T", "Y", ...). With a picture, typed and pasted characters
// go through its picture processor (__EDITSTRING), which refuses what the picture does not allow.
class SingleLineEdit : public Edit {
 public:
  SingleLineEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                 const Dimension& size, const Usual& style = Usual());
  explicit SingleLineEdit(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual const std::string& Picture() const { return picture_; }
  virtual void Picture(const std::string& picture) { picture_ = picture; }
  // The picture processor; null without a picture.
  virtual Ref<tabrix::EditString> EditString();

 protected:
  SingleLineEdit() = default;
  // WM_CHAR and WM_PASTE of a pictured edit go through its picture processor.
  LRESULT CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string EditText(const Usual& value) override;
  // "L" for a logic picture ("L" or "Y").
  std::string PictureType() override;
  // Without what the picture adds to a number: thousands separators, swapped separators, and
  // parentheses or DB for a negative number.
  std::string NumberText(const std::string& text) override;
  // With @E the text is read day first.
  Date DateOf(const std::string& text) override;

 private:
  std::string picture_;
};

// MULTILINEEDIT{oOwner, xID, oPoint, oDimension[, kStyle]}: a NIL style adds ES_MULTILINE,
// ES_AUTOVSCROLL and WS_VSCROLL to Edit's default; a given style always gets ES_MULTILINE.
class MultiLineEdit : public Edit {
 public:
  static constexpr DWORD kDefaultStyle =
      WS_CHILD | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;

  MultiLineEdit(Ref<EventContext> owner, const Usual& id, const Point& origin,
                const Dimension& size, const Usual& style = Usual());
  explicit MultiLineEdit(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  MultiLineEdit() = default;
};

// RICHEDIT{oOwner, xID, oPoint, oDimension[, kStyle]}: a multi-line edit of the RichEdit20A
// class (riched20.dll is loaded on first use). A text assigned to VALUE that is RTF ("{\rtf...")
// is streamed in as such, and VALUE then answers the content streamed out as RTF; any other value
// is shown as Edit shows it and VALUE stays plain text.
class RichEdit : public MultiLineEdit {
 public:
  RichEdit(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
           const Usual& style = Usual());
  explicit RichEdit(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual Value() override;
  void Value(const Usual& value) override;

 private:
  bool rtf_ = false;  // the value last assigned was RTF
};

}  // namespace tabrix
