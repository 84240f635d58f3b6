// field_access.h: the hook through which compiled expressions read and write work-area fields.
#pragma once

#include <functional>

#include "host/rt/symbol.h"
#include "host/rt/usual.h"

namespace tabrix {

// A bare name NAME in an expression that is no parameter of an enclosing block reads or writes
// the field NAME of the current work area; ALIAS->NAME that of the work area ALIAS (FIELD->NAME
// is the current one). The names are resolved on every evaluation, through the callbacks the data
// layer installs:
//   read(alias, field, value): alias is the null symbol for the current work area. Stores the
//     field's value of the current record in value and answers true; answers false when there
//     is no such work area or it has no such field (value is then left alone).
//   write(alias, field, value): writes value into that field of the current record and answers
//     true; false as for read.
// A HostError that a callback raises (a closed table, a failed write, a value of the wrong type)
// reaches the evaluator's caller unchanged. When a callback is missing or answers false the
// evaluator raises HostError (no exported variable) naming the name ("NAME" or "ALIAS->NAME").
// Callbacks run on the thread that evaluates, without a lock.
using FieldReader = std::function<bool(Symbol alias, Symbol field, Usual& value)>;
using FieldWriter = std::function<bool(Symbol alias, Symbol field, const Usual& value)>;

struct FieldResolver {
  FieldReader read;
  FieldWriter write;
};

// Installs resolver for the whole process and answers the previous one (empty callbacks: none).
// Install it before blocks that read fields are evaluated; it is not synchronised with them.
FieldResolver SetFieldAccess(FieldResolver resolver);

// What the evaluator calls: false when no callback is installed or it answers false.
bool ReadField(Symbol alias, Symbol field, Usual& value);
bool WriteField(Symbol alias, Symbol field, const Usual& value);

}  // namespace tabrix
