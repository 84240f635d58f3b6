// notifications.cpp: the owner-notification protocol: the command owner and its capabilities,
// the notifiers, the message fallback and the automatic-refresh notice.
#include <windows.h>

#include "columns/notification_codes.h"
#include "grid/tabrix.h"
#include "host/gui/handle_values.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_host_version.h"

namespace tabrix {

using namespace literals;

namespace {

// Host run times before version "2.7" build "2729" get focus changes forwarded; versions and
// builds compare as texts, the version "2.7" exactly.
bool ForwardsFocusChanges() {
  // Version "2.6" forwards with any build, "2.7" with build "2728" but not with "2729", and "2.8"
  // not at all.
  Ref<TxHostVersion> host = MakeRef<TxHostVersion>();
  const std::string version = host->Version();
  const std::string build = host->Build();
  if (version < "2.7") return true;
  return version == "2.7" && build < "2729";
}

// The window of an owner: a host window or control, else whatever its HANDLE method answers.
HWND OwnerWindow(Object& owner) {
  // The cast comes first, so a host window is never asked through late binding. An owner with
  // neither a window nor a HANDLE method gives null, and the message fallback then sends nothing.
  if (auto* context = dynamic_cast<EventContext*>(&owner)) return context->Handle();
  if (IsMethod(owner, "HANDLE"_sym)) return HwndArg(Send(owner, "HANDLE"_sym), "COMMANDOWNER");
  return nullptr;
}

// NIL and other values that are not logic do not count as a refusal, so an owner method that
// answers nothing does not block an action.
bool IsFalse(const Usual& answer) { return answer.IsLogic() && !answer.AsLogic(); }

}  // namespace

// Stores the owner and looks up once which notification methods it has, so that the notifiers test
// a flag instead of searching the class each time. The flags describe the owner as it was when
// assigned; assigning it again refreshes them.
Ref<Object> Tabrix::CommandOwner(Ref<Object> owner) {
  commandOwner_ = std::move(owner);
  OwnerCapabilities caps;
  if (Object* o = commandOwner_.get()) {
    caps.cellSelect = IsMethod(*o, "CELLSELECT"_sym);
    caps.cellDoubleClick = IsMethod(*o, "CELLDOUBLECLICK"_sym);
    caps.cellEdit = IsMethod(*o, "CELLEDIT"_sym);
    caps.columnMove = IsMethod(*o, "COLUMNMOVE"_sym);
    caps.columnResize = IsMethod(*o, "COLUMNRESIZE"_sym);
    caps.rowResize = IsMethod(*o, "ROWRESIZE"_sym);
    caps.captionClick = IsMethod(*o, "CAPTIONCLICK"_sym);
    caps.captionDoubleClick = IsMethod(*o, "CAPTIONDOUBLECLICK"_sym);
    caps.footerClick = IsMethod(*o, "FOOTERCLICK"_sym);
    caps.footerDoubleClick = IsMethod(*o, "FOOTERDOUBLECLICK"_sym);
    caps.recordAppend = IsMethod(*o, "RECORDAPPEND"_sym);
    // The host version is looked up only when the owner has the method, because the right side is
    // skipped otherwise.
    caps.controlFocusChange = IsMethod(*o, "CONTROLFOCUSCHANGE"_sym) && ForwardsFocusChanges();
  }
  ownerCapabilities_ = caps;
  return commandOwner_;
}

std::array<Usual, 4> Tabrix::NotificationValues(int32_t code) const {
  // Builds the window, message, wParam and lParam that a real WM_COMMAND from this control would
  // carry, so an event object made from them looks like one the system sent. The control id is the
  // low word and the code the high word: id 100 with code 3 gives 0x00030064.
  HWND ownerWindow = commandOwner_ ? OwnerWindow(*commandOwner_) : nullptr;
  const WPARAM wParam = MAKELONG(static_cast<WORD>(ControlID() & 0xFFFF), static_cast<WORD>(code));
  return {HandleValue(ownerWindow), Usual(static_cast<int32_t>(WM_COMMAND)),
          WParamValue(static_cast<DWORD>(wParam)),
          LParamValue(reinterpret_cast<LPARAM>(Handle()))};
}

namespace {

// Calls owner's method name with a new event of class eventClass made from the four values,
// NIL and the notifier's own values; answers the owner's answer.
Usual CallOwner(Object& owner, Symbol name, Symbol eventClass, const std::array<Usual, 4>& values,
                std::initializer_list<Usual> own) {
  // The event's constructor sees a fixed order: the four message values, NIL, then the notifier's
  // own values from the sixth position. For a column move these are the column, the old position
  // and the new one, eight arguments in all.
  std::vector<Usual> args(values.begin(), values.end());
  args.emplace_back();
  args.insert(args.end(), own.begin(), own.end());
  Ref<Object> event = CreateInstanceArgs(eventClass, Args(args));
  return Send(owner, name, event);
}

// WM_COMMAND with the code to the owner's window, synchronously; nothing when it has none.
void SendCommandMessage(const Ref<Object>& owner, int32_t controlId, int32_t code, HWND grid) {
  if (!owner) return;
  HWND target = OwnerWindow(*owner);
  if (!target) return;
  // SendMessage waits until the owner has handled the code, so the grid goes on only afterwards.
  // The result is dropped, which means an owner reached this way cannot refuse anything.
  SendMessageA(target, WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(controlId & 0xFFFF), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(grid));
}

}  // namespace

// Tells the owner that a cell was selected, by one route only: its CELLSELECT method if it has
// one, else a WM_COMMAND message. The answer is TRUE whatever the owner does.
bool Tabrix::CellSelect() {
  // The local reference keeps the owner alive through the call, even if its handler assigns
  // another command owner to the grid.
  Ref<Object> owner = commandOwner_;
  if (!owner) return true;
  if (ownerCapabilities_.cellSelect) {
    CallOwner(*owner, "CELLSELECT"_sym, "CONTROLEVENT"_sym, NotificationValues(GRIDN_CELLSELECT),
              {});
  } else {
    SendCommandMessage(owner, ControlID(), GRIDN_CELLSELECT, Handle());
  }
  return true;
}

// Takes the same two routes as CellSelect, with its own flag and code.
bool Tabrix::CellDoubleClick() {
  Ref<Object> owner = commandOwner_;
  if (!owner) return true;
  if (ownerCapabilities_.cellDoubleClick) {
    CallOwner(*owner, "CELLDOUBLECLICK"_sym, "CONTROLEVENT"_sym,
              NotificationValues(GRIDN_CELLDOUBLECLICK), {});
  } else {
    SendCommandMessage(owner, ControlID(), GRIDN_CELLDOUBLECLICK, Handle());
  }
  return true;
}

// Goes out as a message even to an owner that has notification methods, because no capability flag
// exists for it.
void Tabrix::NotifyAutoRefresh() {
  SendCommandMessage(commandOwner_, ControlID(), GRIDN_AUTOREFRESH, Handle());
}

// Reports a moved column with its old and new position. An owner without the method hears nothing:
// there is no message fallback here, since WM_COMMAND has no room for these values. The owner's
// answer is not used, so the move cannot be refused.
bool Tabrix::ColumnMove(Ref<TxDataColumn> column, int32_t positionOld, int32_t positionNew) {
  Ref<Object> owner = commandOwner_;
  if (owner && ownerCapabilities_.columnMove) {
    CallOwner(*owner, "COLUMNMOVE"_sym, "TXCOLUMNMOVEEVENT"_sym,
              NotificationValues(GRIDN_COLUMNMOVE),
              {ObjectOrNull(column), Usual(positionOld), Usual(positionNew)});
  }
  return true;
}

// Follows ColumnMove, with widths in place of positions: method only, no fallback, and the answer
// dropped.
bool Tabrix::ColumnResize(Ref<TxDataColumn> column, int32_t widthOld, int32_t widthNew) {
  Ref<Object> owner = commandOwner_;
  if (owner && ownerCapabilities_.columnResize) {
    CallOwner(*owner, "COLUMNRESIZE"_sym, "TXCOLUMNRESIZEEVENT"_sym,
              NotificationValues(GRIDN_COLUMNRESIZE),
              {ObjectOrNull(column), Usual(widthOld), Usual(widthNew)});
  }
  return true;
}

// Identifies the row by both its row number and its record number, as no row object exists to
// pass. Otherwise it follows ColumnMove.
bool Tabrix::RowResize(int32_t row, int32_t recNo, int32_t heightOld, int32_t heightNew) {
  Ref<Object> owner = commandOwner_;
  if (owner && ownerCapabilities_.rowResize) {
    CallOwner(*owner, "ROWRESIZE"_sym, "TXROWRESIZEEVENT"_sym, NotificationValues(GRIDN_ROWRESIZE),
              {Usual(row), Usual(recNo), Usual(heightOld), Usual(heightNew)});
  }
  return true;
}

namespace {
// Ties together what sets one click notification apart: the owner's method name, the code, and the
// capability flag as a pointer to member. This lets NotifyClick serve all four without a switch.
// The three parts have to agree, or the flag of one method would guard a call to another.
struct ClickKind {
  const char* name;
  int32_t code;
  bool OwnerCapabilities::*flag;
};
constexpr ClickKind kCaptionClick{"CAPTIONCLICK", GRIDN_CAPTIONCLICK,
                                  &OwnerCapabilities::captionClick};
constexpr ClickKind kCaptionDoubleClick{"CAPTIONDOUBLECLICK", GRIDN_CAPTIONDOUBLECLICK,
                                        &OwnerCapabilities::captionDoubleClick};
constexpr ClickKind kFooterClick{"FOOTERCLICK", GRIDN_FOOTERCLICK,
                                 &OwnerCapabilities::footerClick};
constexpr ClickKind kFooterDoubleClick{"FOOTERDOUBLECLICK", GRIDN_FOOTERDOUBLECLICK,
                                       &OwnerCapabilities::footerDoubleClick};
}  // namespace

// The four click notifiers: TRUE only when the owner's method answered a logic TRUE.
static bool NotifyClick(Tabrix& grid, const ClickKind& kind, const Ref<TxDataColumn>& column) {
  Ref<Object> owner = grid.CommandOwner();
  // FALSE tells the caller that the owner did not handle the click. There is no message fallback,
  // so an owner without the method gives the same answer as one that declines.
  if (!owner || !(grid.Capabilities().*kind.flag)) return false;
  Usual answer = CallOwner(*owner, Symbol::Intern(kind.name), "TXCOLUMNEVENT"_sym,
                           grid.NotificationValues(kind.code), {ObjectOrNull(column)});
  return IsTrue(answer);
}

bool Tabrix::CaptionClick(Ref<TxDataColumn> column) {
  return NotifyClick(*this, kCaptionClick, column);
}
bool Tabrix::CaptionDoubleClick(Ref<TxDataColumn> column) {
  return NotifyClick(*this, kCaptionDoubleClick, column);
}
bool Tabrix::FooterClick(Ref<TxDataColumn> column) {
  return NotifyClick(*this, kFooterClick, column);
}
bool Tabrix::FooterDoubleClick(Ref<TxDataColumn> column) {
  return NotifyClick(*this, kFooterDoubleClick, column);
}

// Asks the owner whether a record may be appended. Consent is the default, the reverse of the
// click notifiers: no owner, no method, NIL or a value that is not logic all allow it, and only a
// logic FALSE refuses. The mode is passed on unchanged, together with the current server.
bool Tabrix::RecordAppend(int32_t mode) {
  Ref<Object> owner = commandOwner_;
  if (!owner || !ownerCapabilities_.recordAppend) return true;
  Usual answer = CallOwner(*owner, "RECORDAPPEND"_sym, "TXRECORDAPPENDEVENT"_sym,
                           NotificationValues(GRIDN_RECORDAPPEND),
                           {Usual(mode), ObjectOrNull(Server())});
  return !IsFalse(answer);
}

void Tabrix::RegisterNotificationMembers(ClassInfo& c) {
  // The helpers are captured by copy in the handlers below, because the handlers are called long
  // after this function has returned.
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  // The operation name is handed on with each conversion, so that an argument of the wrong type
  // can be reported under the member that received it.
  auto column = [](const Usual& v, const char* op) { return ObjectArg<TxDataColumn>(v, op); };
  auto whole = [](const Usual& v, const char* op) { return LongArg(v, 0, op); };
  c.Access("COMMANDOWNER", [self](Object& o) { return ObjectOrNull(self(o).CommandOwner()); })
      .Assign("COMMANDOWNER",
              [self](Object& o, const Usual& v) {
                self(o).CommandOwner(ObjectArg<Object>(v, "COMMANDOWNER"));
              })
      .Method("CELLSELECT", [self](Object& o, Args) { return Usual(self(o).CellSelect()); })
      .Method("CELLDOUBLECLICK",
              [self](Object& o, Args) { return Usual(self(o).CellDoubleClick()); })
      .Method("COLUMNMOVE",
              [=](Object& o, Args a) {
                return Usual(self(o).ColumnMove(column(Arg(a, 0), "COLUMNMOVE"),
                                                whole(Arg(a, 1), "COLUMNMOVE"),
                                                whole(Arg(a, 2), "COLUMNMOVE")));
              })
      .Method("COLUMNRESIZE",
              [=](Object& o, Args a) {
                return Usual(self(o).ColumnResize(column(Arg(a, 0), "COLUMNRESIZE"),
                                                  whole(Arg(a, 1), "COLUMNRESIZE"),
                                                  whole(Arg(a, 2), "COLUMNRESIZE")));
              })
      .Method("ROWRESIZE",
              [=](Object& o, Args a) {
                return Usual(self(o).RowResize(
                    whole(Arg(a, 0), "ROWRESIZE"), whole(Arg(a, 1), "ROWRESIZE"),
                    whole(Arg(a, 2), "ROWRESIZE"), whole(Arg(a, 3), "ROWRESIZE")));
              })
      .Method("CAPTIONCLICK",
              [=](Object& o, Args a) {
                return Usual(self(o).CaptionClick(column(Arg(a, 0), "CAPTIONCLICK")));
              })
      .Method("CAPTIONDOUBLECLICK",
              [=](Object& o, Args a) {
                return Usual(self(o).CaptionDoubleClick(column(Arg(a, 0), "CAPTIONDOUBLECLICK")));
              })
      .Method("FOOTERCLICK",
              [=](Object& o, Args a) {
                return Usual(self(o).FooterClick(column(Arg(a, 0), "FOOTERCLICK")));
              })
      .Method("FOOTERDOUBLECLICK",
              [=](Object& o, Args a) {
                return Usual(self(o).FooterDoubleClick(column(Arg(a, 0), "FOOTERDOUBLECLICK")));
              })
      .Method("RECORDAPPEND", [=](Object& o, Args a) {
        return Usual(self(o).RecordAppend(whole(Arg(a, 0), "RECORDAPPEND")));
      });
}

}  // namespace tabrix
