// edit_string.h: EditString ("EDITSTRING"), the picture processor of a single-line edit.
#pragma once

#include "host/rt/object.h"
#include "host/rt/ref.h"

namespace tabrix {

class SingleLineEdit;

// Puts characters into the edit's text at its selection as its picture allows them
// (TypeIntoPicture), within the edit's text limit. The edit's __EDITSTRING answers one while it
// has a picture.
class EditString : public Object {
 public:
  explicit EditString(Ref<SingleLineEdit> edit) : edit_(std::move(edit)) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // PROCESSCHAR(cChar): c as if typed (the edit can undo it); FALSE, with the text unchanged,
  // when the picture refuses it, the text limit leaves no room or the edit is read-only.
  virtual bool ProcessChar(char c);

 private:
  Ref<SingleLineEdit> edit_;
};

}  // namespace tabrix
