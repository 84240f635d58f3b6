// usual.h: Usual, the host's tagged dynamic value, with Date and Ptr tags, ValType and Empty.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "host/rt/ref.h"
#include "host/rt/symbol.h"

namespace tabrix {

class Array;
class Object;
class CodeBlock;

enum class UsualType : uint8_t {
  Nil, Long, Float, Date, String, Logic, Symbol, Array, Object, CodeBlock, Ptr
};

// A date as its Julian day number, so date arithmetic is integer arithmetic; 0 is the empty date.
struct Date {
  int32_t julian = 0;
  bool IsEmpty() const noexcept { return julian == 0; }
  friend auto operator<=>(Date, Date) = default;
};

// A raw pointer value (PTR); a tag so that no other pointer turns into a Usual by accident.
struct Ptr {
  void* value = nullptr;
  friend bool operator==(Ptr, Ptr) = default;
};

namespace detail {
// Immutable shared text of a STRING Usual, its characters (NUL-terminated) allocated in one block
// with the header; "" is stored as no buffer at all.
class StringBuffer final : public RefCounted {
 public:
  // A buffer holding a copy of text, with no references yet.
  static StringBuffer* Make(std::string_view text);
  std::string_view View() const noexcept { return {Chars(), size_}; }
  const char* Chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }

 protected:
  void FinalRelease() noexcept override;

 private:
  explicit StringBuffer(std::size_t size) noexcept : size_(size) {}
  ~StringBuffer() override = default;
  std::size_t size_;
};
}  // namespace detail

