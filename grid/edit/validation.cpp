// validation.cpp: the editor's validation when an edit is to be closed, and its error message in
// German or English.
#include <windows.h>

#include <string>

#include "grid/tabrix.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/language.h"

namespace tabrix {

using namespace literals;

namespace {

// Asked anew for each text, as the user may switch languages while the grid lives.
bool German() { return (txsysGetLanguageID() & 0xFFFF) == LANG_GERMAN; }

std::string TextOf(const Usual& value) { return value.IsString() ? value.AsText() : AsString(value); }

}  // namespace

bool Tabrix::ValidateEdit() {
  const int32_t columnNo = editCell_ ? editCell_->Column() : 0;
  Ref<TxDataColumn> column;
  if (columnNo >= 1 && columnNo <= static_cast<int32_t>(columnOpenList_.size())) {
    column = columnOpenList_[columnNo - 1];
  }
  if (column && Equals(Usual(column->ValType()), Usual("L"))) return true;

  Ref<Control> editor = editControl_;
  Send(*editor, "__UPDATE"_sym);
  // A control's own validation answers a logic; any other answer lets the input pass.
  const Usual verdict = Send(*editor, "PERFORMVALIDATIONS"_sym);
  if (!verdict.IsLogic() || verdict.AsLogic()) return true;

  if (windowDestroying_) return false;  // no box while the window goes: the edit is dropped
  const Usual status = IVarGet(*editor, "STATUS"_sym);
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
