// tx_item_list.h: TxItemList (class TXITEMLIST), an ordered list of values; the base of the
// condition lists, the key-command list, stripe lists and compound values.
#pragma once

#include <cstdint>
#include <vector>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// Positions are 1-based; Get and Delete outside 1..Count() raise HostError (bound error). A list
// made for an item class accepts only instances of that class (or its subclasses): anything else
// raises HostError (type mismatch) on Add.
class TxItemList : public Object {
 public:
  TxItemList() = default;
  // TXITEMLIST{items...}: the arguments become the first items.
  explicit TxItemList(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Appends item; answers its position (the new count).
  virtual int32_t Add(Usual item);
  virtual Usual Get(int32_t position) const;
  // Removes the item; those after it move up.
  virtual void Delete(int32_t position);
  virtual void Clear();
  virtual int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  Symbol ItemClass() const noexcept { return itemClass_; }

 protected:
  explicit TxItemList(Symbol itemClass) : itemClass_(itemClass) {}

 private:
  void CheckPosition(int32_t position, const char* operation) const;

  Symbol itemClass_;
  std::vector<Usual> items_;
};

}  // namespace tabrix
