// combo_box.h: ComboBox ("COMBOBOX"), the host's combo box over the Win32 ComboBox class, with a
// value per list item.
#pragma once

#include <string>
#include <vector>

#include "host/gui/text_control.h"

namespace tabrix {

// Combo types of the constructor.
constexpr int32_t BOXSIMPLE = 1;        // CBS_SIMPLE
constexpr int32_t BOXDROPDOWN = 2;      // CBS_DROPDOWN: an edit field and a list
constexpr int32_t BOXDROPDOWNLIST = 3;  // CBS_DROPDOWNLIST

// The line a list shows for the display text of an item: a number without blanks.
std::string ItemText(const Usual& text);

// COMBOBOX{oOwner, xID, oPoint, oDimension[, kComboType[, kStyle]]}: the type (NIL: BOXDROPDOWN)
// adds its CBS_ style to the style (NIL: WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL).
// The height is that of the field and its dropped list. Items are numbered from 1. The messages
// of the edit field and of the list pass the combo box's routed handlers (ComboBoxPart).
class ComboBox : public TextControl {
 public:
  ComboBox(Ref<EventContext> owner, const Usual& id, const Point& origin, const Dimension& size,
           const Usual& type = Usual(), const Usual& style = Usual());
  explicit ComboBox(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Replaces the list by items: {display text, value} pairs (a bare value is its own text);
  // answers TRUE.
  virtual bool FillUsing(const Usual& items);
  virtual int32_t ItemCount() const { return static_cast<int32_t>(values_.size()); }
  // The current item (CB_GETCURSEL), 0 for none; the assign selects one (0: none).
  virtual int32_t CurrentItemNo() const;
  virtual void CurrentItemNo(int32_t item);
  // The value of item n (0: the current item); NIL for none.
  virtual Usual GetItemValue(int32_t n) const;
  // The text of the edit field (the window text).
  virtual std::string CurrentText() const { return TextValue(); }
  // VALUE: the current item's value, else the field's text. The assign selects the first item
  // whose value is exactly equal, else shows the value as text with no item current.
  Usual Value() override;
  void Value(const Usual& value) override;

 private:
  void AttachParts();
  // The position in values_ of list line item (1-based, in the order shown), and back (0: none).
  std::size_t ValueIndex(int32_t item) const;
  int32_t ItemOfValue(std::size_t index) const;

  std::vector<Usual> values_;
};

}  // namespace tabrix
