// keyboard_fixture.h: what the keyboard tests share: an owner window that records the commands
// it gets, a grid that logs the members its keys call (and can stand in an editor of its own),
// and key presses by direct call and by posted messages with the modifier state set.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/gui/button_controls.h"
#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/window.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

// An owner window (class TESTKEYOWNER) that notes every WM_COMMAND: control notices by code and
// sender, menu commands by id.
class KeyOwner : public Window {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  Usual ControlNotify(ControlEvent& event) override;
  Usual PreMenuCommand(MenuCommandEvent& event) override;
  int Count(int32_t code) const;

  struct Notice {
    int32_t code;
    int32_t id;
    HWND sender;
  };
  std::vector<Notice> notices;
  std::vector<int32_t> menuCommands;
};

// A check box that notes the messages it is sent or posted (message, wParam).
class RecordingCheckBox : public CheckBox {
 public:
  using CheckBox::CheckBox;
  Usual Dispatch(ControlEvent& event) override;
  std::vector<std::pair<UINT, WPARAM>> received;
};

// The grid of the keyboard tests. Its log has one line per call of the members the keys reach:
//   "FLAGS <shift> <ctrl> <keyboard>", "SKIP <arg> <pending flags> <internalMove>",
//   "GOTOP <pending> <internalMove>", "GOBOTTOM ...", "SKIPTOCELL <direction> <kind> <flags>
//   <skipRow> <internalMove>", "SELECTIONCHANGE <flags> <column> <row> <recNo>", "REFRESH",
//   "CELLDOUBLECLICK", "EDIT <internalMove>"; logic values as T or F.
class KeyGrid : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  using Tabrix::autoEditMode_;
  using Tabrix::autoSkip_;
  using Tabrix::editActive_;
  using Tabrix::editControl_;
  using Tabrix::editable_;
  using Tabrix::keyCommand_;

  // What EDIT does: the grid's own editing, a refusal, or a stand-in editor of that class (a
  // child of the grid with the editors' control id) that is then open.
  enum class Editor { Real, Refuse, Text, CheckBox, PushButton };

  DWORD SelectionFlags(bool shift, bool ctrl, bool keyboard) override;
  bool Skip(const Usual& skip = Usual()) override;
  bool GoTop() override;
  bool GoBottom() override;
  bool SkipToCell(const Usual& direction, const Usual& kind, const Usual& flags, const Usual& skipRow,
                  const Usual& scroll, const Usual& edit) override;
  bool SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) override;
  bool Refresh(const Usual& mode = Usual()) override;
  bool CellDoubleClick() override;
  bool Edit() override;
  Usual Default(ControlEvent& event) override;
  Usual EventHandler(ControlEvent& event) override;

  // The log lines that begin with one of the words.
  std::vector<std::string> Lines(std::initializer_list<const char*> words) const;
  // Lets go of a stand-in editor, so that the grid's own closing never meets it.
  void DropStandIn();

  Editor editor = Editor::Refuse;
  std::vector<std::string> log;
  std::vector<UINT> defaults;                       // messages whose default processing ran
  std::vector<std::pair<WPARAM, LPARAM>> commands;  // WM_COMMANDs from the stand-in editor
  Ref<Control> standIn;
};

class KeyboardTest : public BindingTest {
 protected:
  static constexpr int kRecords = 30;
  static constexpr int kRows = 5;
  static constexpr int32_t kStart = 10;

  void SetUp() override;
  void TearDown() override;

  // A shown grid on the owner with kRows visible rows, bound to a new server of `records`
  // records standing on record at; the logs start empty.
  Ref<KeyGrid> MakeKeyGrid(int records = kRecords, int32_t at = kStart);

  // KEYDOWN called with a key event of message for vk while exactly the keys in held are down.
  Usual Press(int vk, const std::vector<int>& held = {}, UINT message = WM_KEYDOWN);
  Usual Char(int ch, const std::vector<int>& held = {}, UINT message = WM_CHAR);
  // The key posted to the grid window (down and up) and the queue pumped, with held down.
  void Post(int vk, const std::vector<int>& held = {});
  // How often the default processing of a key down ran (moves and repaints run other messages').
  int KeyDefaults() const;
  // SetModifiers with up to three keys.
  static void Hold(const std::vector<int>& keys);

  Ref<KeyOwner> keyOwner_;
  Ref<KeyGrid> grid_;
  Ref<TxArrayServer> server_;
};

}  // namespace tabrix::test
