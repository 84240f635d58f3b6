// tx_array_server.cpp: TxArrayServer's records in memory, value coercion and its class table.
#include "host/txserver/tx_array_server.h"

#include <cmath>
#include <string>

#include "host/data/dbf/dbf_codec.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/numbers.h"

namespace tabrix {
namespace {

// Keeps a table's records in memory and carries out the Store... operations that RecordServer
// declares. Construction checks the structure, prepares a blank row, coerces the given rows and
// then starts at the top. From then on current_ is the shared cursor: a record number counted from
// 1, or 0 for the blank record. StoreLoad, StoreLoadBlank and StoreAppend set it, and the get, put
// and delete operations act on the row it names, so a record has to be selected first. Values from
// the caller pass through Coerce before they reach a row.
TxArrayServer& Self(Object& self) { return static_cast<TxArrayServer&>(self); }

constexpr int kMaxTextLength = 255;  // the longest C field of a table file

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Takes the structure by value, normalizes it and returns it. BlankRow and Coerce switch on
// type[0] with no further test, so they depend on the one-letter, upper-case type established
// here.
std::vector<FieldDef> CheckedStructure(std::vector<FieldDef> structure) {
  for (FieldDef& f : structure) {
    f.type = Upper(f.type);
    // The size test is needed beside find, which would also accept a run of letters such as "CN".
    if (f.name.empty() || f.type.size() != 1 || std::string("CNFDLMI").find(f.type) == std::string::npos) {
      throw HostError(ErrorKind::Argument, "field \"" + f.name + "\" has no valid type",
                      "TXARRAYSERVER:INIT", {Usual(f.name), Usual(f.type)});
    }
    if (f.length < 0 || f.decimals < 0) {
      throw HostError(ErrorKind::Argument, "field " + f.name + " has a negative length",
                      "TXARRAYSERVER:INIT", {Usual(f.name)});
    }
    if (f.type == "C" && f.length > kMaxTextLength) {
      throw HostError(ErrorKind::Argument,
                      "field " + f.name + " is longer than " + std::to_string(kMaxTextLength) +
                          " characters",
                      "TXARRAYSERVER:INIT", {Usual(f.name), Usual(f.length)});
    }
    // These types have a fixed length that replaces whatever the caller gave: a D field declared
    // with length 0 becomes 8.
    if (f.type == "D") f.length = 8;
    if (f.type == "L") f.length = 1;
    if (f.type == "M") f.length = 10;
    if (f.type == "I") f.length = 4;
  }
  for (std::size_t i = 0; i < structure.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // Names are compared as symbols, so two spellings that give the same symbol count as
      // duplicates. Each field is checked against those before it, and the error names the later
      // one.
      if (String2Symbol(structure[j].name) == String2Symbol(structure[i].name)) {
        throw HostError(ErrorKind::Argument, "two fields are named " + structure[i].name,
                        "TXARRAYSERVER:INIT", {Usual(structure[i].name)});
      }
    }
  }
  return structure;
}

// Turns the caller's array into field definitions, checking only its shape; types, lengths and
// duplicate names are left to CheckedStructure. A name or type that is not a text raises from
// AsText.
std::vector<FieldDef> StructureArg(const Usual& value) {
  if (!value.IsArray() || value.IsNullArray()) {
    throw HostError(ErrorKind::TypeMismatch, "TXARRAYSERVER needs a structure array",
                    "TXARRAYSERVER:INIT", {value});
  }
  std::vector<FieldDef> defs;
  for (const Usual& item : *value.AsArray()) {
    const Ref<Array> field = item.IsArray() ? item.AsArray() : nullptr;
    if (!field || field->Size() < 2) {
      throw HostError(ErrorKind::TypeMismatch, "a structure entry is {name, type, length, decimals}",
                      "TXARRAYSERVER:INIT", {item});
    }
    // Positions count from 1. A missing or NIL length or decimals reads as 0, so {"NAME", "M"} is
    // a complete entry; a FLOAT is truncated by AsLong.
    auto number = [&](std::size_t i) {
      return i <= field->Size() && !field->Get(i).IsNil() ? field->Get(i).AsLong() : 0;
    };
    defs.push_back(FieldDef{std::string(field->Get(1).AsText()), std::string(field->Get(2).AsText()),
                            number(3), number(4)});
  }
  return defs;
}

// NIL means no rows, but a null array is refused, both for the whole argument and for a single
// row. The values are copied out unchecked, since coercion needs the structure.
std::vector<std::vector<Usual>> RowsArg(const Usual& value) {
  std::vector<std::vector<Usual>> rows;
  if (value.IsNil()) return rows;
  if (!value.IsArray() || value.IsNullArray()) {
    throw HostError(ErrorKind::TypeMismatch, "TXARRAYSERVER needs an array of rows",
                    "TXARRAYSERVER:INIT", {value});
  }
  for (const Usual& item : *value.AsArray()) {
    if (!item.IsArray() || item.IsNullArray()) {
      throw HostError(ErrorKind::TypeMismatch, "a row is an array of values", "TXARRAYSERVER:INIT",
                      {item});
    }
    const Ref<Array> row = item.AsArray();
    rows.emplace_back(row->begin(), row->end());
  }
  return rows;
}

}  // namespace

