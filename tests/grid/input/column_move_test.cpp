// column_move_test.cpp: MOVECOLUMN's modal drag on a real grid: the drop position, the selection
// and the current column following the column, COLUMNMOVE, Escape and WM_QUIT, edge scrolling,
// the feedback windows and the cursor state during and after a run, the caption image.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host/dadar/tx_grid.h"
#include "host/dadar/tx_view_style.h"
#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/mouse_event.h"
#include "host/gui/pointer.h"
#include "host/gui/scroll_event.h"
#include "host/rt/late_binding.h"
#include "host/txserver/tx_array_server.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

struct MoveNotice {
  Ref<TxDataColumn> column;
  int32_t from = 0;
  int32_t to = 0;
};

// A grid that records its COLUMNMOVE notifications and edge scroll steps, with hooks that run
// while the drag is still under way.
class MoveGrid : public GridProbe {
 public:
  using GridProbe::GridProbe;
  using Tabrix::ColumnCaptionBitmap;
  using Tabrix::dynamicCellBuffer_;
  using Tabrix::dynamicDataArea_;
  using Tabrix::firstVisibleColumn_;
  using Tabrix::freeze_;
  using Tabrix::horizontalScrollBarMode_;
  using Tabrix::lastVisibleColumn_;
  using Tabrix::verticalScrollBarMode_;

  bool ColumnMove(Ref<TxDataColumn> column, int32_t from, int32_t to) override {
    notices.push_back({column, from, to});
    if (onNotice) onNotice();
    return GridProbe::ColumnMove(std::move(column), from, to);
  }
  bool SetLastColumn(int32_t column) override {
    lastColumnCalls.push_back(column);
    return GridProbe::SetLastColumn(column);
  }
  int32_t GetColumnToPoint(const Point& point) override {
    if (onHitTest) onHitTest();
    return GridProbe::GetColumnToPoint(point);
  }
  bool InEdit() override { return editing || GridProbe::InEdit(); }
  bool EditRecalculate(const Usual&, const Usual&, const Usual&, const Usual&) override {
    ++editRecalculations;
    return GridProbe::EditRecalculate();
  }
  bool SetFirstColumn(int32_t column) override {
    firstColumnCalls.push_back(column);
    return GridProbe::SetFirstColumn(column);
  }
  Usual MouseButtonDown(MouseEvent& event) override {
    ++buttonDowns;
    return GridProbe::MouseButtonDown(event);
  }
  Usual MouseButtonDoubleClick(MouseEvent& event) override {
    ++buttonDowns;
    return GridProbe::MouseButtonDoubleClick(event);
  }
  Usual ContextMenuShow(ControlEvent& event) override {
    ++contextMenus;
    return GridProbe::ContextMenuShow(event);
  }
  Usual VerticalScroll(ScrollEvent& event) override {
    ++verticalScrolls;
    return GridProbe::VerticalScroll(event);
  }
  using Tabrix::internalMove_;

  std::vector<MoveNotice> notices;
  std::vector<int32_t> lastColumnCalls;
  std::vector<int32_t> firstColumnCalls;
  std::function<void()> onNotice;
  std::function<void()> onHitTest;  // the feedback steps and the drop ask for the column under the cursor
  bool editing = false;  // answers INEDIT with TRUE, as with an open editor
  int editRecalculations = 0;
  int buttonDowns = 0;
  int contextMenus = 0;
  int verticalScrolls = 0;
};

// A feedback window of this thread with control id id, or null.
HWND FeedbackWindow(int32_t id) {
  for (HWND w = FindWindowExA(nullptr, nullptr, "static", nullptr); w;
       w = FindWindowExA(nullptr, w, "static", nullptr)) {
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() && GetDlgCtrlID(w) == id) return w;
  }
  return nullptr;
}

class ColumnMoveTest : public GridTest {
 protected:
  static constexpr int kColumns = 5;

  void TearDown() override {
    if (grid_) grid_->Destroy();
    grid_.reset();
    ClipCursor(nullptr);
    GridTest::TearDown();
  }

