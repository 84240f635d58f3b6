// window_picture.cpp: WriteWindowPng, through a 32-bit DIB section and stb_image_write.
#include "host/gui/window_picture.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace tabrix {

// Saves a window's current look as a PNG. The window is repainted synchronously, then its device
// context, which covers the frame too, is copied into a 32-bit bitmap whose memory is read
// directly, reordered to RGB and encoded. A dead handle, an empty rectangle, a failed bitmap or a
// failed write answers false.
bool WriteWindowPng(HWND window, const std::string& path) {
  if (!IsWindow(window)) return false;
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC windowDc = GetWindowDC(window);
  HBITMAP bitmap = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = false;
  if (bitmap) {
    HDC memory = CreateCompatibleDC(windowDc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy must be flushed before the bits are read.
    GdiFlush();
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    const auto* pixels = static_cast<const unsigned char*>(bits);  // B, G, R, unused
    // Rows of 32-bit pixels need no padding, so one flat index covers the image. Bytes 10, 20, 30,
    // 0 become 30, 20, 10.
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
      rgb[i * 3 + 0] = pixels[i * 4 + 2];
      rgb[i * 3 + 1] = pixels[i * 4 + 1];
      rgb[i * 3 + 2] = pixels[i * 4 + 0];
    }
    ok = stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
    // A bitmap still selected into a device context cannot be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  ReleaseDC(window, windowDc);
  return ok;
}

}  // namespace tabrix
