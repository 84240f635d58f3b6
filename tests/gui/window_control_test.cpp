// window_control_test.cpp: Control and CustomControl: the constructor forms, the window class,
// styles, visibility, focus, background, the slots, destruction and the handle lookup.
#include <gtest/gtest.h>

#include "host/gui/color.h"
#include "host/gui/control.h"
#include "host/gui/custom_control.h"
#include "host/gui/handle_values.h"
#include "host/gui/message_routes.h"
#include "host/gui/resource_id.h"
#include "host/gui/window_class.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A control whose constructor fails after its window exists and routes its messages to itself.
class FailingControl : public CustomControl {
 public:
  FailingControl(Ref<EventContext> owner, HWND* made)
      : CustomControl(std::move(owner), Usual(8), Point(0, 0), Dimension(10, 10)) {
    *made = Handle();
    // The control is both ends of this route, so its cleanup has to undo a tie to itself as well
    // as the window.
    AddMessageRoute(*this, *this, String2Symbol("KEYDOWN"));
    // By now the CustomControl part is complete, so C++ runs its destructor while unwinding, but
    // not one of FailingControl. Whatever removes the window has to work from the base class. The
    // handle was passed out through made because no object is left to ask.
    throw HostError(ErrorKind::Argument, "construction failed");
  }
};

class Controls : public DispatchTest {
 protected:
  // GetWindowRect answers in screen coordinates, while a child is placed in its parent's client
  // coordinates. Mapping from null, the screen, to the owner converts them. The count of 2 treats
  // the RECT as its two corner points.
  RECT RectInOwner(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, owner_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // GetWindowLongA returns a signed LONG; the cast lets the result be masked and compared with the
  // unsigned style constants.
  DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  DWORD ExStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)); }
};

TEST_F(Controls, ACustomControlIsAChildAtItsPlaceWithItsIdAndStyle) {
  struct Case {
    const char* name;
    // With nullopt the constructor chooses the style itself; any value, even 0, would count as
    // given.
    std::optional<DWORD> style;
    DWORD expected;
  } cases[] = {
      {"no style: the default", std::nullopt, CustomControl::kDefaultStyle},
      {"the grid's own", WS_CHILD | WS_TABSTOP, WS_CHILD | WS_TABSTOP},
      {"visible with a border, WS_CHILD added", WS_VISIBLE | WS_BORDER,
       WS_CHILD | WS_VISIBLE | WS_BORDER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto control =
        MakeRef<CustomControl>(owner_, Usual(1234), Point(11, 22), Dimension(150, 60), c.style);
    HWND hwnd = control->Handle();
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(GetParent(hwnd), owner_->Handle());
    EXPECT_EQ(control->Owner().get(), owner_.get());
    EXPECT_EQ(GetDlgCtrlID(hwnd), 1234);
    EXPECT_EQ(control->ControlID(), 1234);
    RECT r = RectInOwner(hwnd);
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.top, 22);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 60);
    // The upper 16 bits hold the general WS_ styles. The lower half has a meaning of its own in
    // each window class and is left out of the comparison.
    EXPECT_EQ(Style(hwnd) & 0xFFFF0000, c.expected);
    EXPECT_EQ(GetObjectByHandle(hwnd).get(), control.get());
    // The owner keeps a control alive while its window exists, so leaving the loop body would not
    // end it. Destroying it here keeps the next round from having two children with id 1234.
    control->Destroy();
  }
}

TEST_F(Controls, TheControlClassHasDoubleClicksTheArrowAndNoOwnDC) {
  auto control = MakeRef<CustomControl>(owner_, Usual(1), Point(0, 0), Dimension(10, 10));
  char name[64] = {};
  GetClassNameA(control->Handle(), name, sizeof name);
  EXPECT_STREQ(name, kControlClassName);
  auto style = static_cast<UINT>(GetClassLongPtrA(control->Handle(), GCL_STYLE));
  // Without CS_DBLCLKS Windows sends a second plain button-down message in place of the
  // double-click message.
  EXPECT_EQ(style & CS_DBLCLKS, static_cast<UINT>(CS_DBLCLKS));
  // Without a DC of its own the window gets one with default attributes from each GetDC, so
  // drawing code cannot count on a pen or font left from last time.
  EXPECT_EQ(style & CS_OWNDC, 0u);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(control->Handle(), GCLP_HCURSOR)),
            LoadCursorA(nullptr, IDC_ARROW));
  control->Destroy();
}

