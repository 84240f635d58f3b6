// dispatch_serial_test.cpp: the parts of the grid's window handler that read the real cursor,
// take the capture or move the keyboard focus: pointers over borders, caption presses with their
// waits and look, Tab leaving the grid and focus coming back, the owner shown again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/pointer.h"
#include "host/rt/compare.h"
#include "tests/grid/input/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A hidden window that samples one client pixel of a window when a posted message arrives, so a
// test sees what the grid drew while it waits inside a message pump.
class PixelProbe {
 public:
  PixelProbe() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PixelProbe::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TabrixTestPixelProbe";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~PixelProbe() { DestroyWindow(hwnd_); }
  PixelProbe(const PixelProbe&) = delete;
  PixelProbe& operator=(const PixelProbe&) = delete;
  void Post(HWND window, POINT p) {
    target_ = window;
    point_ = p;
    PostMessageA(hwnd_, WM_APP, 0, 0);
  }
  COLORREF seen = CLR_INVALID;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PixelProbe*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_APP && self) {
      const HDC dc = GetDC(self->target_);
      self->seen = GetPixel(dc, self->point_.x, self->point_.y);
      ReleaseDC(self->target_, dc);
      return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
  HWND target_ = nullptr;
  POINT point_{};
};

class DispatchSerial : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    grid_->deferLoops = true;
  }
  // The cursor is parked in the screen's far corner, off any grid the next tests make.
  void TearDown() override {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    SetModifiers({});
    DispatchTest::TearDown();
  }
  void PlaceCursor(int x, int y) {
    POINT p{x, y};
    ClientToScreen(grid_->Handle(), &p);
    SetCursorPos(p.x, p.y);
  }
  // The caption row's client point on the right border of column n.
  POINT BorderPoint(int n) {
    RECT r{};
    grid_->GetCaptionRect(n, r);
    return POINT{r.right - 1, (r.top + r.bottom) / 2};
  }
  // The owner foreground and the focus on target; a focus another process of the session takes
  // away meanwhile is taken back, a bounded number of times.
  bool FocusSteadily(HWND target) {
    for (int attempt = 0; attempt < 30; ++attempt) {
      BringWindowToTop(commands_->Handle());
      SetForegroundWindow(commands_->Handle());
      SetActiveWindow(commands_->Handle());
      SetFocus(target);
      PumpFor(attempt < 10 ? 30 : 100);
      if (GetFocus() == target) return true;
    }
    ADD_FAILURE() << "focus " << GetFocus() << " active " << GetActiveWindow() << " foreground "
                  << GetForegroundWindow() << " owner " << commands_->Handle() << " visible "
                  << IsWindowVisible(target) << " enabled " << IsWindowEnabled(target);
    return false;
  }
  HCURSOR AfterSetCursor(WORD hit) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    SendMessageA(grid_->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(grid_->Handle()),
                 MAKELPARAM(hit, WM_MOUSEMOVE));
    return GetCursor();
  }
  // A caption press at p with the button released at once (posted first) or held.
  Usual Press(POINT p, bool releaseAtOnce) {
    if (releaseAtOnce) PostMessageA(grid_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PlaceCursor(p.x, p.y);
    return Route(WM_NCLBUTTONDOWN, Tabrix::CAPTIONHITCODE, ScreenPoint(p.x, p.y));
  }
};

TEST_F(DispatchSerial, PointersOverCaptionBordersCaptionsAndRowBorders) {
  const Ref<Pointer> resize = MakeRef<Pointer>(POINTERSIZEWE);
  const Ref<Pointer> touch = MakeRef<Pointer>(POINTERHAND);
  const Ref<Pointer> rows = MakeRef<Pointer>(POINTERSIZENS);
  grid_->PropertyPut("COLUMNRESIZEPOINTER"_sym, Usual(resize));
  grid_->PropertyPut("ROWRESIZEPOINTER"_sym, Usual(rows));
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);

  const POINT border = BorderPoint(2);
  PlaceCursor(border.x, border.y);
  EXPECT_EQ(AfterSetCursor(static_cast<WORD>(Tabrix::CAPTIONHITCODE)), resize->Handle());
  // Over a column that may not be resized the caption rule decides: no touch pointer, no answer.
  Column(2)->Resizable(false);
  EXPECT_EQ(AfterSetCursor(static_cast<WORD>(Tabrix::CAPTIONHITCODE)), arrow);
  EXPECT_PRED2(ExactEquals, Route(WM_SETCURSOR, 0, MAKELPARAM(Tabrix::CAPTIONHITCODE, WM_MOUSEMOVE)), Usual());

  grid_->PropertyPut("CAPTIONTOUCHPOINTER"_sym, Usual(touch));
  const POINT caption3 = CaptionPoint(3);
  PlaceCursor(caption3.x, caption3.y);
  EXPECT_EQ(AfterSetCursor(static_cast<WORD>(Tabrix::CAPTIONHITCODE)), touch->Handle());
  grid_->Freeze(3);
  EXPECT_EQ(AfterSetCursor(static_cast<WORD>(Tabrix::CAPTIONHITCODE)), arrow);
  grid_->Freeze(0);

  // Row borders: only with row resizing on, and with the selector shown only inside it.
  RECT row2{};
  ASSERT_TRUE(grid_->GetRowRect(2, grid_->rowBuffer_[1].recNo, row2));
  PlaceCursor(100, row2.bottom - 1);
  EXPECT_EQ(AfterSetCursor(HTCLIENT), arrow);
  grid_->EnableRowResize(true);
  EXPECT_EQ(AfterSetCursor(HTCLIENT), rows->Handle());
  EXPECT_EQ(AfterSetCursor(HTCAPTION), arrow);
  FixLayout(*grid_, {.selector = 20, .caption = 25, .footer = 15, .row = 20});
  grid_->Recalculate();
  ASSERT_TRUE(grid_->GetRowRect(2, grid_->rowBuffer_[1].recNo, row2));
  PlaceCursor(100, row2.bottom - 1);
  EXPECT_EQ(AfterSetCursor(HTCLIENT), arrow);
  PlaceCursor(10, row2.bottom - 1);
  EXPECT_EQ(AfterSetCursor(HTCLIENT), rows->Handle());
}