TxArrayServer::TxArrayServer(std::vector<FieldDef> structure, std::vector<std::vector<Usual>> rows)
    : structure_(CheckedStructure(std::move(structure))) {
  // SetFields and BlankRow both use structure_, which the initializer has already checked.
  SetFields(structure_);
  blank_ = BlankRow();
  rows_.reserve(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() > structure_.size()) {
      throw HostError(ErrorKind::Argument,
                      "row " + std::to_string(r + 1) + " has more values than fields",
                      "TXARRAYSERVER:INIT");
    }
    // Starting from a blank row means that short rows and NIL values keep the field's blank: with
    // two fields, {"Ann"} leaves the second one blank.
    Row row = BlankRow();
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      if (!rows[r][i].IsNil()) row.values[i] = Coerce(static_cast<int>(i), rows[r][i]);
    }
    rows_.push_back(std::move(row));
  }
  // Comes last, once rows_ is filled.
  StartAtTop();
}

// The arguments arrive as rows then structure, the reverse of the delegated constructor's order.
TxArrayServer::TxArrayServer(Args args)
    : TxArrayServer(StructureArg(Arg(args, 1)), RowsArg(Arg(args, 0))) {}

Ref<TxArrayServer> TxArrayServer::Make(std::vector<FieldDef> structure,
                                       std::vector<std::vector<Usual>> rows) {
  return MakeRef<TxArrayServer>(std::move(structure), std::move(rows));
}

const ClassInfo& TxArrayServer::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxArrayServer, DataServer>("TXARRAYSERVER", [](ClassInfo& c) {
        // DataServer is the class named as parent in Define, so RecordServer's members are
        // registered directly on this class.
        RecordServer::RegisterMembers(c);
        c.Access("DELETEDSCOPE", [](Object& self) { return Usual(Self(self).DeletedScope()); })
            .Assign("DELETEDSCOPE",
                    [](Object& self, const Usual& v) { Self(self).DeletedScope(v.AsLong()); });
      });
  return cls;
}

bool TxArrayServer::HidesDeleted() {
  if (deletedScope_ == 1) return false;
  if (deletedScope_ == 2) return true;
  return RecordServer::HidesDeleted();
}

// Builds one value per field in structure order, so field indexes fit any row. Numbers with
// decimals start as a FLOAT carrying the field's format, the others as LONG 0.
TxArrayServer::Row TxArrayServer::BlankRow() const {
  Row row;
  for (const FieldDef& f : structure_) {
    switch (f.type[0]) {
      case 'C': row.values.emplace_back(std::string(static_cast<std::size_t>(f.length), ' ')); break;
      case 'D': row.values.emplace_back(Date{}); break;
      case 'L': row.values.emplace_back(false); break;
      case 'M': row.values.emplace_back(std::string()); break;
      default:  // N, F, I
        row.values.emplace_back(f.decimals > 0 ? Usual::Float(0.0, f.length, f.decimals) : Usual(0));
        break;
    }
  }
  return row;
}