// A dynamic value. Scalars (NIL, LONG, FLOAT, DATE, LOGIC, SYMBOL, PTR) never allocate; STRING,
// ARRAY, OBJECT and CODEBLOCK hold a counted reference, so copies share. NIL, the null object,
// the null symbol, the null array and an empty array are five distinct values.
// The As... accessors throw HostError (type mismatch) when the value has another type.
class Usual {
 public:
  Usual() noexcept : type_(UsualType::Nil) {}
  Usual(int32_t v) noexcept : type_(UsualType::Long) { long_ = v; }
  // Other whole numbers: LONG when they fit, FLOAT otherwise.
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, int32_t>)
  Usual(I v) noexcept {
    if (std::in_range<int32_t>(v)) {
      type_ = UsualType::Long;
      long_ = static_cast<int32_t>(v);
    } else {
      type_ = UsualType::Float;
      float_ = static_cast<double>(v);
    }
  }
  Usual(double v) noexcept : type_(UsualType::Float) { float_ = v; }
  Usual(bool v) noexcept : type_(UsualType::Logic) { logic_ = v; }
  Usual(Date d) noexcept : type_(UsualType::Date) { long_ = d.julian; }
  Usual(Ptr p) noexcept : type_(UsualType::Ptr) { ptr_ = p.value; }
  Usual(Symbol s) noexcept : type_(UsualType::Symbol) { sym_ = s; }
  Usual(const char* s);  // nullptr reads as ""
  Usual(char* s) : Usual(static_cast<const char*>(s)) {}
  Usual(std::string_view s);
  Usual(const std::string& s) : Usual(std::string_view(s)) {}
  // Ref<Array>, Ref<Object or subclass>, Ref<CodeBlock or subclass>. A null array or object
  // reference gives the null array or null object; a null code block gives NIL.
  template <class T>
    requires(std::is_base_of_v<Array, T> || std::is_base_of_v<Object, T> ||
             std::is_base_of_v<CodeBlock, T>)
  Usual(Ref<T> r) noexcept {
    if constexpr (std::is_base_of_v<Array, T>) {
      type_ = UsualType::Array;
    } else if constexpr (std::is_base_of_v<Object, T>) {
      type_ = UsualType::Object;
    } else {
      type_ = r ? UsualType::CodeBlock : UsualType::Nil;
    }
    T* p = r.Detach();
    ref_ = p;  // T* converts to RefCounted*
  }
  template <class T>
  Usual(T*) = delete;  // say Ptr{p} or Ref<T>(p)
  Usual(std::nullptr_t) = delete;

  Usual(const Usual& o) noexcept : type_(o.type_), digits_(o.digits_), decimals_(o.decimals_) {
    raw_ = o.raw_;
    if (HoldsRef() && ref_) ref_->AddRef();
  }
  Usual(Usual&& o) noexcept : type_(o.type_), digits_(o.digits_), decimals_(o.decimals_) {
    raw_ = o.raw_;
    o.type_ = UsualType::Nil;
  }
  Usual& operator=(const Usual& o) noexcept {
    Usual(o).swap(*this);
    return *this;
  }
  Usual& operator=(Usual&& o) noexcept {
    Usual(std::move(o)).swap(*this);
    return *this;
  }
  ~Usual() {
    if (HoldsRef() && ref_) ref_->Release();
  }
  void swap(Usual& o) noexcept {
    std::swap(type_, o.type_);
    std::swap(digits_, o.digits_);
    std::swap(decimals_, o.decimals_);
    std::swap(raw_, o.raw_);
  }

  // A FLOAT that keeps the digits and decimals the host formats it with.
  static Usual Float(double v, int digits, int decimals) noexcept;
  static Usual NullObject() noexcept;
  static Usual NullArray() noexcept;
  static Usual NullSymbol() noexcept { return Usual(Symbol()); }

  UsualType Type() const noexcept { return type_; }
  bool IsNil() const noexcept { return type_ == UsualType::Nil; }
  bool IsLong() const noexcept { return type_ == UsualType::Long; }
  bool IsFloat() const noexcept { return type_ == UsualType::Float; }
  bool IsNumeric() const noexcept { return IsLong() || IsFloat(); }
  bool IsDate() const noexcept { return type_ == UsualType::Date; }
  bool IsString() const noexcept { return type_ == UsualType::String; }
  bool IsLogic() const noexcept { return type_ == UsualType::Logic; }
  bool IsSymbol() const noexcept { return type_ == UsualType::Symbol; }
  bool IsArray() const noexcept { return type_ == UsualType::Array; }
  bool IsObject() const noexcept { return type_ == UsualType::Object; }
  bool IsCodeBlock() const noexcept { return type_ == UsualType::CodeBlock; }
  bool IsPtr() const noexcept { return type_ == UsualType::Ptr; }
  // ARRAY or OBJECT typed, holding nothing.
  bool IsNullArray() const noexcept { return IsArray() && !ref_; }
  bool IsNullObject() const noexcept { return IsObject() && !ref_; }

  // LONG as is; FLOAT truncated toward zero (conversion overflow when out of range).
  int32_t AsLong() const { return IsLong() ? long_ : LongFromOther(); }
  // LONG or FLOAT as a double.
  double AsFloat() const { return IsFloat() ? float_ : FloatFromOther(); }
  Date AsDate() const;
  bool AsLogic() const;
  Symbol AsSymbol() const;
  // The text stays valid while this value (or a copy) holds it; its data() is never null.
  std::string_view AsText() const {
    if (!IsString()) Mismatch("STRING");
    return ref_ ? static_cast<const detail::StringBuffer*>(ref_)->View() : std::string_view("", 0);
  }
  // The same text, NUL-terminated, for calls that need one.
  const char* AsCString() const {
    if (!IsString()) Mismatch("STRING");
    return ref_ ? static_cast<const detail::StringBuffer*>(ref_)->Chars() : "";
  }
  void* AsPtr() const;
  Ref<Array> AsArray() const;          // null for the null array
  Ref<Object> AsObject() const;        // null for the null object
  Ref<CodeBlock> AsCodeBlock() const;

  // Formatting of a FLOAT: -1 when not given (the digit and decimal settings apply).
  int FloatDigits() const noexcept { return IsFloat() ? digits_ : -1; }
  int FloatDecimals() const noexcept { return IsFloat() ? decimals_ : -1; }

  // The held reference of a STRING, ARRAY, OBJECT or CODEBLOCK (null otherwise): identity tests.
  const RefCounted* Identity() const noexcept { return HoldsRef() ? ref_ : nullptr; }

 private:
  bool HoldsRef() const noexcept {
    return type_ == UsualType::String || type_ == UsualType::Array ||
           type_ == UsualType::Object || type_ == UsualType::CodeBlock;
  }
  [[noreturn]] void Mismatch(const char* wanted) const;
  // The slow paths of AsLong and AsFloat: conversions and type errors.
  int32_t LongFromOther() const;
  double FloatFromOther() const;

  UsualType type_;
  int8_t digits_ = -1;
  int8_t decimals_ = -1;
  union {
    int32_t long_;  // LONG and DATE
    double float_;
    bool logic_;
    Symbol sym_;
    void* ptr_;
    RefCounted* ref_;  // STRING (null for ""), ARRAY, OBJECT, CODEBLOCK
    uint64_t raw_ = 0;
  };
};

static_assert(sizeof(Usual) == 16);

// The host's type letter: "C" string, "N" long and float, "D" date, "L" logic, "A" array,
// "O" object, "B" code block, "U" NIL, "#" symbol, "P" pointer.
const char* ValType(const Usual& u) noexcept;

// NIL, "", blank-only text, 0, 0.0, FALSE, the empty date, an empty or null array, the null
// object, the null symbol and the null pointer are empty; code blocks and objects are not.
bool Empty(const Usual& u) noexcept;
// The host's empty value of u's type: "", 0, the empty date, FALSE; NIL for the other types.
Usual EmptyOfType(const Usual& u);
// A logic TRUE; any other value, NIL included, is not.
inline bool IsTrue(const Usual& u) { return u.IsLogic() && u.AsLogic(); }

}  // namespace tabrix
