// validation.cpp: the editor's validation when an edit is to be closed, with the check that its
// text converts to the column's type, and its error message in German or English.
#include <windows.h>

#include <algorithm>
#include <string>

#include "grid/tabrix.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "host/rt/strings.h"
#include "host/rt/transform.h"
#include "host/txsystem/language.h"

namespace tabrix {

using namespace literals;

namespace {

// Asked anew for each text, as the user may switch languages while the grid lives.
bool German() { return (txsysGetLanguageID() & 0xFFFF) == LANG_GERMAN; }

std::string TextOf(const Usual& value) {
  return value.IsString() ? std::string(value.AsText()) : AsString(value);
}

// FALSE when the text of an edit over a number, date or logic column does not convert: its value
// is the empty one, but the text neither is blank, nor shows the stored or the empty value by its
// picture, nor spells zero, the empty date or a false word. Writing it would store the empty value.
bool TextConverts(Object& editor, const Usual& stored) {
  const Usual value = IVarGet(editor, "VALUE"_sym);
  if (!value.IsNumeric() && !value.IsDate() && !value.IsLogic()) return true;
  const Usual empty = EmptyOfType(value);
  if (!Equals(value, empty)) return true;
  const std::string text = AllTrim(IVarGet(editor, "TEXTVALUE"_sym));
  if (text.empty()) return true;
  if (IsAccess(editor, "PICTURE"_sym)) {
    const Usual picture = IVarGet(editor, "PICTURE"_sym);
    if (!Empty(picture)) {
      for (const Usual& shown : {stored, empty}) {
        try {
          if (!shown.IsNil() && AllTrim(Usual(Transform(shown, picture))) == text) return true;
        } catch (const HostError&) {
          // a value the picture cannot show: judged by the text alone
        }
      }
    }
  }
  if (value.IsDate()) {
    return std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  if (value.IsNumeric()) {
    return std::all_of(text.begin(), text.end(), [](char c) {
      return c == '0' || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')' ||
             c == SetDecimalSep() || c == SetThousandSep();
    });
  }
  const std::string word = Upper(Usual(text));
  for (const char* no : {"F", ".F.", "FALSE", "N", "NO", "NEIN"}) {
    if (word == no) return true;
  }
  return false;
}

}  // namespace

bool Tabrix::ValidateEdit() {
  const int32_t columnNo = editCell_ ? editCell_->Column() : 0;
  Ref<TxDataColumn> column;
  if (columnNo >= 1 && columnNo <= static_cast<int32_t>(columnOpenList_.size())) {
    column = columnOpenList_[columnNo - 1];
  }
  Ref<Control> editor = editControl_;
  const bool logic = column && Equals(Usual(column->ValType()), Usual("L"));
  // An edit's text that does not convert is refused like a failed validation, also for logic
  // columns, whose validation is not asked.
  const bool edit = IsInstanceOf(*editor, "EDIT"_sym) && !IsInstanceOf(*editor, "MULTILINEEDIT"_sym);
  if (logic && !edit) return true;

  Send(*editor, "__UPDATE"_sym);
  bool failed = false;
  if (!logic) {
    // A control's own validation answers a logic; any other answer lets the input pass.
    const Usual verdict = Send(*editor, "PERFORMVALIDATIONS"_sym);
    failed = verdict.IsLogic() && !verdict.AsLogic();
  }
  if (!failed && (!edit || TextConverts(*editor, column ? column->Value() : Usual()))) return true;

  if (windowDestroying_) return false;  // no box while the window goes: the edit is dropped
  const Usual status = failed ? IVarGet(*editor, "STATUS"_sym) : Usual();
  std::string caption;
  std::string text;
  if (!Empty(status)) {
    caption = TextOf(IVarGet(status, "CAPTION"_sym));
    text = TextOf(IVarGet(status, "DESCRIPTION"_sym));
  } else {
    caption = German() ? "Eingabefehler: " : "Error: ";
    const Usual title = column ? column->Caption() : Usual();
    if (title.IsString() && !title.AsText().empty()) {
      caption += title.AsText();
    } else {
      caption += German() ? "Spalte " : "Column ";
      caption += std::to_string(columnNo);
    }
    text = German() ? "Der eingegebene Wert ist ung\xFCltig." : "Invalid input value.";
  }
  MessageBoxA(Handle(), text.c_str(), caption.c_str(), MB_ICONHAND | MB_OK);
  return false;
}

}  // namespace tabrix
