// pointer_test.cpp: the five pointer classes load their cursors from tabrix.dll (hotspot,
// monochrome 32 x 64 mask, no colour bitmap), each instance its own object, and a cursor that
// cannot be loaded leaves the mouse pointer as it is.
#include <gtest/gtest.h>

#include <windows.h>

#include "columns/column_classes.h"
#include "columns/tx_pointers.h"
#include "grid/module.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

struct PointerCase {
  const char* cls;
  DWORD hotX, hotY;
};

class LibraryPointers : public testing::TestWithParam<PointerCase> {
 protected:
  void SetUp() override { RegisterColumnClasses(); }
};

TEST_P(LibraryPointers, LoadTheirCursorFromTheDll) {
  const PointerCase& c = GetParam();
  Ref<Object> pointer = CreateInstance(Symbol::Intern(c.cls));
  ASSERT_TRUE(IsInstanceOf(*pointer, "POINTER"_sym));
  auto cursor = static_cast<HCURSOR>(Send(*pointer, "HANDLE"_sym).AsPtr());
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(ModuleInstance(), GetModuleHandleA(nullptr));
  EXPECT_EQ(cursor, LoadCursorA(ModuleInstance(), c.cls)) << "the resource of the class's name";
  EXPECT_EQ(static_cast<Pointer&>(*pointer).Pointer::Handle(), cursor) << "loaded, no stand-in";

  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, c.hotX);
  EXPECT_EQ(info.yHotspot, c.hotY);
  EXPECT_EQ(info.hbmColor, nullptr) << "monochrome: no colour bitmap";
  BITMAP mask{};
  ASSERT_TRUE(GetObjectA(info.hbmMask, sizeof mask, &mask));
  EXPECT_EQ(mask.bmWidth, 32);
  EXPECT_EQ(mask.bmHeight, 64) << "AND mask above XOR image";
  EXPECT_EQ(mask.bmBitsPixel, 1);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST_P(LibraryPointers, EachInstanceIsItsOwnObjectOnTheSameCursor) {
  // What two grids get: one pointer object each.
  const Symbol cls = Symbol::Intern(GetParam().cls);
  Ref<Object> first = CreateInstance(cls);
  Ref<Object> second = CreateInstance(cls);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(Send(*first, "HANDLE"_sym).AsPtr(), Send(*second, "HANDLE"_sym).AsPtr());
  first.reset();
  auto cursor = static_cast<HCURSOR>(Send(*second, "HANDLE"_sym).AsPtr());
  ICONINFO info{};
  EXPECT_TRUE(GetIconInfo(cursor, &info)) << "the cursor outlives the other object";
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

INSTANTIATE_TEST_SUITE_P(Classes, LibraryPointers,
                         testing::Values(PointerCase{"TXPTRROWRESIZE", 10, 10},
                                         PointerCase{"TXPTRCOLUMNRESIZE", 10, 9},
                                         PointerCase{"TXPTRCOLUMNMOVE", 8, 5},
                                         PointerCase{"TXPTRDRAGSINGLE", 13, 13},
                                         PointerCase{"TXPTRDRAGMULTIPLE", 13, 13}));

// A library pointer of a cursor tabrix.dll does not have.
class MissingPointer : public LibraryPointer {
 public:
  MissingPointer() : LibraryPointer("TXPTRNOSUCHCURSOR") {}
};

TEST(LibraryPointer, ACursorThatCannotBeLoadedLeavesTheMousePointerAsItIs) {
  MissingPointer missing;
  EXPECT_EQ(missing.Pointer::Handle(), nullptr);
  for (LPCSTR standard : {IDC_CROSS, IDC_IBEAM}) {
    HCURSOR current = LoadCursorA(nullptr, standard);
    SetCursor(current);
    ASSERT_EQ(GetCursor(), current);
    // What the grid does over a resize border: show the pointer's cursor.
    SetCursor(missing.Handle());
    EXPECT_EQ(GetCursor(), current) << "neither hidden nor replaced";
    EXPECT_EQ(Send(missing, "HANDLE"_sym).AsPtr(), current);
  }
}

}  // namespace
}  // namespace tabrix
