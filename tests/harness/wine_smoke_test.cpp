// wine_smoke_test.cpp: the Windows side of the harness works headless: windows and child controls,
// sent and posted input, timers through a message loop, and pixels read back from a DIB section.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

// One visible top-level window records input messages and timer ticks in a Seen and paints a fixed
// red rectangle. The tests drive it with posted input, a timer or an invalidation, let messages
// run, and then look at the record, the pixels or the update region. The procedure finds the Seen
// through GWLP_USERDATA, which SetUp fills only after the window exists, so messages sent during
// creation meet a null pointer.
struct Seen {
  std::vector<UINT> messages;
  int timerTicks = 0;
};

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* seen = reinterpret_cast<Seen*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (seen) seen->messages.push_back(msg);
      return 0;
    case WM_TIMER:
      // wParam carries the timer's id. Killing the timer on the third tick lets the test expect
      // exactly 3.
      if (seen && ++seen->timerTicks == 3) KillTimer(hwnd, wParam);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also validates the update region; without it Windows would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r{10, 10, 30, 20};
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &r, red);
      DeleteObject(red);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

class WineSmoke : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TabrixSmokeRecorder";
    // The class outlives each test's window, so in one process a later registration fails and
    // CreateWindowExA uses the class already there.
    RegisterClassA(&wc);
    top_ = CreateWindowExA(0, "TabrixSmokeRecorder", "smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(top_, nullptr);
    SetWindowLongPtrA(top_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&seen_));
  }
  void TearDown() override {
    if (top_) DestroyWindow(top_);
  }

  HWND top_ = nullptr;
  Seen seen_;
};

TEST_F(WineSmoke, ChildControlExists) {
  HWND edit = CreateWindowExA(0, "EDIT", "hello", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, top_,
                              reinterpret_cast<HMENU>(101), GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(edit, nullptr);
  char text[16] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "hello");
  EXPECT_EQ(GetDlgItem(top_, 101), edit);
}

TEST_F(WineSmoke, PostedInputArrivesInOrder) {
  PostMouse(top_, WM_LBUTTONDOWN, 20, 15, MK_LBUTTON);
  PostMouse(top_, WM_LBUTTONUP, 20, 15);
  PostKey(top_, VK_DOWN);
  PumpUntilIdle();
  std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP};
  EXPECT_EQ(seen_.messages, expected);
}

TEST_F(WineSmoke, ModifierStateIsVisible) {
  SetModifiers({VK_SHIFT});
  // The high bit of the key state means the key is down.
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  SetModifiers({});
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(WineSmoke, TimerRunsThroughMessageLoop) {
  SetTimer(top_, 7, 20, nullptr);
  // The wait ends at the third tick, or after 50 rounds of 20 ms, so a dead timer fails the test
  // without hanging it.
  for (int i = 0; i < 50 && seen_.timerTicks < 3; ++i) PumpFor(20);
  EXPECT_EQ(seen_.timerTicks, 3);
}

TEST_F(WineSmoke, PaintedPixelsReadBack) {
  UpdateWindow(top_);
  Capture client = Capture::OfClient(top_);
  EXPECT_EQ(client.Pixel(15, 15), RGB(255, 0, 0));
  EXPECT_EQ(client.Pixel(50, 50), RGB(255, 255, 255));
  // FillRect leaves out the right and bottom edges, so 10 to 30 by 10 to 20 gives 200 red pixels.
  EXPECT_EQ(client.CountColor(RECT{0, 0, 100, 100}, RGB(255, 0, 0)), 20 * 10);
  client.SaveIfFailed("WineSmoke.PaintedPixelsReadBack");
}

TEST_F(WineSmoke, UpdateRegionReportsInvalidation) {
  // Painting first empties the update region, so the box read later comes from the InvalidateRect
  // call alone.
  UpdateWindow(top_);
  EXPECT_TRUE(UpdateRects(top_).empty());
  RECT r{40, 50, 60, 70};
  InvalidateRect(top_, &r, FALSE);
  RECT box = UpdateBox(top_);
  EXPECT_EQ(box.left, 40);
  EXPECT_EQ(box.top, 50);
  EXPECT_EQ(box.right, 60);
  EXPECT_EQ(box.bottom, 70);
}

}  // namespace
}  // namespace tabrix::test
