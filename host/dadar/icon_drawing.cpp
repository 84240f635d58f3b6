// icon_drawing.cpp: icon sizes from GetIconInfo, and the icon drawing callback.
#include "host/dadar/icon_drawing.h"

#include "host/gui/icon.h"
#include "host/gui/typed_arg.h"

namespace tabrix {

Ref<Dimension> txicoGetSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return MakeRef<Dimension>(0, 0);
  BITMAP bits{};
  // A monochrome icon has no colour bitmap: its mask holds the AND and the XOR halves.
  const bool monochrome = info.hbmColor == nullptr;
  GetObjectA(monochrome ? info.hbmMask : info.hbmColor, sizeof bits, &bits);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return MakeRef<Dimension>(bits.bmWidth, monochrome ? bits.bmHeight / 2 : bits.bmHeight);
}

Ref<Dimension> txicoGetSize(const Usual& icon) {
  if (icon.IsPtr()) return txicoGetSize(static_cast<HICON>(icon.AsPtr()));
  Ref<Icon> object = ObjectArg<Icon>(icon, "TXICOGETSIZE");
  return txicoGetSize(object ? object->Handle() : nullptr);
}

BOOL CALLBACK txicoDrawState(HDC dc, LPARAM data, WPARAM, int cx, int cy) {
  return DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(data), cx, cy, 0, nullptr, DI_NORMAL);
}

}  // namespace tabrix
