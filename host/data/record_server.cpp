// record_server.cpp: RecordServer's walks, position rules, visibility and record operations.
#include "host/data/record_server.h"

#include "host/data/data_arguments.h"
#include "host/data/data_classes.h"
#include "host/data/field_resolution.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/scope_exit.h"
#include "host/rt/settings.h"

namespace tabrix {
namespace {

RecordServer& Self(Object& self) { return static_cast<RecordServer&>(self); }

}  // namespace

// Runs for each server constructed, so both calls have to tolerate being repeated.
RecordServer::RecordServer() {
  InstallFieldResolution();
  RegisterDataClasses();
}

// Adds the shared members to the class table the caller passes in. The handlers cast self without
// a check, so c must describe a class derived from RecordServer.
void RecordServer::RegisterMembers(ClassInfo& c) {
  c.Method("CREATEORDER",
           [](Object& self, Args a) {
             return Usual(Self(self).CreateOrder(OptionalText(Arg(a, 0)), Arg(a, 1), Arg(a, 2),
                                                 OptionalText(Arg(a, 3)),
                                                 OptionalText(Arg(a, 4))));
           })
      .Method("SETORDER", [](Object& self, Args a) { return Usual(Self(self).SetOrder(Arg(a, 0))); })
      .Method("SEEK",
              [](Object& self, Args a) {
                return Usual(Self(self).Seek(Arg(a, 0), OptionalLogic(Arg(a, 1)),
                                             OptionalLogic(Arg(a, 2))));
              })
      .Access("FOUND", [](Object& self) { return Usual(Self(self).Found()); })
      .Method("SETFILTER", [](Object& self, Args a) {
        return Usual(Self(self).SetFilter(Arg(a, 0), OptionalText(Arg(a, 1))));
      });
}

// Uses TopInternal rather than GoTop, so no client is asked for consent and nothing is broadcast.
void RecordServer::StartAtTop() { TopInternal(); }

void RecordServer::ClosedError(const char* operation) {
  throw HostError(ErrorKind::Data, ClassName(*this).Name() + " is closed", operation);
}

// A key, condition or filter block runs in the middle of a walk or an order update; moving,
// writing or closing from inside it would change the record under that work.
void RecordServer::CheckNotEvaluating(const char* operation) {
  if (evaluating_ > 0) {
    throw HostError(ErrorKind::Data,
                    ClassName(*this).Name() + " cannot " + operation +
                        " while it evaluates its own order key, condition or filter",
                    operation);
  }
}

void RecordServer::CheckWritable(const char* operation) {
  if (StoreReadOnly()) {
    throw HostError(ErrorKind::Data, ClassName(*this).Name() + " is read-only", operation);
  }
}

// Answers false when already closed or when consent is refused. The orders, filter and appended
// mark are dropped only after StoreClose returns, so they survive if it raises.
bool RecordServer::Close() {
  if (!Used()) return false;
  CheckNotEvaluating("CLOSE");
  // A client's open edit is written first; a client may also close the server meanwhile.
  if (!ConsentToClose() || !Used()) return false;
  StoreClose();
  orders_.clear();
  active_ = 0;
  filter_.reset();
  filterText_.clear();
  appended_ = 0;
  return FinishClose();
}

bool RecordServer::MayMove(const char* operation) {
  if (!ConsentToMove()) return false;
  CheckOpen(operation);  // a client asked for consent may have closed the server
  return true;
}

bool RecordServer::HidesDeleted() { return SetDeleted(); }

// ---- evaluation and visibility ----

Usual RecordServer::EvalHere(const Ref<CodeBlock>& block) {
  // A counter rather than a flag, because evaluations can nest; ScopeExit lowers it even when the
  // block raises.
  ++evaluating_;
  ScopeExit nesting([this] { --evaluating_; });
  FieldScope scope(*this);
  return Eval(block, Ref<Object>(this));
}

// Hidden deleted records are ruled out before the filter runs. The record numbered appended_ skips
// the filter, so a new record whose fields do not meet it yet stays visible, but it can still be
// hidden as deleted.
bool RecordServer::Visible() {
  if (HidesDeleted() && StoreDeleted()) return false;
  if (filter_ && (appended_ == 0 || recno_ != appended_)) {
    Usual pass = EvalHere(filter_);
    if (!pass.IsLogic()) {
      throw HostError(ErrorKind::TypeMismatch, "the filter must answer a logic", "SETFILTER",
                      {pass});
    }
    return pass.AsLogic();
  }
  return true;
}

// A record that no longer loads is treated like end of file, keeping the given bof.
void RecordServer::Restore(uint32_t recno, bool bof, bool eof) {
  if (eof || !StoreLoad(recno, false)) {
    StandAtEnd(bof);
  } else {
    recno_ = recno;
    bof_ = bof;
    eof_ = false;
  }
}

// Stands on recno (without touching BOF) for a walk or an evaluation; false past the end.
bool RecordServer::LoadRecord(uint32_t recno, bool sequential) {
  // Position fields change only after the load succeeds, so a failed load leaves recno_ and eof_
  // as they were.
  if (!StoreLoad(recno, sequential)) return false;
  recno_ = recno;
  eof_ = false;
  return true;
}

// pos is a 0-based entry index with an active order, but a record number from 1 without one.
// Neighbours in an order need not be neighbours in the store, so that branch never loads
// sequentially.
bool RecordServer::LoadAt(int64_t pos, bool sequential) {
  if (Order* order = Active()) {
    if (pos < 0 || pos >= static_cast<int64_t>(order->Count())) return false;
    return LoadRecord(order->RecnoAt(static_cast<std::size_t>(pos)), false);
  }
  if (pos < 1 || pos > UINT32_MAX) return false;
  return LoadRecord(static_cast<uint32_t>(pos), sequential);
}

// The current place in the sequence; standsOn is FALSE at the end-of-file position and for a
// record outside the active order, whose place is then where its key would stand.
int64_t RecordServer::Here(bool& standsOn) {
  Order* order = Active();
  standsOn = !eof_;
  if (!order) return eof_ ? int64_t(StoreCount()) + 1 : recno_;
  if (eof_) return static_cast<int64_t>(order->Count());
  standsOn = order->Contains(recno_);
  // PositionOf uses the stored key for a record in the order and ignores the argument, so the key
  // block is evaluated only for a record outside it.
  return static_cast<int64_t>(
      order->PositionOf(recno_, standsOn ? Usual() : EvalHere(order->Key())));
}

// Loads the first visible record from from in direction dir; false when the walk runs off.
// sequential: from is a neighbour of the current record.
bool RecordServer::Find(int64_t from, int dir, bool sequential, int64_t& at) {
  // at is set only on success. After a failed walk the last record loaded may still be current, so
  // callers must reposition.
  for (int64_t pos = from;; pos += dir) {
    if (!LoadAt(pos, sequential)) return false;
    sequential = true;
    if (Visible()) {
      at = pos;
      return true;
    }
  }
}

// End of file is one past the last record: with 5 records recno_ becomes 6. An empty store is at
// both BOF and EOF.
void RecordServer::StandAtEnd(bool bof) {
  StoreLoadBlank();
  const uint32_t count = StoreCount();
  recno_ = count + 1;
  eof_ = true;
  bof_ = bof || count == 0;
}

void RecordServer::TopInternal() {
  if (Order* order = Active()) Sync(*order);
  int64_t at = 0;
  if (Find(Active() ? 0 : 1, +1, false, at)) {
    bof_ = eof_ = false;
  } else {
    StandAtEnd(true);
  }
}

// With nothing to walk, last is -1 in an order or 0 without one; LoadAt rejects both, and the
// server stands at the end with BOF set.
void RecordServer::BottomInternal() {
  Order* order = Active();
  if (order) Sync(*order);
  const int64_t last = order ? int64_t(order->Count()) - 1 : int64_t(StoreCount());
  int64_t at = 0;
  if (Find(last, -1, false, at)) {
    bof_ = eof_ = false;
  } else {
    StandAtEnd(true);
  }
}

// Ignores the filter, the deleted flag and the order, so it can stand on a record that a walk
// would pass over.
bool RecordServer::GoToInternal(int32_t recno) {
  if (recno >= 1 && StoreLoad(static_cast<uint32_t>(recno), false)) {
    recno_ = static_cast<uint32_t>(recno);
    bof_ = eof_ = false;
    return true;
  }
  StandAtEnd(false);
  // True only for the end position itself: with 10 records, 11 answers true, while 12 also lands
  // on 11 but answers false.
  return recno == static_cast<int64_t>(recno_);
}

// Moves n visible records and answers how many it moved (signed).
int32_t RecordServer::SkipInternal(int32_t n) {
  if (Order* order = Active()) Sync(*order);
  // A skip of 0 reloads the current record and keeps its flags.
  if (n == 0) {
    Restore(recno_, bof_, eof_);
    return 0;
  }
  bool standsOn = false;
  int64_t pos = Here(standsOn);
  int32_t moved = 0;
  if (n > 0) {
    if (eof_) return 0;
    bof_ = false;
    // For a record outside the order, pos already names the entry that follows it, so adding 1
    // would miss that entry.
    int64_t next = standsOn ? pos + 1 : pos;
    while (moved < n) {
      int64_t at = 0;
      if (!Find(next, +1, true, at)) {
        StandAtEnd(false);
        // The step onto end of file counts as a move: from record 9 of 10 visible ones, a skip of
        // 3 answers 2.
        return moved + 1;
      }
      ++moved;
      next = at + 1;
    }
    eof_ = false;
    return moved;
  }
  int64_t prev = pos - 1;
  // Widened before negating, since the smallest int32_t has no positive counterpart.
  while (moved < -int64_t(n)) {
    int64_t at = 0;
    if (!Find(prev, -1, true, at)) {
      TopInternal();
      // Set after TopInternal, which clears BOF when it finds a record. The failed step before the
      // top is not counted.
      bof_ = true;
      return -moved;
    }
    ++moved;
    prev = at - 1;
  }
  bof_ = eof_ = false;
  return -moved;
}

// SKIP(1) in the natural order from a record: the general walk without its order bookkeeping.
int32_t RecordServer::StepForward() {
  bof_ = false;
  // The 64-bit counter lets the loop end after UINT32_MAX instead of wrapping to 0. Reaching the
  // end also answers 1, as SkipInternal does.
  for (uint64_t recno = uint64_t{recno_} + 1; recno <= UINT32_MAX; ++recno) {
    if (!LoadRecord(static_cast<uint32_t>(recno), true)) break;
    if (Visible()) return 1;
  }
  StandAtEnd(false);
  return 1;
}

// The checks come before consent is asked, and the broadcast follows the move, so clients are
// notified once the new position stands.
bool RecordServer::GoTop() {
  CheckOpen("GOTOP");
  CheckNotEvaluating("GOTOP");
  if (!MayMove("GOTOP")) return false;
  LeaveAppended();
  KeepingPositionOnError([&] { TopInternal(); });
  Broadcast(SERVERNOTIFY_GOTOP);
  return true;
}

bool RecordServer::GoBottom() {
  CheckOpen("GOBOTTOM");
  CheckNotEvaluating("GOBOTTOM");
  if (!MayMove("GOBOTTOM")) return false;
  LeaveAppended();
  KeepingPositionOnError([&] { BottomInternal(); });
  Broadcast(SERVERNOTIFY_GOBOTTOM);
  return true;
}

// Broadcasts even when the record does not exist, because the server has then moved to the end.
bool RecordServer::GoTo(int32_t recno) {
  CheckOpen("GOTO");
  CheckNotEvaluating("GOTO");
  if (!MayMove("GOTO")) return false;
  LeaveAppended();
  const bool ok = GoToInternal(recno);
  Broadcast(SERVERNOTIFY_RECORDCHANGE);
  return ok;
}

bool RecordServer::Skip(int32_t n) {
  CheckOpen("SKIP");
  CheckNotEvaluating("SKIP");
  if (!MayMove("SKIP")) return false;
  LeaveAppended();
  // StepForward handles only a single step in natural order from a real record; SkipInternal takes
  // every other case.
  const int32_t moved = KeepingPositionOnError(
      [&] { return n == 1 && !Active() && !eof_ ? StepForward() : SkipInternal(n); });
  Broadcast(SERVERNOTIFY_RECORDCHANGE, moved);
  return true;
}

int32_t RecordServer::RecNo() {
  CheckOpen("RECNO");
  return static_cast<int32_t>(recno_);
}

bool RecordServer::Bof() {
  CheckOpen("BOF");
  return bof_;
}

bool RecordServer::Eof() {
  CheckOpen("EOF");
  return eof_;
}

int32_t RecordServer::LastRec() {
  CheckOpen("LASTREC");
  return static_cast<int32_t>(StoreCount());
}

// Answers false at end of file without asking the store, as no record is current there.
bool RecordServer::Deleted() {
  CheckOpen("DELETED");
  return !eof_ && StoreDeleted();
}

// Does not move: a record that deletion now hides stays current until the next move.
bool RecordServer::Delete() {
  CheckOpen("DELETE");
  CheckNotEvaluating("DELETE");
  CheckWritable("DELETE");
  if (eof_) return false;
  StoreSetDeleted(true);
  UpdateOrders();  // a condition may read the deleted flag
  Broadcast(SERVERNOTIFY_DELETE);
  return true;
}

// Broadcasts the same notification as Delete, so a client must read DELETED to tell them apart.
bool RecordServer::Recall() {
  CheckOpen("RECALL");
  CheckNotEvaluating("RECALL");
  CheckWritable("RECALL");
  if (eof_) return false;
  StoreSetDeleted(false);
  UpdateOrders();  // a condition may read the deleted flag
  Broadcast(SERVERNOTIFY_DELETE);
  return true;
}

bool RecordServer::Append() {
  CheckOpen("APPEND");
  CheckNotEvaluating("APPEND");
  CheckWritable("APPEND");
  if (!MayMove("APPEND")) return false;
  const uint32_t recno = StoreAppend();
  recno_ = recno;
  // Set before the orders and clients are told, so Visible already exempts the new record from the
  // filter.
  appended_ = recno;
  bof_ = eof_ = false;
  // Covers inactive orders too, so switching to one later finds the new record already considered.
  for (auto& order : orders_) Sync(*order);
  Broadcast(SERVERNOTIFY_APPEND);
  return true;
}

bool RecordServer::ReadOnly() {
  CheckOpen("READONLY");
  return StoreReadOnly();
}

}  // namespace tabrix
