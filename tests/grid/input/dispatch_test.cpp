// dispatch_test.cpp: the grid's window handler without the real cursor, capture or focus: hit
// codes, footer and caption double clicks, dialog codes, focus bits and repaints, wheel, keys,
// context and menu messages, colours of child controls, editor destruction, the owner watcher.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/dadar/tx_key_command_list.h"
#include "host/gui/brush.h"
#include "host/gui/button_controls.h"
#include "host/gui/color.h"
#include "host/gui/control.h"
#include "host/gui/focus_change_event.h"
#include "host/gui/handle_values.h"
#include "host/gui/menu.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/late_binding.h"
#include "host/txsystem/tx_host_version.h"
#include "tests/grid/input/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The WM_GETDLGCODE answer with which the grid keeps a key for itself. The tests below set it
// against 0, which leaves the key to the dialog manager, and against an empty Usual().
constexpr int32_t kWantKeys = 0x85;

// True when inner lies inside outer, with shared edges allowed, so a rectangle contains itself.
// The repaint tests use it because an update box may be larger than the cell they ask about.
bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// True when at least one rectangle shares area with r. IntersectRect fails for rectangles that
// only touch, so one ending at x = 10 does not meet one starting at x = 10. An empty list meets
// nothing.
bool Meets(const std::vector<RECT>& rects, const RECT& r) {
  for (const RECT& a : rects) {
    RECT both;
    if (IntersectRect(&both, &a, &r)) return true;
  }
  return false;
}

// Adds to the base fixture the helpers these tests share and undoes the key state and host version
// that single tests replace.
class Dispatch : public DispatchTest {
 protected:
  // The modifiers and the host version are reset before the base class tears down. gtest runs this
  // after a failed ASSERT too, so a test that stops early does not pass its Shift key or old host
  // version on to the next one.
  void TearDown() override {
    SetModifiers({});
    SetHostVersionForTest("", "");
    DispatchTest::TearDown();
  }
  // Reads COLUMN by name from the i-th event the owner received, counted from 0. The at() call
  // throws when fewer events arrived, so check the recorded methods first.
  Ref<Object> EventColumn(size_t i) { return IVarGet(Usual(commands_->received.at(i).event), "COLUMN"_sym).AsObject(); }
  // WM_GETDLGCODE for a key-down of vk.
  Usual DialogCodeFor(WPARAM vk) {
    // WM_GETDLGCODE carries a pointer to the message being asked about in lParam. This one lives
    // on the stack, so it is valid only until Route returns.
    MSG msg{grid_->Handle(), WM_KEYDOWN, vk, 0, 0, {}};
    return Route(WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&msg));
  }
  // Makes a cell current by writing the fields directly, without navigation, so no call is
  // recorded and nothing is repainted. Rows count from 1 and rowBuffer_ from 0: row 3 takes its
  // record number from rowBuffer_[2]. Row 0 would index far outside the buffer.
  void MakeCurrent(int column, int row) {
    grid_->currentColumn_ = column;
    grid_->currentRow_ = row;
    grid_->currentRecNo_ = grid_->rowBuffer_[static_cast<size_t>(row - 1)].recNo;
  }
};

TEST_F(Dispatch, CaptionAndFooterRowsAnswerTheirHitCodesEdgesIncluded) {
  const RECT cap = grid_->captionArea_;
  const RECT foot = grid_->footerArea_;
  struct Case {
    const char* name;
    int x, y;
    LRESULT code;
  };
  // The corner cases use right and bottom themselves, which the usual RECT convention leaves
  // outside. The grid's hit test counts them as inside, so PtInRect would not be an equal
  // replacement.
  const std::vector<Case> cases = {
      {"inside the caption row", 30, cap.top + 5, Tabrix::CAPTIONHITCODE},
      {"caption top-left corner", cap.left, cap.top, Tabrix::CAPTIONHITCODE},
      {"caption bottom-right corner", cap.right, cap.bottom, Tabrix::CAPTIONHITCODE},
      {"inside the footer row", 30, foot.top + 3, Tabrix::FOOTERHITCODE},
      {"footer bottom-right corner", foot.right, foot.bottom, Tabrix::FOOTERHITCODE},
      {"a data cell", 30, grid_->dataArea_.top + 30, HTCLIENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendMessageA(grid_->Handle(), WM_NCHITTEST, 0, ScreenPoint(c.x, c.y)), c.code);
  }
  // A zero height switches the row off even while its rectangle stays.
  grid_->captionHeight_ = 0;
  grid_->footerHeight_ = 0;
  // Throughout these tests an empty Usual() from Route means that the handler leaves the message
  // to further processing, while Usual(0) is an answer of its own. ExactEquals keeps the two
  // apart.
  EXPECT_PRED2(ExactEquals, Route(WM_NCHITTEST, 0, ScreenPoint(30, cap.top + 5)), Usual());
  EXPECT_PRED2(ExactEquals, Route(WM_NCHITTEST, 0, ScreenPoint(30, foot.top + 3)), Usual());
}

