// pointer_icon_bitmap_test.cpp: POINTER from standard numbers and from cursor resources, ICON
// and BITMAP from resources and handles, their sizes and when their handles end.
#include <gtest/gtest.h>

#include <functional>

#include "host/gui/bitmap.h"
#include "host/gui/icon.h"
#include "host/gui/pointer.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Resources Wine's own modules carry: user32's application icon, comctl32's toolbar strip
// (240 x 16) and one of its cursors.
constexpr int32_t kUser32Icon = 32512;
constexpr int32_t kComctlBitmap = 120;
constexpr int32_t kComctlCursor = 102;

// The reference that LoadLibraryA adds is not given back, so the module stays loaded and its
// resources stay available for the rest of the run.
HMODULE Comctl32() { return LoadLibraryA("comctl32.dll"); }

// GetIconInfo fails on a destroyed icon, which is how the tests see one end. When it succeeds it
// creates copies of the mask and colour bitmaps that belong to the caller, so they are deleted
// here. A monochrome icon has no colour bitmap, hence the null checks.
bool IsIcon(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

// One row of the table: the number host code uses and the id of the system cursor it has to give.
struct StandardPointer {
  int32_t number;
  WORD idc;
};

class StandardPointers : public testing::TestWithParam<StandardPointer> {};

// Windows hands out one shared handle for each system cursor, so loading it again and comparing
// handles is enough to tell which cursor the Pointer holds.
TEST_P(StandardPointers, NumberGivesTheWindowsCursor) {
  const StandardPointer& p = GetParam();
  Pointer pointer(p.number);
  EXPECT_EQ(pointer.Handle(), LoadCursorA(nullptr, MAKEINTRESOURCEA(p.idc)));
  // If both loads failed, null would equal null and the check above would still pass.
  EXPECT_NE(pointer.Handle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, StandardPointers,
    testing::Values(StandardPointer{POINTERARROW, 32512}, StandardPointer{POINTERIBEAM, 32513},
                    StandardPointer{POINTERHOURGLASS, 32514}, StandardPointer{POINTERCROSSHAIRS, 32515},
                    StandardPointer{POINTERFOURARROW, 32646}, StandardPointer{POINTERSIZEWE, 32644},
                    StandardPointer{POINTERSIZENS, 32645}, StandardPointer{POINTERHAND, 32649}));

TEST(Pointer, LoadsACursorResourceOfAModule) {
  HMODULE comctl = Comctl32();
  Pointer pointer(ResourceID(kComctlCursor, comctl));
  // A cursor loaded with LoadCursorA is shared, so a second load of the same resource answers the
  // same handle.
  EXPECT_EQ(pointer.Handle(), LoadCursorA(comctl, MAKEINTRESOURCEA(kComctlCursor)));
  ASSERT_NE(pointer.Handle(), nullptr);

  Pointer::StaticClass();
  Ref<Object> late = CreateInstance("POINTER"_sym, MakeRef<ResourceID>(kComctlCursor, comctl));
  EXPECT_EQ(Send(*late, "HANDLE"_sym).AsPtr(), pointer.Handle());
  // Made without an argument, a pointer is the arrow.
  EXPECT_EQ(Send(*CreateInstance("POINTER"_sym), "HANDLE"_sym).AsPtr(), LoadCursorA(nullptr, IDC_ARROW));

  EXPECT_EQ(Pointer(ResourceID("NOSUCHCURSOR", comctl)).Handle(), nullptr) << "no cursor, no error";
  try {
    // A number outside the table raises an error, where a missing resource only gives a null
    // handle. The line after this one is reached only when the constructor does not throw, and
    // turns that into a failure.
    Pointer bad(13);
    ADD_FAILURE() << "no error";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Argument);
  }
}

TEST(Icon, LoadedFromAModuleIsDestroyedWithTheObject) {
  HICON handle;
  {
    Icon icon(ResourceID(kUser32Icon, GetModuleHandleA("user32.dll")));
    handle = icon.Handle();
    ASSERT_TRUE(IsIcon(handle));
  }
  // The icon was loaded for this object from a module, so its handle ends with the object.
  EXPECT_FALSE(IsIcon(handle));

  Icon::StaticClass();
  Ref<Object> late = CreateInstance("ICON"_sym, MakeRef<ResourceID>(kUser32Icon, GetModuleHandleA("user32.dll")));
  handle = static_cast<HICON>(Send(*late, "HANDLE"_sym).AsPtr());
  ASSERT_TRUE(IsIcon(handle));
  Send(*late, "DESTROY"_sym);
  EXPECT_FALSE(IsIcon(handle));
  // After DESTROY the object remains usable and answers a null handle, not the dead one.
  EXPECT_EQ(Send(*late, "HANDLE"_sym).AsPtr(), nullptr);
}

TEST(Icon, SystemIconsAndGivenHandlesAreNotDestroyed) {
  HICON system;
  {
    // The same number with a null module means the system's own icon. Windows shares that one, so
    // it has to outlive the object.
    Icon icon(ResourceID(kUser32Icon, nullptr));
    system = icon.Handle();
    ASSERT_TRUE(IsIcon(system));
  }
  EXPECT_TRUE(IsIcon(system));

  // CopyIcon makes an icon that belongs to the test, so its destruction can be tried without
  // touching the shared one.
  HICON given = CopyIcon(system);
  { Icon icon(given, false); }
  EXPECT_TRUE(IsIcon(given));
  { Icon icon(given, true); }
  // The first wrapper, made with false, left the icon alone; the second, made with true, destroyed
  // it.
  EXPECT_FALSE(IsIcon(given));
  EXPECT_EQ(Icon(ResourceID("NOSUCHICON", GetModuleHandleA(nullptr))).Handle(), nullptr);
}

TEST(Bitmap, AnswersItsSizeFromResourceAndHandle) {
  Bitmap strip(ResourceID(kComctlBitmap, Comctl32()));
  ASSERT_NE(strip.Handle(), nullptr);
  EXPECT_EQ(strip.Size()->Width(), 240);
  EXPECT_EQ(strip.Size()->Height(), 16);

  // Width and height differ, so that a mix-up of the two would show.
  HBITMAP given = CreateBitmap(20, 10, 1, 32, nullptr);
  {
    Bitmap::StaticClass();
    Ref<Object> late = CreateInstance("BITMAP"_sym, Ptr{given});
    Usual size = IVarGet(*late, "SIZE"_sym);
    EXPECT_EQ(IVarGet(size, "WIDTH"_sym).AsLong(), 20);
    EXPECT_EQ(IVarGet(size, "HEIGHT"_sym).AsLong(), 10);
  }
  BITMAP info{};
  // GetObjectA returns 0 for a deleted bitmap, so any other result shows that this one outlived
  // its wrapper.
  EXPECT_NE(GetObjectA(given, sizeof info, &info), 0) << "a given handle stays the caller's";
  DeleteObject(given);

  Bitmap missing(ResourceID("NOSUCHBITMAP", GetModuleHandleA(nullptr)));
  EXPECT_EQ(missing.Handle(), nullptr);
  // Without a bitmap Size() still answers an object, with width 0, so a caller can read it without
  // a null check.
  EXPECT_EQ(missing.Size()->Width(), 0);
}

}  // namespace
}  // namespace tabrix
