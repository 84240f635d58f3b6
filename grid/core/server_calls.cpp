// server_calls.cpp: the data-server members the grid calls, by name.
#include "grid/core/server_calls.h"

#include "host/rt/late_binding.h"
#include "host/rt/symbol.h"

namespace tabrix {

using namespace literals;

// Reads and moves a data server by late-bound names and turns its host values into C++ numbers and
// logic values. Accesses go through IVarGet and methods through Send, and nothing is cached, so
// callers see the server's state at the moment of the call.
int32_t ServerRecNo(Object& server) { return IVarGet(server, "RECNO"_sym).AsLong(); }
bool ServerBof(Object& server) { return IsTrue(IVarGet(server, "BOF"_sym)); }
bool ServerEof(Object& server) { return IsTrue(IVarGet(server, "EOF"_sym)); }
bool ServerUsed(Object& server) { return IsTrue(IVarGet(server, "USED"_sym)); }
bool ServerDeleted(Object& server) { return IsTrue(IVarGet(server, "DELETED"_sym)); }
int32_t ServerLastRec(Object& server) { return IVarGet(server, "LASTREC"_sym).AsLong(); }
int32_t ServerRecCount(Object& server) { return IVarGet(server, "RECCOUNT"_sym).AsLong(); }
Usual ServerOrderKeyNo(Object& server) { return IVarGet(server, "ORDERKEYNO"_sym); }

Ref<Array> ServerChildren(Object& server) {
  const Usual children = IVarGet(server, "CHILDREN"_sym);
  Ref<Array> list = children.IsArray() ? children.AsArray() : nullptr;
  // A fresh empty array stands in for a missing one, so callers such as RecordSave can loop
  // without a null test.
  return list ? list : MakeRef<Array>();
}

bool ServerGoTop(Object& server) { return IsTrue(Send(server, "GOTOP"_sym)); }
bool ServerGoBottom(Object& server) { return IsTrue(Send(server, "GOBOTTOM"_sym)); }
bool ServerGoTo(Object& server, int32_t recNo) { return IsTrue(Send(server, "GOTO"_sym, recNo)); }
bool ServerSkip(Object& server, int32_t count) { return IsTrue(Send(server, "SKIP"_sym, count)); }
void ServerSuspendNotification(Object& server) { Send(server, "SUSPENDNOTIFICATION"_sym); }
void ServerResetNotification(Object& server) { Send(server, "RESETNOTIFICATION"_sym); }

int32_t ServerIndexOrd(Object& server) {
  // The method is optional, so it is looked up before it is sent; Refresh takes the 0 to mean that
  // no order is active.
  if (!IsMethod(server, "INDEXORD"_sym)) return 0;
  const Usual order = Send(server, "INDEXORD"_sym);
  return order.IsNumeric() ? order.AsLong() : 0;
}

}  // namespace tabrix
