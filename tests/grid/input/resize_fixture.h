// resize_fixture.h: what the column and row resize tests share: an owner window that records
// COLUMNRESIZE and ROWRESIZE, a script window whose posted messages move the real cursor, change
// Shift and look at the tracking line while the grid's loop runs, and a laid-out grid of six
// number columns.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/gui/window.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

// An owner window whose class TESTRESIZEOWNER has COLUMNRESIZE and ROWRESIZE methods; each event
// received is kept with the method's name.
class ResizeOwner : public Window {
 public:
  ResizeOwner() = default;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  struct Received {
    std::string method;
    Ref<Object> event;
  };
  std::vector<Received> received;
};

// What the tracking line looked like at one moment of a drag (found: false when it did not exist).
struct LineShot {
  bool found = false;
  RECT screen{};
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;
  bool visible = false;
};

// The tracking line of this thread (a "static" window on the desktop with control id 0x1F40),
// or null.
HWND FindResizeLine();
LineShot ShotOfLine();

// A hidden window that acts on the messages a test posts before it starts a drag, in the order
// the grid's loop dispatches them.
class DragScript {
 public:
  DragScript();
  ~DragScript();
  DragScript(const DragScript&) = delete;
  DragScript& operator=(const DragScript&) = delete;

  // Puts the real cursor at client point (x, y) of grid now (the start of a drag).
  static void PlaceCursor(HWND grid, int x, int y);
  // Posts: the cursor goes to client point (x, y) of grid, then a WM_MOUSEMOVE to grid, after
  // which the loop sees the new position.
  void MoveTo(HWND grid, int x, int y);
  // Posts: the thread's Shift state becomes down, then a message to dispatch.
  void Shift(bool down);
  // Posts: the tracking line is looked at (shots gets one more entry).
  void Shot();
  // Posts a key-down and key-up for vk to this window (keyDowns and keyUps count what arrives).
  void PostKeyHere(UINT down, UINT vk);
  // Posts the right and middle buttons' presses, releases and double clicks to this window
  // (buttons counts what arrives).
  void PostButtonsHere();
  // Posts: this window takes the mouse capture, as another window of the thread would.
  void TakeCapture();
  HWND Handle() const { return hwnd_; }

  std::vector<LineShot> shots;
  int keyDowns = 0;
  int keyUps = 0;
  int buttons = 0;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
};

// A 300 x 200 grid (WS_CHILD, no bars) at the owner's origin over six number columns F1..F6 of
// 60 pixels and 30 records; its owner is a ResizeOwner.
class ResizeTest : public BindingTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  Ref<TxDataColumn> Column(int n) { return grid_->columnOpenList_[static_cast<std::size_t>(n - 1)]; }
  // The integer an event holds under name.
  static int32_t Long(Object& event, const char* name);

  Ref<ResizeOwner> resizeOwner_;
  Ref<LayoutProbe> grid_;
  DragScript script_;
};

}  // namespace tabrix::test
