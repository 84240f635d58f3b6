// data_painting_focus_test.cpp: ISACTIVE and the current cell of DRAWDATA with the real keyboard
// focus, which all Wine processes of a session contend for (run serially).
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/grid/render/data_painting_fixture.h"

namespace tabrix::test {
namespace {

// Adds nothing to the shared fixture, but as a suite of its own it can be filtered by name and
// kept out of parallel runs.
class ActiveGrid : public DataPaintingTest {};

TEST_F(ActiveGrid, TheGridOrItsChildWindowHoldingTheFocusMakesItActive) {
  HWND child = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 25, 50, 15, grid_->Handle(),
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 200, 50, 15, owner_->Handle(),
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(child && other);
  struct Case {
    HWND focus;
    bool active;
  };
  // The outside window comes last, so the grid must notice the focus leaving it and not merely
  // start out inactive.
  for (const Case& c : {Case{grid_->Handle(), true}, Case{child, true}, Case{other, false}}) {
    SetFocus(c.focus);
    PumpUntilIdle();
    // Stops here when another process took the focus, since IsActive would then be judged on a
    // wrong premise.
    ASSERT_EQ(GetFocus(), c.focus);
    EXPECT_EQ(grid_->IsActive(), c.active);
  }
  DestroyWindow(child);
  DestroyWindow(other);
}

TEST_F(ActiveGrid, OnlyAFocusedGridPaintsItsCurrentCellAsCurrent) {
  grid_->currentColumn_ = 2;
  grid_->currentRecNo_ = 3;
  for (const bool focused : {true, false}) {
    SetFocus(focused ? grid_->Handle() : owner_->Handle());
    PumpUntilIdle();
    Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
    ASSERT_NE(CallIn(2, 3), nullptr);
    EXPECT_EQ(CallIn(2, 3)->current, focused);
    // Same record, other column: the record number alone must not make a cell current.
    EXPECT_FALSE(CallIn(1, 3)->current);
  }
}

}  // namespace
}  // namespace tabrix::test
