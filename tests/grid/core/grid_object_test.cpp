// grid_object_test.cpp: the grid's construction branches, its defaults, its scroll-bar
// children, the ways it ends (DESTROY, the window's destruction, the finaliser), AUTOCLOSE,
// __UNLINK, SETEXSTYLE and USED.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/dadar/tx_grid.h"
#include "host/gui/resource_id.h"
#include "grid/core/startup.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/txserver/tx_array_server.h"
#include "tests/grid/support/grid_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The height of "J" in the stock ANSI_VAR_FONT, measured here on a screen-compatible DC.
int MeasuredJHeight() {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  SIZE size{};
  // The vertical extent is the height of the font, not of the letter's shape, so any single
  // character would give the same result.
  GetTextExtentPoint32A(dc, "J", 1, &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size.cy;
}

// Finds the library already loaded in the process. The handle adds no reference, so it must not be
// freed, and it is null when the library is not loaded.
HINSTANCE TabrixModule() { return GetModuleHandleA("tabrix.dll"); }

using GridObject = GridTest;

TEST_F(GridObject, EachConstructionBranchGivesItsStyles) {
  // A control defined in a dialog resource: the owner already has a child with that id.
  HWND resourceChild = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 5, 5,
                                       120, 80, owner_->Handle(),
                                       reinterpret_cast<HMENU>(INT_PTR{321}), nullptr, nullptr);
  ASSERT_TRUE(resourceChild);
  struct Case {
    const char* name;
    // A number makes a new window with that id; a ResourceID object makes the grid take over the
    // owner's existing child. The checks below tell the branches apart with IsObject().
    Usual id;
    Usual style;
    bool clientEdge;
  } cases[] = {
      {"no style", Usual(100), Usual(), true},
      {"explicit style", Usual(101), Usual(static_cast<int32_t>(WS_CHILD | WS_BORDER)), false},
      {"resource id", Usual(MakeRef<ResourceID>(321, nullptr)),
       Usual(static_cast<int32_t>(WS_CHILD | WS_BORDER)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = MakeRef<GridProbe>(owner_, c.id, Point(10, 10), Dimension(200, 150), c.style);
    HWND hwnd = grid->Handle();
    ASSERT_TRUE(hwnd);
    const DWORD style = Style(hwnd);
    EXPECT_TRUE(style & WS_CHILD);
    // Neither the explicit styles nor the static control created above has this flag, so the grid
    // must add it in each branch.
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    // The grid scrolls with two child windows of its own, so the window's built-in scroll bars
    // must stay off.
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_FALSE(style & WS_VSCROLL);
    EXPECT_EQ((ExStyle(hwnd) & WS_EX_CLIENTEDGE) != 0, c.clientEdge);
    // The tab stop belongs to the default style. An explicit style is taken without it, so a
    // caller who wants one has to include it.
    if (c.style.IsNil()) {
      EXPECT_TRUE(style & WS_TABSTOP);
    } else if (!c.id.IsObject()) {
      EXPECT_TRUE(style & WS_BORDER);
      EXPECT_FALSE(style & WS_TABSTOP);
    } else {
      EXPECT_EQ(hwnd, resourceChild);  // the dialog's control is taken over, not made anew
    }
    grid->Destroy();
  }
}

TEST_F(GridObject, TheClientEdgeFrameIsInPlaceAtOnce) {
  auto grid = MakeGrid();
  RECT client{};
  GetClientRect(grid->Handle(), &client);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  // The client rectangle starts at 0, so `right` is its width: 300 less an edge on both sides, or
  // 296 with an edge of 2 pixels. Nothing resizes the window first, so the frame must have been
  // worked out during construction.
  EXPECT_EQ(client.right, 300 - 2 * edge);
  EXPECT_EQ(client.bottom, 200 - 2 * GetSystemMetrics(SM_CYEDGE));
}

TEST_F(GridObject, TheTwoScrollBarsAreHiddenChildrenOfTheLibrary) {
  auto grid = MakeGrid();
  struct Case {
    const char* title;
    HWND field;
    bool vertical;
  } cases[] = {{"TabrixHSCROLL", grid->horizontalScrollBarHandle_, false},
               {"TabrixVSCROLL", grid->verticalScrollBarHandle_, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HWND bar = ChildByTitle(grid->Handle(), c.title);
    ASSERT_TRUE(bar);
    // The window found by its title must be the one the grid holds in its field, otherwise the
    // grid would drive a different bar from the one on screen.
    EXPECT_EQ(bar, c.field);
    char className[32] = {};
    GetClassNameA(bar, className, sizeof className);
    EXPECT_STREQ(className, "ScrollBar");
    EXPECT_EQ(GetDlgCtrlID(bar), 0);
    const DWORD style = Style(bar);
    // Tests the bar's own style bit. IsWindowVisible would also answer FALSE for a shown bar whose
    // parent is hidden.
    EXPECT_FALSE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    // SBS_HORZ is 0 and cannot be tested for, so a horizontal bar is recognised by the missing
    // SBS_VERT.
    EXPECT_EQ((style & SBS_VERT) != 0, c.vertical);
    // A module handle doubles as the instance handle of windows created for that module, so this
    // shows that the library, not the test program, is the bars' instance.
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(bar, GWLP_HINSTANCE)),
              TabrixModule());
  }
}

TEST_F(GridObject, ANewGridHasItsDefaults) {
  auto grid = MakeGrid();
  const int h = MeasuredJHeight();
  // The data grid's thickness of 1 plus one pixel, above and below the text: h + 4. The selector
  // width checked further down is 3 less, h + 1.
  EXPECT_EQ(grid->rowHeight_, h + 2 * (1 + 1));
  EXPECT_EQ(grid->captionHeight_, h + 5);
  EXPECT_EQ(grid->footerHeight_, 0);
  EXPECT_EQ(grid->selectorWidth_, grid->rowHeight_ - 3);
  struct View {
    const char* name;
    Ref<TxViewStyle> view;
    int gridStyle;
  } views[] = {{"caption", grid->captionView_, 4},
               {"data", grid->dataView_, 1},
               {"footer", grid->footerView_, 4}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    ASSERT_TRUE(v.view);
    ASSERT_TRUE(v.view->Grid());
    // The caption and footer views get grid style 4 and the data view style 1; these values also
    // show that each view was given a grid object.
    EXPECT_EQ(v.view->Grid()->Style(), v.gridStyle);
    EXPECT_FALSE(v.view->Font());
    EXPECT_FALSE(v.view->Foreground());
  }
  EXPECT_EQ(grid->rowMode_, "RELATIVE"_sym);
  EXPECT_EQ(grid->rowCountMode_, "AUTO"_sym);
  EXPECT_EQ(grid->currentMode_, "CELL"_sym);
  EXPECT_EQ(grid->tabKeyMode_, "MOVETOCONTROL"_sym);
  Usual autoClose = IVarGet(*grid, "AUTOCLOSE"_sym);
  // AUTOCLOSE must start as a real FALSE and not as NIL, so its type is checked before its value
  // is read.
  ASSERT_TRUE(autoClose.IsLogic());
  EXPECT_FALSE(autoClose.AsLogic());
  EXPECT_EQ(grid->CommandOwner(), owner_);
  for (const Ref<Menu>& menu : grid->contextMenuList_) EXPECT_FALSE(menu);
  EXPECT_FALSE(grid->Server());
  EXPECT_FALSE(grid->Used());
}

// A subclass that brings its own data view before the grid is made.
class PresetGrid : public GridProbe {
 public:
  PresetGrid(Ref<EventContext> owner, Ref<TxViewStyle> data) {
    // The view has to be in place before Construct(), which keeps a data view it finds. Set
    // afterwards, it would replace the default view when the heights had already been worked out.
    dataView_ = std::move(data);
    Construct(std::move(owner), Usual(7), Point(0, 0), Dimension(100, 100), Usual());
  }
};

TEST_F(GridObject, ASubclassKeepsTheDataViewItSetAndGetsAGridWhenItHasNone) {
  const int h = MeasuredJHeight();
  auto bare = MakeRef<TxViewStyle>();
  auto withGrid = MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, MakeRef<TxGrid>(4));
  // Taken before the grid is built, so that the later comparison shows the very same object was
  // kept and not an equal one.
  Ref<TxGrid> ownGrid = withGrid->Grid();
  auto first = MakeRef<PresetGrid>(owner_, bare);
  EXPECT_EQ(first->dataView_, bare);
  // The view passed in is completed in place: the caller's own object now carries a grid of style
  // 1.
  ASSERT_TRUE(bare->Grid());
  EXPECT_EQ(bare->Grid()->Style(), 1);
  auto second = MakeRef<PresetGrid>(owner_, withGrid);
  EXPECT_EQ(second->dataView_->Grid(), ownGrid);
  // The row height comes from the thickness of the view's own grid, so a preset view counts from
  // the first layout on.
  EXPECT_EQ(second->rowHeight_, h + 2 * (ownGrid->Height() + 1));
  first->Destroy();
  second->Destroy();
}

