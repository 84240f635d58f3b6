// color_brush_test.cpp: COLOR values and system colours; BRUSH fills, system brushes, brushes
// around handles, and when their handles end.
#include <gtest/gtest.h>

#include <functional>

#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/support/gui.h"
#include "tests/support/expect_error.h"

namespace tabrix {
namespace {

using namespace literals;

// Tests colours and brushes both through their C++ classes and by class name at run time.
// FillAndRead proves a brush's colour by painting with it and reading a pixel back, while
// GetObjectType shows whether a GDI handle still exists, giving 0 once it is deleted.
COLORREF FillAndRead(HBRUSH brush) {
  test::Capture capture(8, 8);
  // FillRect leaves out the right and bottom edges, so this fills pixels 0 to 7 each way.
  RECT r{0, 0, 8, 8};
  FillRect(capture.Dc(), &r, brush);
  return capture.Pixel(4, 4);
}

TEST(Color, HoldsRedGreenBlueAndAnswersTheWindowsValue) {
  Ref<Color> color = MakeRef<Color>(0x12, 0x34, 0x56);
  EXPECT_EQ(color->ColorRef(), RGB(0x12, 0x34, 0x56));
  color->Blue(255);
  // The value must follow a part changed after construction.
  EXPECT_EQ(color->ColorRef(), RGB(0x12, 0x34, 0xFF));

  Color::StaticClass();
  Ref<Object> fromParts = CreateInstance("COLOR"_sym, 255, 128, 0);
  EXPECT_EQ(IVarGet(*fromParts, "COLORREF"_sym).AsLong(), static_cast<int32_t>(RGB(255, 128, 0)));
  // A single number is taken as a COLORREF with red in the low byte: RGB(1, 2, 3) is 0x030201, so
  // green is the middle byte, 2.
  Ref<Object> fromValue = CreateInstance("COLOR"_sym, static_cast<int32_t>(RGB(1, 2, 3)));
  EXPECT_EQ(IVarGet(*fromValue, "GREEN"_sym).AsLong(), 2);
  EXPECT_EQ(Color::SysColor(COLOR_WINDOW)->ColorRef(), GetSysColor(COLOR_WINDOW));

  // Parts range from 0 to 255, so 256 and -1 lie just outside.
  EXPECT_EQ(RaisedKind([] { Color(256, 0, 0); }), ErrorKind::Argument);
  EXPECT_EQ(RaisedKind([&] { IVarPut(*fromParts, "RED"_sym, -1); }), ErrorKind::Argument);
  EXPECT_EQ(RaisedKind([] { CreateInstance("COLOR"_sym, -5); }), ErrorKind::Argument);
}

TEST(Brush, FillsInTheColourItWasMadeWith) {
  Color red(200, 10, 10);
  Brush brush(red);
  red.Red(0);  // the brush keeps the colour of its making
  EXPECT_EQ(FillAndRead(brush.Handle()), RGB(200, 10, 10));

  Brush::StaticClass();
  Ref<Object> late = CreateInstance("BRUSH"_sym, MakeRef<Color>(0, 0, 255));
  const Usual handle = Send(*late, "HANDLE"_sym);
  EXPECT_EQ(FillAndRead(static_cast<HBRUSH>(handle.AsPtr())), RGB(0, 0, 255));
}

TEST(Brush, ASolidBrushEndsWithTheObjectAndIsMadeAgainAfterDestroy) {
  // Declared outside the block so that the handle can still be checked once the brush is gone.
  HBRUSH handle;
  {
    Brush brush(Color(1, 2, 3));
    handle = brush.Handle();
    ASSERT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
    brush.Destroy();
    EXPECT_EQ(GetObjectType(handle), 0u);
    // Destroy ends the GDI brush but not the object's colour. The handle is fetched again because
    // the new one may have a different value.
    handle = brush.Handle();
    EXPECT_EQ(FillAndRead(handle), RGB(1, 2, 3));
  }
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(Brush, SystemBrushesAndSharedHandlesStayAlive) {
  {
    Ref<Brush> system = Brush::SysColor(COLOR_BTNFACE);
    EXPECT_EQ(system->Handle(), GetSysColorBrush(COLOR_BTNFACE));
    Ref<Object> byIndex = CreateInstance("BRUSH"_sym, COLOR_HIGHLIGHT);
    EXPECT_EQ(Send(*byIndex, "HANDLE"_sym).AsPtr(), GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  EXPECT_EQ(FillAndRead(GetSysColorBrush(COLOR_BTNFACE)), GetSysColor(COLOR_BTNFACE));

  // One handle serves both cases, so the shared one must come first: the second object deletes the
  // brush.
  HBRUSH mine = CreateSolidBrush(RGB(9, 9, 9));
  { Ref<Object> shared = CreateInstance("BRUSH"_sym, Ptr{mine}, true); }
  EXPECT_EQ(GetObjectType(mine), static_cast<DWORD>(OBJ_BRUSH)) << "shared: left to its creator";
  { Ref<Object> taken = CreateInstance("BRUSH"_sym, Ptr{mine}); }
  EXPECT_EQ(GetObjectType(mine), 0u) << "not shared: deleted with the brush";

  // An unknown index is a wrong argument, but text is a wrong type.
  EXPECT_EQ(RaisedKind([] { Brush::SysColor(12345); }), ErrorKind::Argument);
  EXPECT_EQ(RaisedKind([] { CreateInstance("BRUSH"_sym, "red"); }), ErrorKind::TypeMismatch);
}

}  // namespace
}  // namespace tabrix
