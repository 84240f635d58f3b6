// order.h: Order, an in-memory index of a server's records sorted by a key expression.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/rt/codeblock.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// The entries (key, record number) of the records that meet the order's condition, sorted by
// key (a NaN number after every other number) and then by record number. Keys are texts,
// numbers, dates or logics, all of one kind.
// The server that owns the order evaluates the blocks; the order only keeps the entries.
class Order {
 public:
  Order(std::string name, Ref<CodeBlock> key, std::string keyText, Ref<CodeBlock> condition,
        std::string conditionText);

  const std::string& Name() const noexcept { return name_; }
  const Ref<CodeBlock>& Key() const noexcept { return key_; }
  const std::string& KeyText() const noexcept { return keyText_; }
  const Ref<CodeBlock>& Condition() const noexcept { return condition_; }
  const std::string& ConditionText() const noexcept { return conditionText_; }

  // Records 1..Known() have been looked at; later ones are not in the order yet.
  uint32_t Known() const noexcept { return static_cast<uint32_t>(keyOf_.size()); }
  std::size_t Count() const noexcept { return entries_.size(); }
  uint32_t RecnoAt(std::size_t pos) const noexcept { return entries_[pos].recno; }
  const Usual& KeyAt(std::size_t pos) const noexcept { return entries_[pos].key; }

  // Record recno = Known() + 1 with its key, or none when it fails the condition. Raises
  // HostError (type mismatch) for a key of another kind than the others.
  void Add(uint32_t recno, std::optional<Usual> key);
  // Sorts what Add collected; Add appends unsorted until then.
  void Sort();
  // A record's key changed (none: it no longer meets the condition).
  void Update(uint32_t recno, std::optional<Usual> key);
  // Raises as Update(recno, key) would, changing nothing.
  void CheckUpdate(uint32_t recno, const std::optional<Usual>& key) const {
    if (key) CheckKind(*key, recno);
  }

  bool Contains(uint32_t recno) const noexcept;
  // Position of recno when Contains(recno); else where a record with that key would stand.
  std::size_t PositionOf(uint32_t recno, const Usual& key) const;
  // The first position whose key is not less than value (a text key beginning with a text
  // value is not less than it).
  std::size_t LowerBound(const Usual& value) const;

 private:
  struct Entry {
    Usual key;
    uint32_t recno;
  };
  static void CheckKey(const Usual& key, uint32_t recno);
  void CheckKind(const Usual& key, uint32_t recno) const;
  std::size_t Find(const Usual& key, uint32_t recno) const;
  void SortTexts();
  void SortScalars();
  // Reorders the entries as items (each with the index of its entry) stand.
  template <class Item>
  void Permute(const std::vector<Item>& items);

  std::string name_;
  Ref<CodeBlock> key_;
  std::string keyText_;
  Ref<CodeBlock> condition_;
  std::string conditionText_;
  std::vector<Entry> entries_;
  std::vector<Usual> keyOf_;  // by recno - 1; NIL: not in the order
  bool sorted_ = true;
};

}  // namespace tabrix
