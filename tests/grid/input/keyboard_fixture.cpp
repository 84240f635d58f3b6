// keyboard_fixture.cpp: the recording owner, the logging grid and the key presses of the
// keyboard tests.
#include "tests/grid/input/keyboard_fixture.h"

#include <algorithm>

#include "host/gui/edit_controls.h"
#include "host/rt/class_info.h"
#include "tests/support/gui.h"

namespace tabrix::test {

namespace {

// The spelling of a logic in the log; the tests compare whole lines such as "FLAGS T F F"
// literally.
std::string Logic(bool b) { return b ? "T" : "F"; }

// A symbol goes in by its name, so a skip by #LINEFORWARDS reads "SKIP LINEFORWARDS 5 T". A value
// of any type not tested here becomes "?".
std::string Brief(const Usual& value) {
  if (value.IsNil()) return "NIL";
  if (value.IsLogic()) return Logic(value.AsLogic());
  if (value.IsNumeric()) return std::to_string(value.AsLong());
  if (value.IsSymbol()) return value.AsSymbol().Name();
  return "?";
}

// Repeat count 1 in the low word and the scan code from bit 16 up; for Enter, scan code 0x1C, that
// is 0x1C0001. The previous-state and release bits stay 0, as for a fresh press.
LPARAM KeyLParam(int vk) {
  return 1 | (static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(vk), MAPVK_VK_TO_VSC)) << 16);
}

}  // namespace

const ClassInfo& KeyOwner::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<KeyOwner, Window>("TESTKEYOWNER");
  return cls;
}

// For a WM_COMMAND from a control the high word is the notice code, the low word the control id
// and lParam the sender's window. The notice is kept before the base class acts on it.
Usual KeyOwner::ControlNotify(ControlEvent& event) {
  notices.push_back({HIWORD(event.WParam()), LOWORD(event.WParam()),
                     reinterpret_cast<HWND>(event.LParam())});
  return Window::ControlNotify(event);
}

Usual KeyOwner::PreMenuCommand(MenuCommandEvent& event) {
  menuCommands.push_back(LOWORD(event.WParam()));
  return Window::PreMenuCommand(event);
}

int KeyOwner::Count(int32_t code) const {
  return static_cast<int>(
      std::count_if(notices.begin(), notices.end(), [code](const Notice& n) { return n.code == code; }));
}

Usual RecordingCheckBox::Dispatch(ControlEvent& event) {
  received.emplace_back(event.UMsg(), event.WParam());
  return CheckBox::Dispatch(event);
}

DWORD KeyGrid::SelectionFlags(bool shift, bool ctrl, bool keyboard) {
  log.push_back("FLAGS " + Logic(shift) + " " + Logic(ctrl) + " " + Logic(keyboard));
  return LayoutProbe::SelectionFlags(shift, ctrl, keyboard);
}

// The pending flags and INTERNALMOVE are read before the move runs, so the line shows what the key
// handler had set for it. After the move the key's own bits are gone again.
bool KeyGrid::Skip(const Usual& skip) {
  log.push_back("SKIP " + Brief(skip) + " " + std::to_string(pendingSelectionFlags_) + " " +
                Logic(internalMove_));
  return LayoutProbe::Skip(skip);
}

bool KeyGrid::GoTop() {
  log.push_back("GOTOP " + std::to_string(pendingSelectionFlags_) + " " + Logic(internalMove_));
  return LayoutProbe::GoTop();
}

bool KeyGrid::GoBottom() {
  log.push_back("GOBOTTOM " + std::to_string(pendingSelectionFlags_) + " " + Logic(internalMove_));
  return LayoutProbe::GoBottom();
}

// The scroll and edit arguments are passed on but not logged. In "SKIPTOCELL FIRST SELECTABLE 5 F
// T" the 5 is the flags, F is skipRow and T is INTERNALMOVE.
bool KeyGrid::SkipToCell(const Usual& direction, const Usual& kind, const Usual& flags,
                         const Usual& skipRow, const Usual& scroll, const Usual& edit) {
  log.push_back("SKIPTOCELL " + Brief(direction) + " " + Brief(kind) + " " + Brief(flags) + " " +
                Brief(skipRow) + " " + Logic(internalMove_));
  return LayoutProbe::SkipToCell(direction, kind, flags, skipRow, scroll, edit);
}

bool KeyGrid::SelectionChange(DWORD flags, int32_t column, int32_t row, int32_t recNo) {
  log.push_back("SELECTIONCHANGE " + std::to_string(flags) + " " + std::to_string(column) + " " +
                std::to_string(row) + " " + std::to_string(recNo));
  return LayoutProbe::SelectionChange(flags, column, row, recNo);
}

bool KeyGrid::Refresh(const Usual& mode) {
  log.push_back("REFRESH");
  return LayoutProbe::Refresh(mode);
}

bool KeyGrid::CellDoubleClick() {
  log.push_back("CELLDOUBLECLICK");
  return LayoutProbe::CellDoubleClick();
}

bool KeyGrid::Edit() {
  log.push_back("EDIT " + Logic(internalMove_));
  const Ref<EventContext> self(this);
  const Point at(0, 0);
  const Dimension size(60, 20);
  switch (editor) {
    case Editor::Real:
      return LayoutProbe::Edit();
    case Editor::Refuse:
      return false;
    case Editor::Text:
      standIn = MakeRef<SingleLineEdit>(self, Usual(EDITCONTROLID), at, size);
      break;
    case Editor::CheckBox:
      standIn = MakeRef<RecordingCheckBox>(self, Usual(EDITCONTROLID), at, size);
      break;
    case Editor::PushButton:
      standIn = MakeRef<PushButton>(self, Usual(EDITCONTROLID), at, size, Usual("Go"));
      break;
  }
  editControl_ = standIn;
  editActive_ = true;
  return true;
}

