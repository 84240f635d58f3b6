// gui.h: what GUI tests share: a bounded message pump, input with modifier state, update regions,
// and captures of windows and device contexts into 32-bit DIB sections.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tabrix::test {

// Dispatches queued messages until the queue is empty or maxMs have passed. Answers the number of
// messages dispatched.
int PumpUntilIdle(DWORD maxMs = 2000);

// Runs a message loop for ms milliseconds, waking for timers and posted messages.
void PumpFor(DWORD ms);

// Sets the thread's keyboard state so that exactly the given keys (VK_SHIFT, VK_CONTROL, VK_MENU, ...)
// read as pressed by GetKeyState; the matching left/right keys follow.
void SetModifiers(std::initializer_list<int> keys);

// Posts WM_KEYDOWN then WM_KEYUP for vk, with a plausible lParam.
void PostKey(HWND hwnd, UINT vk);

// Posts a mouse message at client point (x, y) with the given MK_* flags.
void PostMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0);

// Puts text on the clipboard as CF_TEXT, owned by owner.
void PutClipboardText(HWND owner, const std::string& text);

// The rectangles of a window's update region (empty when nothing is invalid), in client coordinates.
std::vector<RECT> UpdateRects(HWND hwnd);

// Bounding box of the update region; an empty RECT when nothing is invalid.
RECT UpdateBox(HWND hwnd);

// Rectangle equality and "{left, top, right, bottom}" for failure messages.
bool Same(const RECT& a, const RECT& b);
std::string Text(const RECT& r);

// A 32-bit top-down DIB section with a memory DC selected into it.
class Capture {
 public:
  Capture(int width, int height);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // Paints the whole window (frame and children included) and copies it into a new capture.
  static Capture OfWindow(HWND top);
  // Copies a client-area rectangle of a window through its client DC.
  static Capture OfClient(HWND hwnd);

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel at (x, y) as a COLORREF (0x00BBGGRR), or CLR_INVALID outside.
  COLORREF Pixel(int x, int y) const;
  // Counts the pixels of colour c inside r (clipped to the capture).
  int CountColor(const RECT& r, COLORREF c) const;
  // Writes the capture to a PNG file; answers false on failure.
  bool SavePng(const std::string& path) const;
  // Writes <ArtifactFolder()>/<name>.png when the running test has failed; answers the path or "".
  std::string SaveIfFailed(const std::string& name) const;

  Capture(Capture&& other) noexcept;

 private:
  int width_ = 0;
  int height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// A 32-bit bitmap and an opaque icon of one colour; the caller destroys them.
HBITMAP SolidBitmap(int width, int height, COLORREF colour);
HICON SolidIcon(int size, COLORREF colour);

}  // namespace tabrix::test
