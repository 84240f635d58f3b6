// column_resize_test.cpp: GETCOLUMNFRAMETOMOUSE at the real cursor and RESIZECOLUMN's modal drag
// driven by posted mouse and key messages: the line, the width taken, the view afterwards, the
// repaint, the owner's COLUMNRESIZE, and Escape, WM_QUIT and other keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/rt/late_binding.h"
#include "tests/grid/input/resize_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class ColumnResize : public ResizeTest {
 protected:
  // The client x of open column n's right border (the first pixel right of it), all columns
  // scrolling and the first one visible.
  int Border(int n) { return grid_->dataArea_.left + 60 * n; }
  int FrameAt(int x) {
    DragScript::PlaceCursor(grid_->Handle(), x, grid_->captionArea_.top + 2);
    return grid_->GetColumnFrameToMouse();
  }
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ClientToScreen(grid_->Handle(), &p);
    return p;
  }
  // Starts a drag at client x over the caption (the posted script runs inside it).
  bool DragFrom(int n, int x) {
    DragScript::PlaceCursor(grid_->Handle(), x, grid_->captionArea_.top + 2);
    return grid_->ResizeColumn(n);
  }
  // Posts: the cursor goes to x, and the left button comes up there.
  void Release(int x) {
    script_.MoveTo(grid_->Handle(), x, grid_->captionArea_.top + 2);
    PostMouse(grid_->Handle(), WM_LBUTTONUP, x, grid_->captionArea_.top + 2);
  }
};

TEST_F(ColumnResize, ABorderIsHitWithinFourPixelsOnEitherSide) {
  for (int d = -6; d <= 6; ++d) {
    SCOPED_TRACE("offset " + std::to_string(d));
    EXPECT_EQ(FrameAt(Border(2) + d), d >= -4 && d <= 4 ? 2 : 0);
  }
  EXPECT_EQ(FrameAt(Border(1)), 1);
  EXPECT_EQ(FrameAt(Border(1) + 30), 0);
  // Late bound, the same answer.
  DragScript::PlaceCursor(grid_->Handle(), Border(3) - 1, grid_->captionArea_.top + 2);
  EXPECT_EQ(Send(*grid_, "GETCOLUMNFRAMETOMOUSE"_sym).AsLong(), 3);
}

TEST_F(ColumnResize, OverlappingZonesOfANarrowColumnGoToTheColumnWalkedFirst) {
  Column(2)->Width(6);  // borders at left + 60 and left + 66
  grid_->Recalculate();
  const int left = grid_->dataArea_.left;
  EXPECT_EQ(FrameAt(left + 63), 1);
  EXPECT_EQ(FrameAt(left + 66 + 3), 2);
}

TEST_F(ColumnResize, AColumnWiderThanItsAreaIsGrabbedAtTheAreaRightEdge) {
  Column(1)->Width(1000);
  grid_->Recalculate();
  const int right = grid_->dataArea_.right;
  EXPECT_EQ(FrameAt(right - 2), 1);
  EXPECT_EQ(FrameAt(right - 4), 1);
  EXPECT_EQ(FrameAt(right - 6), 0);
}

TEST_F(ColumnResize, NoOpenColumnHasNoBorder) {
  grid_->Clear();
  ASSERT_EQ(grid_->columnOpenCount_, 0);
  EXPECT_EQ(FrameAt(grid_->dataArea_.left + 60), 0);
}

