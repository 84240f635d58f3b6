// field_resolution.cpp: the field hook over the evaluation scopes and the work areas.
#include "host/data/field_resolution.h"

#include "host/data/record_server.h"
#include "host/data/work_area.h"
#include "host/rt/expr/field_access.h"

namespace tabrix {
namespace {

using namespace literals;

// Connects field names in compiled expressions to record servers: the installed hook looks up the
// server and field position afresh on each access, then gets or puts the value there. The
// innermost FieldScope is kept in one shared pointer.
RecordServer* scope = nullptr;
bool installed = false;

// The server a designation reads from, or null.
RecordServer* ServerFor(Symbol alias, Symbol field, int32_t& pos) {
  auto resolve = [&](RecordServer* s) {
    pos = s && s->Used() ? s->FieldPos(field) : 0;
    return pos > 0 ? s : nullptr;
  };
  // FIELD is handled like no alias, so the scope's server comes before the current work area. Any
  // other alias skips the scope.
  if (alias.IsNull() || alias == "FIELD"_sym) {
    if (RecordServer* s = resolve(scope)) return s;
    return resolve(WorkAreaServer(RDDGetSelect()));
  }
  return resolve(WorkAreaServer(WorkAreaOf(Usual(alias))));
}

}  // namespace

// Each scope remembers the one it replaces, so scopes must end in reverse order of their creation.
FieldScope::FieldScope(RecordServer& server) noexcept : previous_(scope) { scope = &server; }

FieldScope::~FieldScope() { scope = previous_; }

void InstallFieldResolution() {
  if (installed) return;
  installed = true;
  SetFieldAccess(FieldResolver{
      [](Symbol alias, Symbol field, Usual& value) {
        int32_t pos = 0;
        RecordServer* s = ServerFor(alias, field, pos);
        if (!s) return false;
        value = s->FieldGet(pos);
        return true;
      },
      [](Symbol alias, Symbol field, const Usual& value) {
        int32_t pos = 0;
        RecordServer* s = ServerFor(alias, field, pos);
        if (!s) return false;
        s->FieldPut(pos, value);
        return true;
      }});
}

}  // namespace tabrix
