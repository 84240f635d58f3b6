// usual.cpp: Usual constructors and accessors that allocate or raise, ValType and Empty.
#include "host/rt/usual.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/host_error.h"
#include "host/rt/object.h"

namespace tabrix {
namespace {

// Builds and frees the shared text buffers behind STRING values, unwraps and converts tagged
// values, and classifies them by type and emptiness. Text goes through StringBuffer::Make into
// ref_, where the Usual takes a counted reference; the last release ends in FinalRelease. The tag
// tells which union member is meaningful, so the accessors test it before reading, and a wrong tag
// ends in Mismatch, which throws. AsLong and AsFloat come here just for values that are not
// already of the wanted type.
const char* TypeName(UsualType t) {
  switch (t) {
    case UsualType::Nil: return "NIL";
    case UsualType::Long: return "LONG";
    case UsualType::Float: return "FLOAT";
    case UsualType::Date: return "DATE";
    case UsualType::String: return "STRING";
    case UsualType::Logic: return "LOGIC";
    case UsualType::Symbol: return "SYMBOL";
    case UsualType::Array: return "ARRAY";
    case UsualType::Object: return "OBJECT";
    case UsualType::CodeBlock: return "CODEBLOCK";
    case UsualType::Ptr: return "PTR";
  }
  return "?";
}

}  // namespace

namespace detail {

// Needs one allocation: "abc" takes the header plus 4 bytes, and Chars() finds the text right
// behind the header. The count starts at zero, so the caller must add the first reference.
StringBuffer* StringBuffer::Make(std::string_view text) {
  static_assert(alignof(StringBuffer) <= alignof(std::max_align_t));
  void* block = ::operator new(sizeof(StringBuffer) + text.size() + 1);
  auto* buffer = new (block) StringBuffer(text.size());
  char* chars = reinterpret_cast<char*>(buffer + 1);
  std::memcpy(chars, text.data(), text.size());
  chars[text.size()] = '\0';
  return buffer;
}

// Make used placement new in a raw block, so destruction and deallocation are separate steps here;
// no member may be touched afterwards.
void StringBuffer::FinalRelease() noexcept {
  this->~StringBuffer();
  ::operator delete(static_cast<void*>(this));
}

}  // namespace detail

// Empty text leaves ref_ null, which AsText and AsCString read back as "".
Usual::Usual(std::string_view s) : type_(UsualType::String) {
  ref_ = nullptr;
  if (!s.empty()) {
    ref_ = detail::StringBuffer::Make(s);
    ref_->AddRef();
  }
}

Usual::Usual(const char* s) : Usual(s ? std::string_view(s) : std::string_view()) {}

Usual Usual::Float(double v, int digits, int decimals) noexcept {
  Usual u(v);
  // Both settings are stored in an int8_t, so they are clamped before the cast: 200 becomes 127,
  // and anything below -1 becomes -1, "not given".
  u.digits_ = static_cast<int8_t>(std::clamp(digits, -1, 127));
  u.decimals_ = static_cast<int8_t>(std::clamp(decimals, -1, 127));
  return u;
}

Usual Usual::NullObject() noexcept { return Usual(Ref<Object>()); }
Usual Usual::NullArray() noexcept { return Usual(Ref<Array>()); }

// Never returns, which is why callers can end with it and need no return value. The error carries
// a copy of the offending value.
void Usual::Mismatch(const char* wanted) const {
  throw HostError(ErrorKind::TypeMismatch,
                  std::string("expected ") + wanted + ", got " + TypeName(type_), "",
                  {*this});
}

int32_t Usual::LongFromOther() const {
  if (IsFloat()) {
    // Truncating before the range test lets 2147483647.9 pass as 2147483647, while 2147483648.0
    // raises. The test must precede the cast, which is undefined for a double out of range.
    double t = std::trunc(float_);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {  // also catches NaN
      throw HostError(ErrorKind::ConversionOverflow, "number out of LONG range", "", {*this});
    }
    return static_cast<int32_t>(t);
  }
  Mismatch("LONG");
}

double Usual::FloatFromOther() const {
  if (IsLong()) return long_;
  Mismatch("FLOAT");
}

Date Usual::AsDate() const {
  if (!IsDate()) Mismatch("DATE");
  return Date{long_};
}

bool Usual::AsLogic() const {
  if (!IsLogic()) Mismatch("LOGIC");
  return logic_;
}

Symbol Usual::AsSymbol() const {
  if (!IsSymbol()) Mismatch("SYMBOL");
  return sym_;
}

void* Usual::AsPtr() const {
  if (!IsPtr()) Mismatch("PTR");
  return ptr_;
}

Ref<Array> Usual::AsArray() const {
  if (!IsArray()) Mismatch("ARRAY");
  // The cast down from RefCounted* relies on the tag test above.
  return Ref<Array>(static_cast<Array*>(ref_));
}

Ref<Object> Usual::AsObject() const {
  if (!IsObject()) Mismatch("OBJECT");
  return Ref<Object>(static_cast<Object*>(ref_));
}

Ref<CodeBlock> Usual::AsCodeBlock() const {
  if (!IsCodeBlock()) Mismatch("CODEBLOCK");
  return Ref<CodeBlock>(static_cast<CodeBlock*>(ref_));
}

const char* ValType(const Usual& u) noexcept {
  switch (u.Type()) {
    case UsualType::Nil: return "U";
    case UsualType::Long:
    case UsualType::Float: return "N";
    case UsualType::Date: return "D";
    case UsualType::String: return "C";
    case UsualType::Logic: return "L";
    case UsualType::Symbol: return "#";
    case UsualType::Array: return "A";
    case UsualType::Object: return "O";
    case UsualType::CodeBlock: return "B";
    case UsualType::Ptr: return "P";
  }
  return "U";
}

// An empty FLOAT comes back as LONG 0, so its digits and decimals are not kept.
Usual EmptyOfType(const Usual& u) {
  switch (u.Type()) {
    case UsualType::String: return Usual("");
    case UsualType::Long:
    case UsualType::Float: return Usual(0);
    case UsualType::Date: return Usual(Date{});
    case UsualType::Logic: return Usual(false);
    default: return Usual();
  }
}

// Each case calls the accessor matching its own tag, so none of them throws; a mismatched call
// would terminate the program, because the function is noexcept.
bool Empty(const Usual& u) noexcept {
  switch (u.Type()) {
    case UsualType::Nil: return true;
    case UsualType::Long: return u.AsLong() == 0;
    case UsualType::Float: return u.AsFloat() == 0.0;
    case UsualType::Date: return u.AsDate().IsEmpty();
    case UsualType::String:
      for (char c : u.AsText()) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
      }
      return true;
    case UsualType::Logic: return !u.AsLogic();
    case UsualType::Symbol: return u.AsSymbol().IsNull();
    // The null test comes first because AsArray() then gives a null reference, which must not be
    // dereferenced.
    case UsualType::Array: return u.IsNullArray() || u.AsArray()->Size() == 0;
    case UsualType::Object: return u.IsNullObject();
    case UsualType::CodeBlock: return false;
    case UsualType::Ptr: return u.AsPtr() == nullptr;
  }
  return true;
}

}  // namespace tabrix