// Returns the value in the form the field stores, or throws without changing any row. The index
// counts from 0.
Usual TxArrayServer::Coerce(int index, const Usual& value) const {
  const FieldDef& f = structure_[static_cast<std::size_t>(index)];
  auto mismatch = [&](const char* wanted) -> HostError {
    return HostError(ErrorKind::TypeMismatch,
                     "field " + f.name + " takes " + wanted + ", not " + ValType(value),
                     "FIELDPUT", {value});
  };
  switch (f.type[0]) {
    case 'C': {
      if (!value.IsString()) throw mismatch("a text");
      std::string text(value.AsText());
      // Pads or cuts in one step: with length 5, "Ann" gains two blanks and "Jonathan" becomes
      // "Jonat".
      text.resize(static_cast<std::size_t>(f.length), ' ');
      return text;
    }
    case 'M':
      if (!value.IsString()) throw mismatch("a text");
      return value;
    case 'D':
      if (!value.IsDate()) throw mismatch("a date");
      return value;
    case 'L':
      if (!value.IsLogic()) throw mismatch("a logic");
      return value;
    default: {  // N, F, I
      if (!value.IsNumeric()) throw mismatch("a number");
      if (f.length > 0) {
        // Refused as the table file refuses a number too wide for the field.
        std::string bytes(static_cast<std::size_t>(f.length), ' ');
        EncodeValue(DbfField{f.name, f.type[0], f.length, f.decimals, 0}, value, bytes.data(),
                    "TXARRAYSERVER");
      }
      // A LONG needs no rounding here, so it is returned before the detour through double.
      if (value.IsLong() && (f.type == "I" || f.decimals == 0)) return value;
      // Rounded to the field's decimals as the run time rounds, as the table file stores it.
      const double v = Round(value, f.type == "I" ? 0 : f.decimals).AsFloat();
      // A whole result becomes a LONG when it fits: 41.7 in an N field without decimals is stored
      // as LONG 42. The bound keeps the cast within int32_t; larger values stay FLOAT.
      if ((f.type == "I" || f.decimals == 0) && std::abs(v) < 2147483648.0) {
        return Usual(static_cast<int32_t>(v));
      }
      return Usual::Float(v, f.length, f.decimals);
    }
  }
}

// Deleted rows are counted too, since deletion only sets a flag.
uint32_t TxArrayServer::StoreCount() { return static_cast<uint32_t>(rows_.size()); }

// A number out of range returns false and leaves current_ where it was. The second parameter goes
// unused, as any row is reached directly by index.
bool TxArrayServer::StoreLoad(uint32_t recno, bool) {
  if (recno < 1 || recno > rows_.size()) return false;
  current_ = recno;
  return true;
}

void TxArrayServer::StoreLoadBlank() { current_ = 0; }

// The test for 0 must come first, because the blank record has no entry in rows_; it counts as not
// deleted.
bool TxArrayServer::StoreDeleted() { return current_ != 0 && rows_[current_ - 1].deleted; }

Usual TxArrayServer::StoreGet(int index) {
  const Row& row = current_ == 0 ? blank_ : rows_[current_ - 1];
  return row.values[static_cast<std::size_t>(index)];
}

// Needs a real record: with current_ at 0 the subtraction would wrap to an index far outside
// rows_. If Coerce throws, the old value stays.
void TxArrayServer::StorePut(int index, const Usual& value) {
  rows_[current_ - 1].values[static_cast<std::size_t>(index)] = Coerce(index, value);
}

void TxArrayServer::StoreSetDeleted(bool deleted) { rows_[current_ - 1].deleted = deleted; }

// The new row goes at the end, so the new size is its record number: after 2 rows it is 3. It also
// becomes the current record.
uint32_t TxArrayServer::StoreAppend() {
  rows_.push_back(BlankRow());
  current_ = static_cast<uint32_t>(rows_.size());
  return current_;
}

// Resetting current_ matters because the row it named is gone; StoreGet then reads blank_, which
// is kept.
void TxArrayServer::StoreClose() {
  rows_.clear();
  current_ = 0;
}

}  // namespace tabrix
