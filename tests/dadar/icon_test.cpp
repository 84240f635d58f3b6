// icon_test.cpp: txicoGetSize, txicoDrawState through DrawStateA, and TXICON's sizes and
// ownership.
#include <gtest/gtest.h>

#include <vector>

#include "host/dadar/icon_drawing.h"
#include "host/dadar/tx_icon.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/support/gui.h"

namespace tabrix {
namespace {

using namespace literals;

// Pure red on pure white lets the drawing test count exact pixels: neither colour can be mistaken
// for the other.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// An opaque icon of one colour, width x height, with a 32-bit colour bitmap.
HICON SolidIcon(int width, int height, COLORREF colour) {
  // A COLORREF keeps red in its low byte, while a 32-bit bitmap pixel keeps blue there, so the
  // channels are repacked. kRed, 0x000000FF, becomes 0xFFFF0000 with full alpha in the top byte.
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height,
                               0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
  HBITMAP color = CreateBitmap(width, height, 1, 32, pixels.data());
  HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);  // all 0: opaque
  // CreateBitmap with null bits leaves the mask's content undefined, so it is blackened through a
  // memory context. The mask must be selected out again before it can be deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mask);
  PatBlt(dc, 0, 0, width, height, BLACKNESS);
  SelectObject(dc, old);
  DeleteDC(dc);
  ICONINFO info{TRUE, 0, 0, mask, color};
  // CreateIconIndirect copies both bitmaps, so they are deleted here, and the caller has only the
  // icon to destroy.
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

// GetIconInfo fails for a destroyed handle, which makes it a test of life. On success it creates
// new bitmaps that the caller must delete; a monochrome icon has no colour bitmap.
bool IsIcon(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

TEST(IconSize, ComesFromTheIconsBitmaps) {
  // Width and height differ, so swapping them would show.
  HICON icon = SolidIcon(20, 24, kRed);
  Ref<Dimension> size = txicoGetSize(icon);
  EXPECT_EQ(size->Width(), 20);
  EXPECT_EQ(size->Height(), 24);

  // A monochrome icon keeps both its halves in one mask twice its height.
  BYTE andBits[4 * 12] = {};
  BYTE xorBits[4 * 12] = {};
  HICON mono = CreateIcon(GetModuleHandleA(nullptr), 12, 12, 1, 1, andBits, xorBits);
  // The mask is 24 rows high here, so an answer of 12 proves the halving.
  EXPECT_EQ(txicoGetSize(mono)->Height(), 12);

  Ref<Icon> wrapped = MakeRef<Icon>(icon, false);
  EXPECT_EQ(txicoGetSize(Usual(wrapped))->Width(), 20);
  EXPECT_EQ(txicoGetSize(Usual(Ptr{icon}))->Height(), 24);
  // NIL and a null handle both measure as zero, whereas a text raises an error.
  EXPECT_EQ(txicoGetSize(Usual())->Width(), 0);
  EXPECT_EQ(txicoGetSize(static_cast<HICON>(nullptr))->Height(), 0);
  EXPECT_THROW(txicoGetSize(Usual("icon")), HostError);
  DestroyIcon(mono);
  DestroyIcon(icon);
}

TEST(IconDrawState, DrawsTheIconAtThePlaceAndSizeDrawStateGives) {
  HICON icon = SolidIcon(16, 16, kRed);
  test::Capture capture(40, 40);
  RECT all{0, 0, 40, 40};
  FillRect(capture.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(DrawStateA(capture.Dc(), nullptr, txicoDrawState, reinterpret_cast<LPARAM>(icon), 0, 5, 7,
                         10, 12, DST_COMPLEX));
  // The right and bottom edges are 5 + 10 and 7 + 12, so a filled rectangle holds 120 red pixels.
  // The same count over the whole surface shows that nothing was painted elsewhere.
  const RECT drawn{5, 7, 15, 19};
  EXPECT_EQ(capture.CountColor(drawn, kRed), 10 * 12);
  EXPECT_EQ(capture.CountColor(all, kRed), 10 * 12) << "nothing outside";

  FillRect(capture.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawStateA(capture.Dc(), nullptr, txicoDrawState, reinterpret_cast<LPARAM>(icon), 0, 5, 7, 10, 12,
             DST_COMPLEX | DSS_DISABLED);
  EXPECT_EQ(capture.CountColor(all, kRed), 0) << "disabled: drawn embossed, not in its colours";
  // Fewer than 120 white pixels means that something was drawn, so the missing red does not come
  // from an empty callback.
  EXPECT_LT(capture.CountColor(drawn, kWhite), 10 * 12);
  capture.SaveIfFailed("IconDrawState");
  DestroyIcon(icon);
}

TEST(TxIcon, LoadsAtTheAskedSizeAndAnswersIt) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  TxIcon small(ResourceID(32512, user32), 16, 16);
  EXPECT_EQ(small.Size()->Width(), 16);
  TxIcon::StaticClass();
  Ref<Object> late = CreateInstance("TXICON"_sym, MakeRef<ResourceID>(32512, user32), 24, 24);
  EXPECT_EQ(IVarGet(IVarGet(*late, "SIZE"_sym), "HEIGHT"_sym).AsLong(), 24);
  EXPECT_TRUE(IsInstanceOf(*late, "ICON"_sym));
  EXPECT_FALSE(IsAccess(Usual(MakeRef<Icon>(nullptr, false)), "SIZE"_sym)) << "a plain ICON has no SIZE";
}

TEST(TxIcon, DestroysAHandleItWasGivenUnlessShared) {
  HICON icon = SolidIcon(8, 8, kRed);
  { Ref<Object> shared = CreateInstance("TXICON"_sym, Ptr{icon}, true); }
  // The same handle serves both blocks, so the shared object must come first: the handle has to
  // outlive it to be handed to the owner.
  EXPECT_TRUE(IsIcon(icon));
  { Ref<Object> owner = CreateInstance("TXICON"_sym, Ptr{icon}); }
  EXPECT_FALSE(IsIcon(icon));
}

}  // namespace
}  // namespace tabrix