TEST_F(Dispatch, WithoutDataRowsTheSharedEdgeIsCaption) {
  // A height of 40 leaves no room for data rows between the caption and the footer, which the
  // ASSERT below confirms before the shared edge is probed.
  SetWindowPos(grid_->Handle(), nullptr, 0, 0, 300, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  grid_->Recalculate();
  ASSERT_EQ(grid_->captionArea_.bottom, grid_->footerArea_.top);
  // The shared y belongs to both rectangles because their edges are inclusive. The caption wins
  // there, and the footer begins one pixel lower.
  EXPECT_PRED2(ExactEquals, Route(WM_NCHITTEST, 0, ScreenPoint(30, grid_->footerArea_.top)),
               Usual(Tabrix::CAPTIONHITCODE));
  EXPECT_PRED2(ExactEquals, Route(WM_NCHITTEST, 0, ScreenPoint(30, grid_->footerArea_.top + 1)),
               Usual(Tabrix::FOOTERHITCODE));
}

TEST_F(Dispatch, FooterClicksReachTheOwnerForVisibleFootersOnly) {
  const POINT p = FooterPoint(2);
  // Through the real window: no grid switch is asked for footers.
  SendMessageA(grid_->Handle(), WM_NCLBUTTONDOWN, Tabrix::FOOTERHITCODE, ScreenPoint(p.x, p.y));
  // The double click is sent without a second button-down, so exactly one event of each kind is
  // expected.
  SendMessageA(grid_->Handle(), WM_NCLBUTTONDBLCLK, Tabrix::FOOTERHITCODE, ScreenPoint(p.x, p.y));
  ASSERT_EQ(commands_->Methods(), (std::vector<std::string>{"FOOTERCLICK", "FOOTERDOUBLECLICK"}));
  EXPECT_EQ(EventColumn(0), Ref<Object>(Column(2)));
  EXPECT_EQ(EventColumn(1), Ref<Object>(Column(2)));
  EXPECT_FALSE(grid_->internalMove_);

  // The same click routed directly is answered with 0 and recorded as the third event. The hidden
  // footer and the point beyond the columns add none, which is why the count at the end is still
  // 3.
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDOWN, Tabrix::FOOTERHITCODE, ScreenPoint(p.x, p.y)), Usual(0));
  Column(2)->FooterVisible(false);
  // A hidden footer keeps its place in the row, so the same point still hits column 2. The refusal
  // therefore comes from FooterVisible and not from the position.
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDOWN, Tabrix::FOOTERHITCODE, ScreenPoint(p.x, p.y)), Usual());
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDBLCLK, Tabrix::FOOTERHITCODE, ScreenPoint(p.x, p.y)), Usual());
  // Right of the last column there is no column to click.
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDOWN, Tabrix::FOOTERHITCODE, ScreenPoint(280, p.y)), Usual());
  EXPECT_EQ(commands_->received.size(), 3u);
}

TEST_F(Dispatch, CaptionDoubleClicksNeedCaptionClicksAndAVisibleCaption) {
  grid_->EnableColumnResize(false);  // no border under the real cursor can count
  const POINT p = CaptionPoint(3);
  // Caption clicks have not been enabled yet, so the double click passes through unanswered and
  // the owner hears nothing.
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDBLCLK, Tabrix::CAPTIONHITCODE, ScreenPoint(p.x, p.y)), Usual());
  EXPECT_TRUE(commands_->received.empty());

  grid_->EnableCaptionClick(true);
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDBLCLK, Tabrix::CAPTIONHITCODE, ScreenPoint(p.x, p.y)), Usual(0));
  ASSERT_EQ(commands_->Methods(), std::vector<std::string>{"CAPTIONDOUBLECLICK"});
  EXPECT_EQ(EventColumn(0), Ref<Object>(Column(3)));

  Column(3)->CaptionVisible(false);
  // Caption clicks are still enabled here, so only the hidden caption can stop the event. The
  // count stays at the one event from before.
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDBLCLK, Tabrix::CAPTIONHITCODE, ScreenPoint(p.x, p.y)), Usual());
  EXPECT_EQ(commands_->received.size(), 1u);
}

TEST_F(Dispatch, ClicksAreIgnoredDuringAnInternalMove) {
  // Resizing is off and caption clicks are on, so these clicks would count in normal use. That
  // leaves internalMove_ as the reason for each refusal below.
  grid_->EnableColumnResize(false);
  grid_->EnableCaptionClick(true);
  grid_->internalMove_ = true;
  const POINT f = FooterPoint(1);
  const POINT c = CaptionPoint(2);
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDOWN, Tabrix::FOOTERHITCODE, ScreenPoint(f.x, f.y)), Usual());
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDBLCLK, Tabrix::FOOTERHITCODE, ScreenPoint(f.x, f.y)), Usual());
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDBLCLK, Tabrix::CAPTIONHITCODE, ScreenPoint(c.x, c.y)), Usual());
  EXPECT_PRED2(ExactEquals, Route(WM_NCLBUTTONDOWN, Tabrix::CAPTIONHITCODE, ScreenPoint(c.x, c.y)), Usual());
  EXPECT_TRUE(commands_->received.empty());
  // Not only the owner is spared: the grid's own recorded members are not called either.
  EXPECT_TRUE(grid_->calls.empty());
}

TEST_F(Dispatch, DialogCodesForKeysAndTabUnderMoveToControl) {
  // With no message in lParam the grid cannot tell which key is meant and asks for the keys.
  EXPECT_PRED2(ExactEquals, Route(WM_GETDLGCODE, 0, 0), Usual(kWantKeys));
  EXPECT_PRED2(ExactEquals, DialogCodeFor('A'), Usual(kWantKeys));
  // Only a key-down of Tab gets special treatment. The character message for the same key is
  // answered like an ordinary key.
  MSG character{grid_->Handle(), WM_CHAR, VK_TAB, 0, 0, {}};
  EXPECT_PRED2(ExactEquals, Route(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&character)), Usual(kWantKeys));
  // No key-command list: the dialog manager moves the focus.
  EXPECT_PRED2(ExactEquals, DialogCodeFor(VK_TAB), Usual(0));
  EXPECT_FALSE(grid_->keyCommand_);

  Ref<TxKeyCommandList> list = MakeRef<TxKeyCommandList>();
  // Two bindings for Tab: one without modifiers and one with the last flag set, which the cases
  // below show to be Ctrl.
  list->Add(Usual(MakeRef<TxKeyCommand>(VK_TAB, MakeRef<TxCodeBlock>(std::string("NIL")))));
  list->Add(Usual(MakeRef<TxKeyCommand>(VK_TAB, MakeRef<TxCodeBlock>(std::string("NIL")), false, false, true)));
  grid_->keyCommand_ = list;
  struct Case {
    const char* name;
    std::vector<int> keys;
    Usual answer;
  };
  // A bound combination is kept by the grid and an unbound one goes to the dialog manager as 0.
  // Modifiers must match exactly: Alt+Ctrl+Tab does not fall back on the Ctrl+Tab binding. With
  // Enter held the grid gives no answer at all.
  const std::vector<Case> cases = {
      {"plain Tab is bound", {}, Usual(kWantKeys)},
      {"Shift+Tab is not", {VK_SHIFT}, Usual(0)},
      {"Ctrl+Tab is bound", {VK_CONTROL}, Usual(kWantKeys)},
      {"Alt+Ctrl+Tab is not", {VK_MENU, VK_CONTROL}, Usual(0)},
      {"Tab while Enter is held goes on", {VK_RETURN}, Usual()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys are passed as brace lists, hence one branch for each size. A case with three keys
    // would match no branch and run with the keys of the case before it.
    if (c.keys.empty()) SetModifiers({});
    if (c.keys.size() == 1) SetModifiers({c.keys[0]});
    if (c.keys.size() == 2) SetModifiers({c.keys[0], c.keys[1]});
    EXPECT_PRED2(ExactEquals, DialogCodeFor(VK_TAB), c.answer);
  }
  // Deciding who gets Tab must not move the current cell: in this mode no SKIPTOCELL is recorded.
  EXPECT_TRUE(grid_->calls.empty());
}

