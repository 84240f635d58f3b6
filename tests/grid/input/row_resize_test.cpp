// row_resize_test.cpp: GETROWFRAMETOMOUSE at the real cursor and RESIZEROW's modal drag driven by
// posted messages: the line, the height every row takes (clamped, Shift-snapped), the layout and
// repaint afterwards, the owner's ROWRESIZE, and the cancelling ways out.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/dadar/text_metrics.h"
#include "host/rt/late_binding.h"
#include "tests/grid/input/resize_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class RowResize : public ResizeTest {
 protected:
  void SetUp() override {
    ResizeTest::SetUp();
    h_ = grid_->rowHeight_;
    ASSERT_GT(h_, 4);
    ASSERT_EQ(grid_->firstVisibleRowNo_, 1);
    const Ref<TxViewStyle> view = grid_->DataView();
    const Ref<tabrix::Font> font = view ? view->Font() : nullptr;
    text_ = txfntSizeText("J", font ? Usual(font) : Usual())->Height();
    const Ref<TxGrid> lines = view ? view->Grid() : nullptr;
    extra_ = lines ? (lines->Height() + 1) * 2 : 0;
    ASSERT_GT(text_, 0);
  }
  int Top() const { return grid_->dataArea_.top; }
  // The first pixel below the row at buffer position p (all rows h_ high).
  int Below(int p) const { return Top() + p * h_; }
  // One pixel above the top edge of the row at buffer position p.
  int Above(int p) const { return Top() - 1 + (p - 1) * h_; }
  int X() const { return grid_->dataArea_.left + 10; }
  int FrameAt(int y) {
    DragScript::PlaceCursor(grid_->Handle(), X(), y);
    return grid_->GetRowFrameToMouse();
  }
  bool DragFrom(int position, int y) {
    DragScript::PlaceCursor(grid_->Handle(), X(), y);
    const int32_t row = grid_->firstVisibleRowNo_ + position - 1;
    return grid_->ResizeRow(row, grid_->rowBuffer_[static_cast<std::size_t>(position - 1)].recNo);
  }
  void MoveTo(int y) { script_.MoveTo(grid_->Handle(), X(), y); }
  // Posts: the cursor goes to y, and the left button comes up there.
  void Release(int y) {
    MoveTo(y);
    PostMouse(grid_->Handle(), WM_LBUTTONUP, X(), y);
  }
  int ScreenY(int y) {
    POINT p{0, y};
    ClientToScreen(grid_->Handle(), &p);
    return p.y;
  }
  std::vector<int> BufferedHeights() const {
    std::vector<int> heights;
    for (const RowEntry& entry : grid_->rowBuffer_) heights.push_back(entry.height);
    return heights;
  }

  // Every row h_ high again.
  void ResetHeights() {
    grid_->rowHeight_ = h_;
    for (RowEntry& entry : grid_->rowBuffer_) entry.height = h_;
    grid_->Recalculate();
  }

  int h_ = 0;
  int text_ = 0;
  int extra_ = 0;
};

TEST_F(RowResize, ABorderIsHitWithinTwoPixelsAboveOrBelow) {
  for (int d = -3; d <= 3; ++d) {
    SCOPED_TRACE("offset " + std::to_string(d));
    EXPECT_EQ(FrameAt(Below(2) + d), d >= -2 && d <= 2 ? 2 : 0);
  }
  EXPECT_EQ(FrameAt(Below(1)), 1);
  DragScript::PlaceCursor(grid_->Handle(), X(), Below(3) + 1);
  EXPECT_EQ(Send(*grid_, "GETROWFRAMETOMOUSE"_sym).AsLong(), 3);
  // After scrolling, the row numbers of the window.
  grid_->SetFirstRow(5);
  ASSERT_EQ(grid_->firstVisibleRowNo_, 5);
  EXPECT_EQ(FrameAt(Below(2)), 6);
}

TEST_F(RowResize, OutsideTheDataAreaNoBorderIsHit) {
  // A data area exactly five rows high: row 5's border is its bottom edge.
  const int dataHeight = grid_->dataArea_.bottom - grid_->dataArea_.top;
  SizeGrid(*grid_, 300, 200 - dataHeight + 5 * h_);
  ASSERT_EQ(grid_->dataArea_.bottom, Below(5));
  EXPECT_EQ(FrameAt(grid_->dataArea_.bottom), 5);
  EXPECT_EQ(FrameAt(grid_->dataArea_.bottom + 1), 0);
  EXPECT_EQ(FrameAt(grid_->dataArea_.top - 1), 0);
}

TEST_F(RowResize, AGridWithoutRowsHasNoBorder) {
  grid_->Use(MakeRef<TxArrayServer>(WideStructure(2), std::vector<std::vector<Usual>>{}));
  grid_->Recalculate();
  ASSERT_FALSE(grid_->rowBuffer_.empty());  // the end-of-file row
  EXPECT_EQ(FrameAt(Below(1)), 0);
  grid_->Use(Usual());
  EXPECT_EQ(FrameAt(Below(1)), 0);
}

