// routing_integration_test.cpp: the editor's keys through the whole grid: a real editor opened
// by EDIT, its messages routed to EDITEVENTHANDLER by the host's window procedure, the edit
// closed with write-back and the moves made.
#include <gtest/gtest.h>
#include <windows.h>

#include "host/rt/host_error.h"
#include "tests/grid/support/binding_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

class RoutedEditor : public BindingTest {
 protected:
  void TearDown() override {
    SetModifiers({});
    if (grid_) grid_->Destroy();
    grid_.reset();
    server_.reset();
    BindingTest::TearDown();
  }
  // Four numeric columns of six records (or of the given server), editable, under the
  // automatic edit mode.
  void Bind(const Usual& autoEdit, Ref<LoggingServer> server = nullptr) {
    grid_ = MakeProbeWithRows(10, 300);
    server_ = server ? server : MakeRef<LoggingServer>(WideStructure(4), WideRows(6, 4));
    grid_->Use(Usual(server_));
    grid_->Editable(true);
    // The editor opens on a grid of the foreground window that has the focus.
    SetForegroundWindow(owner_->Handle());
    grid_->SetFocus();
    PumpUntilIdle();
    ASSERT_EQ(GetFocus(), grid_->Handle());
    grid_->AutoEdit(autoEdit);
    PumpUntilIdle();
  }
  // Opens the editor on the current cell and answers its window.
  HWND Open() {
    if (!grid_->InEdit()) {
      EXPECT_TRUE(grid_->Edit()) << "visible " << IsWindowVisible(grid_->Handle()) << ", focus "
                                 << (GetFocus() == grid_->Handle() ? "on the grid" : "elsewhere");
    }
    PumpUntilIdle();
    return GetDlgItem(grid_->Handle(), 8001);
  }
  // A key of the editor window, as the keyboard would send it, with these modifiers held.
  void Press(HWND editor, UINT key, std::initializer_list<int> modifiers = {}) {
    SetModifiers(modifiers);
    SendMessageA(editor, WM_KEYDOWN, key, 1);
    SetModifiers({});
    PumpUntilIdle();
  }

  Ref<LayoutProbe> grid_;
  Ref<LoggingServer> server_;
};

TEST_F(RoutedEditor, ExcelKeysCloseWriteBackAndMove) {
  Bind("EXCEL"_sym);
  HWND editor = Open();
  ASSERT_TRUE(editor);
  Press(editor, VK_RIGHT);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(grid_->CurrentColumn(), 2);
  editor = Open();
  ASSERT_TRUE(editor);
  SetWindowTextA(editor, "77");
  Press(editor, VK_RETURN);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_EQ(grid_->CurrentRecNo(), 2) << "Enter goes on to the next record";
  EXPECT_EQ(grid_->CurrentColumn(), 2);
  server_->GoTo(1);
  EXPECT_EQ(server_->FieldGet(2).AsLong(), 77) << "the typed value was written back";
}

TEST_F(RoutedEditor, PermanentModeMovesTheOpenEditWithCtrl) {
  Bind(true);
  HWND editor = Open();
  ASSERT_TRUE(editor);
  Press(editor, VK_RIGHT);
  EXPECT_TRUE(grid_->InEdit()) << "Right without Ctrl moves the caret";
  EXPECT_EQ(grid_->CurrentColumn(), 1);
  Press(editor, VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(grid_->CurrentColumn(), 2);
  EXPECT_TRUE(grid_->InEdit()) << "the edit was reopened on the new cell";
  editor = GetDlgItem(grid_->Handle(), 8001);
  ASSERT_TRUE(editor);
  Press(editor, VK_DOWN);
  EXPECT_EQ(grid_->CurrentRecNo(), 2);
  EXPECT_TRUE(grid_->InEdit());
}

// A server whose records are locked by another client: every write raises.
class LockedServer : public LoggingServer {
 public:
  using LoggingServer::LoggingServer;
  Usual FieldPut(int32_t, const Usual&) override {
    throw HostError(ErrorKind::Data, "record locked", "FIELDPUT");
  }
};

// The typed text is not lost behind an editor that no longer edits: the edit stays open, and
// Esc still takes it down.
TEST_F(RoutedEditor, AWriteTheServerRefusesLeavesTheEditOpen) {
  Bind(Usual(), MakeRef<LockedServer>(WideStructure(4), WideRows(6, 4)));
  HWND editor = Open();
  ASSERT_TRUE(editor);
  SetWindowTextA(editor, "77");
  Press(editor, VK_RETURN);
  EXPECT_TRUE(grid_->InEdit());
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(grid_->CurrentRecNo(), 1);
  char text[16] = {};
  GetWindowTextA(editor, text, sizeof text);
  EXPECT_STREQ(text, "77");
  Press(editor, VK_ESCAPE);
  EXPECT_FALSE(grid_->InEdit());
  EXPECT_FALSE(IsWindow(editor)) << "cancelled and destroyed";
}

// The grid's window is destroyed (as when its owner window closes) while such an edit is open:
// the edit is cancelled and the grid still lets go of its server.
TEST_F(RoutedEditor, AGridDestroyedOverAWriteTheServerRefusesLetsGoOfItsServer) {
  Bind(Usual(), MakeRef<LockedServer>(WideStructure(4), WideRows(6, 4)));
  HWND editor = Open();
  ASSERT_TRUE(editor);
  SetWindowTextA(editor, "77");
  ASSERT_TRUE(server_->IsClient(*grid_));
  DestroyWindow(grid_->Handle());
  PumpUntilIdle();
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_TRUE(grid_->Destructed());
  EXPECT_FALSE(server_->IsClient(*grid_));
  EXPECT_EQ(server_->ClientCount(), 0u);
}

}  // namespace
}  // namespace tabrix::test
