// navigation.cpp: the navigation commands SKIP, GOTOP, GOBOTTOM, the end-of-file row switch and
// AUTOAPPEND. The commands move the server and ask it to broadcast what happened; the grid
// follows through its own NOTIFY like every other client.
#include <windows.h>

#include <algorithm>

#include "grid/core/member_args.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/data/data_server.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

bool IsFalse(const Usual& u) { return u.IsLogic() && !u.AsLogic(); }

}  // namespace

Ref<Object> Tabrix::ServerForMove(bool closeEdit) {
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return nullptr;
  if (closeEdit && InEdit() && !EditClose()) return nullptr;
  if (IsFalse(Send(*server, "NOTIFY"_sym, SERVERNOTIFY_INTENTTOMOVE))) return nullptr;
  return server;
}

void Tabrix::Broadcast(Object& server, int32_t code, const Usual& description) {
  Send(server, "NOTIFY"_sym, code, description);
}

int32_t Tabrix::SkipCount(const Usual& skip) {
  if (skip.IsNil()) return 1;
  if (skip.IsNumeric()) return skip.AsLong();
  if (!skip.IsSymbol()) return 0;
  const Symbol s = skip.AsSymbol();
  if (s == "LINEFORWARDS"_sym) return 1;
  if (s == "LINEBACKWARDS"_sym) return -1;
  if (s == "PAGEFORWARDS"_sym) return std::max(1, visibleRowCount_ - 1);
  if (s == "PAGEBACKWARDS"_sym) return std::min(-1, -(visibleRowCount_ - 1));
  return 0;
}

bool Tabrix::Skip(const Usual& skip) {
  Ref<Tabrix> self(this);
  const Ref<Object> server = ServerForMove();
  if (!server) return false;
  int32_t n = SkipCount(skip);
  const bool page = skip.IsSymbol() &&
                    (skip.AsSymbol() == "PAGEFORWARDS"_sym || skip.AsSymbol() == "PAGEBACKWARDS"_sym);

  WalkScope walk(*this);
  const int32_t start = ServerRecNo(*server);
  int32_t stabilized = 0;
  if (StabilizeServer(n >= 0, stabilized)) n -= stabilized;
  const bool ok = ServerSkip(*server, n);
  const int32_t here = ServerRecNo(*server);
  const bool appendAtEnd = n == 1 && autoAppend_ && editable_;

  if (!ok) {
    // The failed skip may still have moved the pointer: the grid follows it at once.
    if (here != start) Send(*this, "NOTIFYRECORDCHANGE"_sym, SERVERNOTIFY_RECORDCHANGE);
    walk.End();
    return false;
  }

  if (here == start) {
    walk.End();
    if (n < 0 && firstRecNo_ != here) {
      refreshPending_ = false;
      Refresh();
    }
    if (currentRow_ > 0 && !IsRowVisible(currentRow_, currentRecNo_, false)) {
      Notify(SERVERNOTIFY_RECORDCHANGE, n);
    }
    if (appendAtEnd) {
      Append();
    } else if (autoEditMode_ == "PERMANENT"_sym && !InEdit()) {
      const bool savedInternalMove = internalMove_;
      internalMove_ = true;
      ScopeExit restore([&] { internalMove_ = savedInternalMove; });
      Edit();
    }
    return false;
  }

  // The server's own end-of-file flag counts too: after records were appended unheard (another
  // program on a shared table) EOFRECNO is stale and the end would pass for a record.
  if (here == 0 || here == eofRecNo_ || ServerEof(*server)) {
    if (skipEofEnabled_) {
      walk.End();
      Broadcast(*server, SERVERNOTIFY_RECORDCHANGE, n);
      if (appendAtEnd) Append();
      return true;
    }
    ServerGoTo(*server, start);
    ServerGoBottom(*server);
    const int32_t bottom = ServerRecNo(*server);
    walk.End();
    if (bottom != lastRecNo_) {
      refreshPending_ = false;
      Refresh();
      return false;
    }
    if (appendAtEnd) {
      Append();
    } else if (start != bottom) {
      Broadcast(*server, SERVERNOTIFY_GOBOTTOM);
    } else if (!IsRowVisible(currentRow_, currentRecNo_, false)) {
      Notify(SERVERNOTIFY_GOBOTTOM);
    }
    return true;
  }

  walk.End();
  if (page) {
    // Sent, not posted: the window has moved by a page before the record change is broadcast.
    const WORD code = skip.AsSymbol() == "PAGEBACKWARDS"_sym ? SB_PAGEUP : SB_PAGEDOWN;
    scrollActive_ = true;
    ScopeExit endScroll([&] { scrollActive_ = false; });
    const LPARAM bar = reinterpret_cast<LPARAM>(verticalScrollBarHandle_);
    SendMessageA(Handle(), WM_VSCROLL, MAKELONG(code, 0), bar);
    SendMessageA(Handle(), WM_VSCROLL, MAKELONG(SB_ENDSCROLL, 0), bar);
  }
  Broadcast(*server, SERVERNOTIFY_RECORDCHANGE, n);
  return true;
}

