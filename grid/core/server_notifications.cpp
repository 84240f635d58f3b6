// server_notifications.cpp: NOTIFY, the grid's entry for its data server's notifications.
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/data/data_server.h"
#include "host/rt/class_info.h"

namespace tabrix {

// For now: the grid's own suspension, the consent to move and the close; the other codes are
// handled by nothing yet.
Usual Tabrix::Notify(const Usual& code, const Usual& description) {
  if (notifySuspendCount_ > 0) return true;
  const int32_t kind = code.IsNumeric() ? code.AsLong() : SERVERNOTIFY_DATACHANGE + 1;
  if (kind == SERVERNOTIFY_INTENTTOMOVE) return !InEdit() || EditClose();
  if (kind == SERVERNOTIFY_CLOSE) {
    Ref<Tabrix> self(this);
    const bool savedInternalMove = internalMove_;
    internalMove_ = true;
    ScopeExit restoreInternalMove([&] { internalMove_ = savedInternalMove; });
    WalkScope bracket(*this);
    Use(Usual::NullObject());
    bracket.End();
  }
  return Usual();
}

void Tabrix::RegisterServerNotificationMembers(ClassInfo& c) {
  c.Method("NOTIFY", [](Object& o, Args a) { return static_cast<Tabrix&>(o).Notify(Arg(a, 0), Arg(a, 1)); });
}

}  // namespace tabrix