Usual KeyGrid::Default(ControlEvent& event) {
  defaults.push_back(event.UMsg());
  return LayoutProbe::Default(event);
}

Usual KeyGrid::EventHandler(ControlEvent& event) {
  // The stand-in's commands stop here: the grid's own handling would close a real edit.
  if (event.UMsg() == WM_COMMAND && standIn && event.LParam() == reinterpret_cast<LPARAM>(standIn->Handle())) {
    commands.emplace_back(event.WParam(), event.LParam());
    return Usual(0);
  }
  return LayoutProbe::EventHandler(event);
}

// Lines come back in log order, whatever the order of the words.
std::vector<std::string> KeyGrid::Lines(std::initializer_list<const char*> words) const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    // The whole first word is compared, so "SKIP" does not pick up SKIPTOCELL lines. A line
    // without a space, such as "REFRESH", is its own first word.
    const std::string word = line.substr(0, line.find(' '));
    for (const char* w : words) {
      if (word == w) lines.push_back(line);
    }
  }
  return lines;
}

void KeyGrid::DropStandIn() {
  if (!standIn) return;
  if (editControl_ == standIn) {
    editControl_ = nullptr;
    editActive_ = false;
  }
  standIn->Destroy();
  standIn = nullptr;
}

void KeyboardTest::SetUp() {
  BindingTest::SetUp();
  SetModifiers({});
  keyOwner_ = MakeRef<KeyOwner>();
  SetWindowPos(keyOwner_->Handle(), nullptr, 0, 0, kOwnerWidth, kOwnerHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
  keyOwner_->Show();
  PumpUntilIdle();
}

void KeyboardTest::TearDown() {
  SetModifiers({});
  if (grid_) {
    grid_->DropStandIn();
    grid_->Destroy();
  }
  grid_.reset();
  server_.reset();
  if (keyOwner_) keyOwner_->Destroy();
  keyOwner_.reset();
  BindingTest::TearDown();
}

// May be called repeatedly in one test, as the table of record moves does; each call replaces the
// grid and the server but keeps the owner and its menuCommands.
Ref<KeyGrid> KeyboardTest::MakeKeyGrid(int records, int32_t at) {
  if (grid_) {
    grid_->DropStandIn();
    grid_->Destroy();
  }
  grid_ = MakeRef<KeyGrid>(keyOwner_, Usual(100), Point(0, 0), Dimension(300, 100),
                           Usual(static_cast<int32_t>(WS_CHILD)));
  EXPECT_TRUE(grid_->Handle());
  grid_->Show();
  PumpUntilIdle();
  // Sized before binding, as the expected records depend on it: with five rows a page is four
  // records, so Page Down goes from 10 to 14.
  SizeGrid(*grid_, 300, HeightForRows(*grid_, kRows));
  EXPECT_EQ(grid_->visibleRowCount_, kRows);
  server_ = MakeArrayServer(records);
  if (at > 0) server_->GoTo(at);
  grid_->Use(Usual(server_));
  PumpUntilIdle();
  // Cleared last, after the pump, so that calls and notices from showing and binding do not count
  // as the key's.
  grid_->log.clear();
  grid_->defaults.clear();
  keyOwner_->notices.clear();
  return grid_;
}

// Calls KEYDOWN directly, without the window's dispatch, so the test gets the answer itself and
// any exception.
Usual KeyboardTest::Press(int vk, const std::vector<int>& held, UINT message) {
  Hold(held);
  auto event = MakeRef<KeyEvent>(grid_->Handle(), message, static_cast<WPARAM>(vk), KeyLParam(vk),
                                 Ref<EventContext>(grid_));
  Usual answer;
  try {
    answer = grid_->KeyDown(*event);
  } catch (...) {
    // A key command may throw; without this the held keys would stay down for the presses that
    // follow.
    SetModifiers({});
    throw;
  }
  SetModifiers({});
  return answer;
}

// Here wParam is a character code, not a virtual key: 40 is '(' here but Down in Press.
Usual KeyboardTest::Char(int ch, const std::vector<int>& held, UINT message) {
  Hold(held);
  auto event = MakeRef<KeyEvent>(grid_->Handle(), message, static_cast<WPARAM>(ch), LPARAM(1),
                                 Ref<EventContext>(grid_));
  Usual answer = grid_->KeyChar(*event);
  SetModifiers({});
  return answer;
}

void KeyboardTest::Post(int vk, const std::vector<int>& held) {
  Hold(held);
  PostKey(grid_->Handle(), static_cast<UINT>(vk));
  // The posted key is handled only in this pump, so the modifiers must stay held until it returns.
  PumpUntilIdle();
  SetModifiers({});
}

// Counts since defaults was last cleared, with Alt's WM_SYSKEYDOWN included.
int KeyboardTest::KeyDefaults() const {
  return static_cast<int>(std::count(grid_->defaults.begin(), grid_->defaults.end(), UINT(WM_KEYDOWN)) +
                          std::count(grid_->defaults.begin(), grid_->defaults.end(), UINT(WM_SYSKEYDOWN)));
}

// Each braced list has a fixed length, hence one case per size; keys after the third are ignored.
void KeyboardTest::Hold(const std::vector<int>& keys) {
  switch (keys.size()) {
    case 0: SetModifiers({}); break;
    case 1: SetModifiers({keys[0]}); break;
    case 2: SetModifiers({keys[0], keys[1]}); break;
    default: SetModifiers({keys[0], keys[1], keys[2]}); break;
  }
}

}  // namespace tabrix::test