TEST_F(Controls, AResourceIdTakesOverTheOwnersChildWithThatId) {
  // As a dialog template would have made it: a window of the host control class with id 300.
  HWND child =
      CreateWindowExA(0, HostWindowClass(kControlClassName), "", WS_CHILD | WS_VISIBLE, 5, 5, 50,
                      20, owner_->Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(300)),
                      HostModuleInstance(), nullptr);
  ASSERT_TRUE(child);
  // Created directly through Windows, the window has no host object yet. The same lookup answers
  // the control once it has taken the window over.
  EXPECT_EQ(GetObjectByHandle(child), nullptr);
  auto id = MakeRef<ResourceID>(300, HostModuleInstance());
  // The place, size and border given here differ from the child's, so the checks below would
  // notice if one of them were applied.
  auto taken = MakeRef<CustomControl>(owner_, Usual(id), Point(90, 90), Dimension(1, 1), WS_BORDER);
  EXPECT_EQ(taken->Handle(), child);
  EXPECT_EQ(taken->ControlID(), 300);
  EXPECT_EQ(GetObjectByHandle(child).get(), taken.get());
  RECT r = RectInOwner(child);
  EXPECT_EQ(r.left, 5);  // position, size and style stay the template's
  EXPECT_EQ(Style(child) & WS_BORDER, 0u);
  // A standard control taken over keeps its own window procedure for the default processing.
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 40, 80, 20, owner_->Handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(301)), nullptr, nullptr);
  // The place, size and style arguments are placeholders in this form; the existing window is
  // found by the id 301.
  auto editControl = MakeRef<Control>(owner_, Usual(MakeRef<ResourceID>(301, HostModuleInstance())),
                                      Point(0, 0), Dimension(0, 0), "EDIT", 0);
  EXPECT_EQ(editControl->Handle(), edit);
  SetWindowTextA(edit, "typed");
  char text[16] = {};
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "typed");
  // No child with the id: no window.
  auto missing = MakeRef<CustomControl>(
      owner_, Usual(MakeRef<ResourceID>(999, HostModuleInstance())), Point(0, 0), Dimension(1, 1));
  // A missing child is not an error: the object exists with a null handle, and the caller has to
  // check for it.
  EXPECT_EQ(missing->Handle(), nullptr);
}

TEST_F(Controls, AreMadeByClassName) {
  // Four arguments with the style left out, so the default style is expected below. The place and
  // size are passed as objects.
  Ref<Object> control =
      CreateInstance("CUSTOMCONTROL"_sym, Usual(owner_), 77, Usual(MakeRef<Point>(3, 4)),
                     Usual(MakeRef<Dimension>(30, 40)));
  auto& custom = dynamic_cast<CustomControl&>(*control);
  ASSERT_TRUE(custom.Handle());
  EXPECT_EQ(IVarGet(*control, "CONTROLID"_sym).AsLong(), 77);
  EXPECT_EQ(Send(*control, "HANDLE"_sym).AsPtr(), custom.Handle());
  EXPECT_EQ(IVarGet(*control, "OWNER"_sym).AsObject().get(), owner_.get());
  EXPECT_EQ(Style(custom.Handle()) & 0xFFFF0000, CustomControl::kDefaultStyle);
  // NIL is accepted for both place and size. The window class and the style follow as the fifth
  // and sixth arguments.
  Ref<Object> button = CreateInstance("CONTROL"_sym, Usual(owner_), 78, Usual(), Usual(), "BUTTON",
                                      static_cast<int32_t>(WS_VISIBLE | BS_PUSHBUTTON));
  char name[16] = {};
  GetClassNameA(dynamic_cast<Control&>(*button).Handle(), name, sizeof name);
  // Windows matches class names without regard to case and answers the name as it was registered,
  // so BUTTON comes back as "Button".
  EXPECT_STREQ(name, "Button");
  EXPECT_THROW(CreateInstance("CUSTOMCONTROL"_sym, Usual("owner"), 1), HostError);
  EXPECT_THROW(CreateInstance("CUSTOMCONTROL"_sym, Usual(owner_), 1, Usual(7)), HostError);
}

