// context_menu.cpp: CONTEXTMENUSHOW, the context menu of the place the user asked at, shown as a
// popup owned by the grid.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/gui/point.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_host_version.h"

namespace tabrix {

using namespace literals;

namespace {

// Run times before version "2.7" build "2735" take the popup position as a POINT; later ones as
// a number with x in the low word and y in the high word. Both compare as texts.
bool PopupTakesAPoint() {
  Ref<TxHostVersion> host = MakeRef<TxHostVersion>();
  const std::string version = host->Version();
  if (version < "2.7") return true;
  return version == "2.7" && host->Build() < "2735";
}

}  // namespace

// Answers the grid itself when the place has no menu, and 0 once a popup was attempted, whether or
// not it was shown.
Usual Tabrix::ContextMenuShow(ControlEvent& event) {
  // Keeps the grid alive until the return, even if code run by the popup drops the last other
  // reference.
  Ref<Tabrix> self(this);
  Ref<TxDataColumn> column;
  if (currentColumn_ >= 1 && currentColumn_ <= columnOpenCount_) {
    column = columnOpenList_[static_cast<std::size_t>(currentColumn_ - 1)];
  }
  const auto lParam = static_cast<uint32_t>(event.LParam());
  // Windows sends -1 for both coordinates when the menu is asked for by key, so the current cell
  // stands in for the mouse position.
  const bool keyboard = lParam == 0xFFFFFFFFu;
  POINT p{0, 0};
  Ref<Menu> menu;
  if (keyboard) {
    menu = GetColumnContextMenu("DATA"_sym, column);
    RECT cell{0, 0, 0, 0};
    GetCellRect(currentColumn_, currentRow_, currentRecNo_, cell);
    p = POINT{cell.left + 10, cell.top + 10};
    ClientToScreen(Handle(), &p);
  } else {
    // The words are signed, as a monitor left of or above the primary one has negative
    // coordinates: 0x0014FFFB is x -5, y 20.
    p = POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>(lParam >> 16)};
    ScreenToClient(Handle(), &p);
    const int32_t n = GetColumnToPoint(Point(p.x, p.y));
    // Off the open columns, the current column found above stays the one whose menu is asked for.
    if (n > 0 && n <= columnOpenCount_) column = columnOpenList_[static_cast<std::size_t>(n - 1)];
    Symbol area = "DATA"_sym;
    if (PtInRect(&selectorArea_, p)) {
      area = "SELECTOR"_sym;
    } else if (PtInRect(&captionArea_, p)) {
      area = "CAPTION"_sym;
    } else if (PtInRect(&footerArea_, p)) {
      area = "FOOTER"_sym;
    }
    menu = GetColumnContextMenu(area, column);
  }
  if (!menu) return Usual(Ref<Object>(this));

  // Set before the send, so that code running during the popup already finds the menu here.
  activeContextMenu_ = menu;
  Usual position;
  if (PopupTakesAPoint()) {
    position = keyboard ? Usual(MakeRef<Point>(p.x, p.y))
                        : Usual(MakeRef<Point>(static_cast<int16_t>(lParam & 0xFFFF),
                                               static_cast<int16_t>(lParam >> 16)));
  } else {
    // By key, p is in screen coordinates again and gets packed: x 300, y 200 gives 13107500. By
    // mouse, p is now in client coordinates, so the event's own value is passed on.
    position = keyboard ? Usual(static_cast<int32_t>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y))))
                        : Usual(static_cast<int32_t>(lParam));
  }
  const Usual shown = Send(Usual(menu), "SHOWASPOPUP"_sym, Usual(Ref<Object>(this)), position, Usual(2));
  // Any answer but a logic true, NIL included, lets go of the menu.
  if (!(shown.IsLogic() && shown.AsLogic())) activeContextMenu_.reset();
  return Usual(0);
}

void Tabrix::RegisterContextMenuShowMembers(ClassInfo& c) {
  c.Method("CONTEXTMENUSHOW", [](Object& o, Args a) {
    Ref<ControlEvent> event = Arg(a, 0).IsObject() ? DynamicRefCast<ControlEvent>(Arg(a, 0).AsObject()) : nullptr;
    if (!event) throw HostError(ErrorKind::TypeMismatch, "event object required", "CONTEXTMENUSHOW", {Arg(a, 0)});
    return static_cast<Tabrix&>(o).ContextMenuShow(*event);
  });
}

}  // namespace tabrix