  // A grid on a server of fields A..E, every column width wide, no scroll bars.
  void Bind(int32_t width) {
    std::vector<FieldDef> structure;
    for (int c = 0; c < kColumns; ++c) structure.push_back({std::string(1, char('A' + c)), "C", 3, 0});
    std::vector<std::vector<Usual>> rows;
    for (int r = 1; r <= 6; ++r) {
      std::vector<Usual> row;
      for (int c = 0; c < kColumns; ++c) row.push_back(Usual(std::string(1, char('a' + c)) + std::to_string(r)));
      rows.push_back(std::move(row));
    }
    grid_ = MakeRef<MoveGrid>(owner_, Usual(100), Point(10, 10), Dimension(300, 200), Usual());
    ASSERT_TRUE(grid_->Handle());
    grid_->Show();
    grid_->horizontalScrollBarMode_ = "NONE"_sym;
    grid_->verticalScrollBarMode_ = "NONE"_sym;
    grid_->Use(Usual(TxArrayServer::Make(structure, rows)));
    for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(static_cast<uint32_t>(width));
    grid_->Recalculate();
    PumpUntilIdle();
    ASSERT_EQ(grid_->columnOpenCount_, kColumns);
    original_ = grid_->columnOpenList_;
    ASSERT_EQ(grid_->CheckBuffers(), "");
  }

  // The open columns by their original letters.
  std::string Order() const {
    std::string letters;
    for (const Ref<TxDataColumn>& column : grid_->columnOpenList_) {
      for (std::size_t i = 0; i < original_.size(); ++i) {
        if (original_[i] == column) letters += char('A' + i);
      }
    }
    return letters;
  }
  std::string Letter(const Ref<TxDataColumn>& column) const {
    for (std::size_t i = 0; i < original_.size(); ++i) {
      if (original_[i] == column) return std::string(1, char('A' + i));
    }
    return "?";
  }

  // The screen point at the middle of open column c's caption (c 0: right of the last one).
  POINT CaptionPoint(int32_t c) {
    RECT r{};
    if (c == 0) {
      EXPECT_TRUE(grid_->GetCaptionRect(grid_->lastVisibleColumn_, r));
      r.left = r.right + 5;
      r.right = r.left + 2;
    } else {
      EXPECT_TRUE(grid_->GetCaptionRect(c, r));
    }
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(grid_->Handle(), &p);
    return p;
  }
  // The screen rectangle the cursor is kept in: the caption strip over the scrolling columns.
  RECT Strip() {
    POINT p{grid_->dynamicDataArea_.left, grid_->captionArea_.top};
    ClientToScreen(grid_->Handle(), &p);
    return RECT{p.x, p.y, p.x + grid_->dynamicDataArea_.right - grid_->dynamicDataArea_.left,
                p.y + grid_->captionArea_.bottom - grid_->captionArea_.top};
  }

  // Puts the cursor at p, then queues a mouse move and the message that ends the drag.
  void Queue(POINT p, UINT end, WPARAM endKey = 0) {
    ASSERT_TRUE(SetCursorPos(p.x, p.y));
    POINT client = p;
    ScreenToClient(grid_->Handle(), &client);
    PostMouse(grid_->Handle(), WM_MOUSEMOVE, client.x, client.y, MK_LBUTTON);
    if (end == WM_KEYDOWN) {
      PostKey(grid_->Handle(), static_cast<UINT>(endKey));
    } else if (end != 0) {
      PostMouse(grid_->Handle(), end, client.x, client.y);
    }
  }
  bool DropOn(int32_t n, int32_t target) {
    Queue(CaptionPoint(target), WM_LBUTTONUP);
    return grid_->MoveColumn(n);
  }

  Ref<MoveGrid> grid_;
  std::vector<Ref<TxDataColumn>> original_;
};

struct DropCase {
  const char* name;
  int32_t n;
  int32_t target;  // the column dropped on; 0: right of the last caption
  const char* order;
  int32_t newPosition;  // 0: nothing moved, no notification
};

