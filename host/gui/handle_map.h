// handle_map.h: the one lookup from window handles to the host objects that own them.
#pragma once

#include <windows.h>

#include <vector>

#include "host/rt/ref.h"

namespace tabrix {

class EventContext;

// The map holds a reference to each bound object: a window keeps its object alive until
// WM_NCDESTROY. All of this runs on the GUI thread.
namespace handle_map {

// Binds hwnd to obj (taking a reference); false when hwnd is bound already.
bool Add(HWND hwnd, EventContext& obj);
// The bound object, or null; no reference is taken.
EventContext* Find(HWND hwnd) noexcept;
// Unbinds hwnd and answers the map's reference (null when it was not bound).
Ref<EventContext> Remove(HWND hwnd);
// Unbinds hwnd without releasing its reference: for an object whose destructor already runs.
void Forget(HWND hwnd) noexcept;
// Every bound object, each with a reference.
std::vector<Ref<EventContext>> All();

}  // namespace handle_map
}  // namespace tabrix
