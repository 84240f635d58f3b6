// tx_data_column.cpp: TxDataColumn's construction (the decision of the value source) and its end.
#include "columns/tx_data_column.h"

#include <array>

#include "host/gui/typed_arg.h"
#include "host/rt/collector.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Settles at construction where a column's values come from and drops its references at the end.
// The constructor stores owner and server, DecideSource picks a source kind, and one of three Init
// methods then sets up the expression, member or field, asking the server by name where needed.
// Destruct releases the references, whether the program or Axit calls it.
constexpr const char* kInit = "TXDATACOLUMN:INIT";

}  // namespace

TxDataColumn::TxDataColumn(Args args) {
  owner_ = ObjectArg<Object>(Arg(args, 0), kInit);
  server_ = ObjectArg<Object>(Arg(args, 1), kInit);
  const Usual& kind = Arg(args, 3);
  if (!kind.IsNil() && !kind.IsSymbol()) {
    throw HostError(ErrorKind::TypeMismatch, "symbol required for the kind", kInit, {kind});
  }
  // Needs server_ already stored, because deciding the source sends messages to it.
  DecideSource(Arg(args, 2), kind.IsNil() ? Symbol() : kind.AsSymbol(), args);
  CalculateWidth();
  // Registered last, so a constructor that throws earlier leaves nothing registered.
  RegisterAxit(*this);
}

Ref<TxDataColumn> TxDataColumn::Make(const Usual& owner, const Usual& server,
                                     const Usual& designator, const Usual& kind,
                                     std::initializer_list<Usual> arguments) {
  std::array<Usual, 8> values{owner, server, designator, kind};
  std::size_t i = 4;
  for (const Usual& a : arguments) {
    // Four slots remain for the expression's arguments: two given fill indexes 4 and 5 and leave 6
    // and 7 NIL, while a fifth is dropped.
    if (i == values.size()) break;
    values[i++] = a;
  }
  return MakeRef<TxDataColumn>(Args(values));
}

TxDataColumn::~TxDataColumn() = default;

void TxDataColumn::Axit() { Destruct(); }

void TxDataColumn::DecideSource(const Usual& designator, Symbol kind, Args args) {
  Usual d = designator;
  if (kind.IsNull()) {
    // Decided from the server's class: a declared ACCESS of that name makes a member column.
    Symbol name;
    // With a NIL kind a text is taken as a name, so an expression text needs #EXPRESSION given
    // explicitly.
    if (d.IsString()) {
      d = Usual(String2Symbol(d.AsText()));
      name = d.AsSymbol();
    } else if (d.IsSymbol()) {
      name = d.AsSymbol();
    } else if (d.IsNumeric()) {
      // A rejected number leaves the name null and d unchanged: with FCOUNT 5, designator 7
      // becomes a #FIELD column, and InitField rejects 7 again and sets field number 0.
      if (const int32_t n = CheckedFieldNo(d.AsLong())) {
        name = Send(Usual(server_), "FIELDSYM"_sym, n).AsSymbol();
      }
    } else {
      throw HostError(ErrorKind::TypeMismatch, "field name or number required", kInit, {d});
    }
    if (!name.IsNull() && IsAccess(Usual(server_), name)) {
      kind = IsAssign(Usual(server_), name) ? "ACCESSASSIGN"_sym : "ACCESS"_sym;
      d = Usual(name);
    } else {
      kind = "FIELD"_sym;
    }
  }
  if (kind == "EXPRESSION"_sym) {
    InitExpression(d, args);
  } else if (kind == "ACCESS"_sym || kind == "ACCESSASSIGN"_sym) {
    InitMember(d, kind);
  } else {
    InitField(d);
  }
}

void TxDataColumn::InitExpression(const Usual& designator, Args args) {
  sourceKind_ = "EXPRESSION"_sym;
  // Compiled as a block body: the text cannot close the block and run code of its own.
  expression_ = designator.IsString()
                    ? Usual(CompileBody(designator.AsText(), kColumnExpressionParameters))
                    : designator;
  // A missing server still fills the first slot with the null object, so arg5 to arg8 stay aligned
  // with Arg2 to Arg5.
  expressionArguments_ = {server_ ? Usual(server_) : Usual::NullObject(), Arg(args, 4),
                          Arg(args, 5), Arg(args, 6), Arg(args, 7)};
  TypeFromFirstValue();
  editable_ = false;
}

