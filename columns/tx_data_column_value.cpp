// tx_data_column_value.cpp: TxDataColumn's reading and writing of values, and its type, length
// and decimals.
#include "columns/tx_data_column.h"

#include <algorithm>
#include <array>

#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/error_block.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "host/rt/strings.h"

namespace tabrix {
namespace {

using namespace literals;

// Reads and writes the column's value through its source, which is an expression, a server's
// access or assign, or a numbered field. Value guards ReadValue so that a failing read yields NIL,
// while the setter first asks Assignable and writes without a guard. Type, length and decimals
// come from the field spec when there is one and from the column's own fields otherwise.
const Symbol kAccess = Symbol::Intern("ACCESS");
const Symbol kAccessAssign = Symbol::Intern("ACCESSASSIGN");
const Symbol kExpression = Symbol::Intern("EXPRESSION");
const Symbol kFieldGet = Symbol::Intern("FIELDGET");
const Symbol kFieldPut = Symbol::Intern("FIELDPUT");
const Symbol kEval = Symbol::Intern("EVAL");
const Symbol kUsed = Symbol::Intern("USED");

// The handler of VALUE's guard: the read ends with NIL.
const Ref<CodeBlock>& NilOnError() {
  // The block is allocated once and never deleted, so no destructor runs at exit and the handler
  // stays usable during shutdown.
  static const Ref<CodeBlock>* handler = new Ref<CodeBlock>(MakeBlock([](Args) { return Usual(); }, 1));
  return *handler;
}

// The words a logic column's text reads as TRUE, in every user language.
constexpr std::array<std::string_view, 7> kTrueWords{"T", ".T.", "TRUE", "Y", "YES", "J", "JA"};

}  // namespace

Usual TxDataColumn::Value() {
  return GuardedEval([this] { return ReadValue(); }, NilOnError());
}

Usual TxDataColumn::ReadValue() {
  if (sourceKind_ == kExpression) {
    if (Empty(expression_)) return {};
    const Args args(expressionArguments_);
    // An expression object with an EVAL method gets that message; anything else is evaluated
    // directly.
    if (IsMethod(expression_, kEval)) return SendArgs(expression_, kEval, args);
    return EvalArgs(expression_, args);
  }
  if (!server_) return {};
  if (sourceKind_ == kAccess || sourceKind_ == kAccessAssign) {
    // Without such an access on the server, control falls through to the numbered field below.
    if (serverHasAccess_) return IVarGet(*server_, fieldSym_);
  }
  if (fieldNo_ > 0) return Send(*server_, kFieldGet, fieldNo_);
  return {};
}

bool TxDataColumn::Assignable() {
  if (!server_ || sourceKind_ == kExpression) return false;
  const bool viaAssign = sourceKind_ == kAccessAssign && serverHasAssign_;
  // An #ACCESS column named like a field (and so editable) writes that field too.
  if (!viaAssign && fieldNo_ < 1) return false;
  const Ref<Object> server = server_;
  // A server that is not in use makes the column read-only, even when an assign or field exists.
  return IVarGet(*server, kUsed).AsLogic();
}

Usual TxDataColumn::Value(const Usual& value) {
  // The caller gets the same value back whether or not it was written, so the result does not
  // prove a write.
  if (!Assignable()) return value;
  const bool viaAssign = sourceKind_ == kAccessAssign && serverHasAssign_;
  const Ref<Object> server = server_;  // the write may end the column's hold on it
  if (viaAssign) {
    IVarPut(*server, fieldSym_, value);
  } else {
    Send(*server, kFieldPut, fieldNo_, value);
  }
  return value;
}

std::string TxDataColumn::TextValue() { return Transform(Value()); }

std::string TxDataColumn::TextValue(const std::string& text) {
  const std::string type = ValType();
  // A type other than C, M, L, D or N writes nothing, yet the text is still returned.
  if (type == "C" || type == "M") {
    Value(Usual(text));
  } else if (type == "L") {
    // The whole text is one of the words: no trimming, so " yes" is FALSE.
    const std::string upper = Upper(Usual(text));
    Value(Usual(std::find(kTrueWords.begin(), kTrueWords.end(), upper) != kTrueWords.end()));
  } else if (type == "D") {
    Value(Usual(CToD(Usual(text))));
  } else if (type == "N") {
    Value(Val(Usual(text)));
  }
  return text;
}

std::string TxDataColumn::ValType() { return fieldSpec_ ? fieldSpec_->ValType() : valueType_; }

std::string TxDataColumn::ValType(std::string_view type) {
  const std::string t = Upper(Usual(type));
  if (fieldSpec_) {
    fieldSpec_->SetType(t);
  } else {
    valueType_ = t;
  }
  if (t == "C") {
    // Type C resets only the decimals, and N keeps both numbers.
    decimals_ = 0;
  } else if (t == "M") {
    length_ = 10;
    decimals_ = 0;
  } else if (t == "D") {
    // Without a spec the length follows the date format: DD.MM.YYYY gives 10.
    length_ = fieldSpec_ ? 8 : static_cast<uint32_t>(GetDateFrmt().size());
    decimals_ = 0;
  } else if (t == "L") {
    length_ = 1;
    decimals_ = 0;
  }
  return t;
}

uint32_t TxDataColumn::Length() {
  return fieldSpec_ ? static_cast<uint32_t>(fieldSpec_->Length()) : length_;
}

uint32_t TxDataColumn::Length(uint32_t length) {
  const std::string type = ValType();
  // Other types have a fixed length, so the request is ignored but still returned.
  if (type != "C" && type != "N") return length;
  if (fieldSpec_) {
    // The spec takes an int: 4294967295 is cut to 2147483647 instead of turning negative.
    fieldSpec_->SetLength(static_cast<int>(std::min<uint32_t>(length, INT32_MAX)));
  } else {
    length_ = length;
  }
  return length;
}

uint32_t TxDataColumn::Decimals() {
  return fieldSpec_ ? static_cast<uint32_t>(fieldSpec_->Decimals()) : decimals_;
}

uint32_t TxDataColumn::Decimals(uint32_t decimals) {
  const std::string type = ValType();
  if (type != "C" && type != "N") return decimals;
  if (fieldSpec_) {
    fieldSpec_->Decimals(static_cast<int>(std::min<uint32_t>(decimals, INT32_MAX)));
  } else {
    decimals_ = decimals;
  }
  return decimals;
}

bool TxDataColumn::Deleted() {
  if (!server_) return false;
  const Ref<Object> server = server_;
  return IVarGet(*server, "DELETED"_sym).AsLogic();
}

void TxDataColumn::TypeFromFirstValue() {
  // This runs a real read. If the resulting type matches no branch below, length_ and decimals_
  // keep their values.
  const Usual value = Value();
  valueType_ = tabrix::ValType(value);
  if (valueType_ == "C") {
    // At least 255, so a short first value does not limit later ones; a text of 300 gives 300.
    length_ = std::max<uint32_t>(255, static_cast<uint32_t>(value.AsText().size()));
  } else if (valueType_ == "M") {
    length_ = 10;
  } else if (valueType_ == "L") {
    length_ = 1;
  } else if (valueType_ == "D") {
    length_ = static_cast<uint32_t>(GetDateFrmt().size());
  } else if (valueType_ == "N") {
    if (value.IsLong()) {
      // A long integer leaves decimals_ untouched.
      length_ = static_cast<uint32_t>(SetDigit());
    } else {
      // With SetDigit 10 and SetDecimal 2, an expression gets 10 + 1 + 2 = 13, the 1 being the
      // decimal point. Other sources get 10, and both get 2 decimals.
      length_ = static_cast<uint32_t>(sourceKind_ == kExpression
                                          ? SetDigit() + 1 + SetDecimal()
                                          : SetDigit());
      decimals_ = static_cast<uint32_t>(SetDecimal());
    }
  }
}

}  // namespace tabrix
