// cursor_resources_test.cpp: tabrix.dll carries the five cursors, 32 x 32 monochrome with mask,
// with their hotspots, and loads them from its own module.
#include <gtest/gtest.h>

#include <windows.h>

#include "grid/module.h"

namespace tabrix {
namespace {

// Each cursor name with its expected hotspot is one parameter, and the same test body runs once
// for each. It first makes sure that the DLL's module handle differs from the executable's and
// that the executable lacks the cursor, so a successful load can only come from the DLL.
struct CursorCase {
  const char* name;
  DWORD hotX, hotY;
};

class CursorResource : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorResource, LoadsFromTheDllWithItsHotspot) {
  const CursorCase& c = GetParam();
  HINSTANCE dll = ModuleInstance();
  ASSERT_NE(dll, nullptr);
  ASSERT_NE(dll, GetModuleHandleA(nullptr));
  EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), c.name), nullptr) << "not in the executable";

  HCURSOR cursor = LoadCursorA(dll, c.name);
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, c.hotX);
  EXPECT_EQ(info.yHotspot, c.hotY);
  EXPECT_EQ(info.hbmColor, nullptr) << "monochrome: no colour bitmap";
  BITMAP mask{};
  ASSERT_TRUE(GetObjectA(info.hbmMask, sizeof mask, &mask));
  EXPECT_EQ(mask.bmWidth, 32);
  // A monochrome cursor stacks its AND and XOR masks in one bitmap, so 32 rows become 64.
  EXPECT_EQ(mask.bmHeight, 64);
  EXPECT_EQ(mask.bmBitsPixel, 1);
  // GetIconInfo creates bitmaps that the caller must delete, while the cursor from LoadCursorA is
  // shared and stays.
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

INSTANTIATE_TEST_SUITE_P(Cursors, CursorResource,
                         testing::Values(CursorCase{"TXPTRROWRESIZE", 10, 10},
                                         CursorCase{"TXPTRCOLUMNRESIZE", 10, 9},
                                         CursorCase{"TXPTRCOLUMNMOVE", 8, 5},
                                         CursorCase{"TXPTRDRAGSINGLE", 13, 13},
                                         CursorCase{"TXPTRDRAGMULTIPLE", 13, 13}));

}  // namespace
}  // namespace tabrix
