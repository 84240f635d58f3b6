// gui.cpp: message pump, input, update regions and DIB captures for GUI tests.
#include "tests/support/gui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/support/png_writer.h"

namespace tabrix::test {

// Feeds input to windows and reads back what they mark for repainting or draw. Posted keys and
// mouse messages wait in the thread's queue until PumpUntilIdle or PumpFor dispatches them, so a
// test posts, pumps and then looks at update regions or a capture. A Capture holds the copied
// picture in memory that Pixel, CountColor and SavePng read directly.
int PumpUntilIdle(DWORD maxMs) {
  const DWORD start = GetTickCount();
  int count = 0;
  MSG msg;
  // The time is tested before PeekMessageA, so no message is taken off the queue and then dropped.
  // The unsigned difference stays right when the tick count wraps.
  while (GetTickCount() - start < maxMs && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the caller's loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++count;
  }
  return count;
}

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD elapsed = GetTickCount() - start;
    // Leaving here keeps ms - elapsed from wrapping to a huge timeout.
    if (elapsed >= ms) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    PumpUntilIdle(ms);
  }
}

void SetModifiers(std::initializer_list<int> keys) {
  BYTE state[256] = {};
  for (int vk : keys) {
    // The high bit means pressed. The whole table is replaced, so keys not listed read as released
    // and an empty list releases everything.
    state[vk & 0xFF] = 0x80;
    switch (vk) {
      case VK_SHIFT: state[VK_LSHIFT] = 0x80; break;
      case VK_CONTROL: state[VK_LCONTROL] = 0x80; break;
      case VK_MENU: state[VK_LMENU] = 0x80; break;
      default: break;
    }
  }
  SetKeyboardState(state);
}

void PostKey(HWND hwnd, UINT vk) {
  UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  // Repeat count 1 in the low word, scan code from bit 16: scan code 0x1E gives 0x001E0001, and
  // the release below adds bits 30 and 31 for 0xC01E0001.
  LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
  LPARAM up = down | (1LL << 30) | (1LL << 31);
  PostMessageA(hwnd, WM_KEYDOWN, vk, down);
  PostMessageA(hwnd, WM_KEYUP, vk, up);
}

void PostMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys) {
  // The WORD casts keep negative coordinates intact: -1 travels as 0xFFFF and GET_X_LPARAM reads
  // it as -1 again.
  PostMessageA(hwnd, msg, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

std::vector<RECT> UpdateRects(HWND hwnd) {
  std::vector<RECT> rects;
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // ERROR and NULLREGION both fail this test. FALSE asks for no background erase, so looking does
  // not disturb the pending paint.
  if (GetUpdateRgn(hwnd, rgn, FALSE) > NULLREGION) {
    // The first call only answers the size needed; the second fills the buffer.
    DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size && GetRegionData(rgn, size, data)) {
      auto* r = reinterpret_cast<RECT*>(data->Buffer);
      rects.assign(r, r + data->rdh.nCount);
    }
  }
  DeleteObject(rgn);
  return rects;
}

RECT UpdateBox(HWND hwnd) {
  RECT r{};
  if (!GetUpdateRect(hwnd, &r, FALSE)) r = RECT{};
  return r;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

void PutClipboardText(HWND owner, const std::string& text) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  // From here on the system owns the block, so it is not freed in this function.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

std::string Text(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
         ", " + std::to_string(r.bottom) + "}";
}

Capture::Capture(int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so pixel (x, y) is at index y * width + x.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  bits_ = static_cast<std::uint32_t*>(bits);
  oldBitmap_ = SelectObject(dc_, bitmap_);
}

Capture::Capture(Capture&& other) noexcept
    : width_(other.width_), height_(other.height_), dc_(other.dc_), bitmap_(other.bitmap_),
      oldBitmap_(other.oldBitmap_), bits_(other.bits_) {
  // Clearing the handles leaves the moved-from object's destructor nothing to release.
  other.dc_ = nullptr;
  other.bitmap_ = nullptr;
  other.bits_ = nullptr;
}

Capture::~Capture() {
  if (dc_) {
    // The bitmap must be out of the DC before it can be deleted.
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

Capture Capture::OfWindow(HWND top) {
  // The null driver keeps each window's pixels: repaint everything, then copy from the window DC.
  RedrawWindow(top, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r;
  GetWindowRect(top, &r);
  Capture capture(r.right - r.left, r.bottom - r.top);
  HDC source = GetWindowDC(top);
  BitBlt(capture.dc_, 0, 0, capture.width_, capture.height_, source, 0, 0, SRCCOPY);
  ReleaseDC(top, source);
  // GDI may batch drawing calls; the flush completes the copy before the pixels are read from
  // memory.
  GdiFlush();
  return capture;
}

Capture Capture::OfClient(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // A client rectangle starts at (0, 0), so right and bottom are its size. Unlike OfWindow, this
  // forces no repaint first.
  Capture capture(r.right, r.bottom);
  HDC source = GetDC(hwnd);
  BitBlt(capture.dc_, 0, 0, capture.width_, capture.height_, source, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, source);
  GdiFlush();
  return capture;
}

COLORREF Capture::Pixel(int x, int y) const {
  if (!bits_ || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  GdiFlush();
  std::uint32_t p = bits_[static_cast<size_t>(y) * width_ + x];
  // The DIB keeps red in the higher byte and COLORREF in the lowest: 0x00FF8000 becomes
  // 0x000080FF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

int Capture::CountColor(const RECT& r, COLORREF c) const {
  int count = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, height_); ++y)
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, width_); ++x)
      if (Pixel(x, y) == c) ++count;
  return count;
}

bool Capture::SavePng(const std::string& path) const {
  GdiFlush();
  return WritePng(path, width_, height_, bits_);
}

std::string Capture::SaveIfFailed(const std::string& name) const {
  // Sees only failures recorded so far, so call it after the checks.
  if (!testing::Test::HasFailure()) return "";
  std::string path = ArtifactFolder() + "/" + name + ".png";
  if (!SavePng(path)) return "";
  std::printf("capture written to %s\n", path.c_str());
  return path;
}

HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height,
                               (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
  return CreateBitmap(width, height, 1, 32, pixels.data());
}

HICON SolidIcon(int size, COLORREF colour) {
  HBITMAP color = SolidBitmap(size, size, colour);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mask);
  // A black mask makes the icon opaque; CreateBitmap without bits leaves the contents undefined.
  PatBlt(dc, 0, 0, size, size, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  ICONINFO info{TRUE, 0, 0, mask, color};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so the originals are deleted here.
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

}  // namespace tabrix::test
