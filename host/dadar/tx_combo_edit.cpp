// tx_combo_edit.cpp: TxComboEdit's list and value, and the class TXCOMBOEDIT.
#include "host/dadar/tx_combo_edit.h"

#include <vector>

#include "host/dadar/tx_combo_list.h"
#include "host/gui/combo_box.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/key_event.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"

namespace tabrix {
namespace {

// An item's display text and value: {text, value}, {text} or a bare value.
const Usual& ItemPart(const Usual& item, std::size_t part) {
  if (item.IsArray() && item.AsArray() && item.AsArray()->Size() >= 1) {
    // A one-element item serves as both parts: {"A"} gives "A" for part 2 as well. An empty array
    // does not get here and is returned whole as a bare value.
    const Ref<Array>& pair = item.AsArray();
    return pair->Get(part <= pair->Size() ? part : 1);
  }
  return item;
}

}  // namespace

bool TxComboEdit::FillUsing(const Usual& items) {
  // An open list still shows the old items, and its line numbers are used as indexes into items_,
  // so it is closed before they are replaced.
  HideList();
  // Anything but an array leaves the edit without items; ItemCount() is then 0 and the loops over
  // the items do nothing.
  items_ = items.IsArray() ? items.AsArray() : nullptr;
  return true;
}

std::string TxComboEdit::ItemDisplay(std::size_t n) const {
  if (n < 1 || n > ItemCount()) return {};
  return ItemText(ItemPart(items_->Get(n), 1));
}

void TxComboEdit::ShowList() {
  if (IsListShown() || !Handle()) return;
  std::vector<std::string> lines;
  for (std::size_t n = 1; n <= ItemCount(); ++n) lines.push_back(ItemDisplay(n));
  list_ = TxComboList::Open(*this, lines);
  if (!list_) return;
  const std::string text = TextValue();
  for (std::size_t n = 1; n <= ItemCount(); ++n) {
    // Marks the line that the field already shows. The loop runs on after a match, so among equal
    // texts the last one ends up marked.
    if (lines[n - 1] == text) list_->CurrentLine(static_cast<int32_t>(n));
  }
}

void TxComboEdit::HideList() {
  // list_ is emptied before Destroy, so a nested HideList during the destruction finds nothing to
  // do. The local reference keeps the list object alive until Destroy has returned.
  const Ref<TxComboList> list = std::move(list_);
  list_ = nullptr;
  if (list) list->Destroy();
}

bool TxComboEdit::IsListShown() const { return list_ && list_->Handle() && IsWindowVisible(list_->Handle()); }

HWND TxComboEdit::ListHandle() const { return list_ ? list_->Handle() : nullptr; }

void TxComboEdit::ShowItem(int32_t n) {
  TextValue(ItemDisplay(static_cast<std::size_t>(n)));
  // The text is read back from the field, so the selection ends where the text really held there
  // ends.
  Selection(tabrix::Selection(0, static_cast<int32_t>(TextValue().size())));
}

void TxComboEdit::ChooseItem(int32_t n) {
  if (n < 1 || static_cast<std::size_t>(n) > ItemCount()) return;
  HideList();
  ShowItem(n);
}

Usual TxComboEdit::Value() {
  const std::string text = TextValue();
  for (std::size_t n = 1; n <= ItemCount(); ++n) {
    // The first item with this display text wins, so equal texts with different values all answer
    // the value of the first.
    if (ItemDisplay(n) == text) return ItemPart(items_->Get(n), 2);
  }
  return SingleLineEdit::Value();
}

void TxComboEdit::Value(const Usual& value) {
  // The edit takes the value in its own way first, and that stays when no item matches. With the
  // item {"One", 1}, assigning 1 ends with "One" in the field.
  SingleLineEdit::Value(value);
  for (std::size_t n = 1; n <= ItemCount(); ++n) {
    if (ExactEquals(ItemPart(items_->Get(n), 2), value)) {
      TextValue(ItemDisplay(n));
      return;
    }
  }
}

Usual TxComboEdit::KeyDown(KeyEvent& event) {
  const int32_t key = event.KeyCode();
  // The high bit of GetKeyState means the key is down, which makes the result negative.
  const bool alt = GetKeyState(VK_MENU) < 0;
  bool handled = true;
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (IsListShown()) {
      HideList();
    } else {
      ShowList();
    }
  } else if (IsListShown() && (key == VK_DOWN || key == VK_UP)) {
    const int32_t lines = list_->LineCount();
    const int32_t line = list_->CurrentLine() + (key == VK_DOWN ? 1 : -1);
    if (line >= 1 && line <= lines) {
      list_->CurrentLine(line);
      ShowItem(line);
    }
  } else if (IsListShown() && key == VK_RETURN) {
    const int32_t line = list_->CurrentLine();
    if (line > 0) {
      ChooseItem(line);
    } else {
      HideList();
    }
  } else if (IsListShown() && key == VK_ESCAPE) {
    HideList();
  } else {
    handled = false;
  }
  // Enter, Escape and the plain arrows also come this way while the list is closed, so they keep
  // their usual effect in the edit.
  if (!handled) return SingleLineEdit::KeyDown(event);
  EventReturnValue(0);
  return Usual(0);
}

Usual TxComboEdit::FocusChange(FocusChangeEvent& event) {
  if (event.UMsg() == WM_KILLFOCUS) HideList();
  return SingleLineEdit::FocusChange(event);
}

LRESULT TxComboEdit::CallDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CEM_SHOWLIST:
      ShowList();
      return IsListShown() ? 1 : 0;
    case CEM_HIDELIST:
      HideList();
      return 1;
    case CEM_ISLISTSHOWN:
      return IsListShown() ? 1 : 0;
    case WM_SHOWWINDOW:
      // wParam is FALSE when the edit is being hidden. The list is a top-level window of its own
      // and would stay on the screen.
      if (!wParam) HideList();
      break;
    case WM_DESTROY:
      // The list window is owned by the edit's top-level window, so Windows would not destroy it
      // along with the edit.
      HideList();
      break;
    case WM_WINDOWPOSCHANGED:
      // The list stands at screen coordinates, so it has to be placed again when the edit is moved
      // or resized.
      if (IsListShown()) list_->Place();
      break;
    default:
      break;
  }
  return SingleLineEdit::CallDefaultProc(message, wParam, lParam);
}

const ClassInfo& TxComboEdit::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxComboEdit, SingleLineEdit>("TXCOMBOEDIT", [](ClassInfo& c) {
        auto self = [](Object& o) -> TxComboEdit& { return static_cast<TxComboEdit&>(o); };
        c.Method("FILLUSING", [self](Object& o, Args a) { return Usual(self(o).FillUsing(Arg(a, 0))); })
            .Method("SHOWLIST",
                    [self](Object& o, Args) {
                      self(o).ShowList();
                      return Usual();
                    })
            .Method("HIDELIST",
                    [self](Object& o, Args) {
                      self(o).HideList();
                      return Usual();
                    })
            .Access("ISLISTSHOWN", [self](Object& o) { return Usual(self(o).IsListShown()); });
      });
  return cls;
}

}  // namespace tabrix
