// server_notifications.cpp: NOTIFY, the grid's entry for its data server's notifications, the
// grid's own suspension counter, FIELDCHANGEMODE, and what the handlers share: the selection flags
// of a move, the bottom placement and the automatic edit.
#include <limits>

#include "grid/core/member_args.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/input/selection_flags.h"
#include "grid/tabrix.h"
#include "host/data/data_server.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {

using namespace literals;

namespace {

// A code that no branch handles, for a code argument that is no number.
constexpr int32_t kUnknownCode = std::numeric_limits<int32_t>::min();

}  // namespace

// Suspended, the grid still answers a move with its open editor, so that the edit is never
// written to another record, and still lets go of a server that closes.
Usual Tabrix::Notify(const Usual& code, const Usual& description) {
  const int32_t kind = code.IsNumeric() ? code.AsLong() : kUnknownCode;
  if (kind == SERVERNOTIFY_INTENTTOMOVE) return !InEdit() || EditClose();
  if (notifySuspendCount_ > 0 && kind != SERVERNOTIFY_CLOSE) return true;
  Ref<Tabrix> self(this);

  {
    const bool savedInternalMove = internalMove_;
    internalMove_ = true;
    ScopeExit restoreInternalMove([&] { internalMove_ = savedInternalMove; });
    WalkScope bracket(*this);
    const bool moveCode = kind == SERVERNOTIFY_RECORDCHANGE || kind == SERVERNOTIFY_GOTOP ||
                          kind == SERVERNOTIFY_GOBOTTOM || kind == SERVERNOTIFY_APPEND ||
                          kind == SERVERNOTIFY_COMPLETION;
    if (refreshPending_ && moveCode) {
      // A deferred field change: the whole grid is read again instead of the code's own handling.
      refreshPending_ = false;
      Refresh(true);
      if (pendingSelectionFlags_ != 0) {
        SelectionChange(pendingSelectionFlags_, currentColumn_, currentRow_, currentRecNo_);
      }
      CellSelect();
      AutoEditAfterNotify();
    } else if (kind == SERVERNOTIFY_RECORDCHANGE) {
      NotifyRecordChange(code, description);
      AutoEditAfterNotify();
    } else if (kind == SERVERNOTIFY_GOTOP) {
      NotifyGoTop(code, description);
      AutoEditAfterNotify();
    } else if (kind == SERVERNOTIFY_GOBOTTOM) {
      NotifyGoBottom(code, description);
      AutoEditAfterNotify();
    } else if (kind == SERVERNOTIFY_DELETE) {
      NotifyDelete(code, description);
    } else if (kind == SERVERNOTIFY_APPEND) {
      NotifyAppend(code, description);
      AutoEditAfterNotify();
    } else if (kind == SERVERNOTIFY_FIELDCHANGE) {
      NotifyFieldChange(code, description);
    } else if (kind == SERVERNOTIFY_DATACHANGE) {
      Refresh();
      SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
      CellSelect();
      AutoEditAfterNotify();
    } else if (kind == SERVERNOTIFY_COMPLETION) {
      if (description.IsSymbol() && description.AsSymbol() != "COMMIT"_sym) {
        Refresh(true);
        SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
        AutoEditAfterNotify();
      }
    } else if (kind == SERVERNOTIFY_CLOSE) {
      Use(Usual::NullObject());
    }
    bracket.End();
  }

  // Another client appended or removed records meanwhile: everything is read again. A closed
  // server has no records to count.
  const Ref<Object> server = Server();
  if (server && ServerUsed(*server) && ServerLastRec(*server) != cachedLastRec_) {
    Refresh();
    SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
  }
  return Usual();
}

int32_t Tabrix::SuspendNotification() {
  if (notifySuspendCount_ == std::numeric_limits<int32_t>::max()) {
    throw HostError(ErrorKind::ConversionOverflow, "number out of LONG range",
                    "TABRIX:SUSPENDNOTIFICATION", {notifySuspendCount_});
  }
  return ++notifySuspendCount_;
}

int32_t Tabrix::ResetNotification() {
  if (notifySuspendCount_ > 0) --notifySuspendCount_;
  return notifySuspendCount_;
}

DWORD Tabrix::MoveSelectionFlags() const {
  return pendingSelectionFlags_ != 0 ? pendingSelectionFlags_ : SELECTIONFLAG_CLEAR | SELECTIONFLAG_ADD;
}

// Walks back by row heights while there is space above r; a walk that overshoots by a part row
// steps forward again, so that r ends on the lowest full row.
void Tabrix::PlaceAtBottom(Object& server) {
  const int32_t r = ServerRecNo(server);
  int32_t space = (dataArea_.bottom - dataArea_.top) - GetRowHeight();
  while (!ServerBof(server) && space > 0) {
    ServerSkip(server, -1);
    if (!ServerBof(server)) space -= GetRowHeight();
  }
  if (space < 0 && ServerRecNo(server) != r) ServerSkip(server, 1);
  firstVisibleRecNo_ = ServerRecNo(server);
  firstVisibleRowNo_ = GetFirstVisibleRow();
}

void Tabrix::AutoEditAfterNotify() {
  if ((pendingSelectionFlags_ & PENDING_NOAUTOEDIT) != 0) return;
  if (!editable_ || autoEditMode_ != "PERMANENT"_sym || InEdit()) return;
  const HWND hwnd = Handle();
  if (hwnd && GetFocus() == hwnd) Edit();
}

void Tabrix::RegisterServerNotificationMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("NOTIFY", [self](Object& o, Args a) { return self(o).Notify(Arg(a, 0), Arg(a, 1)); })
      .Method("SUSPENDNOTIFICATION", [self](Object& o, Args) { return Usual(self(o).SuspendNotification()); })
      .Method("RESETNOTIFICATION", [self](Object& o, Args) { return Usual(self(o).ResetNotification()); })
      .Access("FIELDCHANGEMODE", [self](Object& o) { return Usual(self(o).FieldChangeMode()); })
      .Assign("FIELDCHANGEMODE",
              [self](Object& o, const Usual& v) {
                self(o).FieldChangeMode(GridSymbolArg(v, "TABRIX:FIELDCHANGEMODE"));
              })
      .Method("NOTIFYRECORDCHANGE",
              [self](Object& o, Args a) { return Usual(self(o).NotifyRecordChange(Arg(a, 0), Arg(a, 1))); })
      .Method("NOTIFYGOTOP",
              [self](Object& o, Args a) { return Usual(self(o).NotifyGoTop(Arg(a, 0), Arg(a, 1))); })
      .Method("NOTIFYGOBOTTOM",
              [self](Object& o, Args a) { return Usual(self(o).NotifyGoBottom(Arg(a, 0), Arg(a, 1))); })
      .Method("NOTIFYDELETE",
              [self](Object& o, Args a) { return Usual(self(o).NotifyDelete(Arg(a, 0), Arg(a, 1))); })
      .Method("NOTIFYAPPEND", [self](Object& o, Args a) { return self(o).NotifyAppend(Arg(a, 0), Arg(a, 1)); })
      .Method("NOTIFYFIELDCHANGE",
              [self](Object& o, Args a) { return self(o).NotifyFieldChange(Arg(a, 0), Arg(a, 1)); });
}

}  // namespace tabrix
