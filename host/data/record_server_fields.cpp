// record_server_fields.cpp: RecordServer's fields: numbers, names, specs and members by name.
#include "host/data/record_server.h"

#include "host/data/field_spec.h"
#include "host/data/hyper_label.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// The type letter and display length a field's FieldSpec has.
Ref<FieldSpec> SpecOf(const FieldDef& def, Symbol sym) {
  std::string type = def.type;
  int length = def.length;
  // The spec treats "F" and "N" fields alike as numeric. Only this local copy changes, so the
  // field definition keeps its stored letter.
  if (type == "F") type = "N";
  if (type == "I") {
    type = "N";
    // Eleven characters hold the longest 32-bit integer with its sign, -2147483648; the stored
    // length of 4 is no display width.
    length = 11;
  }
  return MakeRef<FieldSpec>(MakeRef<HyperLabel>(sym), type, length, def.decimals);
}

}  // namespace

void RecordServer::SetFields(std::vector<FieldDef> fields) {
  fields_.clear();
  for (FieldDef& def : fields) {
    Symbol sym = String2Symbol(def.name);
    // The spec is built before the definition is moved into the field on the next line, which
    // leaves def without its texts.
    Ref<tabrix::FieldSpec> spec = SpecOf(def, sym);
    fields_.push_back(Field{sym, std::move(def), std::move(spec)});
  }
}

int32_t RecordServer::FCount() { return static_cast<int32_t>(fields_.size()); }

int32_t RecordServer::FieldPos(Symbol name) {
  // Should two fields share a name, the lower number wins; 0 means no field has it.
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].sym == name) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

Symbol RecordServer::FieldSym(int32_t n) {
  CheckFieldNumber(n, "FIELDSYM");
  return fields_[n - 1].sym;
}

Usual RecordServer::FieldGet(int32_t n) {
  CheckOpen("FIELDGET");
  CheckFieldNumber(n, "FIELDGET");
  // While KeysWith runs, a key that reads this field sees the value about to be written. Otherwise
  // pendingField_ is -1, which no valid field number matches.
  if (n - 1 == pendingField_) return pendingValue_;
  return StoreGet(n - 1);
}

Usual RecordServer::FieldPut(int32_t n, const Usual& value) {
  CheckOpen("FIELDPUT");
  CheckFieldNumber(n, "FIELDPUT");
  CheckNotEvaluating("FIELDPUT");
  CheckWritable("FIELDPUT");
  if (eof_) throw HostError(ErrorKind::Data, "no record to write at the end of file", "FIELDPUT");
  // A value the field refuses, or a key that raises for it, stops the put before any write.
  std::vector<std::optional<Usual>> keys = KeysWith(n - 1, StoreCoerce(n - 1, value));
  // The store gets the caller's value, not the coerced one: StoreCoerce served only to compute the
  // keys.
  StorePut(n - 1, value);
  PutKeys(keys);
  Broadcast(SERVERNOTIFY_FIELDCHANGE, fields_[n - 1].sym);
  return value;
}

Ref<FieldSpec> RecordServer::FieldSpec(int32_t n) {
  CheckFieldNumber(n, "FIELDSPEC");
  return fields_[n - 1].spec->Clone();
}

Ref<HyperLabel> RecordServer::FieldHyperLabel(int32_t n) {
  CheckFieldNumber(n, "FIELDHYPERLABEL");
  return fields_[n - 1].spec->HyperLabel();
}

Ref<Array> RecordServer::DbStruct() {
  Ref<Array> result = ArrayNew();
  for (const Field& f : fields_) {
    // Type and length come from the definition, so a FoxPro integer is listed as "I" with 4 and
    // not as the "N" with 11 of its spec.
    result->Add(MakeArray({f.sym.Name(), f.def.type, f.def.length, f.def.decimals}));
  }
  return result;
}

Usual RecordServer::FieldInfo(int32_t kind, const Usual& field) {
  const int32_t n = FieldNumber(field);
  CheckFieldNumber(n, "FIELDINFO");
  const FieldDef& def = fields_[n - 1].def;
  switch (kind) {
    case 1: return fields_[n - 1].sym.Name();
    case 2: return def.type;
    case 3: return def.length;
    case 4: return def.decimals;
    default: return {};
  }
}

bool RecordServer::NoIVarGet(Symbol name, Usual& value) {
  const int32_t n = FieldPos(name);
  if (n == 0) return false;
  value = FieldGet(n);
  return true;
}

bool RecordServer::NoIVarPut(Symbol name, const Usual& value) {
  const int32_t n = FieldPos(name);
  if (n == 0) return false;
  // Going through FieldPut gives an assignment by name the same checks, order upkeep and
  // notification as one by number.
  FieldPut(n, value);
  return true;
}

}  // namespace tabrix
