// walks.cpp: server walks: the BEGINSEQUENCE/ENDSEQUENCE bracket, record snapshots,
// STABILIZESERVER and the row numbering members GETROWNO, GETROWCOUNT, ROWMODE, ROWCOUNTMODE.
#include <algorithm>

#include "grid/core/member_args.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/data/work_area.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"

namespace tabrix {

using namespace literals;

namespace {

// The children whose notifications a walk suspends: only those of a server that is no TXDBSERVER.
template <class F>
void ForEachChild(Object& server, F&& fn) {
  // The local reference keeps the array alive while fn runs host code on its elements; entries
  // that are no objects or null ones are passed over.
  const Ref<Array> children = ServerChildren(server);
  for (const Usual& child : *children) {
    if (child.IsObject() && !child.IsNullObject()) fn(*child.AsObject());
  }
}

}  // namespace

// Every level suspends the server once and must be matched by an EndSequence. Without a server
// nothing is counted, and EndSequence then does nothing either.
bool Tabrix::BeginSequence() {
  const Ref<Object> server = Server();
  if (!server) return true;
  ++sequenceDepth_;
  // Only the outermost level selects the server's work area and remembers the previous one; an
  // inner level would overwrite the area to go back to.
  if (sequenceDepth_ == 1 && IsInstanceOf(*server, "DBSERVER"_sym)) {
    const uint32_t area = WorkAreaOf(IVarGet(*server, "ALIASSYM"_sym));
    uint32_t previous = 0;
    RDDSelect(area, previous);
    savedWorkArea_ = previous;
  }
  ServerSuspendNotification(*server);
  if (serverHasChildren_ && genericServer_) ForEachChild(*server, ServerSuspendNotification);
  return true;
}

// A depth of 0 has nothing to close: the level was balanced when the server was let go inside
// the walk (CloseOpenWalks), and a server bound since must not be resumed for it.
bool Tabrix::EndSequence() {
  const Ref<Object> server = Server();
  if (!server || sequenceDepth_ <= 0) return true;
  --sequenceDepth_;
  // The depth has just been lowered, so 0 means the outermost level is closing and the caller's
  // work area comes back.
  if (sequenceDepth_ == 0 && IsInstanceOf(*server, "DBSERVER"_sym)) RDDSetSelect(savedWorkArea_);
  ServerResetNotification(*server);
  if (serverHasChildren_ && genericServer_) ForEachChild(*server, ServerResetNotification);
  return true;
}

// Takes back one suspension for each open level, so a depth of 3 gives three resets. Called with
// no server bound, it only clears the count.
void Tabrix::CloseOpenWalks() {
  while (sequenceDepth_ > 0 && Server()) EndSequence();
  sequenceDepth_ = 0;
}

// The parent's record and, where there are children, theirs; a snapshot with a server set counts
// as taken even if it lists no child.
RecordSnapshot Tabrix::RecordSave() {
  RecordSnapshot snapshot;
  const Ref<Object> server = Server();
  if (!server) return snapshot;
  snapshot.server = server;
  snapshot.recNo = IVarGet(*server, "RECNO"_sym);
  if (serverHasChildren_) {
    const Ref<Array> children = ServerChildren(*server);
    for (const Usual& child : *children) {
      if (!child.IsObject() || child.IsNullObject()) continue;
      const Ref<Object> childServer = child.AsObject();
      snapshot.children.push_back({childServer, IVarGet(*childServer, "RECNO"_sym)});
    }
  }
  return snapshot;
}

// Works on the server named in the snapshot, not on the one bound now. A record already in place
// is not visited again, which spares the server a needless move.
bool Tabrix::RecordRestore(const RecordSnapshot& snapshot) {
  const Ref<Object> server = snapshot.server;
  if (!server) return false;
  ServerSuspendNotification(*server);
  ScopeExit resume([&] { ServerResetNotification(*server); });
  const bool back = Equals(IVarGet(*server, "RECNO"_sym), snapshot.recNo) ||
                    ServerGoTo(*server, snapshot.recNo.AsLong());
  if (back) {
    // Children follow the parent, because moving the parent may carry related children along. If
    // the parent could not go back, they are left where they are.
    for (const RecordSnapshot::Child& child : snapshot.children) {
      // A child closed since the save has no position to restore.
      if (!ServerUsed(*child.server)) continue;
      ServerSuspendNotification(*child.server);
      ScopeExit childResume([&] { ServerResetNotification(*child.server); });
      if (!Equals(IVarGet(*child.server, "RECNO"_sym), child.recNo)) {
        ServerGoTo(*child.server, child.recNo.AsLong());
      }
    }
  }
  return back;
}

// Finds out whether the server can still stand on its record by stepping away and back. If record
// 7 is now hidden, the steps lead to 8 and then 6, and 6 differs from 7. Answers TRUE if the
// record was lost, with the server then moved towards a buffered neighbour.
bool Tabrix::StabilizeServer(bool forward, int32_t& skipped) {
  const Ref<Object> server = Server();
  if (!server) return false;
  WalkScope walk(*this);
  const RecordSnapshot snapshot = RecordSave();
  bool moved = false;
  if (!ServerEof(*server)) {
    const int32_t n = ServerRecNo(*server);
    ServerSkip(*server, 1);
    if (ServerEof(*server)) {
      if (IsInstanceOf(*server, "DBSERVER"_sym)) {
        // Past the last record there is no next one to step back from, so the bottom record is
        // compared instead: if n is still the last, GoBottom lands on it.
        ServerGoTo(*server, n);
        ServerGoBottom(*server);
      } else if (!IsInstanceOf(*server, "SQLSELECT"_sym)) {
        ServerSkip(*server, -1);
      }
    } else {
      ServerSkip(*server, -1);
    }
    if (ServerRecNo(*server) != n) {
      moved = true;
      StepToBufferedNeighbour(*server, n, forward, skipped);
    }
  }
  // The trial steps may have moved the children too, so the whole snapshot goes back, not just the
  // parent's record.
  if (!moved) RecordRestore(snapshot);
  walk.End();
  return moved;
}

// The server left record n, which it can no longer stand on: it goes to the buffered row next
// to n in the walk's direction, else to the one on the other side. A row that was never read
// names no record and is no neighbour.
void Tabrix::StepToBufferedNeighbour(Object& server, int32_t n, bool forward, int32_t& skipped) {
  const int32_t count = static_cast<int32_t>(rowBuffer_.size());
  // Positions count from 1, and 0 means n is not in the buffer. Both directions then try the first
  // buffered row: ahead is 1 when going forward, behind is 1 when going back.
  const int32_t p = BufferPositionOf(n);
  auto readAt = [&](int32_t position) {
    return position >= 1 && position <= count && rowBuffer_[position - 1].read;
  };
  const int32_t step = forward ? 1 : -1;
  const int32_t ahead = forward ? p + 1 : p - 1;
  const int32_t behind = forward ? p - 1 : p + 1;
  const bool aheadExists = forward ? p < count : p > 1;
  const bool behindExists = forward ? p > 1 : p < count;
  if (aheadExists && readAt(ahead)) {
    const int32_t target = rowBuffer_[ahead - 1].recNo;
    skipped += step;
    // A neighbour with the same record number would make the recursion below endless.
    if (target != n) {
      ServerGoTo(server, target);
      // The neighbour may have vanished as well, so it is tested in turn. If the rows hold 10, 11
      // and 12 and the first two are gone, the server ends on 12 with skipped raised by 2.
      if (ServerRecNo(server) == target) StabilizeServer(forward, skipped);
    }
  } else if (behindExists && readAt(behind)) {
    // The row on the other side is taken without a further test, and skipped counts against the
    // direction.
    ServerGoTo(server, rowBuffer_[behind - 1].recNo);
    skipped -= step;
  }
}

// Without an order, or in ABSOLUTE mode, the record number serves as row number; otherwise the key
// position does. The answer is at least 1, also with no server.
int32_t Tabrix::GetRowNo() {
  const Ref<Object> server = Server();
  if (!server) return 1;
  if (rowMode_ == "ABSOLUTE"_sym || !orderActive_) return std::max(1, ServerRecNo(*server));
  ServerSuspendNotification(*server);
  // The position is asked with deleted records not hidden; the guard puts the setting back before
  // it resumes notifications.
  const bool hidden = SetDeleted(false);
  ScopeExit restore([&] {
    SetDeleted(hidden);
    ServerResetNotification(*server);
  });
  Usual position = ServerOrderKeyNo(*server);
  if (!position.IsNumeric()) {
    if (ServerIndexOrd(*server) == 0) {
      // The order has gone since the flag was set; clearing it lets later calls use the record
      // number directly.
      orderActive_ = false;
      position = ServerRecNo(*server);
    } else {
      // A skip of 0 stays on the record but lets the server settle, after which it may know the
      // position. After 20 tries, or once the server is closed, row 1 is used.
      for (int i = 0; i < 20 && !position.IsNumeric() && ServerUsed(*server); ++i) {
        ServerSkip(*server, 0);
        position = ServerOrderKeyNo(*server);
      }
      if (!position.IsNumeric()) position = 1;
    }
  }
  return std::max(1, position.AsLong());
}

int32_t Tabrix::GetRowCount() {
  const Ref<Object> server = Server();
  if (!server) return 0;
  ServerSuspendNotification(*server);
  ScopeExit resume([&] { ServerResetNotification(*server); });
  auto keyCount = [&] { return Send(*server, "ORDERKEYCOUNT"_sym); };
  Usual count;
  if (rowCountMode_ == "RECCOUNT"_sym) {
    count = ServerRecCount(*server);
  } else if (rowCountMode_ == "KEYCOUNT"_sym) {
    count = orderActive_ ? keyCount() : Usual(ServerRecCount(*server));
  } else {
    // Counts keys only if an order is active and ORDERINFO answers something not empty. With 100
    // records and 30 keys that gives 30, and 100 in the other cases.
    const bool conditioned = orderActive_ && !Empty(Send(*server, "ORDERINFO"_sym, 1));
    count = conditioned ? keyCount() : Usual(ServerRecCount(*server));
  }
  return count.AsLong();
}

void Tabrix::RowMode(Symbol mode) {
  rowMode_ = mode;
  // Setting the row mode also resets the count mode, so a caller who wants a count mode of its own
  // must assign ROWCOUNTMODE afterwards.
  rowCountMode_ = mode == "ABSOLUTE"_sym ? "RECCOUNT"_sym : "AUTO"_sym;
  UpdateVerticalScrollValues(true, true);
}

void Tabrix::RegisterWalkMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("BEGINSEQUENCE", [self](Object& o, Args) { return Usual(self(o).BeginSequence()); })
      .Method("ENDSEQUENCE", [self](Object& o, Args) { return Usual(self(o).EndSequence()); })
      .Method("RECORDSAVE", [self](Object& o, Args) { return Usual(self(o).RecordSave().ToArray()); })
      .Method("RECORDRESTORE",
              [self](Object& o, Args a) {
                Tabrix& grid = self(o);
                // The host array names no parent server, so its positions are applied to the one
                // bound now; with none bound the snapshot is empty and the answer is FALSE.
                return Usual(grid.RecordRestore(RecordSnapshot::FromArray(Arg(a, 0), grid.Server())));
              })
      // The count of rows moved cannot be handed back by name: only the answer is.
      .Method("STABILIZESERVER",
              [self](Object& o, Args a) {
                int32_t skipped = LongArg(Arg(a, 1), 0, "TABRIX:STABILIZESERVER");
                return Usual(self(o).StabilizeServer(LogicArg(Arg(a, 0), true, "TABRIX:STABILIZESERVER"),
                                                     skipped));
              })
      .Method("GETROWNO", [self](Object& o, Args) { return Usual(self(o).GetRowNo()); })
      .Method("GETROWCOUNT", [self](Object& o, Args) { return Usual(self(o).GetRowCount()); })
      .Access("ROWMODE", [self](Object& o) { return Usual(self(o).RowMode()); })
      .Assign("ROWMODE",
              [self](Object& o, const Usual& v) { self(o).RowMode(GridSymbolArg(v, "TABRIX:ROWMODE")); })
      .Access("ROWCOUNTMODE", [self](Object& o) { return Usual(self(o).RowCountMode()); })
      .Assign("ROWCOUNTMODE", [self](Object& o, const Usual& v) {
        self(o).RowCountMode(GridSymbolArg(v, "TABRIX:ROWCOUNTMODE"));
      });
}

}  // namespace tabrix
