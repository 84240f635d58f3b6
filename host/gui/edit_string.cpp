// edit_string.cpp: EditString and the class EDITSTRING.
#include "host/gui/edit_string.h"

#include <windows.h>

#include "host/gui/edit_controls.h"
#include "host/rt/class_info.h"
#include "host/rt/picture.h"
#include "host/rt/picture_typing.h"

namespace tabrix {

// Reads the edit's text, selection and type, lets TypeIntoPicture work out the new text and caret,
// and then applies the difference to the window.
bool EditString::ProcessChar(char c) {
  if (!edit_ || !edit_->Handle()) return false;
  if (GetWindowLongA(edit_->Handle(), GWL_STYLE) & ES_READONLY) return false;
  const std::string text = edit_->TextValue();
  const Ref<Selection> selection = edit_->Selection();
  const std::string type = edit_->ValueType();
  const auto typed =
      TypeIntoPicture(Picture(edit_->Picture()), type.empty() ? 'C' : type.front(), text,
                      static_cast<std::size_t>(selection->Start()),
                      static_cast<std::size_t>(selection->Finish()), c);
  if (!typed) return false;
  // WM_SETTEXT does not ask the limit the edit keeps for typing.
  const int32_t limit = edit_->TextLimit();
  // Only a text that grows is refused, so one already longer than the limit can still be overtyped
  // or shortened.
  if (typed->text.size() > text.size() && typed->text.size() > static_cast<std::size_t>(limit)) {
    return false;
  }
  // Only the changed middle is replaced, so that the edit can undo it.
  std::size_t same = 0;
  while (same < text.size() && same < typed->text.size() && text[same] == typed->text[same]) ++same;
  // The common end may not overlap the common start. From "aab" to "aaab", same is 2 and tail 1,
  // so the middle is one "a", inserted at position 2.
  std::size_t tail = 0;
  while (tail < text.size() - same && tail < typed->text.size() - same &&
         text[text.size() - 1 - tail] == typed->text[typed->text.size() - 1 - tail]) {
    ++tail;
  }
  const std::string middle = typed->text.substr(same, typed->text.size() - same - tail);
  const HWND hwnd = edit_->Handle();
  SendMessageA(hwnd, EM_SETSEL, same, text.size() - tail);
  SendMessageA(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(middle.c_str()));
  // The replacement leaves the caret after the middle; the picture may want it elsewhere, for
  // example past a fixed character.
  SendMessageA(hwnd, EM_SETSEL, typed->caret, typed->caret);
  return true;
}

const ClassInfo& EditString::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<EditString>("EDITSTRING", [](ClassInfo& c) {
    c.Method("PROCESSCHAR", [](Object& o, Args a) {
      const Usual& ch = Arg(a, 0);
      // Only the first character of a longer string is used; an empty string or another type
      // answers FALSE.
      if (!ch.IsString() || ch.AsText().empty()) return Usual(false);
      return Usual(static_cast<EditString&>(o).ProcessChar(ch.AsText().front()));
    });
  });
  return cls;
}

}  // namespace tabrix
