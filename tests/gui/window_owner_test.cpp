// window_owner_test.cpp: the owner windows (Window, ChildAppWindow, DataWindow, ShellWindow with
// its MDI client), the menu command path with __PREMENUCOMMAND, and the App message loop.
#include <gtest/gtest.h>

#include "host/gui/app.h"
#include "host/gui/child_app_window.h"
#include "host/gui/data_window.h"
#include "host/gui/menu_events.h"
#include "host/gui/shell_window.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/gui/dispatch_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

// A window class that a menu item can name: opened on the window whose menu it is.
class ReportWindow : public Window {
 public:
  explicit ReportWindow(Args args) : Window(args) {}
  static const ClassInfo& StaticClass() {
    static const ClassInfo& cls = ClassInfo::Define<ReportWindow, Window>("REPORTWINDOW");
    return cls;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

class OwnerWindows : public DispatchTest {
 protected:
  static void SetUpTestSuite() { ReportWindow::StaticClass(); }
  std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
  }
};

TEST_F(OwnerWindows, AWindowIsAHiddenTopLevelWindowOwnedByItsOwner) {
  auto window = MakeRef<Window>();
  ASSERT_TRUE(window->Handle());
  EXPECT_EQ(GetParent(window->Handle()), nullptr);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(window->Handle(4), window->Handle());
  auto owned = MakeRef<Window>(window);
  EXPECT_EQ(GetWindow(owned->Handle(), GW_OWNER), window->Handle());
  EXPECT_EQ(owned->Owner().get(), window.get());
  window->Show();
  EXPECT_TRUE(window->IsVisible());
  window->Destroy();
  EXPECT_FALSE(IsWindow(owned->Handle()));  // owned windows end with their owner
}

TEST_F(OwnerWindows, AShellWindowHasItsMdiClientAndMdiChildren) {
  auto shell = MakeRef<ShellWindow>();
  HWND client = shell->Handle(ShellWindow::kClientHandle);
  ASSERT_TRUE(client);
  EXPECT_EQ(ClassOf(client), "MDIClient");
  EXPECT_EQ(GetParent(client), shell->Handle());
  EXPECT_EQ(Send(*shell, "HANDLE"_sym, 4).AsPtr(), client);
  EXPECT_EQ(Send(*shell, "HANDLE"_sym).AsPtr(), shell->Handle());
  shell->Show();

  auto child = MakeRef<ChildAppWindow>(shell);
  auto form = MakeRef<DataWindow>(shell);
  ASSERT_TRUE(child->Handle());
  ASSERT_TRUE(form->Handle());
  EXPECT_EQ(GetParent(child->Handle()), client);
  EXPECT_EQ(GetParent(form->Handle()), client);
  EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD);
  // The shell's client activates the child windows, as the grid asks it to.
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)), child->Handle());
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(form->Handle()), 0);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)), form->Handle());
  // An MDI child is destroyed through its client.
  HWND formHandle = form->Handle();
  form->Destroy();
  EXPECT_FALSE(IsWindow(formHandle));
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)), child->Handle());
  // The frame keeps its client sized to it (DefFrameProc).
  SetWindowPos(shell->Handle(), nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOMOVE);
  RECT frame, inner;
  GetClientRect(shell->Handle(), &frame);
  GetWindowRect(client, &inner);
  EXPECT_EQ(inner.right - inner.left, frame.right);
  shell->Destroy();
  EXPECT_FALSE(IsWindow(child->Handle()));
}

TEST_F(OwnerWindows, OutsideAShellChildAndDataWindowsAreChildAndTopLevelWindows) {
  auto child = MakeRef<ChildAppWindow>(owner_);
  EXPECT_EQ(GetParent(child->Handle()), owner_->Handle());
  EXPECT_TRUE(GetWindowLongA(child->Handle(), GWL_STYLE) & WS_CHILD);
  auto form = MakeRef<DataWindow>(owner_);
  EXPECT_EQ(GetParent(form->Handle()), nullptr);
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), owner_->Handle());
  EXPECT_TRUE(IsInstanceOf(*form, "WINDOW"_sym));
  EXPECT_TRUE(IsInstanceOf(*child, "WINDOW"_sym));
  Ref<Object> byName = CreateInstance("DATAWINDOW"_sym, Usual(owner_));
  EXPECT_TRUE(dynamic_cast<DataWindow&>(*byName).Handle());
  dynamic_cast<DataWindow&>(*byName).Destroy();
  form->Destroy();
}