TEST_F(Dispatch, TabBetweenCellsKeepsTheKeyWhenTheCellMoved) {
  struct Case {
    const char* mode;
    Usual autoSkip;
    bool shift;
    const char* call;
  };
  // Shift turns #NEXT into #PREVIOUS, and the mode picks #SELECTABLE or #EDITABLE. The last
  // argument follows autoSkip_: true gives TRUE, while false and #WHENFOCUSCHANGE give FALSE,
  // since Tab inside the grid is no focus change.
  const std::vector<Case> cases = {
      {"MOVETOSELECTABLECELL", Usual(false), false, "SKIPTOCELL #NEXT #SELECTABLE 5 FALSE"},
      {"MOVETOSELECTABLECELL", Usual(false), true, "SKIPTOCELL #PREVIOUS #SELECTABLE 5 FALSE"},
      {"MOVETOEDITABLECELL", Usual(true), false, "SKIPTOCELL #NEXT #EDITABLE 5 TRUE"},
      {"MOVETOEDITABLECELL", Usual("WHENFOCUSCHANGE"_sym), true, "SKIPTOCELL #PREVIOUS #EDITABLE 5 FALSE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.shift ? " with Shift" : ""));
    grid_->calls.clear();
    grid_->tabKeyMode_ = Symbol::Intern(c.mode);
    grid_->autoSkip_ = c.autoSkip;
    if (c.shift) {
      SetModifiers({VK_SHIFT});
    } else {
      SetModifiers({});
    }
    EXPECT_PRED2(ExactEquals, DialogCodeFor(VK_TAB), Usual(kWantKeys));
    EXPECT_EQ(grid_->Texts(), std::vector<std::string>{c.call});
    // The cell moved, so Tab was used up inside the grid and nothing is left pending for a later
    // focus change.
    EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
  }
}

TEST_F(Dispatch, FocusComingBackTakesOnePendingBitAndMovesByIt) {
  struct Case {
    const char* name;
    DWORD bits;
    bool shift;
    bool internalMove;
    const char* call;  // "" for none
    DWORD left;
  };
  // The bits are tried in the order 0x10000, 0x40000, 0x20000, 0x80000, back before forward, and
  // one message takes one bit. With 0x60000 and Shift, 0x40000 is used and 0x20000 stays. With
  // 0x30000 and no Shift, 0x10000 is taken first, does not fit the direction and is dropped
  // without a move, again leaving 0x20000.
  const std::vector<Case> cases = {
      {"forward selectable", 0x20000, false, false, "SKIPTOCELL #NEXT #SELECTABLE 5 TRUE", 0},
      {"forward editable", 0x80000, false, false, "SKIPTOCELL #NEXT #EDITABLE 5 TRUE", 0},
      {"back selectable", 0x10000, true, false, "SKIPTOCELL #PREVIOUS #SELECTABLE 5 TRUE", 0},
      {"back editable, also in an internal move", 0x40000, true, true, "SKIPTOCELL #PREVIOUS #EDITABLE 5 TRUE", 0},
      {"a forward bit with Shift is dropped", 0x20000, true, false, "", 0},
      {"a back bit first, dropped without Shift", 0x30000, false, false, "", 0x20000},
      {"back editable comes before forward selectable", 0x60000, true, false,
       "SKIPTOCELL #PREVIOUS #EDITABLE 5 TRUE", 0x20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->calls.clear();
    grid_->pendingSelectionFlags_ = c.bits;
    grid_->internalMove_ = c.internalMove;
    if (c.shift) {
      SetModifiers({VK_SHIFT});
    } else {
      SetModifiers({});
    }
    // The answer is empty whether or not the cell moved, so WM_SETFOCUS still gets its further
    // processing.
    EXPECT_PRED2(ExactEquals, Route(WM_SETFOCUS, 0, 0), Usual());
    std::vector<std::string> expected;
    // An empty string stands for no call, so the expected list stays empty and the comparison also
    // catches an unwanted move.
    if (*c.call) expected.push_back(c.call);
    EXPECT_EQ(grid_->Texts(), expected);
    EXPECT_EQ(grid_->pendingSelectionFlags_, c.left);
  }
}

TEST_F(Dispatch, MouseActivationDropsOnePendingBitPerMessage) {
  grid_->pendingSelectionFlags_ = 0xF0000 | 0x5;
  // Each message clears one bit: 0xF0005 loses 0x10000, then 0x40000, 0x20000 and 0x80000. The low
  // bits 0x5 are not part of this and survive, and a fifth message finds nothing more to clear.
  const std::vector<DWORD> left = {0xE0005, 0xA0005, 0x80005, 0x00005, 0x00005};
  for (DWORD expected : left) {
    EXPECT_PRED2(ExactEquals, Route(WM_MOUSEACTIVATE, 0, 0), Usual());
    EXPECT_EQ(grid_->pendingSelectionFlags_, expected);
  }
}

TEST_F(Dispatch, GainingTheFocusRepaintsTheCurrentCellAndOpensThePermanentEditor) {
  MakeCurrent(2, 3);
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(2, 3, grid_->currentRecNo_, cell));
  // Validate empties the update region first, so whatever is invalid afterwards comes from the
  // message under test.
  Validate(grid_->Handle());
  Route(WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(Contains(UpdateBox(grid_->Handle()), cell)) << Text(UpdateBox(grid_->Handle()));
  // The grid is not yet editable with a permanent editor, so gaining the focus repaints but does
  // not call EDIT.
  EXPECT_TRUE(grid_->calls.empty());

  // Neither the repaint nor the editor during an internal move or an open edit.
  for (int kind = 0; kind < 2; ++kind) {
    Validate(grid_->Handle());
    // Both conditions for the permanent editor are met here, so only the internal move (kind 0) or
    // the open edit (kind 1) can hold it back.
    grid_->editable_ = true;
    grid_->autoEditMode_ = "PERMANENT"_sym;
    grid_->internalMove_ = kind == 0;
    grid_->editing = kind == 1;
    Route(WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(UpdateRects(grid_->Handle()).empty());
    EXPECT_TRUE(grid_->calls.empty());
  }
  grid_->internalMove_ = false;
  grid_->editing = false;
  Route(WM_SETFOCUS, 0, 0);
  ASSERT_EQ(grid_->Texts(), std::vector<std::string>{"EDIT"});
  // EDIT is recorded with internalMove_ set, and the flag is clear again afterwards. The handler
  // therefore raises it just around the call, which keeps focus messages caused by the new editor
  // from being treated as real ones.
  EXPECT_TRUE(grid_->calls[0].internalMove);
  EXPECT_FALSE(grid_->internalMove_);
}

TEST_F(Dispatch, LosingTheFocusRepaintsTheSelectionOrElseTheCurrentCell) {
  MakeCurrent(2, 3);
  RECT cell{};
  ASSERT_TRUE(grid_->GetCellRect(2, 3, grid_->currentRecNo_, cell));
  Validate(grid_->Handle());
  Route(WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(Contains(UpdateBox(grid_->Handle()), cell));

  // With inactive selection colours only the selected rows are repainted.
  const int32_t recNo5 = grid_->rowBuffer_[4].recNo;
  // Selects row 5 while row 3 stays current, so the two areas to be repainted are separate and can
  // be told apart.
  grid_->selectionList_ = {SelectionEntry{5, recNo5, false, {}}};
  grid_->EnableInactiveSelection(true);
  Validate(grid_->Handle());
  Route(WM_KILLFOCUS, 0, 0);
  RECT row5{};
  ASSERT_TRUE(grid_->GetRowRect(5, recNo5, row5));
  // The single rectangles are needed here. A bounding box can cover space between them that is not
  // invalid, which would make the check against the current cell unreliable.
  const std::vector<RECT> rects = UpdateRects(grid_->Handle());
  EXPECT_TRUE(Meets(rects, row5));
  EXPECT_FALSE(Meets(rects, cell));

  // Nothing while an edit is open.
  grid_->editing = true;
  Validate(grid_->Handle());
  Route(WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(UpdateRects(grid_->Handle()).empty());
}

TEST_F(Dispatch, TheWheelScrollsUnitsOfLinesOrAPageWithShift) {
  grid_->PropertyPut("MOUSEWHEELUNITSIZE"_sym, Usual(3));
  const int32_t first = grid_->firstVisibleRowNo_;
  for (int notch = 0; notch < 2; ++notch) {
    // The wheel delta is the signed high word of wParam. The cast keeps the bit pattern of a
    // negative value: -120 becomes 0xFF88, which reads back as -120.
    EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0), Usual(0));
  }
  // Two notches of 3 lines each make six single line-down requests (code 1), and the first visible
  // row moves by the same 6.
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>(6, "VSCROLL 1"));
  EXPECT_EQ(grid_->firstVisibleRowNo_, first + 6);

  grid_->calls.clear();
  // With Shift one message means one page, whatever its size: a delta of -360 gives a single page
  // down (code 3) and not three. The positive delta after it gives one page up (code 2).
  EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-3 * WHEEL_DELTA)), 0), Usual(0));
  EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, WHEEL_DELTA), 0), Usual(0));
  EXPECT_EQ(grid_->Texts(), (std::vector<std::string>{"VSCROLL 3", "VSCROLL 2"}));

  grid_->calls.clear();
  grid_->PropertyDelete("MOUSEWHEELUNITSIZE"_sym);
  // Without the property the unit falls back to one line. A delta of 1, far less than a notch,
  // still scrolls a line up, and a delta of 0 scrolls nothing, so the two messages record one
  // call.
  EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(0, 1), 0), Usual(0));
  EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0), Usual(0));
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>{"VSCROLL 0"});
}

