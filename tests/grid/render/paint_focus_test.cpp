// paint_focus_test.cpp: DRAW's focus mark with the real keyboard focus, which all Wine processes of
// a session contend for (run serially).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/rt/class_info.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Logs the data layer and the focus mark of each paint.
class FocusProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  bool DrawData(HDC dc, const RECT& update) override {
    layers.push_back("DATA");
    return LayoutProbe::DrawData(dc, update);
  }
  bool DrawFocus(HDC dc, int32_t column, int32_t row, int32_t recNo) override {
    layers.push_back("FOCUS " + std::to_string(column) + " " + std::to_string(row) + " " +
                     std::to_string(recNo));
    return LayoutProbe::DrawFocus(dc, column, row, recNo);
  }
  std::vector<std::string> layers;
};

class PaintFocus : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    grid_ = MakeShownProbe<FocusProbe>(300, 200);
    grid_->Use(MakeArrayServer(3));
    grid_->currentColumn_ = 1;
    grid_->currentRow_ = 2;
    grid_->currentRecNo_ = 2;
  }
  // Focuses window, then repaints rect (null: the whole client area) and answers the layers.
  std::vector<std::string> PaintWithFocusOn(HWND window, const RECT* rect) {
    SetFocus(window);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), window);
    Validate(grid_->Handle());
    grid_->layers.clear();
    InvalidateRect(grid_->Handle(), rect, FALSE);
    UpdateWindow(grid_->Handle());
    return grid_->layers;
  }
  Ref<FocusProbe> grid_;
};

TEST_F(PaintFocus, TheMarkIsDrawnLastOnlyWhileTheGridItselfHasTheFocus) {
  EXPECT_EQ(PaintWithFocusOn(grid_->Handle(), nullptr), (std::vector<std::string>{"DATA", "FOCUS 1 2 2"}));

  // An update that misses the current cell draws no mark.
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(1, 2, 2, cell));
  const RECT below{cell.left, cell.bottom + 30, cell.right, cell.bottom + 40};
  EXPECT_EQ(PaintWithFocusOn(grid_->Handle(), &below), std::vector<std::string>{"DATA"});

  // An editor (a child of the grid) holding the focus: no mark.
  HWND editor = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, cell.left, cell.top, 40, 15,
                                grid_->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(editor);
  EXPECT_EQ(PaintWithFocusOn(editor, nullptr), std::vector<std::string>{"DATA"});
  DestroyWindow(editor);
}

}  // namespace
}  // namespace tabrix::test