TEST_F(ColumnResize, TheLineFollowsTheDragAndTheColumnTakesTheWidthOnRelease) {
  Validate(grid_->Handle());
  const int y = grid_->captionArea_.top + 2;
  script_.Shot();  // before any move: the line stands at the cursor
  script_.MoveTo(grid_->Handle(), Border(2) + 30, y);
  script_.Shot();
  Release(Border(2) + 30);
  ASSERT_TRUE(DragFrom(2, Border(2) + 1));

  ASSERT_EQ(script_.shots.size(), 2u);
  const int dataHeight = grid_->dataArea_.bottom - grid_->dataArea_.top;
  const int xs[] = {Border(2) + 1, Border(2) + 30};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("shot " + std::to_string(i));
    const LineShot& shot = script_.shots[i];
    ASSERT_TRUE(shot.found);
    const POINT at = Screen(xs[i], grid_->dataArea_.top);
    EXPECT_EQ(shot.screen.left, at.x);
    EXPECT_EQ(shot.screen.top, at.y);
    EXPECT_EQ(shot.screen.right - shot.screen.left, 1);
    EXPECT_EQ(shot.screen.bottom - shot.screen.top, dataHeight);
    EXPECT_EQ(shot.style, 0x54800000u);
    EXPECT_TRUE(shot.exStyle & WS_EX_TOOLWINDOW);  // Windows keeps no WS_EX_TOPMOST on a child
    EXPECT_EQ(shot.parent, GetDesktopWindow());
    EXPECT_TRUE(shot.visible);
  }
  // Gone with the capture when the drag is over.
  EXPECT_EQ(FindResizeLine(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);

  EXPECT_EQ(Column(2)->Width(), 90u);
  // Repainted from column 2 rightwards, caption to footer.
  const RECT box = UpdateBox(grid_->Handle());
  EXPECT_EQ(box.left, grid_->dataArea_.left + 60) << Text(box);
  EXPECT_EQ(box.right, grid_->dataArea_.right) << Text(box);
  EXPECT_EQ(box.top, grid_->captionArea_.top) << Text(box);
  EXPECT_EQ(box.bottom, grid_->footerArea_.bottom) << Text(box);

  ASSERT_EQ(resizeOwner_->received.size(), 1u);
  EXPECT_EQ(resizeOwner_->received[0].method, "COLUMNRESIZE");
  Object& event = *resizeOwner_->received[0].event;
  EXPECT_EQ(event.Class().Name(), "TXCOLUMNRESIZEEVENT"_sym);
  EXPECT_EQ(IVarGet(event, "COLUMN"_sym).Identity(), Column(2).get());
  EXPECT_EQ(Long(event, "WIDTHOLD"), 60);
  EXPECT_EQ(Long(event, "WIDTHNEW"), 90);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(ColumnResize, AReleaseWithoutAMovePutsTheBorderAtTheCursor) {
  for (int d = -4; d <= 4; ++d) {
    SCOPED_TRACE("offset " + std::to_string(d));
    Column(3)->Width(60);
    grid_->Recalculate();
    resizeOwner_->received.clear();
    Release(Border(3) + d);
    ASSERT_TRUE(DragFrom(3, Border(3) + d));
    EXPECT_EQ(static_cast<int>(Column(3)->Width()), 60 + d);
    ASSERT_EQ(resizeOwner_->received.size(), 1u);  // also told when nothing changed
    EXPECT_EQ(Long(*resizeOwner_->received[0].event, "WIDTHNEW"), 60 + d);
  }
}

TEST_F(ColumnResize, DraggingFarLeftStopsTheLineAtTheLeftEdgePlusThree) {
  const int y = grid_->captionArea_.top + 2;
  const int left = Border(1);  // column 2's left edge
  script_.MoveTo(grid_->Handle(), left - 20, y);
  script_.Shot();
  Release(left - 20);
  ASSERT_TRUE(DragFrom(2, Border(2)));
  ASSERT_EQ(script_.shots.size(), 1u);
  ASSERT_TRUE(script_.shots[0].found);
  EXPECT_EQ(script_.shots[0].screen.left, Screen(left + 3, 0).x);
  EXPECT_EQ(Column(2)->Width(), 4u);
}

// A quit cancels too, and stays queued with its exit code for the application's own loop.
TEST_F(ColumnResize, EscapeOrAQuitCancelsWithoutAnyChange) {
  struct Case {
    const char* name;
    bool quit;
  };
  for (const Case& c : {Case{"Escape", false}, Case{"WM_QUIT", true}}) {
    SCOPED_TRACE(c.name);
    Validate(grid_->Handle());
    script_.MoveTo(grid_->Handle(), Border(2) + 30, grid_->captionArea_.top + 2);
    script_.Shot();
    if (c.quit) {
      PostQuitMessage(3);
    } else {
      PostKey(grid_->Handle(), VK_ESCAPE);
    }
    EXPECT_FALSE(DragFrom(2, Border(2)));
    EXPECT_EQ(Column(2)->Width(), 60u);
    EXPECT_TRUE(resizeOwner_->received.empty());
    EXPECT_EQ(FindResizeLine(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(UpdateRects(grid_->Handle()).empty()) << Text(UpdateBox(grid_->Handle()));
    MSG msg;
    EXPECT_EQ(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quit);
    if (c.quit) {
      EXPECT_EQ(msg.wParam, 3u);
    }
    PumpUntilIdle();
  }
  ASSERT_EQ(script_.shots.size(), 2u);
  EXPECT_TRUE(script_.shots[0].found);
}

// Another window taking the capture mid-drag ends it as Escape does; the release queued after
// it is not taken as the end of the drag.
TEST_F(ColumnResize, ACaptureTakenByAnotherWindowCancels) {
  Validate(grid_->Handle());
  script_.MoveTo(grid_->Handle(), Border(2) + 30, grid_->captionArea_.top + 2);
  script_.TakeCapture();
  Release(Border(2) + 30);
  EXPECT_FALSE(DragFrom(2, Border(2)));
  EXPECT_EQ(GetCapture(), script_.Handle()) << "the other window keeps its capture";
  ReleaseCapture();
  EXPECT_EQ(Column(2)->Width(), 60u);
  EXPECT_TRUE(resizeOwner_->received.empty());
  EXPECT_EQ(FindResizeLine(), nullptr);
  PumpUntilIdle();
  EXPECT_EQ(Column(2)->Width(), 60u);
}

// The right and middle buttons are dropped during a drag: a right press in a data cell moves
// no current cell.
TEST_F(ColumnResize, RightAndMiddleButtonsAreDropped) {
  const int32_t column = grid_->currentColumn_;
  const int32_t row = grid_->currentRow_;
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(4, 3, grid_->rowBuffer_[2].recNo, cell));
  PostMouse(grid_->Handle(), WM_RBUTTONDOWN, cell.left + 5, cell.top + 5, MK_RBUTTON);
  PostMouse(grid_->Handle(), WM_RBUTTONUP, cell.left + 5, cell.top + 5);
  script_.PostButtonsHere();
  Release(Border(2) + 5);
  ASSERT_TRUE(DragFrom(2, Border(2)));
  EXPECT_EQ(Column(2)->Width(), 65u);
  EXPECT_EQ(grid_->currentColumn_, column);
  EXPECT_EQ(grid_->currentRow_, row);
  EXPECT_EQ(script_.buttons, 0);
}

TEST_F(ColumnResize, KeysOtherThanEscapeAreDroppedWhileOtherMessagesAreDispatched) {
  script_.PostKeyHere(WM_KEYDOWN, 'A');
  script_.PostKeyHere(WM_SYSKEYDOWN, VK_F10);
  script_.PostKeyHere(WM_KEYDOWN, VK_RETURN);
  Release(Border(2) + 5);
  ASSERT_TRUE(DragFrom(2, Border(2)));
  EXPECT_EQ(script_.keyDowns, 0);
  EXPECT_EQ(script_.keyUps, 3);
  EXPECT_EQ(Column(2)->Width(), 65u);
}

TEST_F(ColumnResize, NoOpenColumnToResizeAnswersFalseAtOnce) {
  for (int n : {0, -1, 7}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(grid_->ResizeColumn(n));
  }
  EXPECT_FALSE(Send(*grid_, "RESIZECOLUMN"_sym, 0).AsLogic());  // late bound alike
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(resizeOwner_->received.empty());
}

TEST_F(ColumnResize, ResizingAFrozenColumnPullsTheScrollingColumnsBackWhenTheyFit) {
  // Frozen 100, strip 200: scrolled to the end, columns 5 (100) and 6 (50) show; narrowing the
  // frozen column by 60 widens the strip to 260, where columns 4 to 6 fit.
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(100);
  Column(6)->Width(50);
  grid_->Freeze(1);
  grid_->Recalculate();
  grid_->SetLastColumn(6);
  ASSERT_EQ(grid_->firstVisibleColumn_, 5);
  ASSERT_EQ(grid_->lastVisibleColumn_, 6);
  const LONG frozenRight = grid_->frozenDataArea_.right;
  const int border = grid_->dataArea_.left + 100;
  Release(border - 60);
  ASSERT_TRUE(DragFrom(1, border));
  EXPECT_EQ(Column(1)->Width(), 40u);
  EXPECT_EQ(grid_->frozenDataArea_.right, frozenRight - 60);
  EXPECT_EQ(grid_->firstVisibleColumn_, 4);
  EXPECT_EQ(grid_->lastVisibleColumn_, 6);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(ColumnResize, NarrowingAScrollingColumnWhileTheLastShowsRepaintsTheWholeStrip) {
  // Columns of 100 and a last one of 150 in a 300 strip: scrolled to the end, 5 and 6 show;
  // narrowing column 6 to 90 makes room for column 4.
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(100);
  Column(6)->Width(150);
  grid_->Recalculate();
  grid_->SetLastColumn(6);
  ASSERT_EQ(grid_->firstVisibleColumn_, 5);
  Validate(grid_->Handle());
  const int border = grid_->dataArea_.left + 250;
  Release(border - 60);
  ASSERT_TRUE(DragFrom(6, border));
  EXPECT_EQ(Column(6)->Width(), 90u);
  EXPECT_EQ(grid_->firstVisibleColumn_, 4);
  EXPECT_EQ(grid_->lastVisibleColumn_, 6);
  const RECT box = UpdateBox(grid_->Handle());
  EXPECT_LE(box.left, grid_->dynamicDataArea_.left) << Text(box);
  EXPECT_GE(box.right, grid_->dynamicDataArea_.right) << Text(box);
  EXPECT_LE(box.top, grid_->captionArea_.top) << Text(box);
  EXPECT_GE(box.bottom, grid_->footerArea_.bottom) << Text(box);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(ColumnResize, WideningAScrollingColumnKeepsTheFirstVisibleColumn) {
  const int border = Border(2);
  Release(border + 100);
  ASSERT_TRUE(DragFrom(2, border));
  EXPECT_EQ(Column(2)->Width(), 160u);
  EXPECT_EQ(grid_->firstVisibleColumn_, 1);
  EXPECT_EQ(grid_->lastVisibleColumn_, grid_->GetLastVisibleColumn(1));
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

}  // namespace
}  // namespace tabrix::test