// The unit is taken as 1 to 100 lines per notch.
TEST_F(Dispatch, TheWheelUnitIsOneToAHundredLines) {
  struct Case {
    Usual unit;
    std::size_t lines;
  };
  // Values above 100 are cut to 100 and those below 1 are raised to 1, so 200000 cannot start a
  // scroll loop of that length. Text that is no number counts as 1 as well.
  const Case cases[] = {{Usual(200000), 100}, {Usual(101), 100}, {Usual(100), 100}, {Usual(7), 7},
                        {Usual(0), 1},        {Usual(-3), 1},    {Usual("many"), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(AsString(c.unit));
    grid_->calls.clear();
    grid_->PropertyPut("MOUSEWHEELUNITSIZE"_sym, c.unit);
    EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), Usual(0));
    EXPECT_EQ(grid_->Texts(), std::vector<std::string>(c.lines, "VSCROLL 0"));
  }
}

// A wheel turned while a mouse loop or another internal move runs scrolls nothing.
TEST_F(Dispatch, TheWheelIsIgnoredDuringAnInternalMove) {
  const int32_t first = grid_->firstVisibleRowNo_;
  grid_->internalMove_ = true;
  // The answer is 0 and not empty: the turn is swallowed, so further processing cannot scroll
  // either.
  EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0), Usual(0));
  EXPECT_PRED2(ExactEquals, Route(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)), 0), Usual(0));
  EXPECT_EQ(SendMessageA(grid_->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0), 0);
  grid_->internalMove_ = false;
  EXPECT_TRUE(grid_->calls.empty());
  EXPECT_EQ(grid_->firstVisibleRowNo_, first);
}

