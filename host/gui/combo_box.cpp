// combo_box.cpp: ComboBox and the class COMBOBOX.
#include "host/gui/combo_box.h"

#include "host/gui/combo_box_part.h"
#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"

namespace tabrix {
namespace {

// Pairs each line of a Win32 combo box with a value of any type, kept in values_. FillUsing stores
// the values in the order given and writes each one's position into the item data of its line, so
// the link holds even when the list sorts its lines. ValueIndex and ItemOfValue translate between
// item numbers as shown, from 1, and positions in values_, from 0, and reading or assigning VALUE
// rests on them.
DWORD TypeStyle(int32_t type) {
  switch (type) {
    case BOXSIMPLE: return CBS_SIMPLE;
    case BOXDROPDOWNLIST: return CBS_DROPDOWNLIST;
    default: return CBS_DROPDOWN;
  }
}

}  // namespace

std::string ItemText(const Usual& text) {
  if (text.IsString()) return std::string(text.AsText());
  if (text.IsNumeric()) return NTrim(text);
  return AsString(text);
}

ComboBox::ComboBox(Ref<EventContext> owner, const Usual& id, const Point& origin,
                   const Dimension& size, const Usual& type, const Usual& style) {
  // The combo type is OR-ed into the style afterwards, so a given style should leave the type bits
  // out: CBS_SIMPLE (1) together with CBS_DROPDOWN (2) makes 3, which is CBS_DROPDOWNLIST.
  const DWORD base = style.IsNil() ? DWORD{WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL}
                                   : static_cast<DWORD>(ParamArg(style, "COMBOBOX"));
  Create(std::move(owner), id, origin, size, "ComboBox",
         base | TypeStyle(LongArg(type, BOXDROPDOWN, "COMBOBOX")));
  // Comes after Create, because the edit field and the list exist only once the combo box does.
  AttachParts();
}

void ComboBox::AttachParts() {
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  if (!Handle() || !GetComboBoxInfo(Handle(), &info)) return;
  // The focus sits in the edit field of a drop-down combo box, and the list takes the clicks:
  // their messages are the combo box's.
  if (info.hwndItem != Handle()) ComboBoxPart::Attach(*this, info.hwndItem);
  ComboBoxPart::Attach(*this, info.hwndList);
}

ComboBox::ComboBox(Args args)
    : ComboBox(OwnerArg(Arg(args, 0), "COMBOBOX"), Arg(args, 1),
               *PointArgOrOrigin(Arg(args, 2), "COMBOBOX"),
               *DimensionArgOrEmpty(Arg(args, 3), "COMBOBOX"), Arg(args, 4), Arg(args, 5)) {}

// Values and lines are cleared together, since old item data would point into the new values_. An
// argument that is not an array just empties the list.
bool ComboBox::FillUsing(const Usual& items) {
  values_.clear();
  if (Handle()) SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
  Ref<Array> list = items.IsArray() ? items.AsArray() : nullptr;
  if (!list) return true;
  for (std::size_t i = 1; i <= list->Size(); ++i) {
    const Usual& item = list->Get(i);
    Usual text = item;
    Usual value = item;
    // {"Red", 5} shows Red and has the value 5; {"Red"} is both text and value. An empty array
    // falls through and stands for itself as a bare value.
    if (item.IsArray() && item.AsArray() && item.AsArray()->Size() >= 1) {
      text = item.AsArray()->Get(1);
      value = item.AsArray()->Size() >= 2 ? item.AsArray()->Get(2) : text;
    }
    // Stored even if the line cannot be added, so that the position is i - 1 for each value.
    values_.push_back(value);
    if (Handle()) {
      // A sorted list shows items in its own order: each line keeps the position of its value.
      const LRESULT line =
          SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ItemText(text).c_str()));
      if (line >= 0) {
        SendMessageA(Handle(), CB_SETITEMDATA, static_cast<WPARAM>(line), static_cast<LPARAM>(i - 1));
      }
    }
  }
  return true;
}

int32_t ComboBox::CurrentItemNo() const {
  if (!Handle()) return 0;
  const LRESULT index = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
  // Windows counts lines from 0 and the host from 1, which leaves 0 free to mean none.
  return index == CB_ERR ? 0 : static_cast<int32_t>(index) + 1;
}

void ComboBox::CurrentItemNo(int32_t item) {
  // Item 0 becomes -1, which tells Windows to remove the selection.
  if (Handle()) SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(item - 1), 0);
}

// Without a window there is no sorting, so the item number maps straight to the position. A failed
// query answers values_.size(), a position past the end that GetItemValue turns into NIL.
std::size_t ComboBox::ValueIndex(int32_t item) const {
  if (!Handle()) return static_cast<std::size_t>(item - 1);
  const LRESULT index = SendMessageA(Handle(), CB_GETITEMDATA, static_cast<WPARAM>(item - 1), 0);
  return index == CB_ERR ? values_.size() : static_cast<std::size_t>(index);
}

// Searches line by line, because the item data leads only from line to value. With "B" and "A"
// sorted as above, position 0 is found at item 2.
int32_t ComboBox::ItemOfValue(std::size_t index) const {
  if (!Handle()) return static_cast<int32_t>(index) + 1;
  for (int32_t item = 1; item <= ItemCount(); ++item) {
    if (ValueIndex(item) == index) return item;
  }
  return 0;
}

Usual ComboBox::GetItemValue(int32_t n) const {
  // With nothing selected this is still 0, and the range test below answers NIL.
  const int32_t item = n == 0 ? CurrentItemNo() : n;
  if (item < 1 || item > ItemCount()) return Usual();
  const std::size_t index = ValueIndex(item);
  return index < values_.size() ? values_[index] : Usual();
}

Usual ComboBox::Value() {
  if (CurrentItemNo() > 0) return GetItemValue(0);
  return Usual(CurrentText());
}

void ComboBox::Value(const Usual& value) {
  // Searches in the order of filling and not as shown, so of two equal values the one given first
  // wins.
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (ExactEquals(values_[i], value)) {
      CurrentItemNo(ItemOfValue(i));
      return;
    }
  }
  // The selection must go before the text is set: removing it also clears the edit field and would
  // wipe text written earlier.
  CurrentItemNo(0);
  TextValue(DisplayText(value));
}

const ClassInfo& ComboBox::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<ComboBox, TextControl>("COMBOBOX", [](ClassInfo& c) {
        auto self = [](Object& o) -> ComboBox& { return static_cast<ComboBox&>(o); };
        c.Method("FILLUSING", [self](Object& o, Args a) { return Usual(self(o).FillUsing(Arg(a, 0))); })
            .Access("ITEMCOUNT", [self](Object& o) { return Usual(self(o).ItemCount()); })
            .Access("CURRENTITEMNO", [self](Object& o) { return Usual(self(o).CurrentItemNo()); })
            .Assign("CURRENTITEMNO",
                    [self](Object& o, const Usual& v) {
                      self(o).CurrentItemNo(LongArg(v, 0, "CURRENTITEMNO"));
                    })
            .Method("GETITEMVALUE",
                    [self](Object& o, Args a) {
                      // A call without an argument becomes 0 and so asks for the current item.
                      return self(o).GetItemValue(LongArg(Arg(a, 0), 0, "GETITEMVALUE"));
                    })
            .Access("CURRENTTEXT", [self](Object& o) { return Usual(self(o).CurrentText()); });
      });
  return cls;
}

}  // namespace tabrix