TEST_F(DispatchSerial, ABorderPressStartsTheResizeLoopOnlyWhenHeld) {
  grid_->EnableCaptionClick(true);
  const POINT border = BorderPoint(2);
  EXPECT_PRED2(ExactEquals, Press(border, true), Usual(0));
  EXPECT_TRUE(grid_->calls.empty());
  EXPECT_TRUE(commands_->received.empty());

  EXPECT_PRED2(ExactEquals, Press(border, false), Usual(0));
  ASSERT_EQ(grid_->Texts(), std::vector<std::string>{"RESIZECOLUMN 2"});
  EXPECT_TRUE(grid_->calls[0].internalMove);
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_NE(GetCapture(), grid_->Handle());
  EXPECT_TRUE(commands_->received.empty());
}

// A quit that arrives during the wait of a border or caption press ends the wait: no resize or
// move loop starts (it would take the quit), and the quit stays queued with its exit code.
TEST_F(DispatchSerial, AQuitDuringThePressWaitStartsNoLoop) {
  grid_->EnableCaptionClick(true);
  for (const POINT p : {BorderPoint(2), CaptionPoint(3)}) {
    SCOPED_TRACE(p.x);
    grid_->calls.clear();
    PostQuitMessage(5);
    EXPECT_PRED2(ExactEquals, Press(p, false), Usual(0));
    EXPECT_TRUE(grid_->calls.empty()) << grid_->calls.front().text;
    EXPECT_TRUE(commands_->received.empty());
    EXPECT_FALSE(grid_->internalMove_);
    EXPECT_NE(GetCapture(), grid_->Handle());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
  }
}

TEST_F(DispatchSerial, ABorderDoubleClickFitsTheColumnWithoutCaptionClicks) {
  const POINT border = BorderPoint(2);
  PlaceCursor(border.x, border.y);
  EXPECT_EQ(SendMessageA(grid_->Handle(), WM_NCLBUTTONDBLCLK, Tabrix::CAPTIONHITCODE,
                         ScreenPoint(border.x, border.y)), 0);
  ASSERT_EQ(grid_->Texts(), std::vector<std::string>{"RESIZECOLUMNAUTO 2"});
  EXPECT_TRUE(grid_->calls[0].internalMove);
  EXPECT_FALSE(grid_->internalMove_);
  EXPECT_TRUE(commands_->received.empty());
}

TEST_F(DispatchSerial, ACaptionPressIsAClickWhenReleasedInTimeAndAMoveWhenHeld) {
  const POINT caption3 = CaptionPoint(3);
  // Caption clicks off: a short press of a movable column does nothing.
  EXPECT_PRED2(ExactEquals, Press(caption3, true), Usual(0));
  EXPECT_TRUE(commands_->received.empty());

  grid_->EnableCaptionClick(true);
  EXPECT_PRED2(ExactEquals, Press(caption3, true), Usual(0));
  ASSERT_EQ(commands_->Methods(), std::vector<std::string>{"CAPTIONCLICK"});
  EXPECT_TRUE(grid_->calls.empty());

  EXPECT_PRED2(ExactEquals, Press(caption3, false), Usual(0));
  ASSERT_EQ(grid_->Texts(), std::vector<std::string>{"MOVECOLUMN 3"});
  EXPECT_TRUE(grid_->calls[0].internalMove);
  EXPECT_EQ(commands_->received.size(), 1u);

  // A frozen column never moves; a hidden caption takes no press at all.
  grid_->calls.clear();
  grid_->Freeze(3);
  EXPECT_PRED2(ExactEquals, Press(caption3, false), Usual(0));
  EXPECT_TRUE(grid_->calls.empty());
  EXPECT_EQ(commands_->received.size(), 1u);
  Column(3)->CaptionVisible(false);
  EXPECT_PRED2(ExactEquals, Press(caption3, true), Usual());
  EXPECT_EQ(commands_->received.size(), 1u);
  EXPECT_FALSE(grid_->internalMove_);
}

