// field_resolution.h: how bare field names in compiled expressions find their server's fields.
#pragma once

namespace tabrix {

class RecordServer;

// Installs the expression compiler's field hook (once per process; servers call it when they
// are made). A bare name NAME reads and writes, in this order: the field NAME of the server
// evaluating its own filter, order key or condition (the innermost FieldScope), then of the
// server in the current work area. ALIAS->NAME uses the work area of that alias (FIELD->NAME
// the current one). A name found nowhere makes the compiler raise its "no exported variable".
void InstallFieldResolution();

// While alive, bare names resolve in server first; scopes nest.
class FieldScope {
 public:
  explicit FieldScope(RecordServer& server) noexcept;
  ~FieldScope();
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  RecordServer* previous_;
};

}  // namespace tabrix