TEST_F(Dispatch, SystemKeysAndCharactersGoToKeyDownAndKeyChar) {
  struct Case {
    UINT message;
    Usual answer;
    Usual expected;
    const char* call;
  };
  // Only a numeric 0 from KEYDOWN or KEYCHAR means that the key was handled, and the message then
  // ends with 0. Any of the other answers tried here, 1, TRUE or none, lets it go on.
  const std::vector<Case> cases = {
      {WM_SYSKEYDOWN, Usual(0), Usual(0), "KEYDOWN 65"},  {WM_SYSKEYDOWN, Usual(1), Usual(), "KEYDOWN 65"},
      {WM_SYSKEYDOWN, Usual(), Usual(), "KEYDOWN 65"},    {WM_CHAR, Usual(0), Usual(0), "KEYCHAR 65"},
      {WM_CHAR, Usual(true), Usual(), "KEYCHAR 65"},      {WM_SYSCHAR, Usual(0), Usual(0), "KEYCHAR 65"},
  };
  for (const Case& c : cases) {
    // The trace shows -1 for an answer that is not numeric, because AsLong is called for numbers
    // only.
    SCOPED_TRACE(std::string(c.call) + " answering " + std::to_string(c.answer.IsNumeric() ? c.answer.AsLong() : -1));
    grid_->calls.clear();
    grid_->keyAnswer = c.answer;
    EXPECT_PRED2(ExactEquals, Route(c.message, 'A', 0), c.expected);
    EXPECT_EQ(grid_->Texts(), std::vector<std::string>{c.call});
  }
}

TEST_F(Dispatch, ContextMenuAnswersFollowContextMenuShow) {
  // Without any menu the grid itself is the answer: the message goes on.
  EXPECT_PRED2(ExactEquals, Route(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid_->Handle()), -1), Usual());
  struct Case {
    Usual shown;
    Usual answer;
  };
  // TRUE becomes 0 (handled), FALSE becomes 1, and a number is passed on unchanged. Text or an
  // object is no message answer, so the message goes on.
  const std::vector<Case> cases = {{Usual(true), Usual(0)}, {Usual(false), Usual(1)}, {Usual(7), Usual(7)},
                                   {Usual("menu"), Usual()}, {Usual(Ref<Object>(grid_)), Usual()}};
  for (const Case& c : cases) {
    grid_->contextAnswer = c.shown;
    EXPECT_PRED2(ExactEquals, Route(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid_->Handle()), -1), c.answer);
  }
}

TEST_F(Dispatch, RightButtonUpAsksForTheContextMenuAtTheCursor) {
  grid_->contextAnswer = Usual(0);
  // The expected position is read before the messages are routed, so the pointer must stay still
  // until both have been handled.
  POINT cursor{};
  GetCursorPos(&cursor);
  // The cast to WORD keeps the low 16 bits, so negative coordinates, as on a monitor left of the
  // primary one, are packed correctly.
  const LPARAM packed = MAKELONG(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y));
  // The point (5, 5) in the message is ignored: the menu is requested at the cursor's screen
  // position, as the recorded text shows.
  EXPECT_PRED2(ExactEquals, Route(WM_RBUTTONUP, 0, MAKELPARAM(5, 5)), Usual(0));
  EXPECT_PRED2(ExactEquals, Route(WM_NCRBUTTONUP, Tabrix::CAPTIONHITCODE, 0), Usual(0));
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>(2, "CONTEXTMENUSHOW " + std::to_string(packed)));
}

// The parent window's WM_CONTEXTMENU messages, counted and handled by a subclass of its window
// procedure (the default one could show the system menu, where the cursor is over the caption).
int parentContextMenus = 0;
// The procedure that CountingParent replaced. It is a global because a window procedure is a plain
// function and cannot capture anything.
WNDPROC parentProcedure = nullptr;
// Answers WM_CONTEXTMENU itself and forwards the rest to parentProcedure, which the test sets from
// the value returned when it installs this function.
LRESULT CALLBACK CountingParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTEXTMENU) {
    ++parentContextMenus;
    return 0;
  }
  return CallWindowProcA(parentProcedure, hwnd, message, wParam, lParam);
}

// One right click asks for one menu, whatever the answer: the release is handled, so the default
// processing does not ask the grid a second time; without a menu the parent hears of it once.
TEST_F(Dispatch, ARightClickAsksOnceAndWithoutAMenuTheParentHearsOnce) {
  const HWND parent = GetParent(grid_->Handle());
  parentProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingParent)));
  // An empty optional lets the grid find no menu of its own, and then no call is recorded. Any
  // value, even FALSE, counts as an answer and keeps the parent from hearing of the click.
  struct Case {
    const char* name;
    std::optional<Usual> shown;
    int parentHears;
  } cases[] = {{"no menu anywhere", std::nullopt, 1},
               {"a menu shown", Usual(true), 0},
               {"a subclass answering FALSE", Usual(false), 0},
               {"a subclass answering a number", Usual(7), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_->contextAnswer = c.shown;
    grid_->calls.clear();
    parentContextMenus = 0;
    // Sent through the real window, because a second request would come from the default
    // processing of WM_RBUTTONUP, which Route alone does not show.
    EXPECT_EQ(SendMessageA(grid_->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(5, 40)), 0);
    EXPECT_EQ(parentContextMenus, c.parentHears);
    EXPECT_EQ(grid_->calls.size(), c.shown ? 1u : 0u);
  }
  // The parent gets its own procedure back before teardown. The test uses EXPECT only, since a
  // failed ASSERT would return before this line and leave the subclass installed.
  SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProcedure));
}