TEST_F(RowResize, EveryRowTakesTheDraggedHeightAndTheOwnerIsTold) {
  Validate(grid_->Handle());
  const int visibleBefore = grid_->visibleRowCount_;
  script_.Shot();
  MoveTo(Below(2) + 10);
  script_.Shot();
  Release(Below(2) + 10);
  ASSERT_TRUE(DragFrom(2, Below(2)));

  ASSERT_EQ(script_.shots.size(), 2u);
  const int ys[] = {Below(2), Below(2) + 10};  // at the old height
  POINT left{grid_->dataArea_.left, 0};
  ClientToScreen(grid_->Handle(), &left);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("shot " + std::to_string(i));
    const LineShot& shot = script_.shots[i];
    ASSERT_TRUE(shot.found);
    EXPECT_EQ(shot.screen.left, left.x);
    EXPECT_EQ(shot.screen.top, ScreenY(ys[i]));
    EXPECT_EQ(shot.screen.right - shot.screen.left, grid_->dataArea_.right - grid_->dataArea_.left);
    EXPECT_EQ(shot.screen.bottom - shot.screen.top, 1);
    EXPECT_EQ(shot.style, 0x54800000u);
    EXPECT_TRUE(shot.exStyle & WS_EX_TOOLWINDOW);  // Windows keeps no WS_EX_TOPMOST on a child
  }
  EXPECT_EQ(FindResizeLine(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);

  const int height = h_ + 11;  // the press on the first pixel below the row stood for h + 1
  EXPECT_EQ(grid_->rowHeight_, height);
  EXPECT_EQ(BufferedHeights(), std::vector<int>(grid_->rowBuffer_.size(), height));
  EXPECT_LT(grid_->visibleRowCount_, visibleBefore);
  EXPECT_EQ(grid_->CheckBuffers(), "");
  const RECT box = UpdateBox(grid_->Handle());
  EXPECT_LE(box.top, grid_->dataArea_.top) << Text(box);
  EXPECT_GE(box.bottom, grid_->dataArea_.bottom) << Text(box);

  ASSERT_EQ(resizeOwner_->received.size(), 1u);
  EXPECT_EQ(resizeOwner_->received[0].method, "ROWRESIZE");
  Object& event = *resizeOwner_->received[0].event;
  EXPECT_TRUE(IsInstanceOf(event, "TXROWRESIZEEVENT"_sym));
  EXPECT_EQ(Long(event, "ROW"), 2);
  EXPECT_EQ(Long(event, "RECNO"), 2);
  EXPECT_EQ(Long(event, "HEIGHTOLD"), h_);
  EXPECT_EQ(Long(event, "HEIGHTNEW"), height);

  // Rows read later get the new height too.
  grid_->SetFirstRow(10);
  EXPECT_EQ(BufferedHeights(), std::vector<int>(grid_->rowBuffer_.size(), height));
}

TEST_F(RowResize, APressWithoutAMoveGivesTheRowHeightPlusOne) {
  Release(Below(3));
  ASSERT_TRUE(DragFrom(3, Below(3)));
  EXPECT_EQ(grid_->rowHeight_, h_ + 1);
  ASSERT_EQ(resizeOwner_->received.size(), 1u);
  EXPECT_EQ(Long(*resizeOwner_->received[0].event, "HEIGHTOLD"), h_);
}

