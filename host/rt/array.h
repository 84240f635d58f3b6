// array.h: Array, the host's 1-based array with reference semantics, and the array functions.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// Elements are Usuals; positions in this API are 1-based. Get and Put raise HostError
// (bound error) outside 1..Size().
class Array final : public RefCounted {
 public:
  Array() = default;
  explicit Array(std::size_t n) : items_(n) {}
  Array(std::initializer_list<Usual> items) : items_(items) {}
  // Nested arrays are released without recursion, however deep they are.
  ~Array() override;

  std::size_t Size() const noexcept { return items_.size(); }
  const Usual& Get(std::size_t i) const;
  void Put(std::size_t i, Usual v);
  void Add(Usual v) { items_.push_back(std::move(v)); }
  // Removes element i and appends NIL at the end: the length stays.
  void Del(std::size_t i);
  // Inserts NIL at i and drops the last element: the length stays.
  void Ins(std::size_t i);
  // New elements are NIL.
  void Resize(std::size_t n) { items_.resize(n); }
  // Sets count elements from start (count 0: to the end); a range beyond the end is cut off.
  void Fill(const Usual& v, std::size_t start = 1, std::size_t count = 0);

  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }
  auto begin() noexcept { return items_.begin(); }
  auto end() noexcept { return items_.end(); }

 private:
  void CheckIndex(std::size_t i, const char* operation) const;
  std::vector<Usual> items_;
};

// Host-style functions. A null array argument raises HostError (argument error).
Ref<Array> ArrayNew(std::size_t n = 0);
Ref<Array> MakeArray(std::initializer_list<Usual> items);
// Appends v and answers it.
Usual AAdd(const Ref<Array>& a, Usual v);
Ref<Array> ADel(const Ref<Array>& a, std::size_t i);
Ref<Array> AIns(const Ref<Array>& a, std::size_t i);
Ref<Array> ASize(const Ref<Array>& a, std::size_t n);
std::size_t ALen(const Ref<Array>& a);
Ref<Array> AFill(const Ref<Array>& a, const Usual& v, std::size_t start = 1, std::size_t count = 0);
// A deep copy: nested arrays are copied too (a nested array met twice is copied once, so shared
// and cyclic structure is kept); objects, code blocks and texts are shared.
Ref<Array> AClone(const Ref<Array>& a);

}  // namespace tabrix
