// record_commands.cpp: SETDELETED, DELETE, RECALL and APPEND: record changes made through the
// bound server, which the grid follows through the server's notifications.
#include "columns/notification_codes.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/data/data_server.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"

namespace tabrix {

using namespace literals;

// The setting is the application's; only this server's clients are told to refresh.
bool Tabrix::SetDeletedRecords(bool hide) {
  Ref<Tabrix> self(this);
  if (!ServerForMove()) return false;
  tabrix::SetDeleted(hide);
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return true;
  if (ServerDeleted(*server) && tabrix::SetDeleted()) {
    WalkScope walk(*this);
    const int32_t here = ServerRecNo(*server);
    if (here != lastRecNo_) {
      ServerSkip(*server, 1);
    } else if (here != firstRecNo_) {
      ServerSkip(*server, -1);
    }
    walk.End();
  }
  Broadcast(*server, SERVERNOTIFY_DATACHANGE);
  return true;
}

// The moves off the deleted record are not suspended: the server tells every client, the grid
// included, about the deletion and the move.
bool Tabrix::Delete() {
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return false;
  Ref<Tabrix> self(this);
  if (InEdit() && !EditClose()) return false;
  const bool wasLast = ServerRecNo(*server) == lastRecNo_;
  if (!IsTrue(Send(*server, "DELETE"_sym))) return false;
  if (tabrix::SetDeleted()) {
    const bool eof = ServerEof(*server);
    if (ServerDeleted(*server) || eof) ServerSkip(*server, wasLast || eof ? -1 : 1);
  }
  return true;
}

// An open edit stays open.
bool Tabrix::Recall() {
  Ref<Tabrix> self(this);
  const Ref<Object> server = ServerForMove(false);
  if (!server) return false;
  return IsTrue(Send(*server, "RECALL"_sym));
}

bool Tabrix::Append() {
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return false;
  Ref<Tabrix> self(this);
  if (InEdit() && !EditClose()) return false;
  if (!RecordAppend(APPENDMODE_REQUEST)) return false;
  const bool ok = IsTrue(Send(*server, "APPEND"_sym));
  RecordAppend(ok ? APPENDMODE_APPENDED : APPENDMODE_FAILED);
  return ok;
}

void Tabrix::RegisterRecordCommandMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("SETDELETED",
           [self](Object& o, Args a) {
             return Usual(self(o).SetDeletedRecords(LogicArg(Arg(a, 0), false, "TABRIX:SETDELETED")));
           })
      .Method("DELETE", [self](Object& o, Args) { return Usual(self(o).Delete()); })
      .Method("RECALL", [self](Object& o, Args) { return Usual(self(o).Recall()); })
      .Method("APPEND", [self](Object& o, Args) { return Usual(self(o).Append()); });
}

}  // namespace tabrix
