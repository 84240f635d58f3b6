// resize_fixture.cpp: the recording owner, the drag script window and the resize tests' grid.
#include "tests/grid/input/resize_fixture.h"

#include <gtest/gtest.h>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/support/gui.h"

namespace tabrix::test {

using namespace literals;

namespace {

// These private messages carry the drag script. A test queues them before it starts the drag,
// since the call that resizes keeps the test's own code waiting until the drag ends. The loop
// running inside that call dispatches them, and Proc then carries out the steps in the order they
// were posted.
constexpr UINT kCursorTo = WM_APP + 1;  // wParam, lParam: the screen point
constexpr UINT kShift = WM_APP + 2;     // wParam: down
constexpr UINT kShot = WM_APP + 3;
constexpr UINT kCapture = WM_APP + 4;
// Proc lists the same six messages as cases. One added here alone would go to DefWindowProcA and
// stay out of the count.
constexpr UINT kOtherButtons[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
                                  WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
constexpr const char* kScriptClass = "TabrixTestDragScript";

}  // namespace

const ClassInfo& ResizeOwner::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<ResizeOwner, Window>("TESTRESIZEOWNER", [](ClassInfo& c) {
        for (const char* name : {"COLUMNRESIZE", "ROWRESIZE"}) {
          // The lambda copies the pointer to a string literal, so it stays valid after the loop. A
          // call without arguments is still recorded, with a null event.
          c.Method(name, [name](Object& o, Args a) {
            static_cast<ResizeOwner&>(o).received.push_back(
                {name, a.empty() ? nullptr : a[0].AsObject()});
            return Usual(true);
          });
        }
      });
  return cls;
}

HWND FindResizeLine() {
  HWND h = nullptr;
  // Passing the last hit back in continues the search behind it, because other threads and
  // programs may own static windows on the desktop too.
  while ((h = FindWindowExA(GetDesktopWindow(), h, "Static", nullptr)) != nullptr) {
    if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId() &&
        GetWindowLongPtrA(h, GWLP_ID) == 0x1F40) {
      return h;
    }
  }
  return nullptr;
}

LineShot ShotOfLine() {
  LineShot shot;
  const HWND line = FindResizeLine();
  if (!line) return shot;
  shot.found = true;
  GetWindowRect(line, &shot.screen);
  shot.style = static_cast<DWORD>(GetWindowLongA(line, GWL_STYLE));
  shot.exStyle = static_cast<DWORD>(GetWindowLongA(line, GWL_EXSTYLE));
  shot.parent = GetParent(line);
  shot.visible = IsWindowVisible(line) != 0;
  return shot;
}

DragScript::DragScript() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DragScript::Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kScriptClass;
  RegisterClassA(&wc);  // fails harmlessly when an earlier script registered it
  hwnd_ = CreateWindowExA(0, kScriptClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  // Messages sent during CreateWindowExA arrive before this pointer is set; Proc then finds null
  // and leaves them to DefWindowProcA.
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

DragScript::~DragScript() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void DragScript::PlaceCursor(HWND grid, int x, int y) {
  POINT p{x, y};
  ClientToScreen(grid, &p);
  SetCursorPos(p.x, p.y);
  // Windows confines the cursor to the screen, so a point outside it fails here instead of giving
  // a puzzling drag result.
  POINT now{};
  GetCursorPos(&now);
  EXPECT_EQ(now.x, p.x);
  EXPECT_EQ(now.y, p.y);
}

void DragScript::MoveTo(HWND grid, int x, int y) {
  POINT p{x, y};
  ClientToScreen(grid, &p);
  // The cursor step goes first, so the real cursor is already in place when the grid handles the
  // move. A negative screen coordinate survives the trip: -5 widens to WPARAM and Proc's cast to
  // int gives -5 again.
  PostMessageA(hwnd_, kCursorTo, static_cast<WPARAM>(p.x), static_cast<LPARAM>(p.y));
  PostMouse(grid, WM_MOUSEMOVE, x, y, MK_LBUTTON);
}

void DragScript::Shift(bool down) {
  PostMessageA(hwnd_, kShift, down ? 1 : 0, 0);
  PostMessageA(hwnd_, WM_NULL, 0, 0);
}

void DragScript::Shot() { PostMessageA(hwnd_, kShot, 0, 0); }

void DragScript::PostKeyHere(UINT down, UINT vk) {
  PostMessageA(hwnd_, down, vk, 1);
  PostMessageA(hwnd_, down == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP, vk, 0xC0000001);
}

void DragScript::PostButtonsHere() {
  for (UINT m : kOtherButtons) PostMessageA(hwnd_, m, 0, 0);
}

void DragScript::TakeCapture() { PostMessageA(hwnd_, kCapture, 0, 0); }

LRESULT CALLBACK DragScript::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<DragScript*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self) {
    switch (msg) {
      case kCursorTo:
        SetCursorPos(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
      case kShift:
        if (wParam) {
          SetModifiers({VK_SHIFT});
        } else {
          SetModifiers({});
        }
        return 0;
      case kShot:
        self->shots.push_back(ShotOfLine());
        return 0;
      case kCapture:
        SetCapture(hwnd);
        return 0;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
        ++self->buttons;
        return 0;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Returning 0 keeps system keys from DefWindowProcA, which would act on some of them, such
        // as Alt+F4.
        ++self->keyDowns;
        return 0;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        ++self->keyUps;
        return 0;
      default:
        break;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ResizeTest::SetUp() {
  resizeOwner_ = MakeRef<ResizeOwner>();
  owner_ = resizeOwner_;
  ASSERT_TRUE(owner_->Handle());
  RECT frame{0, 0, kOwnerWidth, kOwnerHeight};
  // The rectangle grows outwards, so its left and top may turn negative and the differences give
  // the outer size. With 8-pixel side borders, left is -8 and the window becomes kOwnerWidth + 16
  // wide.
  AdjustWindowRectEx(&frame, Style(owner_->Handle()), FALSE, ExStyle(owner_->Handle()));
  SetWindowPos(owner_->Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  owner_->Show();
  PumpUntilIdle();
  SetModifiers({});

  grid_ = MakeProbe(300, 200);
  grid_->horizontalScrollBarMode_ = "NONE"_sym;
  grid_->verticalScrollBarMode_ = "NONE"_sym;
  grid_->Use(MakeRef<TxArrayServer>(WideStructure(6), WideRows(30, 6)));
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(60);
  grid_->Recalculate();
  PumpUntilIdle();
  ASSERT_TRUE(grid_->Capabilities().columnResize);
  ASSERT_TRUE(grid_->Capabilities().rowResize);
}

// This also runs when an assertion in SetUp failed, hence the test for a null grid. The grid goes
// before its owner, and resizeOwner_ keeps the owner object alive through the base class's
// teardown.
void ResizeTest::TearDown() {
  SetModifiers({});
  if (grid_) grid_->Destroy();
  grid_.reset();
  BindingTest::TearDown();
  resizeOwner_.reset();
}

int32_t ResizeTest::Long(Object& event, const char* name) {
  const Usual v = IVarGet(event, Symbol::Intern(name));
  EXPECT_TRUE(v.IsLong()) << name;
  // A value of another type is reported as a failure and read as -1, so the test goes on to its
  // other checks.
  return v.IsLong() ? v.AsLong() : -1;
}

}  // namespace tabrix::test