class ColumnMoveDrop : public ColumnMoveTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ColumnMoveDrop, PutsTheColumnAtItsPlaceAndNotifies) {
  const DropCase& c = GetParam();
  Bind(50);
  grid_->currentColumn_ = 1;
  EXPECT_TRUE(DropOn(c.n, c.target));
  EXPECT_EQ(Order(), c.order);
  if (c.newPosition == 0) {
    EXPECT_TRUE(grid_->notices.empty());
  } else {
    ASSERT_EQ(grid_->notices.size(), 1u);
    EXPECT_EQ(Letter(grid_->notices[0].column), std::string(1, char('A' + c.n - 1)));
    EXPECT_EQ(grid_->notices[0].from, c.n);
    EXPECT_EQ(grid_->notices[0].to, c.newPosition);
  }
  EXPECT_EQ(grid_->CheckBuffers(), "");
  // The cells were read again in the new order: record 1's cell of each open column.
  ASSERT_EQ(grid_->dynamicCellBuffer_.size(), static_cast<std::size_t>(kColumns));
  for (int k = 0; k < kColumns; ++k) {
    const CellEntry& cell = grid_->dynamicCellBuffer_[static_cast<std::size_t>(k)][0];
    EXPECT_TRUE(cell.read);
    EXPECT_EQ(cell.value.AsText(), std::string(1, char(c.order[k] - 'A' + 'a')) + "1 ") << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ColumnMoveDrop,
    ::testing::Values(DropCase{"RightOntoLater", 2, 4, "ACBDE", 3}, DropCase{"LeftOntoEarlier", 4, 2, "ADBCE", 2},
                      DropCase{"OntoTheLast", 2, 5, "ACDEB", 5}, DropCase{"RightOfTheLast", 2, 0, "ACDEB", 5},
                      DropCase{"OntoItself", 2, 2, "ABCDE", 0}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(ColumnMoveTest, CurrentColumnStaysOnItsColumn) {
  struct Case {
    int32_t current, n, target, expected;
  };
  for (const Case& c : {Case{2, 2, 4, 3}, Case{3, 2, 5, 2}, Case{2, 4, 2, 3}, Case{1, 3, 5, 1}}) {
    SCOPED_TRACE(c.current * 100 + c.n * 10 + c.target);
    Bind(50);
    grid_->currentColumn_ = c.current;
    EXPECT_TRUE(DropOn(c.n, c.target));
    EXPECT_EQ(grid_->currentColumn_, c.expected);
    grid_->Destroy();
    grid_.reset();
  }
}

// A column moved while its cell is edited takes the edit along: the editor goes over the
// column's new place, what was typed is written to that column, and every other column keeps
// its value.
TEST_F(ColumnMoveTest, AnOpenEditFollowsItsColumn) {
  Bind(50);
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Editable(true);
  grid_->Editable(true);
  SetForegroundWindow(owner_->Handle());
  grid_->SetCurrentColumn(2);
  ASSERT_TRUE(grid_->Edit());
  const HWND editor = grid_->EditControl()->Handle();
  SetWindowTextA(editor, "new");
  EXPECT_TRUE(DropOn(2, 4));
  ASSERT_EQ(Order(), "ACBDE");
  ASSERT_TRUE(grid_->InEdit());
  EXPECT_EQ(grid_->currentColumn_, 3);
  RECT cell{};
  ASSERT_TRUE(grid_->GetEditRect(3, grid_->CurrentRow(), grid_->CurrentRecNo(), cell));
  RECT placed{};
  GetWindowRect(editor, &placed);
  MapWindowPoints(nullptr, grid_->Handle(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, cell.left) << "over the column's new place";
  EXPECT_TRUE(grid_->EditClose());
  const char* expected[kColumns] = {"a1 ", "new", "c1 ", "d1 ", "e1 "};
  for (int c = 0; c < kColumns; ++c) {
    EXPECT_EQ(original_[static_cast<std::size_t>(c)]->Value().AsText(), expected[c]) << char('A' + c);
  }
}

TEST_F(ColumnMoveTest, SelectedCellsAreRenumbered) {
  Bind(50);
  grid_->selectionList_ = {SelectionEntry{1, 1, false, {2, 3}}, SelectionEntry{2, 2, false, {}}};
  EXPECT_TRUE(DropOn(2, 5));
  EXPECT_EQ(grid_->CheckSelection(), "");
  EXPECT_TRUE(grid_->IsCellSelected(5, 1, 1));
  EXPECT_TRUE(grid_->IsCellSelected(2, 1, 1));
  EXPECT_FALSE(grid_->IsCellSelected(3, 1, 1));
  ASSERT_EQ(grid_->selectionList_.size(), 2u);
  EXPECT_TRUE(grid_->selectionList_[1].columns.empty());
}

TEST_F(ColumnMoveTest, EscapeScrollsBackAndChangesNothing) {
  Bind(100);
  ASSERT_LT(grid_->lastVisibleColumn_, kColumns);
  grid_->currentColumn_ = 2;
  grid_->selectionList_ = {SelectionEntry{1, 1, false, {2}}};
  const RECT strip = Strip();
  Queue(POINT{strip.right - 1, (strip.top + strip.bottom) / 2}, 0);
  for (int i = 0; i < 3; ++i) PostMouse(grid_->Handle(), WM_MOUSEMOVE, 0, 0, MK_LBUTTON);
  PostKey(grid_->Handle(), VK_ESCAPE);
  EXPECT_FALSE(grid_->MoveColumn(2));
  EXPECT_FALSE(grid_->lastColumnCalls.empty());
  EXPECT_EQ(grid_->firstVisibleColumn_, 1);
  EXPECT_EQ(Order(), "ABCDE");
  EXPECT_EQ(grid_->currentColumn_, 2);
  EXPECT_TRUE(grid_->IsCellSelected(2, 1, 1));
  EXPECT_TRUE(grid_->notices.empty());
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(ColumnMoveTest, AcceptedDropAfterEdgeScrollKeepsTheView) {
  Bind(100);
  const RECT strip = Strip();
  Queue(POINT{strip.right - 1, (strip.top + strip.bottom) / 2}, 0);
  for (int i = 0; i < 2; ++i) PostMouse(grid_->Handle(), WM_MOUSEMOVE, 0, 0, MK_LBUTTON);
  PostMouse(grid_->Handle(), WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(grid_->MoveColumn(2));
  EXPECT_GT(grid_->firstVisibleColumn_, 1);
  EXPECT_EQ(grid_->lastVisibleColumn_, grid_->GetLastVisibleColumn(grid_->firstVisibleColumn_));
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// With Shift held each edge scroll step pauses; a release or Escape that arrives meanwhile still
// ends the drag (a quit queued last ends it otherwise, so a lost message fails instead of hanging).
TEST_F(ColumnMoveTest, ShiftPauseLeavesReleaseAndEscapeToTheLoop) {
  struct Case {
    UINT end;
    WPARAM key;
    bool accepted;
  };
  for (const Case& c : {Case{WM_LBUTTONUP, 0, true}, Case{WM_KEYDOWN, VK_ESCAPE, false}}) {
    SCOPED_TRACE(c.end);
    Bind(100);
    const RECT strip = Strip();
    SetModifiers({VK_SHIFT});
    Queue(POINT{strip.right - 1, (strip.top + strip.bottom) / 2}, c.end, c.key);
    PostQuitMessage(3);
    const bool accepted = grid_->MoveColumn(2);
    SetModifiers({});
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_FALSE(grid_->lastColumnCalls.empty());
    EXPECT_EQ(grid_->firstVisibleColumn_ > 1, c.accepted);
    grid_->Destroy();
    grid_.reset();
  }
}

TEST_F(ColumnMoveTest, LeftEdgeScrollsDownToTheFrozenColumns) {
  Bind(100);
  grid_->Freeze(1);
  ASSERT_TRUE(grid_->SetFirstColumn(4));
  grid_->firstColumnCalls.clear();
  grid_->editing = true;
  const RECT strip = Strip();
  Queue(POINT{strip.left, (strip.top + strip.bottom) / 2}, 0);
  for (int i = 0; i < 4; ++i) PostMouse(grid_->Handle(), WM_MOUSEMOVE, 0, 0, MK_LBUTTON);
  PostMouse(grid_->Handle(), WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(grid_->MoveColumn(5));
  EXPECT_EQ(grid_->firstColumnCalls, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(grid_->firstVisibleColumn_, 2);
  // The drop lands on the first scrolling column; an open editor followed every step and the end.
  EXPECT_EQ(Order(), "AEBCD");
  EXPECT_EQ(grid_->editRecalculations, 3);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(ColumnMoveTest, NoEdgeScrollWithNothingToScroll) {
  Bind(50);
  const RECT strip = Strip();
  for (LONG x : {strip.left, strip.right - 1}) {
    Queue(POINT{x, (strip.top + strip.bottom) / 2}, 0);
    PostMouse(grid_->Handle(), WM_MOUSEMOVE, 0, 0, MK_LBUTTON);
    PostKey(grid_->Handle(), VK_ESCAPE);
    EXPECT_FALSE(grid_->MoveColumn(3));
  }
  EXPECT_TRUE(grid_->firstColumnCalls.empty());
  EXPECT_TRUE(grid_->lastColumnCalls.empty());
  EXPECT_EQ(grid_->firstVisibleColumn_, 1);
}

// Right and middle buttons pressed over a data cell during the drag reach neither the grid's
// button handling (no current cell moves) nor its context menu.
TEST_F(ColumnMoveTest, RightAndMiddleButtonsAreIgnored) {
  Bind(50);
  const int32_t column = grid_->currentColumn_;
  const int32_t row = grid_->currentRow_;
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(4, 3, 3, cell));
  const POINT p = CaptionPoint(4);
  Queue(p, 0);
  const std::pair<UINT, WPARAM> buttons[] = {
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON}, {WM_RBUTTONUP, MK_LBUTTON},
      {WM_RBUTTONDBLCLK, MK_LBUTTON | MK_RBUTTON}, {WM_MBUTTONDOWN, MK_LBUTTON | MK_MBUTTON},
      {WM_MBUTTONUP, MK_LBUTTON}, {WM_MBUTTONDBLCLK, MK_LBUTTON | MK_MBUTTON}};
  for (const auto& [message, keys] : buttons) PostMouse(grid_->Handle(), message, cell.left + 5, cell.top + 5, keys);
  POINT client = p;
  ScreenToClient(grid_->Handle(), &client);
  PostMouse(grid_->Handle(), WM_LBUTTONUP, client.x, client.y);
  const Usual answer = Send(Usual(Ref<Object>(grid_)), "MOVECOLUMN"_sym, Usual(2));
  EXPECT_TRUE(answer.IsLogic() && answer.AsLogic());
  EXPECT_EQ(Order(), "ACBDE");
  EXPECT_EQ(grid_->buttonDowns, 0);
  EXPECT_EQ(grid_->contextMenus, 0);
  EXPECT_EQ(grid_->currentColumn_, column);
  EXPECT_EQ(grid_->currentRow_, row);
}

// Another window taking the capture ends the drag as Escape does: the view scrolls back, nothing
// moves, and the release queued after it is not taken as the drop.
TEST_F(ColumnMoveTest, ACaptureTakenByAnotherWindowCancels) {
  Bind(100);
  const HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  const RECT strip = Strip();
  Queue(POINT{strip.right - 1, (strip.top + strip.bottom) / 2}, 0);
  grid_->onHitTest = [&] {
    SetCapture(other);
    grid_->onHitTest = nullptr;
  };
  PostMouse(grid_->Handle(), WM_LBUTTONUP, 0, 0);
  EXPECT_FALSE(grid_->MoveColumn(2));
  EXPECT_EQ(GetCapture(), other) << "the other window keeps its capture";
  ReleaseCapture();
  EXPECT_FALSE(grid_->lastColumnCalls.empty()) << "the drag had scrolled";
  EXPECT_EQ(grid_->firstVisibleColumn_, 1);
  EXPECT_EQ(Order(), "ABCDE");
  EXPECT_TRUE(grid_->notices.empty());
  EXPECT_EQ(FeedbackWindow(Tabrix::COLUMNDRAGIMAGE), nullptr);
  EXPECT_EQ(FeedbackWindow(Tabrix::COLUMNDROPMARKER), nullptr);
  PumpUntilIdle();
  EXPECT_EQ(Order(), "ABCDE");
  DestroyWindow(other);
}

// A wheel turned during a move that a caption press started (an internal move) scrolls nothing.
TEST_F(ColumnMoveTest, AWheelDuringTheMoveScrollsNothing) {
  Bind(50);
  Queue(CaptionPoint(4), 0);
  PostMessageA(grid_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, static_cast<WORD>(-WHEEL_DELTA)), 0);
  POINT client = CaptionPoint(4);
  ScreenToClient(grid_->Handle(), &client);
  PostMouse(grid_->Handle(), WM_LBUTTONUP, client.x, client.y);
  grid_->internalMove_ = true;  // as the caption press sets it around the move
  EXPECT_TRUE(grid_->MoveColumn(2));
  grid_->internalMove_ = false;
  EXPECT_EQ(grid_->verticalScrolls, 0);
  EXPECT_EQ(Order(), "ACBDE");
}

TEST_F(ColumnMoveTest, QuitCancelsAndIsLeftForTheOuterLoop) {
  Bind(50);
  Queue(CaptionPoint(4), 0);
  PostQuitMessage(7);
  EXPECT_FALSE(grid_->MoveColumn(2));
  EXPECT_EQ(Order(), "ABCDE");
  EXPECT_TRUE(grid_->notices.empty());
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ColumnMoveTest, ColumnOutsideTheScrollingOnesIsNotMoved) {
  Bind(50);
  grid_->Freeze(1);
  for (int32_t n : {0, 1, kColumns + 1}) EXPECT_FALSE(grid_->MoveColumn(n));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Order(), "ABCDE");
}

// What the run shows while the drag is under way, seen from the column lookups of its feedback
// steps (the last one taken while the feedback windows exist).
struct RunView {
  HWND capture = nullptr;
  HCURSOR cursor = nullptr;
  RECT clip{};
  RECT image{};
  RECT marker{};
  POINT cursorPos{};
  DWORD imageExStyle = 0;
  DWORD imageStyle = 0;
};

TEST_F(ColumnMoveTest, FeedbackWindowsAndCursorStateDuringAndAfterTheRun) {
  Bind(50);
  RECT before{};
  GetClipCursor(&before);
  const HCURSOR cursorBefore = GetCursor();
  Ref<Pointer> pointer = MakeRef<Pointer>(POINTERHAND);
  grid_->PropertyPut("COLUMNMOVEPOINTER"_sym, Usual(pointer));
  const RECT strip = Strip();
  RunView seen;
  int views = 0;
  grid_->onHitTest = [&] {
    const HWND image = FeedbackWindow(Tabrix::COLUMNDRAGIMAGE);
    const HWND marker = FeedbackWindow(Tabrix::COLUMNDROPMARKER);
    if (!image || !marker) return;
    ++views;
    seen.capture = GetCapture();
    seen.cursor = GetCursor();
    GetClipCursor(&seen.clip);
    GetWindowRect(image, &seen.image);
    GetWindowRect(marker, &seen.marker);
    GetCursorPos(&seen.cursorPos);
    seen.imageExStyle = static_cast<DWORD>(GetWindowLongA(image, GWL_EXSTYLE));
    seen.imageStyle = static_cast<DWORD>(GetWindowLongA(image, GWL_STYLE));
  };
  // At the notification the run is over: the owner may open a window and reach it.
  bool notified = false;
  grid_->onNotice = [&] {
    notified = true;
    EXPECT_EQ(GetCapture(), nullptr);
    RECT clip{};
    GetClipCursor(&clip);
    EXPECT_TRUE(Same(clip, before)) << Text(clip);
    EXPECT_EQ(FeedbackWindow(Tabrix::COLUMNDRAGIMAGE), nullptr);
  };
  RECT d{};
  ASSERT_TRUE(grid_->GetCaptionRect(4, d));
  POINT edge{d.left - 2, d.top};
  ClientToScreen(grid_->Handle(), &edge);
  Queue(CaptionPoint(4), 0);
  PostMouse(grid_->Handle(), WM_MOUSEMOVE, 0, 0, MK_LBUTTON);
  PostMouse(grid_->Handle(), WM_LBUTTONUP, 0, 0);
  EXPECT_TRUE(grid_->MoveColumn(2));
  EXPECT_TRUE(notified);
  ASSERT_GE(views, 2);
  EXPECT_EQ(seen.capture, grid_->Handle());
  EXPECT_EQ(seen.cursor, pointer->Handle());
  EXPECT_TRUE(Same(seen.clip, strip)) << Text(seen.clip);
  // The image follows the cursor at half a cursor's size, as wide as the column and the caption.
  EXPECT_EQ(seen.image.left, seen.cursorPos.x + GetSystemMetrics(SM_CXCURSOR) / 2);
  EXPECT_EQ(seen.image.top, seen.cursorPos.y + GetSystemMetrics(SM_CYCURSOR) / 2);
  EXPECT_EQ(seen.image.right - seen.image.left, 50);
  EXPECT_EQ(seen.image.bottom - seen.image.top, grid_->captionHeight_);
  EXPECT_EQ(seen.imageExStyle & 0x88u, 0x88u);
  EXPECT_EQ(seen.imageStyle & 0x54000000u, 0x54000000u);
  // The marker straddles the left edge of the caption under the cursor (D, before the move).
  EXPECT_EQ(seen.marker.left, edge.x);
  EXPECT_EQ(seen.marker.top, edge.y);
  EXPECT_EQ(seen.marker.right - seen.marker.left, 3);
  EXPECT_EQ(seen.marker.bottom - seen.marker.top, grid_->captionHeight_);
  // Nothing of the run is left.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), cursorBefore);
  RECT after{};
  GetClipCursor(&after);
  EXPECT_TRUE(Same(after, before)) << Text(after);
  EXPECT_EQ(FeedbackWindow(Tabrix::COLUMNDRAGIMAGE), nullptr);
  EXPECT_EQ(FeedbackWindow(Tabrix::COLUMNDROPMARKER), nullptr);
  EXPECT_EQ(Order(), "ACBDE");
}

// A bitmap read back into a capture of its size.
Capture ReadBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  GetObjectA(bitmap, sizeof bm, &bm);
  Capture capture(bm.bmWidth, bm.bmHeight);
  HDC memory = CreateCompatibleDC(capture.Dc());
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(capture.Dc(), 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  return capture;
}

TEST_F(ColumnMoveTest, CaptionImageIsTheCaptionCell) {
  Bind(60);
  const Ref<TxDataColumn> column = grid_->columnOpenList_[1];
  const COLORREF red = RGB(200, 20, 30);
  const COLORREF blue = RGB(10, 30, 220);
  auto view = MakeRef<TxViewStyle>();
  view->Background(MakeRef<Brush>(*Color::FromColorRef(red)));
  view->Foreground(Color::FromColorRef(blue));
  view->Grid(MakeRef<TxGrid>(0));
  column->CaptionView(view);
  const int32_t height = grid_->captionHeight_;
  {
    HBITMAP bitmap = grid_->ColumnCaptionBitmap(2);
    const Capture image = ReadBitmap(bitmap);
    DeleteObject(bitmap);
    ASSERT_EQ(image.Width(), 60);
    ASSERT_EQ(image.Height(), height);
    // The cell's background with the caption text in the caption colour inside it.
    EXPECT_EQ(image.CountColor(RECT{0, 0, 60, 1}, red), 60);
    EXPECT_EQ(image.CountColor(RECT{0, height - 1, 60, height}, red), 60);
    EXPECT_GT(image.CountColor(RECT{0, 0, 60, height}, blue), 0);
    image.SaveIfFailed("column_move_caption");
  }
  column->CaptionVisible(false);
  {
    HBITMAP bitmap = grid_->ColumnCaptionBitmap(2);
    const Capture image = ReadBitmap(bitmap);
    DeleteObject(bitmap);
    EXPECT_EQ(image.CountColor(RECT{0, 0, 60, height}, GetSysColor(COLOR_BTNFACE)), 60 * height);
  }
}

// The feedback windows paint themselves: the image copies the caption bitmap, the marker is
// filled with the marker colour.
TEST_F(ColumnMoveTest, FeedbackWindowsPaintTheCaptionAndTheMarker) {
  Bind(50);
  const COLORREF red = RGB(200, 20, 30);
  auto view = MakeRef<TxViewStyle>();
  view->Background(MakeRef<Brush>(*Color::FromColorRef(red)));
  view->Grid(MakeRef<TxGrid>(0));
  grid_->columnOpenList_[1]->CaptionView(view);
  const int32_t height = grid_->captionHeight_;
  int imageRed = -1;
  int markerColour = -1;
  grid_->onHitTest = [&] {
    const HWND image = FeedbackWindow(Tabrix::COLUMNDRAGIMAGE);
    const HWND marker = FeedbackWindow(Tabrix::COLUMNDROPMARKER);
    if (!image || !marker || imageRed >= 0) return;
    RedrawWindow(image, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RedrawWindow(marker, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Capture imageShot = Capture::OfClient(image);
    const Capture markerShot = Capture::OfClient(marker);
    imageRed = imageShot.CountColor(RECT{0, 0, 50, 1}, red) + imageShot.CountColor(RECT{0, height - 1, 50, height}, red);
    markerColour = markerShot.CountColor(RECT{0, 0, 3, height}, RGB(1, 0, 0));
    imageShot.SaveIfFailed("column_move_image");
    markerShot.SaveIfFailed("column_move_marker");
  };
  Queue(CaptionPoint(4), WM_LBUTTONUP);
  EXPECT_TRUE(grid_->MoveColumn(2));
  EXPECT_EQ(imageRed, 100);
  EXPECT_EQ(markerColour, 3 * height);
}

}  // namespace
}  // namespace tabrix::test