void TxDataColumn::InitMember(const Usual& designator, Symbol kind) {
  sourceKind_ = kind;
  if (designator.IsSymbol()) {
    fieldSym_ = designator.AsSymbol();
  } else if (designator.IsString()) {
    fieldSym_ = String2Symbol(designator.AsText());
  }
  if (!fieldSym_.IsNull()) {
    const Usual server(server_);
    if (IsMethod(server, "FIELDPOS"_sym)) {
      fieldNo_ = CheckedFieldNo(Send(server, "FIELDPOS"_sym, fieldSym_).AsLong());
    }
    serverHasAccess_ = IsAccess(server, fieldSym_);
    serverHasAssign_ = kind == "ACCESSASSIGN"_sym && IsAssign(server, fieldSym_);
    if (fieldNo_ > 0) fieldSpec_ = ServerFieldSpec(fieldNo_);
    if (!fieldSpec_) {
      TypeFromFirstValue();
      // A text designator keeps its own spelling here; under a NIL kind it has already become a
      // symbol, whose name is used instead.
      hyperLabel_ = MakeRef<tabrix::HyperLabel>(
          fieldSym_, designator.IsString() ? std::string(designator.AsText()) : fieldSym_.Name());
    }
  }
  // With neither an assign nor a field number there is no target to write to, and READONLY is not
  // asked.
  editable_ = (serverHasAssign_ || fieldNo_ > 0) && ServerWritable();
}

void TxDataColumn::InitField(const Usual& designator) {
  sourceKind_ = "FIELD"_sym;
  if (designator.IsNumeric()) {
    fieldNo_ = CheckedFieldNo(designator.AsLong());
    if (fieldNo_ > 0) fieldSym_ = Send(Usual(server_), "FIELDSYM"_sym, fieldNo_).AsSymbol();
  } else if (designator.IsString() || designator.IsSymbol()) {
    fieldSym_ = designator.IsSymbol() ? designator.AsSymbol() : String2Symbol(designator.AsText());
    fieldNo_ = CheckedFieldNo(Send(Usual(server_), "FIELDPOS"_sym, fieldSym_).AsLong());
  } else if (designator.IsObject() && !designator.IsNullObject()) {
    if (Ref<tabrix::FieldSpec> spec = DynamicRefCast<tabrix::FieldSpec>(designator.AsObject())) {
      // A specification passed in is kept as given; the server's own is fetched below only when
      // none came this way.
      fieldSpec_ = spec;
      fieldSym_ = spec->NameSym();
      fieldNo_ = CheckedFieldNo(Send(Usual(server_), "FIELDPOS"_sym, fieldSym_).AsLong());
    }
  }
  if (!fieldSpec_ && fieldNo_ > 0) fieldSpec_ = ServerFieldSpec(fieldNo_);
  // A column without a field writes nothing, so it does not offer editing either.
  editable_ = fieldNo_ > 0 && ServerWritable();
}

int32_t TxDataColumn::CheckedFieldNo(int32_t n) {
  if (n < 1) return 0;
  // With FCOUNT 5, 5 passes and 6 gives 0; a server without FCOUNT sets no upper limit.
  if (server_ && IsAccess(*server_, "FCOUNT"_sym)) {
    if (n > IVarGet(*server_, "FCOUNT"_sym).AsLong()) return 0;
  }
  return n;
}

Ref<tabrix::FieldSpec> TxDataColumn::ServerFieldSpec(int32_t n) {
  const Usual spec = Send(Usual(server_), "FIELDSPEC"_sym, n);
  if (spec.IsNil() || spec.IsNullObject()) return nullptr;
  return ObjectArg<tabrix::FieldSpec>(spec, "TXDATACOLUMN:FIELDSPEC");
}

bool TxDataColumn::ServerWritable() {
  const Usual server(server_);
  if (!IsAccess(server, "READONLY"_sym)) return true;
  return !IVarGet(server, "READONLY"_sym).AsLogic();
}

// Empties references and values but keeps the source kind, field number and flags; a second run
// just resets what is already empty.
void TxDataColumn::Destruct() {
  owner_.reset();
  hyperLabel_.reset();
  caption_ = Usual();
  captionView_.reset();
  dataView_.reset();
  footerView_.reset();
  footer_ = Usual();
  fontCondition_.reset();
  colorCondition_.reset();
  server_.reset();
  expression_ = Usual();
  expressionArguments_ = {};
  fieldSpec_.reset();
  heightCacheValue_ = Usual();
  contextMenuList_ = {};
  propertyList_.reset();
}

}  // namespace tabrix