TEST_F(Dispatch, EnablingRepaintsTheWholeWindow) {
  // Disabling the window for real must already invalidate the whole client area. The routed
  // WM_ENABLE below repeats the check for enabling.
  EnableWindow(grid_->Handle(), FALSE);
  RECT client{};
  GetClientRect(grid_->Handle(), &client);
  EXPECT_TRUE(Same(UpdateBox(grid_->Handle()), client)) << Text(UpdateBox(grid_->Handle()));
  Validate(grid_->Handle());
  EXPECT_PRED2(ExactEquals, Route(WM_ENABLE, TRUE, 0), Usual(0));
  EXPECT_TRUE(Same(UpdateBox(grid_->Handle()), client));
  EnableWindow(grid_->Handle(), TRUE);
}

TEST_F(Dispatch, FramePaintingInvalidatesTheVisibleScrollBars) {
  grid_->VerticalScrollBarMode("ALWAYS"_sym);
  grid_->Recalculate();
  const HWND vertical = grid_->verticalScrollBarHandle_;
  const HWND horizontal = grid_->horizontalScrollBarHandle_;
  ASSERT_TRUE(IsWindowVisible(vertical));
  ASSERT_FALSE(IsWindowVisible(horizontal));
  // Both bars start with nothing to repaint, so the difference afterwards shows that only the
  // visible one is invalidated.
  Validate(vertical);
  Validate(horizontal);
  // A wParam of 1 asks for the entire frame. The empty answer lets the default frame painting
  // follow.
  EXPECT_PRED2(ExactEquals, Route(WM_NCPAINT, 1, 0), Usual());
  EXPECT_FALSE(UpdateRects(vertical).empty());
  EXPECT_TRUE(UpdateRects(horizontal).empty());
}

// A control whose class has a TEXTCOLOR access, like the grid's editors.
class ColoredControl : public Control {
 public:
  ColoredControl(Ref<EventContext> owner, int id)
      : Control(std::move(owner), Usual(id), Point(0, 0), Dimension(50, 20), "Edit", WS_CHILD) {}
  static const ClassInfo& StaticClass() {
    // The class is registered once, on the first call, and the reference is kept. The cast inside
    // the access is valid because the access belongs to this class.
    static const ClassInfo& cls = ClassInfo::Define<ColoredControl, Control>("TESTCOLOREDCONTROL", [](ClassInfo& c) {
      c.Access("TEXTCOLOR", [](Object& o) { return ObjectOrNull(static_cast<ColoredControl&>(o).textColor); });
    });
    return cls;
  }
  // Without this override the object would report the class of Control, and a lookup of TEXTCOLOR
  // would not find the access defined here.
  const ClassInfo& Class() const override { return StaticClass(); }
  // Null stands for no text colour of its own.
  Ref<Color> textColor;
};

TEST_F(Dispatch, ChildControlsArePaintedInTheirOwnColours) {
  auto control = MakeRef<ColoredControl>(grid_, 7);
  ASSERT_TRUE(control->Handle());
  control->textColor = MakeRef<Color>(10, 20, 30);
  const Ref<Brush> brush = MakeRef<Brush>(Color(200, 100, 50));
  control->Background(brush);
  Capture capture(4, 4);
  const WPARAM dc = reinterpret_cast<WPARAM>(capture.Dc());
  const LPARAM window = reinterpret_cast<LPARAM>(control->Handle());
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORLISTBOX}) {
    // The mode is set to transparent before each message, so an opaque result shows that the
    // handler changed it and not a message before.
    SetBkMode(capture.Dc(), TRANSPARENT);
    EXPECT_PRED2(ExactEquals, Route(message, dc, window), LParamValue(reinterpret_cast<LPARAM>(brush->Handle())));
    EXPECT_EQ(GetBkMode(capture.Dc()), OPAQUE);
    EXPECT_EQ(GetBkColor(capture.Dc()), RGB(200, 100, 50));
    EXPECT_EQ(GetTextColor(capture.Dc()), RGB(10, 20, 30));
  }
  // Through the real window the brush is the answer too.
  EXPECT_EQ(SendMessageA(grid_->Handle(), WM_CTLCOLOREDIT, dc, window), reinterpret_cast<LRESULT>(brush->Handle()));

  // A text colour alone keeps its colour on the window brush.
  control->Background(nullptr);
  // The device context still holds the control's colour from the loop above. Black is set first,
  // so that finding the colour again proves that this message set it.
  SetTextColor(capture.Dc(), RGB(0, 0, 0));
  EXPECT_PRED2(ExactEquals, Route(WM_CTLCOLOREDIT, dc, window),
               LParamValue(reinterpret_cast<LPARAM>(GetSysColorBrush(COLOR_WINDOW))));
  EXPECT_EQ(GetTextColor(capture.Dc()), RGB(10, 20, 30));
  // Neither: the default colours.
  control->textColor = nullptr;
  // A host control without colours is answered with 0, while a window that is no host control gets
  // no answer at all.
  EXPECT_PRED2(ExactEquals, Route(WM_CTLCOLOREDIT, dc, window), Usual(0));
  // A window without a host control keeps the default colours.
  const HWND plain = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 5, 5, grid_->Handle(), nullptr, nullptr, nullptr);
  EXPECT_PRED2(ExactEquals, Route(WM_CTLCOLORSTATIC, dc, reinterpret_cast<LPARAM>(plain)), Usual());
  DestroyWindow(plain);
  control->Destroy();
}

