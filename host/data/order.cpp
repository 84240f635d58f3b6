// order.cpp: keeping an order's entries sorted as records are added and changed.
#include "host/data/order.h"

#include <algorithm>
#include <cmath>

#include "host/rt/compare.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Keys that compare with each other: texts, numbers, dates, logics.
int KindOf(const Usual& key) {
  switch (key.Type()) {
    case UsualType::String: return 1;
    case UsualType::Long:
    case UsualType::Float: return 2;
    case UsualType::Date: return 3;
    case UsualType::Logic: return 4;
    default: return 0;
  }
}

bool IsNaN(const Usual& key) { return key.IsFloat() && std::isnan(key.AsFloat()); }

// Compare, with a number that is not a number (NaN) after every other number, so that keys such
// as the root of a negative value keep a total order.
int KeyCompare(const Usual& a, const Usual& b) {
  const bool x = IsNaN(a), y = IsNaN(b);
  if ((x || y) && a.IsNumeric() && b.IsNumeric()) return x == y ? 0 : (x ? 1 : -1);
  return Compare(a, b);
}

}  // namespace

Order::Order(std::string name, Ref<CodeBlock> key, std::string keyText, Ref<CodeBlock> condition,
             std::string conditionText)
    : name_(std::move(name)),
      key_(std::move(key)),
      keyText_(std::move(keyText)),
      condition_(std::move(condition)),
      conditionText_(std::move(conditionText)) {}

void Order::CheckKey(const Usual& key, uint32_t recno) {
  if (KindOf(key) == 0) {
    throw HostError(ErrorKind::TypeMismatch,
                    std::string("an order key must be a text, number, date or logic, record ") +
                        std::to_string(recno) + " gave " + ValType(key),
                    "CREATEORDER", {key});
  }
}

// Raises unless key is of the kind of the other records' keys (recno's own entry aside).
void Order::CheckKind(const Usual& key, uint32_t recno) const {
  CheckKey(key, recno);
  const Entry* other = nullptr;
  for (std::size_t i = 0; i < entries_.size() && i < 2 && !other; ++i) {
    if (entries_[i].recno != recno) other = &entries_[i];
  }
  if (other && KindOf(other->key) != KindOf(key)) {
    throw HostError(ErrorKind::TypeMismatch,
                    "the order key of record " + std::to_string(recno) + " has type " +
                        ValType(key) + ", the others " + ValType(other->key),
                    "CREATEORDER", {key});
  }
}

void Order::Add(uint32_t recno, std::optional<Usual> key) {
  if (key) {
    CheckKind(*key, recno);
    entries_.push_back({*key, recno});
    sorted_ = false;
  }
  keyOf_.push_back(key ? std::move(*key) : Usual());
}

void Order::Sort() {
  if (sorted_) return;
  if (!entries_.empty() && entries_.front().key.IsString()) {
    SortTexts();
  } else {
    SortScalars();
  }
  sorted_ = true;
}

// Numbers, dates and logics sort as doubles held beside the entry (exact for every LONG, a date's
// day number and a logic's 0 or 1), in the order KeyCompare gives them.
void Order::SortScalars() {
  struct Item {
    double value;
    uint32_t recno;
    uint32_t index;
  };
  std::vector<Item> items;
  items.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Usual& key = entries_[i].key;
    const double value = key.IsDate() ? double(key.AsDate().julian)
                         : key.IsLogic() ? (key.AsLogic() ? 1.0 : 0.0)
                                         : key.AsFloat();
    items.push_back({value, entries_[i].recno, static_cast<uint32_t>(i)});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool x = std::isnan(a.value), y = std::isnan(b.value);
    if (x != y) return y;
    return !x && a.value != b.value ? a.value < b.value : a.recno < b.recno;
  });
  Permute(items);
}

// Text keys sort by their first 16 bytes held beside the entry (big-endian, so that integer order is
// byte order; a shorter text is padded with 0 bytes, which ties only with 0 bytes), and by the whole
// texts only on a tie: most comparisons then touch no text.
void Order::SortTexts() {
  struct Item {
    uint64_t high;
    uint64_t low;
    uint32_t index;
  };
  auto word = [](std::string_view text, std::size_t from) {
    uint64_t w = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
      w = w << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return w;
  };
  std::vector<Item> items;
  items.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string_view text = entries_[i].key.AsText();
    items.push_back({word(text, 0), word(text, 8), static_cast<uint32_t>(i)});
  }
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const Entry& x = entries_[a.index];
    const Entry& y = entries_[b.index];
    const int c = Compare(x.key, y.key);
    return c != 0 ? c < 0 : x.recno < y.recno;
  });
  Permute(items);
}

template <class Item>
void Order::Permute(const std::vector<Item>& items) {
  std::vector<Entry> sorted;
  sorted.reserve(entries_.size());
  for (const Item& item : items) sorted.push_back(std::move(entries_[item.index]));
  entries_ = std::move(sorted);
}

std::size_t Order::Find(const Usual& key, uint32_t recno) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [&](const Entry& e, const Usual& k) {
    const int c = KeyCompare(e.key, k);
    return c != 0 ? c < 0 : e.recno < recno;
  });
  return static_cast<std::size_t>(it - entries_.begin());
}

void Order::Update(uint32_t recno, std::optional<Usual> key) {
  if (recno < 1 || recno > Known()) return;
  Sort();
  if (key) CheckKind(*key, recno);  // before anything changes
  Usual& stored = keyOf_[recno - 1];
  if (!stored.IsNil()) {
    const std::size_t pos = Find(stored, recno);
    if (pos < entries_.size() && entries_[pos].recno == recno) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    stored = Usual();
  }
  if (key) {
    const std::size_t pos = Find(*key, recno);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos), Entry{*key, recno});
    stored = std::move(*key);
  }
}

bool Order::Contains(uint32_t recno) const noexcept {
  return recno >= 1 && recno <= Known() && !keyOf_[recno - 1].IsNil();
}

std::size_t Order::PositionOf(uint32_t recno, const Usual& key) const {
  if (Contains(recno)) return Find(keyOf_[recno - 1], recno);
  if (entries_.empty()) return 0;
  CheckKind(key, recno);
  return Find(key, recno);
}

std::size_t Order::LowerBound(const Usual& value) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), value,
                             [](const Entry& e, const Usual& v) { return KeyCompare(e.key, v) < 0; });
  return static_cast<std::size_t>(it - entries_.begin());
}

}  // namespace tabrix
