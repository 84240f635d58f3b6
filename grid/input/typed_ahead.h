// typed_ahead.h: HoldKeys and ReplayKeys, the keys typed ahead of an opening editor or a move
// from cell to cell, held while it runs the message loop and given back after it.
#pragma once

#include <windows.h>

#include <vector>

namespace tabrix {

// Takes the key messages queued for hwnd out of the queue. An opening runs the message loop:
// keys typed ahead would reach the grid meanwhile (a second opening, a move that stops this
// one, a key swallowed); they wait, and follow the opening.
std::vector<MSG> HoldKeys(HWND hwnd);

// Keys typed ahead, in their order, to the window that has the focus when each one comes up
// (first: the window whose queued characters go before them). They take the host loop's way, so
// a Tab reaches the dialog keys that move between cells.
void ReplayKeys(std::vector<MSG>& keys, HWND first);

}  // namespace tabrix