TEST_F(DispatchSerial, PushButtonCaptionsLookPressedWhileHeld) {
  ASSERT_EQ(grid_->CaptionView()->Grid()->Style(), 4);
  grid_->CaptionView()->Background(MakeRef<Brush>(Color(0, 200, 120)));
  grid_->EnableCaptionClick(true);
  RECT r{};
  grid_->GetCaptionRect(3, r);
  // This pixel is filled by the brush in the pressed look only (the released fill stops 2 short).
  const POINT corner{r.right - 2, r.bottom - 2};
  PixelProbe probe;
  probe.Post(grid_->Handle(), corner);
  EXPECT_PRED2(ExactEquals, Press(CaptionPoint(3), false), Usual(0));
  EXPECT_EQ(probe.seen, RGB(0, 200, 120));
  const HDC dc = GetDC(grid_->Handle());
  EXPECT_NE(GetPixel(dc, corner.x, corner.y), RGB(0, 200, 120));
  ReleaseDC(grid_->Handle(), dc);
}

TEST_F(DispatchSerial, TabLeavingTheGridIsContinuedWhenTheFocusComesBack) {
  const HWND button = CreateWindowExA(0, "Button", "next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 320, 10, 60, 20,
                                      commands_->Handle(), nullptr, nullptr, nullptr);
  ASSERT_TRUE(FocusSteadily(grid_->Handle()));
  grid_->tabKeyMode_ = "MOVETOSELECTABLECELL"_sym;
  grid_->autoSkip_ = Usual("WHENFOCUSCHANGE"_sym);
  grid_->skipAnswer = false;  // the last selectable cell of the row: no wrap here
  MSG tab{grid_->Handle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  SetModifiers({});

  EXPECT_PRED2(ExactEquals, Route(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), Usual(DLGC_WANTTAB));
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0x20000u);
  grid_->calls.clear();
  ASSERT_TRUE(FocusSteadily(grid_->Handle()));
  EXPECT_EQ(grid_->Texts(), std::vector<std::string>{"SKIPTOCELL #NEXT #SELECTABLE 5 TRUE"});
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);

  // A mouse activation in between drops the bit: the focus comes back without a move.
  ASSERT_TRUE(FocusSteadily(grid_->Handle()));
  grid_->calls.clear();
  EXPECT_PRED2(ExactEquals, Route(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), Usual(DLGC_WANTTAB));
  EXPECT_EQ(GetFocus(), button);
  SendMessageA(grid_->Handle(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(commands_->Handle()),
               MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  grid_->calls.clear();
  ASSERT_TRUE(FocusSteadily(grid_->Handle()));
  EXPECT_TRUE(grid_->calls.empty());

  // Without AUTOSKIP #WHENFOCUSCHANGE nothing is recorded.
  grid_->autoSkip_ = Usual(false);
  EXPECT_PRED2(ExactEquals, Route(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), Usual(DLGC_WANTTAB));
  EXPECT_EQ(grid_->pendingSelectionFlags_, 0u);
  DestroyWindow(button);
}

TEST_F(DispatchSerial, TheOwnerShownAgainReopensThePermanentEditorOnAFocusedGrid) {
  grid_->editable_ = true;
  ASSERT_TRUE(FocusSteadily(grid_->Handle()));  // before the mode: the focus would open an editor
  grid_->autoEditMode_ = "PERMANENT"_sym;
  grid_->calls.clear();
  SendMessageA(commands_->Handle(), WM_SHOWWINDOW, TRUE, 0);
  ASSERT_EQ(grid_->Texts(), std::vector<std::string>{"EDIT"});
  EXPECT_TRUE(grid_->calls[0].internalMove);
  EXPECT_FALSE(grid_->internalMove_);
  // The earlier value of the guard is put back, not cleared.
  grid_->internalMove_ = true;
  SendMessageA(commands_->Handle(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_TRUE(grid_->internalMove_);
  EXPECT_EQ(grid_->calls.size(), 2u);
  grid_->internalMove_ = false;
  // An open edit is left alone.
  grid_->editing = true;
  SendMessageA(commands_->Handle(), WM_SHOWWINDOW, TRUE, 0);
  EXPECT_EQ(grid_->calls.size(), 2u);
}

}  // namespace
}  // namespace tabrix::test