// Only the editor whose destruction a close deferred goes; any other window a posted message
// names, the live editor included, stays.
// A real edit control with a text colour and no brush paints its text in that colour.
TEST_F(Dispatch, AnEditorWithATextColourOnlyPaintsItsTextInIt) {
  auto control = MakeRef<ColoredControl>(grid_, 7);
  ASSERT_TRUE(control->Handle());
  control->textColor = MakeRef<Color>(255, 0, 0);
  // Placed and shown inside the grid, so that the edit control paints itself on the screen with
  // the colours its parent answers.
  SetWindowPos(control->Handle(), nullptr, 10, 40, 120, 24, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowTextA(control->Handle(), "WWWWWWWW");
  control->Show();
  // The paint messages must be handled before the picture is taken.
  PumpUntilIdle();
  const Capture shot = Capture::OfWindow(commands_->Handle());
  RECT r{};
  GetWindowRect(control->Handle(), &r);
  RECT frame{};
  GetWindowRect(commands_->Handle(), &frame);
  // Turns screen coordinates into positions in the captured picture, whose origin is the owner
  // window's top-left corner, frame included. With the owner at (100, 100), a control at (130,
  // 180) is found at (30, 80).
  OffsetRect(&r, -frame.left, -frame.top);
  // A count is compared instead of single pixels, because font smoothing mixes colours at the
  // edges of the letters. The second check makes sure that the background is the window colour and
  // not red too.
  EXPECT_GT(shot.CountColor(r, RGB(255, 0, 0)), 20);
  EXPECT_GT(shot.CountColor(r, GetSysColor(COLOR_WINDOW)), 20);
  control->Destroy();
}

TEST_F(Dispatch, TheDestroyMessageDestroysOnlyTheDeferredEditor) {
  auto editor = MakeRef<Control>(grid_, Usual(8), Point(0, 0), Dimension(40, 20), "Static", WS_CHILD);
  const HWND editorWindow = editor->Handle();
  ASSERT_TRUE(editorWindow);
  // The editor is both the live and the deferred one, so the message has to destroy its window and
  // also clear both references.
  grid_->editControl_ = editor;
  grid_->deferredEditor_ = editor;
  PostMessageA(grid_->Handle(), Tabrix::DESTROYWINDOWMESSAGE, reinterpret_cast<WPARAM>(editorWindow), 0);
  PumpUntilIdle();
  EXPECT_FALSE(IsWindow(editorWindow));
  EXPECT_FALSE(grid_->editControl_);
  EXPECT_FALSE(grid_->deferredEditor_);

  const HWND other = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 5, 5, grid_->Handle(), nullptr, nullptr, nullptr);
  const HWND unrelated = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  auto kept = MakeRef<Control>(grid_, Usual(9), Point(0, 0), Dimension(40, 20), "Static", WS_CHILD);
  grid_->editControl_ = kept;
  // No editor is deferred any more, so a child window, an unrelated popup and the live editor are
  // all refused. Each is tried as a posted message and again routed directly, which must give no
  // answer.
  for (HWND window : {other, unrelated, kept->Handle()}) {
    PostMessageA(grid_->Handle(), Tabrix::DESTROYWINDOWMESSAGE, reinterpret_cast<WPARAM>(window), 0);
    PumpUntilIdle();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_PRED2(ExactEquals, Route(Tabrix::DESTROYWINDOWMESSAGE, reinterpret_cast<WPARAM>(window), 0), Usual());
    EXPECT_TRUE(IsWindow(window));
  }
  EXPECT_EQ(grid_->editControl_, Ref<Control>(kept));
  // A deferred editor already gone (a new edit destroyed it) is ignored.
  grid_->deferredEditor_ = kept;
  // The handle is saved before Destroy, since the message has to name a window that no longer
  // exists.
  const HWND keptWindow = kept->Handle();
  kept->Destroy();
  EXPECT_PRED2(ExactEquals, Route(Tabrix::DESTROYWINDOWMESSAGE, reinterpret_cast<WPARAM>(keptWindow), 0), Usual());
  // These two are plain windows without a host object, so the test destroys them itself.
  DestroyWindow(other);
  DestroyWindow(unrelated);
}

TEST_F(Dispatch, MenuCommandsOfTheActiveContextMenu) {
  auto menu = MakeRef<Menu>();
  menu->AppendItem(100, "Bottom", "GOBOTTOM"_sym);
  menu->AppendItem(101, "Unknown", "TESTNOSUCHCOMMAND"_sym);
  // No active context menu: the command goes on.
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, 100, 0), Usual());
  // Makes sure that the grid is not already on the last record, or the move checked below would
  // prove nothing.
  EXPECT_NE(grid_->currentRecNo_, 30);

  grid_->activeContextMenu_ = menu;
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, 100, 0), Usual(0));
  // GOBOTTOM was run by the grid itself: record 30 is the last one, and the owner receives
  // nothing.
  EXPECT_EQ(grid_->currentRecNo_, 30);
  EXPECT_TRUE(commands_->received.empty());

  // A command the grid does not know goes to the owner window's menu command path.
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, 101, 0), Usual(0));
  ASSERT_EQ(commands_->Methods(), std::vector<std::string>{"__PREMENUCOMMAND"});
  // The ASSERT after the cast guards the reads below, because a different event type would give a
  // null pointer.
  auto* event = dynamic_cast<MenuCommandEvent*>(commands_->received[0].event.get());
  ASSERT_TRUE(event);
  EXPECT_EQ(event->Menu(), Ref<Menu>(menu));
  EXPECT_EQ(event->NameSym(), "TESTNOSUCHCOMMAND"_sym);
  // Through the real window the answer is 0 as well.
  EXPECT_EQ(SendMessageA(grid_->Handle(), WM_COMMAND, 101, 0), 0);
  EXPECT_EQ(commands_->received.size(), 2u);
  // A notification code other than 0 is no menu command.
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, MAKEWPARAM(101, 1), 0), Usual());
}

