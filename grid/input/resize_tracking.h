// resize_tracking.h: the tracking line and the modal mouse loop shared by column and row resizing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace tabrix {

// A column border is hit within this many pixels of it, on either side.
constexpr int32_t COLUMNFRAMETOLERANCE = 4;
// The narrowest column a drag can make.
constexpr int32_t MINIMUMCOLUMNWIDTH = 4;
// A row border is hit within this many pixels of it, above or below.
constexpr int32_t ROWFRAMETOLERANCE = 2;
// The control id of the tracking line of a column or row drag.
constexpr int32_t RESIZELINEID = 0x1F40;

// The mouse cursor in grid's client coordinates.
POINT CursorInClient(HWND grid);

// A topmost bordered "static" window of size width x height on the desktop at the client point
// at of grid: the line that follows a drag. Null when it cannot be made (the drag goes on).
HWND CreateResizeLine(HWND grid, POINT at, int32_t width, int32_t height);

// Moves the line, unsized and not activated, to the client point at of grid.
void PlaceResizeLine(HWND grid, HWND line, POINT at);

// The messages of the right and middle buttons, which the mouse loops drop.
bool IsOtherButtonMessage(UINT message);

// A WM_QUIT waits in the thread's queue (a message pump that ended on it posted it again).
bool QuitQueued();

// The next message of a mouse loop that holds grid's capture: waits for one and answers TRUE with
// it. FALSE ends the loop cancelled: the grid lost the capture (another window took it), or a
// WM_QUIT came, which is posted again with its exit code for the thread's own loop.
bool NextTrackingMessage(HWND grid, MSG& msg);

// Captures the mouse for grid and reads the thread's messages one at a time, cursor taking the
// cursor's client position before each is handled: the left button's release ends it accepted
// (TRUE); Escape, a lost capture or a WM_QUIT cancelled (FALSE); other key-downs and the right
// and middle buttons are dropped and the rest dispatched untranslated, each followed by
// moved(cursor). Releases the capture and destroys the line, whichever way it ends.
bool TrackResizeLine(HWND grid, HWND line, POINT& cursor, const std::function<void(POINT)>& moved);

}  // namespace tabrix