bool Tabrix::GoTop() {
  Ref<Tabrix> self(this);
  const Ref<Object> server = ServerForMove();
  if (!server) return false;
  WalkScope walk(*this);
  const int32_t start = ServerRecNo(*server);
  if (!ServerGoTop(*server)) {
    walk.End();
    return false;
  }
  const int32_t here = ServerRecNo(*server);
  walk.End();
  if (here != firstRecNo_) {
    refreshPending_ = false;
    Refresh();
    Broadcast(*server, SERVERNOTIFY_GOTOP);
  } else if (start != here) {
    Broadcast(*server, SERVERNOTIFY_GOTOP);
  } else if (rowBuffer_.empty() || !rowBuffer_.front().read || rowBuffer_.front().recNo != firstRecNo_) {
    Broadcast(*server, SERVERNOTIFY_GOTOP);
  }
  return true;
}

// Unmoved, the notification still goes out when the record is in the last, possibly partly
// visible, row (or not buffered at all), so that the window scrolls it fully into view.
bool Tabrix::GoBottom() {
  Ref<Tabrix> self(this);
  const Ref<Object> server = ServerForMove();
  if (!server) return false;
  WalkScope walk(*this);
  const int32_t start = ServerRecNo(*server);
  if (!ServerGoBottom(*server)) {
    walk.End();
    return false;
  }
  const int32_t here = ServerRecNo(*server);
  walk.End();
  if (here != lastRecNo_) {
    refreshPending_ = false;
    Refresh();
    Broadcast(*server, SERVERNOTIFY_GOBOTTOM);
  } else if (start != here) {
    Broadcast(*server, SERVERNOTIFY_GOBOTTOM);
  } else {
    const int32_t p = BufferPositionOf(start);
    if (p == 0 || p == static_cast<int32_t>(rowBuffer_.size())) Broadcast(*server, SERVERNOTIFY_GOBOTTOM);
  }
  return true;
}

Tabrix& Tabrix::EnableSkipEof(const Usual& enable) {
  skipEofEnabled_ = SwitchArg(enable);
  return *this;
}

void Tabrix::RegisterNavigationMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("SKIP", [self](Object& o, Args a) { return Usual(self(o).Skip(Arg(a, 0))); })
      .Method("GOTOP", [self](Object& o, Args) { return Usual(self(o).GoTop()); })
      .Method("GOBOTTOM", [self](Object& o, Args) { return Usual(self(o).GoBottom()); })
      .Method("ENABLESKIPEOF",
              [self](Object& o, Args a) { return Usual(Ref<Tabrix>(&self(o).EnableSkipEof(Arg(a, 0)))); })
      .Method("ISSKIPEOFENABLED", [self](Object& o, Args) { return Usual(self(o).IsSkipEofEnabled()); })
      .Access("AUTOAPPEND", [self](Object& o) { return Usual(self(o).AutoAppend()); })
      .Assign("AUTOAPPEND", [self](Object& o, const Usual& v) {
        self(o).AutoAppend(LogicArg(v, false, "TABRIX:AUTOAPPEND"));
      });
}

}  // namespace tabrix