TEST_F(Dispatch, ChildNotificationsDuringAnEditGoToTheCommandOwner) {
  auto editor = MakeRef<Control>(grid_, Usual(8), Point(0, 0), Dimension(40, 20), "Edit", WS_CHILD);
  grid_->editControl_ = editor;
  grid_->editing = true;
  const LPARAM from = reinterpret_cast<LPARAM>(editor->Handle());
  // The owner's default processing answers 0, which becomes the message's answer.
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, MAKEWPARAM(8, EN_CHANGE), from), Usual(0));
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, MAKEWPARAM(8, BN_CLICKED), from), Usual(0));
  EXPECT_TRUE(grid_->calls.empty());  // no push button: the edit stays open
  grid_->editing = false;
  // The same notification as before, but with no edit open the grid no longer passes it on, and
  // the message goes on unanswered.
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, MAKEWPARAM(8, EN_CHANGE), from), Usual());
  editor->Destroy();

  // A push-button editor that was clicked closes the edit; other notifications leave it open.
  auto button = MakeRef<PushButton>(grid_, Usual(9), Point(0, 0), Dimension(40, 20), Usual("..."));
  grid_->editControl_ = button;
  grid_->editing = true;
  const LPARAM fromButton = reinterpret_cast<LPARAM>(button->Handle());
  // BN_SETFOCUS still reaches the command owner, as the answer 0 shows, but does not close the
  // edit. Only the click below does.
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, MAKEWPARAM(9, BN_SETFOCUS), fromButton), Usual(0));
  EXPECT_TRUE(grid_->calls.empty());
  EXPECT_PRED2(ExactEquals, Route(WM_COMMAND, MAKEWPARAM(9, BN_CLICKED), fromButton), Usual(0));
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>{"EDITCLOSE"});
  button->Destroy();
}

TEST_F(Dispatch, MenuMessagesReachTheMenuMembersOnce) {
  // Without an active context menu the host dispatch alone calls them.
  SendMessageA(grid_->Handle(), WM_INITMENU, 0, 0);
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>{"MENUINIT"});
  // The handler gives no answer of its own here, which leaves the call to the host dispatch.
  EXPECT_PRED2(ExactEquals, Route(WM_INITMENU, 0, 0), Usual());

  grid_->activeContextMenu_ = MakeRef<Menu>();
  struct Case {
    UINT message;
    Usual answer;
    const char* call;
  };
  const std::vector<Case> cases = {{WM_INITMENU, Usual(true), "MENUINIT"},
                                   {WM_INITMENUPOPUP, Usual(false), "MENUINIT"},
                                   {WM_INITMENU, Usual(), "MENUINIT"},
                                   {WM_MENUSELECT, Usual(true), "MENUSELECT"},
                                   {WM_MENUSELECT, Usual(false), "MENUSELECT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    grid_->calls.clear();
    grid_->menuAnswer = c.answer;
    // Through the real window the answer is 0 whatever the member returned, and exactly one call
    // is recorded.
    EXPECT_EQ(SendMessageA(grid_->Handle(), c.message, 0, 0), 0);
    EXPECT_EQ(grid_->Texts(), std::vector<std::string>{c.call});
    grid_->calls.clear();
    const Usual answer = Route(c.message, 0, 0);
    // With an active menu the handler calls the member itself. It must then answer a number,
    // because an empty answer would let the host dispatch call the member a second time.
    EXPECT_TRUE(answer.IsNumeric());
    if (c.answer.IsLogic() && c.answer.AsLogic()) {
      EXPECT_PRED2(ExactEquals, answer, Usual(0));
    }
  }
}

TEST_F(Dispatch, HidingTheOwnerClosesOrCancelsTheEdit) {
  grid_->editing = true;
  commands_->Hide();
  // The reaction to hiding the owner is checked only after the message queue has been emptied.
  PumpUntilIdle();
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>{"EDITCLOSE"});

  grid_->calls.clear();
  commands_->Show();
  grid_->editing = true;
  // EDITCLOSE now reports a refusal, so the grid follows it with EDITCANCEL, and the edit does not
  // stay open in a hidden window.
  grid_->closeAnswer = false;
  commands_->Hide();
  PumpUntilIdle();
  EXPECT_EQ(grid_->Texts(), (std::vector<std::string>{"EDITCLOSE", "EDITCANCEL"}));

  // Shown again without the focus: no editor opens, also in #PERMANENT mode.
  grid_->calls.clear();
  grid_->editable_ = true;
  grid_->autoEditMode_ = "PERMANENT"_sym;
  // Takes the focus away first, because a grid that has it would open the permanent editor set up
  // above.
  SetFocus(nullptr);
  commands_->Show();
  PumpUntilIdle();
  EXPECT_TRUE(grid_->calls.empty());
}

TEST_F(Dispatch, FocusChangesReachTheOwnerOnOlderHosts) {
  SetHostVersionForTest("2.6", "2999");
  // The owner is assigned again after the version change, and the ASSERT below checks that the
  // capability is in force before any message is sent.
  grid_->CommandOwner(commands_);
  ASSERT_TRUE(grid_->Capabilities().controlFocusChange);
  SendMessageA(grid_->Handle(), WM_KILLFOCUS, 0, 0);
  ASSERT_EQ(commands_->Methods(), std::vector<std::string>{"CONTROLFOCUSCHANGE"});
  auto* event = dynamic_cast<FocusChangeEvent*>(commands_->received[0].event.get());
  ASSERT_TRUE(event);
  EXPECT_EQ(event->UMsg(), static_cast<UINT>(WM_KILLFOCUS));

  SetHostVersionForTest("", "");
  // Back on the real host version the owner is assigned once more. The second WM_KILLFOCUS then
  // adds no event, so the count stays at 1.
  grid_->CommandOwner(commands_);
  SendMessageA(grid_->Handle(), WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(commands_->received.size(), 1u);
}

}  // namespace
}  // namespace tabrix::test