TEST_F(Controls, WithoutAnOwnerWindowThereIsNoWindowAndNoFault) {
  auto control = MakeRef<CustomControl>(nullptr, Usual(5), Point(0, 0), Dimension(10, 10));
  EXPECT_EQ(control->Handle(), nullptr);
  // None of these calls has a window to act on. Each must return quietly, since host code may call
  // them without looking at the handle first.
  control->Show();
  control->SetStyle(WS_BORDER);
  control->SetFocus();
  control->Destroy();
  EXPECT_FALSE(control->IsVisible());
  // The id is still answered although there is no window to read it from.
  EXPECT_EQ(control->ControlID(), 5);
}

TEST_F(Controls, StylesAndVisibility) {
  auto control = MakeRef<CustomControl>(owner_, Usual(1), Point(0, 0), Dimension(50, 50));
  HWND hwnd = control->Handle();
  // With one argument the bits are added to the style; with false as the second argument they are
  // removed. The late-bound methods and the extended style follow the same pattern.
  control->SetStyle(WS_CLIPCHILDREN);
  EXPECT_TRUE(Style(hwnd) & WS_CLIPCHILDREN);
  control->SetStyle(WS_TABSTOP, false);
  EXPECT_FALSE(Style(hwnd) & WS_TABSTOP);
  // The style bits are passed as a signed 32-bit number, the form in which whole numbers reach
  // late-bound methods here.
  Send(*control, "SETSTYLE"_sym, static_cast<int32_t>(WS_HSCROLL), false);
  EXPECT_FALSE(Style(hwnd) & WS_HSCROLL);
  control->SetExStyle(WS_EX_CLIENTEDGE);
  EXPECT_TRUE(ExStyle(hwnd) & WS_EX_CLIENTEDGE);
  Send(*control, "SETEXSTYLE"_sym, static_cast<int32_t>(WS_EX_CLIENTEDGE), false);
  EXPECT_FALSE(ExStyle(hwnd) & WS_EX_CLIENTEDGE);

  // Made without a style, the control starts hidden and appears only after Show().
  EXPECT_FALSE(control->IsVisible());
  control->Show();
  EXPECT_TRUE(control->IsVisible());
  EXPECT_TRUE(Send(*control, "ISVISIBLE"_sym).AsLogic());
  control->Hide();
  EXPECT_FALSE(control->IsVisible());
}

TEST_F(Controls, TheBackgroundBrushErasesTheControl) {
  auto control = MakeRef<CustomControl>(owner_, Usual(1), Point(0, 0), Dimension(40, 30),
                                        WS_CHILD | WS_VISIBLE);
  auto red = MakeRef<Brush>(Color(255, 0, 0));
  IVarPut(*control, "BACKGROUND"_sym, Usual(red));
  EXPECT_EQ(control->Background().get(), red.get());
  // RDW_UPDATENOW has the erasing and painting done before the call returns. Without it they would
  // wait for a message loop, and the capture would show the old contents.
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Capture capture = Capture::OfClient(control->Handle());
  // The point (20, 15) is the middle of the 40 by 30 control, away from its edges.
  EXPECT_EQ(capture.Pixel(20, 15), RGB(255, 0, 0));
  // A null brush takes the background back to the system's window colour.
  control->Background(nullptr);
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(Capture::OfClient(control->Handle()).Pixel(20, 15), GetSysColor(COLOR_WINDOW));
  EXPECT_THROW(IVarPut(*control, "BACKGROUND"_sym, Usual(MakeRef<Point>(1, 1))), HostError);
}