TEST_F(GridObject, DestroyingTheGridOrItsParentRunsDestructOnce) {
  struct Case {
    const char* name;
    bool destroyGrid;  // else the owner window is destroyed, and with it the grid's window
  } cases[] = {{"DESTROY", true}, {"the parent window goes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pass ends with owner_ released, so the second needs the fixture to make a new
    // owner window.
    if (!owner_) SetUp();
    auto server = MakeCountingServer(5);
    auto grid = MakeGrid();
    grid->Use(Usual(server));
    ASSERT_EQ(grid->Server(), server);
    // Binding the server may itself unregister something, so just the calls made after this point
    // are counted.
    const int unregistered = server->unregisterCalls;
    HWND hwnd = grid->Handle();
    if (c.destroyGrid) {
      Send(*grid, "DESTROY"_sym);
      EXPECT_FALSE(IsWindow(hwnd));
      EXPECT_TRUE(grid->Destructed());
      owner_->Destroy();
    } else {
      owner_->Destroy();
      EXPECT_FALSE(IsWindow(hwnd));
      EXPECT_TRUE(grid->Destructed());  // by the window handler, on WM_DESTROY
    }
    // The test's own references go before the counts are checked, so that a second clean-up at the
    // end of the grid's life would show up in them.
    owner_.reset();
    grid.reset();  // the last reference: the finaliser must not run DESTRUCT again
    // Lets queued messages run first, since a late one could still reach the clean-up and add an
    // unregister call.
    PumpUntilIdle();
    EXPECT_EQ(server->unregisterCalls - unregistered, 1);
    EXPECT_EQ(server->ClientCount(), 0u);
  }
}

TEST_F(GridObject, TheFinaliserRunsDestructOnceAndNotAfterDestroy) {
  auto server = MakeCountingServer(3);
  {
    // No owner: no window keeps the grid, so the last reference runs the finaliser.
    auto grid = MakeRef<GridProbe>(nullptr, Usual(1), Point(0, 0), Dimension(10, 10), Usual());
    EXPECT_FALSE(grid->Handle());
    grid->Server(server);
  }
  EXPECT_EQ(server->unregisterCalls, 1);
  {
    auto grid = MakeGrid();
    grid->Server(server);
    grid->Destroy();
  }
  PumpUntilIdle();
  // The count is cumulative: one call from the finaliser above and one from Destroy(). The end of
  // this block must not add a third.
  EXPECT_EQ(server->unregisterCalls, 2);
}

TEST_F(GridObject, TheAutoCloseRuleDecidesHowTheServerIsLetGo) {
  struct Case {
    const char* name;
    Usual autoClose;
    // The flag expected to be handed to the server on unregistering. With TRUE it is false and the
    // grid closes the server itself; with the symbol it is true and the server closes once no
    // client is left. Both end in one close, so this flag is what tells them apart. The same word
    // given as text counts as no rule.
    bool closeWhenLast;
    int closes;
    bool usedAfter;
  } cases[] = {
      {"TRUE: unregister, then close", Usual(true), false, 1, false},
      {"#ONLYWHENLASTCLIENT: the server closes when no client is left",
       Usual("ONLYWHENLASTCLIENT"_sym), true, 1, false},
      {"the text: only unregister", Usual("ONLYWHENLASTCLIENT"), false, 0, true},
      {"FALSE: only unregister", Usual(false), false, 0, true},
      {"NIL: only unregister", Usual(), false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto server = MakeCountingServer(4);
    auto grid = MakeGrid();
    grid->Use(Usual(server));
    IVarPut(*grid, "AUTOCLOSE"_sym, c.autoClose);
    // Drops whatever binding recorded, so that entry 0 is the call made by Destruct().
    server->unregisterCloseArgs.clear();
    grid->Destruct();
    ASSERT_EQ(server->unregisterCloseArgs.size(), 1u);
    EXPECT_EQ(server->unregisterCloseArgs[0], c.closeWhenLast);
    EXPECT_EQ(server->closeCalls, c.closes);
    // A server that was merely unregistered stays open for its other users; one that was closed no
    // longer counts as used.
    EXPECT_EQ(server->Used(), c.usedAfter);
    grid->Destroy();
  }
}

TEST_F(GridObject, DestructIsIdempotentKillsTheTimerAndLeavesMembersHarmless) {
  auto grid = MakeGrid();
  HWND hwnd = grid->Handle();
  // No messages are pumped before DESTRUCT, so the timer cannot fire in between; it merely has to
  // exist.
  ASSERT_TRUE(SetTimer(hwnd, AUTOREFRESHTIMERID, 10, nullptr));
  EXPECT_TRUE(Send(*grid, "DESTRUCT"_sym).IsNil());
  // KillTimer fails when the window has no timer with that id, which here shows that DESTRUCT
  // removed it.
  EXPECT_FALSE(KillTimer(hwnd, AUTOREFRESHTIMERID));  // already gone
  EXPECT_TRUE(grid->Destruct().IsNil());

  // The window outlives the explicit DESTRUCT: its members now do nothing.
  ASSERT_TRUE(IsWindow(hwnd));
  // The call still answers TRUE, but it must not bring a data view back to life.
  EXPECT_TRUE(grid->Font(Usual(), Usual(false)));
  EXPECT_FALSE(grid->dataView_);
  EXPECT_TRUE(grid->PropertyPut("MOUSEWHEELUNITSIZE"_sym, 3));
  EXPECT_TRUE(grid->PropertyGet("MOUSEWHEELUNITSIZE"_sym, 1).IsLong());
  // The 3 put just before was not stored, so the default passed to PropertyGet, 1, comes back.
  EXPECT_EQ(grid->PropertyGet("MOUSEWHEELUNITSIZE"_sym, 1).AsLong(), 1);
  EXPECT_FALSE(grid->KeyCommand());
  EXPECT_FALSE(grid->ColorCondition());
  EXPECT_TRUE(grid->CellSelect());
  // The assignment is accepted without effect; a stored view would outlive the clean-up that has
  // already run.
  grid->CaptionView(MakeRef<TxViewStyle>());
  EXPECT_FALSE(grid->captionView_);
  // Sent directly to the window, so that its handling runs at once after the clean-up; the low and
  // high words are the new width and height, 50 each.
  SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(50, 50));
  SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
  PumpUntilIdle();
  grid->Destroy();
  EXPECT_FALSE(IsWindow(hwnd));
}

// A destructed grid binds nothing again: USE answers FALSE and the server gains no client that
// would never be let go.
TEST_F(GridObject, UseAfterDestructAnswersFalseAndRegistersNothing) {
  auto grid = MakeGrid();
  auto server = MakeRef<TxArrayServer>(std::vector<FieldDef>{{"NAME", "C", 10, 0}},
                                       std::vector<std::vector<Usual>>{{Usual("A")}, {Usual("B")}});
  grid->Destruct();
  // Called by name, as a program would, so the answer has to be a logical value and not NIL; the
  // type is checked before the value.
  const Usual result = Send(*grid, "USE"_sym, Usual(server));
  ASSERT_TRUE(result.IsLogic());
  EXPECT_FALSE(result.AsLogic());
  EXPECT_EQ(server->ClientCount(), 0u);
  EXPECT_FALSE(grid->Server());
  EXPECT_EQ(grid->ColumnCount(), 0);
  grid->Destroy();
  // Destroy() on an already destructed grid must not touch the server either, so the client count
  // is read once more.
  EXPECT_EQ(server->ClientCount(), 0u);
}

// A grid that counts what reaches its window handler and its owner watcher.
class WatchingGrid : public GridProbe {
 public:
  using GridProbe::GridProbe;
  // Counts first and then passes the message on, since the grid still needs its normal handling to
  // work.
  Usual EventHandler(ControlEvent& event) override {
    ++gridMessages;
    return GridProbe::EventHandler(event);
  }
  Usual OwnerEventHandler(ControlEvent& event) override {
    // The owner receives many other messages, so just the show and hide notices are counted to
    // keep the number exact.
    if (event.UMsg() == WM_SHOWWINDOW) ++ownerShows;
    return GridProbe::OwnerEventHandler(event);
  }
  // Both counters start at 0 once the base constructor has finished. Messages handled while it
  // runs go to the base class versions and are not counted.
  int gridMessages = 0;
  int ownerShows = 0;
};

TEST_F(GridObject, TheGridsRoutingAndTheOwnerWatcherLastUntilDestruct) {
  auto grid = MakeRef<WatchingGrid>(owner_, Usual(4), Point(0, 0), Dimension(60, 60), Usual());
  SendMessageA(grid->Handle(), WM_USER + 5, 0, 0);
  EXPECT_GT(grid->gridMessages, 0);
  owner_->Hide();
  owner_->Show();
  // Hiding and showing the owner sends it one WM_SHOWWINDOW each, which makes two.
  EXPECT_EQ(grid->ownerShows, 2);

  grid->Destruct();
  // Read after Destruct(), as the clean-up may itself send messages to the grid; from here on the
  // count must stand still.
  const int messages = grid->gridMessages;
  SendMessageA(grid->Handle(), WM_USER + 5, 0, 0);
  owner_->Hide();
  owner_->Show();
  EXPECT_EQ(grid->gridMessages, messages);
  EXPECT_EQ(grid->ownerShows, 2);
  grid->Destroy();
}

TEST_F(GridObject, UnlinkUnbindsABoundGridAndAnswersTheGrid) {
  auto grid = MakeGrid();
  Usual answer = Send(*grid, "__UNLINK"_sym, Usual());
  // On a grid without a server __UNLINK changes nothing but still answers the grid, so a caller
  // can chain on it in both cases.
  EXPECT_EQ(answer.Identity(), grid.get());
  auto server = MakeCountingServer(3);
  grid->Use(Usual(server));
  ASSERT_TRUE(grid->Server());
  answer = Send(*grid, "__UNLINK"_sym, Usual(1));
  EXPECT_EQ(answer.Identity(), grid.get());
  EXPECT_FALSE(grid->Server());
  EXPECT_EQ(server->unregisterCalls, 1);
}

TEST_F(GridObject, SetExStyleRecomputesTheFrameOnlyForASingleFrameStyle) {
  struct Case {
    const char* name;
    DWORD exStyle;
    bool frameChanges;
  } cases[] = {
      {"static edge", WS_EX_STATICEDGE, true},
      {"modal frame", WS_EX_DLGMODALFRAME, true},
      {"static and client edge together", WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An explicit style without an edge gives a window with no frame, so any frame added later
    // takes room from the client area.
    auto grid = MakeGrid(Usual(static_cast<int32_t>(WS_CHILD)));
    RECT before{};
    GetClientRect(grid->Handle(), &before);
    Send(*grid, "SETEXSTYLE"_sym, static_cast<int32_t>(c.exStyle), true);
    EXPECT_EQ(ExStyle(grid->Handle()) & c.exStyle, c.exStyle);
    RECT after{};
    GetClientRect(grid->Handle(), &after);
    // The style bits are set in every case, but the client area shrinks only once the frame is
    // worked out again. With both edges together the bits are there and the width stays the same.
    EXPECT_EQ(after.right < before.right, c.frameChanges);
    grid->Destroy();
  }
}

TEST_F(GridObject, UsedFollowsTheBoundServer) {
  auto grid = MakeGrid();
  EXPECT_FALSE(IVarGet(*grid, "USED"_sym).AsLogic());
  EXPECT_TRUE(IVarGet(*grid, "SERVER"_sym).IsNullObject());
  auto server = MakeCountingServer(2);
  grid->Use(Usual(server));
  EXPECT_TRUE(IVarGet(*grid, "USED"_sym).AsLogic());
  EXPECT_EQ(IVarGet(*grid, "SERVER"_sym).Identity(), server.get());
  server->Close();
  // The server is closed but was not unbound from the grid, so USED reflects the server's state
  // and not merely that one is set.
  EXPECT_FALSE(grid->Used());
}

TEST_F(GridObject, ANullOwnerIsAccepted) {
  auto grid = MakeRef<GridProbe>(nullptr, Usual(1), Point(0, 0), Dimension(10, 10), Usual());
  // Without an owner no window is made, yet CellSelect() still answers TRUE and Destruct() has to
  // manage without a handle.
  EXPECT_FALSE(grid->Handle());
  EXPECT_FALSE(grid->CommandOwner());
  EXPECT_TRUE(grid->CellSelect());
  EXPECT_TRUE(grid->Destruct().IsNil());
}

TEST_F(GridObject, TheStartUpMakesEveryClassKnownByName) {
  RegisterTabrixClasses();
  RegisterTabrixClasses();  // once is enough; again does nothing
  for (const char* cls : {"TABRIX", "TXDATACOLUMN", "TXCELL", "TXCOLUMNEVENT", "TXCELLEDITEVENT",
                          "TXRECORDAPPENDEVENT", "TXPTRCOLUMNMOVE", "TXPTRDRAGMULTIPLE",
                          "TXVIEWSTYLE", "TXGRID", "TXKEYCOMMANDLIST", "TXCOLORCONDITIONLIST",
                          "TXFONTCONDITIONLIST", "TXARRAYSERVER", "TXHOSTVERSION", "POINTER",
                          "MENU", "CONTROLEVENT", "MENUCOMMANDEVENT", "CHILDAPPWINDOW"}) {
    SCOPED_TRACE(cls);
    // Looks each class up by its name at run time, the way late-bound code does, so a class left
    // out of the registration fails here under its own name.
    EXPECT_TRUE(ClassInfo::Find(Symbol::Intern(cls)));
  }
  // Builds the grid from its class name alone, with the arguments the constructor takes; the
  // control id 55 read back below shows that they arrived in order.
  Ref<Object> made = CreateInstance("TABRIX"_sym, owner_, 55, MakeRef<Point>(1, 2),
                                    MakeRef<Dimension>(80, 60), Usual());
  auto grid = DynamicRefCast<Tabrix>(made);
  ASSERT_TRUE(grid);
  EXPECT_EQ(GetDlgCtrlID(grid->Handle()), 55);
  // The registry keeps its own record of parent classes, so the inheritance that late-bound code
  // relies on is checked apart from the C++ one.
  EXPECT_TRUE(ClassDerivesFrom("TABRIX"_sym, "CUSTOMCONTROL"_sym));
  EXPECT_TRUE(ClassDerivesFrom("TXCOLUMNEVENT"_sym, "CONTROLEVENT"_sym));
  EXPECT_TRUE(ClassDerivesFrom("TXPTRCOLUMNMOVE"_sym, "POINTER"_sym));
  EXPECT_TRUE(ClassDerivesFrom("TXDATACOLUMN"_sym, "OBJECT"_sym));
  grid->Destroy();
}

}  // namespace
}  // namespace tabrix::test
