// mouse_fixture.cpp: the mouse tests' owner, editors, grid probe, refusing client and helpers.
#include "tests/grid/input/mouse_fixture.h"

#include <algorithm>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/txserver/tx_array_server.h"
#include "tests/support/gui.h"

namespace tabrix::test {

using namespace literals;

const ClassInfo& MouseOwner::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<MouseOwner, Window>("TESTMOUSEOWNER");
  return cls;
}

// The raw parameters are recorded before the base class handles the event, so a command counts
// whatever the base handler makes of it.
Usual MouseOwner::ControlNotify(ControlEvent& event) {
  commands.push_back({event.WParam(), event.LParam()});
  return Window::ControlNotify(event);
}

// A WM_COMMAND carries its notification code in the high word of wParam. The wanted code is cut to
// 16 bits as well, so that both sides compare as WORDs.
int MouseOwner::Count(int32_t code) const {
  return static_cast<int>(std::count_if(commands.begin(), commands.end(), [code](const Command& c) {
    return HIWORD(c.wParam) == static_cast<WORD>(code);
  }));
}

namespace {

// The press ends here: it is recorded, answered with 0 and not passed to the control's base class,
// so the control's own reaction to the mouse does not run.
Usual Note(EventContext& control, std::vector<Press>& presses, MouseEvent& event) {
  presses.push_back({event.UMsg(), event.WParam(), event.LParam()});
  control.EventReturnValue(0);
  return Usual(0);
}

}  // namespace

Usual PressControl::MouseButtonDown(MouseEvent& event) { return Note(*this, presses, event); }
Usual PressControl::MouseButtonUp(MouseEvent& event) { return Note(*this, presses, event); }
Usual PressButton::MouseButtonDown(MouseEvent& event) { return Note(*this, presses, event); }
Usual PressButton::MouseButtonUp(MouseEvent& event) { return Note(*this, presses, event); }
Usual PressEdit::MouseButtonDown(MouseEvent& event) { return Note(*this, presses, event); }

// Attempts are counted before it is known whether they succeed. With editor set, opening is
// simulated by state alone: the control is adopted and the grid flagged as editing. Without it the
// grid's real editor opens.
bool MouseGrid::Edit() {
  ++edits;
  if (internalMove_) ++editsUnderInternalMove;
  if (!editor) return GridProbe::Edit();
  if (editable_ && currentRow_ > 0 && currentColumn_ > 0) {
    editControl_ = editor;
    editActive_ = true;
  }
  return InEdit();
}

// Refused closes count too. onClose runs while editActive_ is still true, standing in for a
// write-back that moves rows before the click goes on.
bool MouseGrid::EditClose() {
  ++closes;
  if (!editor) return GridProbe::EditClose();
  if (!closeAnswer) return false;
  if (onClose) onClose();
  editActive_ = false;
  return true;
}

bool MouseGrid::CellSelect() {
  ++cellSelects;
  return GridProbe::CellSelect();
}

const ClassInfo& MoveRefuser::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<MoveRefuser>("TESTMOUSEREFUSER", [](ClassInfo& c) {
        // Only a numeric first argument of 2 can be answered with false, and only while refuse is
        // set. An empty list, a non-number or another code gets true. The empty check must come
        // first, as a[0] is read after it.
        c.Method("NOTIFY", [](Object& o, Args a) {
          auto& self = static_cast<MoveRefuser&>(o);
          const bool consent = !a.empty() && a[0].IsNumeric() && a[0].AsLong() == 2;
          return consent && self.refuse ? Usual(false) : Usual(true);
        });
      });
  return cls;
}

void PrintTo(const CurrentCell& cell, std::ostream* os) {
  *os << "{column " << cell.column << ", record " << cell.recNo << "}";
}

