// ref.h: intrusive reference counting (RefCounted base, Ref<T> smart pointer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tabrix {

// Base of every reference-counted value (strings, arrays, code blocks, objects).
// Create instances with MakeRef; the last Release runs FinalRelease, which deletes.
// Counting is not atomic: host values live on the thread of the window that holds them.
class RefCounted {
 public:
  RefCounted() noexcept = default;
  // A copy is a new object with no references yet.
  RefCounted(const RefCounted&) noexcept {}
  RefCounted& operator=(const RefCounted&) noexcept { return *this; }
  virtual ~RefCounted() = default;

  void AddRef() const noexcept { ++refs_; }
  void Release() const noexcept {
    if (--refs_ == 0) const_cast<RefCounted*>(this)->FinalRelease();
  }
  int32_t RefCount() const noexcept { return refs_; }

 protected:
  // Runs when the count reaches zero; an override may run a finaliser first (Object does).
  virtual void FinalRelease() noexcept { delete this; }
  // For FinalRelease overrides: take or drop a reference without triggering FinalRelease again.
  void SetRefCount(int32_t n) const noexcept { refs_ = n; }

 private:
  mutable int32_t refs_ = 0;
};

// Owning pointer to a RefCounted T. Null by default.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* p) noexcept : p_(p) { if (p_) p_->AddRef(); }
  Ref(const Ref& o) noexcept : p_(o.p_) { if (p_) p_->AddRef(); }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) noexcept : p_(o.get()) { if (p_) p_->AddRef(); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(Ref<U>&& o) noexcept : p_(o.Detach()) {}
  ~Ref() { if (p_) p_->Release(); }

  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  T* get() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  T* operator->() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  void reset() noexcept { Ref().swap(*this); }
  void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

  // Gives up ownership without releasing; the caller owns one reference.
  T* Detach() noexcept { return std::exchange(p_, nullptr); }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> MakeRef(A&&... args) {
  return Ref<T>(new T(std::forward<A>(args)...));
}

template <class T, class U>
Ref<T> StaticRefCast(const Ref<U>& r) noexcept {
  return Ref<T>(static_cast<T*>(r.get()));
}

// Null when r does not hold a T.
template <class T, class U>
Ref<T> DynamicRefCast(const Ref<U>& r) noexcept {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace tabrix