TEST_F(Controls, TheServerAndContextMenuSlotsKeepWhatIsPut) {
  auto control = MakeRef<CustomControl>(owner_, Usual(1), Point(0, 0), Dimension(10, 10));
  // An empty slot reads as a null object, a value of its own; putting Usual::NullObject() below
  // empties the slot again.
  EXPECT_TRUE(IVarGet(*control, "SERVER"_sym).IsNullObject());
  auto server = MakeRef<TestHandler>();
  IVarPut(*control, "SERVER"_sym, Usual(server));
  EXPECT_EQ(control->Server().get(), server.get());
  IVarPut(*control, "SERVER"_sym, Usual::NullObject());
  EXPECT_EQ(control->Server(), nullptr);
  auto menu = MakeRef<Menu>();
  IVarPut(*control, "CONTEXTMENU"_sym, Usual(menu));
  EXPECT_EQ(control->ContextMenu().get(), menu.get());
  // The SERVER slot took this same handler a few lines above; CONTEXTMENU is stricter and accepts
  // a menu but not other objects.
  EXPECT_THROW(IVarPut(*control, "CONTEXTMENU"_sym, Usual(server)), HostError);
}

TEST_F(Controls, DestroyEndsTheWindowAndTheObjectLivesOnWithoutIt) {
  bool destroyed = false;
  auto control = MakeRef<RecordingControl>(owner_, 3);
  // The flag lives in the test and not in the control, so it can still be read when the object is
  // gone.
  control->destroyed = &destroyed;
  // Kept because Handle() answers null after Destroy, while the checks below still have to ask
  // about the old window.
  HWND hwnd = control->Handle();
  control->Destroy();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(control->Handle(), nullptr);
  // The lookup no longer knows the old handle, so a later window that is given the same value
  // cannot be taken for this control.
  EXPECT_EQ(GetObjectByHandle(hwnd), nullptr);
  control->Destroy();                 // again: nothing
  EXPECT_EQ(control->RefCount(), 1);  // the map let go of it
  EXPECT_FALSE(destroyed);
  control->Clear();
  // The window is gone and this was the last reference, so the object ends here and not in
  // Destroy().
  control.reset();
  EXPECT_TRUE(destroyed);
}

TEST_F(Controls, AControlEndsWithItsOwnerWindow) {
  bool destroyed = false;
  // An owner made for this test alone, so that destroying it leaves the fixture's owner_ in place.
  auto window = MakeRef<OwnerWindow>();
  {
    auto control = MakeRef<RecordingControl>(window, 3);
    control->destroyed = &destroyed;
    control->Clear();
  }
  EXPECT_FALSE(destroyed);  // the window keeps its object alive
  // Windows destroys the children together with their parent. When the control's window goes, the
  // reference held on its behalf goes too, and that was the last one.
  DestroyWindow(window->Handle());
  EXPECT_TRUE(destroyed);
}

TEST_F(Controls, AConstructorThatFailsAfterItsWindowExistsLeavesNoWindowBehind) {
  // Starts as null, so the ASSERT_TRUE below proves that the constructor got as far as making a
  // window. Without that, the checks for its absence would mean nothing.
  HWND made = nullptr;
  EXPECT_THROW(MakeRef<FailingControl>(owner_, &made), HostError);
  ASSERT_TRUE(made);
  EXPECT_FALSE(IsWindow(made));
  EXPECT_EQ(GetObjectByHandle(made), nullptr);
  // SendMessageA calls the owner's window procedure directly, so the message is handled before the
  // test ends and does not stay in the queue.
  SendMessageA(owner_->Handle(), WM_NULL, 0, 0);  // the owner lives on undisturbed
}

}  // namespace
}  // namespace tabrix::test
