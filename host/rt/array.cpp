// array.cpp: Array members and the array functions.
#include "host/rt/array.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

const Ref<Array>& Need(const Ref<Array>& a, const char* operation) {
  if (!a) throw HostError(ErrorKind::Argument, "array required", operation, {Usual::NullArray()});
  return a;
}

}  // namespace

// The nested arrays whose last reference this one holds are emptied into one work list before
// they go, so none of them has a nested array left to release in its own destructor.
Array::~Array() {
  std::vector<Usual> work;
  auto take = [&work](std::vector<Usual>& items) {
    for (Usual& v : items) {
      if (!v.IsArray() || v.IsNullArray()) continue;
      if (v.Identity()->RefCount() == 1) {
        work.push_back(std::move(v));
      } else {
        v = Usual();  // a later element may then hold the last reference
      }
    }
  };
  take(items_);
  while (!work.empty()) {
    Usual last = std::move(work.back());
    work.pop_back();
    take(static_cast<Array*>(const_cast<RefCounted*>(last.Identity()))->items_);
  }
}

void Array::CheckIndex(std::size_t i, const char* operation) const {
  if (i < 1 || i > items_.size()) {
    throw HostError(ErrorKind::Bound,
                    "index " + std::to_string(i) + " outside 1.." + std::to_string(items_.size()),
                    operation, {Usual(i)});
  }
}

const Usual& Array::Get(std::size_t i) const {
  CheckIndex(i, "ARRAYGET");
  return items_[i - 1];
}

void Array::Put(std::size_t i, Usual v) {
  CheckIndex(i, "ARRAYPUT");
  items_[i - 1] = std::move(v);
}

void Array::Del(std::size_t i) {
  CheckIndex(i, "ADEL");
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i - 1));
  items_.emplace_back();
}

void Array::Ins(std::size_t i) {
  CheckIndex(i, "AINS");
  items_.pop_back();
  items_.emplace(items_.begin() + static_cast<std::ptrdiff_t>(i - 1));
}

void Array::Fill(const Usual& v, std::size_t start, std::size_t count) {
  if (start < 1) start = 1;
  for (std::size_t i = start; i <= items_.size() && (count == 0 || i - start < count); ++i) {
    items_[i - 1] = v;
  }
}

Ref<Array> ArrayNew(std::size_t n) { return MakeRef<Array>(n); }

Ref<Array> MakeArray(std::initializer_list<Usual> items) { return MakeRef<Array>(items); }

Usual AAdd(const Ref<Array>& a, Usual v) {
  Need(a, "AADD")->Add(v);
  return v;
}

Ref<Array> ADel(const Ref<Array>& a, std::size_t i) {
  Need(a, "ADEL")->Del(i);
  return a;
}

Ref<Array> AIns(const Ref<Array>& a, std::size_t i) {
  Need(a, "AINS")->Ins(i);
  return a;
}

Ref<Array> ASize(const Ref<Array>& a, std::size_t n) {
  Need(a, "ASIZE")->Resize(n);
  return a;
}

std::size_t ALen(const Ref<Array>& a) { return Need(a, "ALEN")->Size(); }

Ref<Array> AFill(const Ref<Array>& a, const Usual& v, std::size_t start, std::size_t count) {
  Need(a, "AFILL")->Fill(v, start, count);
  return a;
}

// Copies level by level from a work list of (original, copy) pairs, so depth costs no stack.
Ref<Array> AClone(const Ref<Array>& a) {
  const Array& top = *Need(a, "ACLONE");
  std::unordered_map<const Array*, Ref<Array>> done;
  std::vector<std::pair<const Array*, Array*>> work;
  auto copyOf = [&](const Array& original) {
    auto [it, added] = done.try_emplace(&original);
    if (added) {
      it->second = ArrayNew(original.Size());
      work.emplace_back(&original, it->second.get());
    }
    return it->second;
  };
  Ref<Array> result = copyOf(top);
  while (!work.empty()) {
    auto [original, copy] = work.back();
    work.pop_back();
    auto out = copy->begin();
    for (const Usual& v : *original) {
      *out++ = v.IsArray() && !v.IsNullArray() ? Usual(copyOf(*v.AsArray())) : v;
    }
  }
  return result;
}

}  // namespace tabrix