TEST_F(RowResize, TheLineStopsAtTheMinimumAndTheMaximumHeight) {
  const int maximum = grid_->dataArea_.bottom - grid_->dataArea_.top;
  const int minimum = text_ + extra_;
  struct Case {
    const char* name;
    int y;         // where the cursor goes, relative to Above(2)
    int expected;  // the line's y and the height, relative to Above(2)
  };
  const Case cases[] = {
      {"above the row's top edge", -20, minimum},
      {"below the data area", maximum + 40, maximum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetHeights();
    script_.shots.clear();
    MoveTo(Above(2) + c.y);
    script_.Shot();
    Release(Above(2) + c.y);
    ASSERT_TRUE(DragFrom(2, Below(2)));
    ASSERT_EQ(script_.shots.size(), 1u);
    ASSERT_TRUE(script_.shots[0].found);
    EXPECT_EQ(script_.shots[0].screen.top, ScreenY(Above(2) + c.expected));
    EXPECT_EQ(grid_->rowHeight_, c.expected);
  }
}

TEST_F(RowResize, ShiftSnapsToWholeTextLinesAndItsStateAtTheReleaseDecides) {
  const int y = Above(2) + extra_ + 2 * text_ + text_ / 2;  // two and a half lines
  const int snapped = Above(2) + extra_ + 2 * text_;
  SetModifiers({VK_SHIFT});
  MoveTo(y);
  script_.Shot();
  script_.Shift(false);  // no mouse move: the line moves at once
  script_.Shot();
  script_.Shift(true);
  script_.Shot();
  Release(y);
  ASSERT_TRUE(DragFrom(2, Below(2)));
  ASSERT_EQ(script_.shots.size(), 3u);
  EXPECT_EQ(script_.shots[0].screen.top, ScreenY(snapped));
  EXPECT_EQ(script_.shots[1].screen.top, ScreenY(y));
  EXPECT_EQ(script_.shots[2].screen.top, ScreenY(snapped));
  EXPECT_EQ(grid_->rowHeight_, extra_ + 2 * text_);

  // Shift let go just before the release: the unsnapped height.
  ResetHeights();
  SetModifiers({VK_SHIFT});
  MoveTo(y);
  script_.Shift(false);
  Release(y);
  ASSERT_TRUE(DragFrom(2, Below(2)));
  EXPECT_EQ(grid_->rowHeight_, y - Above(2));
}

TEST_F(RowResize, ReleasingUnderShiftBelowOneTextLineGivesTheMinimum) {
  SetModifiers({VK_SHIFT});
  Release(Above(2) + extra_ + text_ / 2);
  ASSERT_TRUE(DragFrom(2, Below(2)));
  EXPECT_EQ(grid_->rowHeight_, text_ + extra_);
}

// A quit cancels too, and stays queued with its exit code for the application's own loop.
TEST_F(RowResize, EscapeOrAQuitCancelsWithoutAnyChange) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "WM_QUIT" : "Escape");
    Validate(grid_->Handle());
    MoveTo(Below(2) + 10);
    if (quit) {
      PostQuitMessage(4);
    } else {
      PostKey(grid_->Handle(), VK_ESCAPE);
    }
    EXPECT_FALSE(DragFrom(2, Below(2)));
    EXPECT_EQ(grid_->rowHeight_, h_);
    EXPECT_EQ(BufferedHeights(), std::vector<int>(grid_->rowBuffer_.size(), h_));
    EXPECT_TRUE(resizeOwner_->received.empty());
    EXPECT_EQ(FindResizeLine(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(UpdateRects(grid_->Handle()).empty()) << Text(UpdateBox(grid_->Handle()));
    MSG msg;
    EXPECT_EQ(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, quit);
    if (quit) {
      EXPECT_EQ(msg.wParam, 4u);
    }
    PumpUntilIdle();
  }
}

// Another window taking the capture mid-drag ends it as Escape does.
TEST_F(RowResize, ACaptureTakenByAnotherWindowCancels) {
  Validate(grid_->Handle());
  MoveTo(Below(2) + 10);
  script_.TakeCapture();
  Release(Below(2) + 10);
  EXPECT_FALSE(DragFrom(2, Below(2)));
  EXPECT_EQ(GetCapture(), script_.Handle()) << "the other window keeps its capture";
  ReleaseCapture();
  EXPECT_EQ(grid_->rowHeight_, h_);
  EXPECT_TRUE(resizeOwner_->received.empty());
  EXPECT_EQ(FindResizeLine(), nullptr);
  PumpUntilIdle();
  EXPECT_EQ(grid_->rowHeight_, h_);
}

// A drag started by a press on a row border: a right press in a data cell meanwhile moves no
// current cell (the right and middle buttons are dropped), and a wheel turned meanwhile scrolls
// nothing (the drag runs as an internal move).
TEST_F(RowResize, APressedDragDropsOtherButtonsAndTheWheel) {
  grid_->EnableRowResize();
  const int32_t column = grid_->currentColumn_;
  const int32_t row = grid_->currentRow_;
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(4, 5, grid_->rowBuffer_[4].recNo, cell));
  DragScript::PlaceCursor(grid_->Handle(), X(), Below(2));
  ASSERT_EQ(grid_->GetRowFrameToMouse(), 2);
  PostMouse(grid_->Handle(), WM_LBUTTONDOWN, X(), Below(2), MK_LBUTTON);
  PostMouse(grid_->Handle(), WM_RBUTTONDOWN, cell.left + 5, cell.top + 5, MK_LBUTTON | MK_RBUTTON);
  PostMouse(grid_->Handle(), WM_RBUTTONUP, cell.left + 5, cell.top + 5, MK_LBUTTON);
  script_.PostButtonsHere();
  PostMessageA(grid_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, static_cast<WORD>(-WHEEL_DELTA)), 0);
  Release(Below(2) + 10);
  PumpUntilIdle();
  EXPECT_EQ(grid_->rowHeight_, h_ + 11) << "the drag ran";
  EXPECT_EQ(grid_->currentColumn_, column);
  EXPECT_EQ(grid_->currentRow_, row);
  EXPECT_EQ(grid_->firstVisibleRowNo_, 1);
  EXPECT_EQ(script_.buttons, 0);
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(RowResize, ARowOutsideTheBufferAnswersFalseAtOnce) {
  const int32_t rows = static_cast<int32_t>(grid_->rowBuffer_.size());
  for (int32_t row : {0, -3, rows + 1}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(grid_->ResizeRow(row, 1));
  }
  EXPECT_FALSE(Send(*grid_, "RESIZEROW"_sym, rows + 1, 1).AsLogic());  // late bound alike
  EXPECT_EQ(grid_->rowHeight_, h_);
  EXPECT_TRUE(resizeOwner_->received.empty());
}

}  // namespace
}  // namespace tabrix::test
