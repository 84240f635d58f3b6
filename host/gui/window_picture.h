// window_picture.h: a picture of a window as it is painted, written to a PNG file.
#pragma once

#include <windows.h>

#include <string>

namespace tabrix {

// Repaints the top-level window and its children at once and writes the whole window, frame
// included, to a PNG file. Works without a display (Wine's null driver keeps each window's
// pixels). FALSE when the window cannot be captured or the file cannot be written.
bool WriteWindowPng(HWND window, const std::string& path);

}  // namespace tabrix
