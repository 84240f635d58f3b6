// array.cpp: Array members and the array functions.
#include "host/rt/array.h"

#include <string>
#include <unordered_map>

#include "host/rt/host_error.h"

namespace tabrix {
namespace {

const Ref<Array>& Need(const Ref<Array>& a, const char* operation) {
  if (!a) throw HostError(ErrorKind::Argument, "array required", operation, {Usual::NullArray()});
  return a;
}

Ref<Array> CloneInto(const Array& a, std::unordered_map<const Array*, Ref<Array>>& done) {
  auto copy = MakeRef<Array>();
  done.emplace(&a, copy);
  copy->Resize(a.Size());
  std::size_t i = 1;
  for (const Usual& v : a) {
    if (v.IsArray() && !v.IsNullArray()) {
      Ref<Array> inner = v.AsArray();
      auto found = done.find(inner.get());
      copy->Put(i, found != done.end() ? found->second : CloneInto(*inner, done));
    } else {
      copy->Put(i, v);
    }
    ++i;
  }
  return copy;
}

}  // namespace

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

Ref<Array> AClone(const Ref<Array>& a) {
  std::unordered_map<const Array*, Ref<Array>> done;
  return CloneInto(*Need(a, "ACLONE"), done);
}

}  // namespace tabrix