void MouseTest::SetUp() {
  GridTest::SetUp();
  owner_->Destroy();
  mouseOwner_ = MakeRef<MouseOwner>();
  // Both references name the same window, so helpers of the base fixture that use owner_ work with
  // the recording owner.
  owner_ = mouseOwner_;
  RECT frame{0, 0, kOwnerWidth, kOwnerHeight};
  // Turns the wanted client size into an outer size. Left and top become negative: with borders of
  // 8, a width of 300 gives -8 to 308, hence 316 by subtraction.
  AdjustWindowRectEx(&frame, Style(owner_->Handle()), FALSE, ExStyle(owner_->Handle()));
  SetWindowPos(owner_->Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  owner_->Show();
  PumpUntilIdle();
}

void MouseTest::TearDown() {
  if (grid_) grid_->Destroy();
  grid_.reset();
  server_.reset();
  mouseOwner_.reset();
  GridTest::TearDown();
}

void MouseTest::Bind(int records) {
  std::vector<FieldDef> structure = NumberedStructure();
  structure.push_back({"C", "C", 4, 0});
  std::vector<std::vector<Usual>> rows = NumberedRows(records);
  for (int i = 0; i < records; ++i)
    rows[static_cast<size_t>(i)].push_back(Usual("c" + std::to_string(i + 1)));
  BindServer(TxArrayServer::Make(structure, rows));
}

void MouseTest::BindServer(Ref<TxArrayServer> server) {
  // A test may bind several times, so the previous grid's window goes before its server is
  // replaced.
  if (grid_) grid_->Destroy();
  server_ = std::move(server);
  grid_ = MakeRef<MouseGrid>(owner_, Usual(100), Point(10, 10), Dimension(300, 200), Usual());
  ASSERT_TRUE(grid_->Handle());
  grid_->Show();
  grid_->Use(Usual(server_));
  PumpUntilIdle();
  ASSERT_EQ(grid_->columnOpenCount_, 3);
  ASSERT_EQ(Current(), (CurrentCell{1, 1}));
  ASSERT_EQ(Selection(), "1[1]");
  // Binding itself may select a cell and notify the owner; clearing here lets tests count only
  // what their own presses cause.
  grid_->cellSelects = 0;
  mouseOwner_->commands.clear();
}

POINT MouseTest::CellPoint(int32_t column, int32_t recNo) {
  RECT r{};
  EXPECT_TRUE(grid_->GetCellRect(column, recNo, recNo, r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT MouseTest::SelectorPoint(int32_t recNo) {
  RECT r{};
  EXPECT_TRUE(grid_->GetSelectorRect(recNo, recNo, r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MouseTest::Post(UINT message, POINT at, WPARAM keys) {
  PostMouse(grid_->Handle(), message, at.x, at.y, keys);
  PumpUntilIdle();
}

// Builds the event without queueing a message. x goes into the low word and y into the high word,
// 16 bits each.
Ref<MouseEvent> MouseTest::Event(UINT message, POINT at, WPARAM keys) {
  return MakeRef<MouseEvent>(grid_->Handle(), message, keys, MAKELPARAM(at.x, at.y), grid_);
}

// The owner is made the foreground window first, so that the focus changes of the presses
// need no activation. A focus that is taken away meanwhile (another process of the session
// giving up the foreground late) is given back, a bounded number of times.
bool MouseTest::FocusSteadily(HWND target) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    SetForegroundWindow(owner_->Handle());
    SetActiveWindow(owner_->Handle());
    SetFocus(target);
    // Focus is checked only after pumping, so a loss during those 30 ms leads to another attempt.
    PumpFor(30);
    if (GetFocus() == target) return true;
  }
  return false;
}

bool MouseTest::FocusOwner() { return FocusSteadily(owner_->Handle()); }

bool MouseTest::FocusGrid() { return FocusSteadily(grid_->Handle()); }

bool MouseTest::FocusArrives(HWND hwnd) {
  // Unlike FocusSteadily this only waits, so it proves that the press itself moved the focus. The
  // unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const DWORD start = GetTickCount();
  while (GetFocus() != hwnd && GetTickCount() - start < 1000) PumpFor(10);
  return GetFocus() == hwnd;
}

// Writes entries in list order, unsorted, so comparisons also fix the order: columns 2 and 3 of
// record 5 give "5[2,3]", an entry without columns "1[]", an empty list "".
std::string MouseTest::Selection() const {
  std::string text;
  for (const SelectionEntry& e : grid_->selectionList_) {
    if (!text.empty()) text += ' ';
    text += std::to_string(e.recNo) + '[';
    for (size_t i = 0; i < e.columns.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(e.columns[i]);
    }
    text += ']';
  }
  return text;
}

}  // namespace tabrix::test
