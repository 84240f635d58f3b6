// vertical_spinner.cpp: VerticalSpinner and the class VERTICALSPINNER.
#include "host/gui/vertical_spinner.h"

#include <commctrl.h>

#include "host/gui/handle_values.h"
#include "host/gui/range.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {
namespace {

// Wraps the Win32 up-down control, which itself holds the position and range. Construction
// registers the common control class, creates the window and then sets the range, in that order,
// because each step needs the one before. Afterwards the members just exchange messages with the
// window; without one, reading gives 0 and setting does nothing.
constexpr DWORD kSpinnerStyle = WS_CHILD | WS_TABSTOP | UDS_ARROWKEYS;

// The up-down class is registered by comctl32.
void InitUpDownClass() {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&init);
}

}  // namespace

VerticalSpinner::VerticalSpinner(Ref<EventContext> owner, const Usual& id, const Point& origin,
                                 const Dimension& size, const Usual& style) {
  InitUpDownClass();
  // A given style replaces the default entirely, so it must bring its own WS_CHILD.
  const DWORD windowStyle =
      style.IsNil() ? kSpinnerStyle : static_cast<DWORD>(ParamArg(style, "VERTICALSPINNER"));
  Create(std::move(owner), id, origin, size, UPDOWN_CLASSA, windowStyle);
  Range(0, 100);
}

VerticalSpinner::VerticalSpinner(Args args)
    : VerticalSpinner(OwnerArg(Arg(args, 0), "VERTICALSPINNER"), Arg(args, 1),
                      *PointArgOrOrigin(Arg(args, 2), "VERTICALSPINNER"),
                      *DimensionArgOrEmpty(Arg(args, 3), "VERTICALSPINNER"), Arg(args, 4)) {}

int32_t VerticalSpinner::Value() const {
  return Handle() ? static_cast<int32_t>(SendMessageA(Handle(), UDM_GETPOS32, 0, 0)) : 0;
}

void VerticalSpinner::Value(int32_t position) {
  // The control limits the position to its range: with 0 to 100, setting 150 leaves 100.
  if (Handle()) SendMessageA(Handle(), UDM_SETPOS32, 0, position);
}

void VerticalSpinner::Range(int32_t low, int32_t high) {
  // The limits are sent unsorted; if low exceeds high, the control's arrows work in reverse.
  if (Handle()) SendMessageA(Handle(), UDM_SETRANGE32, static_cast<WPARAM>(low), high);
}

const ClassInfo& VerticalSpinner::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<VerticalSpinner, Control>("VERTICALSPINNER", [](ClassInfo& c) {
        auto self = [](Object& o) -> VerticalSpinner& { return static_cast<VerticalSpinner&>(o); };
        c.Access("VALUE", [self](Object& o) { return Usual(self(o).Value()); })
            .Assign("VALUE",
                    [self](Object& o, const Usual& v) { self(o).Value(LongArg(v, 0, "VALUE")); })
            .Assign("RANGE", [self](Object& o, const Usual& v) {
              Ref<tabrix::Range> range = ObjectArg<tabrix::Range>(v, "RANGE");
              // NIL or a null object leaves the present range unchanged.
              if (range) self(o).Range(range->Min(), range->Max());
            });
      });
  return cls;
}

}  // namespace tabrix