class MenuCommands : public OwnerWindows {
 protected:
  void SetUp() override {
    OwnerWindows::SetUp();
    menu_ = MakeRef<Menu>();
    menu_->AppendItem(100, "&Report", "OPENREPORT"_sym);    // a method of the window
    menu_->AppendItem(101, "&Window", "REPORTWINDOW"_sym);  // a window class
    menu_->AppendItem(102, "&Other", "NOSUCHTHING"_sym);    // neither
    owner_->ContextMenu(menu_);
  }
  Ref<Menu> menu_;
};

TEST_F(MenuCommands, AnItemNamingAMethodRunsIt) {
  SendMessageA(owner_->Handle(), WM_COMMAND, MAKEWPARAM(100, 0), 0);
  EXPECT_EQ(owner_->reportsOpened, 1);
  EXPECT_TRUE(owner_->calls.empty());  // MenuCommand is not asked
}

TEST_F(MenuCommands, AnItemNamingAWindowClassOpensItOnTheWindow) {
  SendMessageA(owner_->Handle(), WM_COMMAND, MAKEWPARAM(101, 0), 0);
  // The new window is owned by the window and shown.
  bool found = false;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    Ref<EventContext> object = GetObjectByHandle(h);
    if (object && IsInstanceOf(*object, "REPORTWINDOW"_sym)) {
      found = true;
      EXPECT_EQ(object->Owner().get(), owner_.get());
      EXPECT_TRUE(object->IsVisible());
      object->Destroy();
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(MenuCommands, AnyOtherItemGoesToMenuCommand) {
  SendMessageA(owner_->Handle(), WM_COMMAND, MAKEWPARAM(102, 0), 0);
  SendMessageA(owner_->Handle(), WM_COMMAND, MAKEWPARAM(555, 0), 0);  // no item at all
  ASSERT_EQ(owner_->calls.size(), 2u);
  auto& first = dynamic_cast<MenuCommandEvent&>(*owner_->calls[0].event);
  EXPECT_EQ(first.NameSym(), "NOSUCHTHING"_sym);
  EXPECT_EQ(dynamic_cast<MenuCommandEvent&>(*owner_->calls[1].event).ItemID(), 555);
  EXPECT_EQ(owner_->reportsOpened, 0);
}

TEST_F(MenuCommands, PreMenuCommandByNameTakesAnotherWindowsEvent) {
  // The grid's fallback: its own menu's command handed to the owner window's __PREMENUCOMMAND.
  auto other = MakeRef<Menu>();
  other->AppendItem(7, "Report", "OPENREPORT"_sym);
  auto event = MakeRef<MenuCommandEvent>(nullptr, WM_COMMAND, MAKEWPARAM(7, 0), 0);
  event->SetMenu(other);
  EXPECT_TRUE(Send(*owner_, "__PREMENUCOMMAND"_sym, Usual(event)).AsLogic());
  EXPECT_EQ(owner_->reportsOpened, 1);
}

TEST(App, ExecWhileEventDispatchesWhatWaitsAndKeepsWMQuit) {
  auto window = MakeRef<OwnerWindow>();
  auto control = MakeRef<RecordingControl>(window, 1);
  control->Clear();
  PostMessageA(control->Handle(), WM_KEYDOWN, 'A', 0);
  PostQuitMessage(5);  // Windows hands WM_QUIT out once the queue is empty
  PostMessageA(control->Handle(), WM_KEYDOWN, 'B', 0);
  EXPECT_EQ(Send(*GetAppObject(), "EXEC"_sym, EXECWHILEEVENT).AsLong(), 0);
  EXPECT_EQ(control->calls.size(), 2u);
  // The quit message met there was posted again: EXECNORMAL ends at once with its code.
  EXPECT_EQ(GetAppObject()->Exec(), 5);
  EXPECT_EQ(control->calls.size(), 2u);
  window->Destroy();
}

}  // namespace
}  // namespace tabrix::test
