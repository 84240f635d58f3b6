// dispatch_fixture.cpp: the recording owner and grid of the dispatch tests and their grid set-up.
#include "tests/grid/input/dispatch_fixture.h"

#include <gtest/gtest.h>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "tests/support/gui.h"

namespace tabrix::test {

using namespace literals;

namespace {

// Gives an argument the form used in the recorded call texts: symbols get a leading #, so #NEXT
// cannot be mistaken for other text, and a number is written as a long. A kind not listed becomes
// a question mark, which keeps the number of words in the text steady.
std::string Text(const Usual& u) {
  if (u.IsNil()) return "NIL";
  if (u.IsLogic()) return u.AsLogic() ? "TRUE" : "FALSE";
  if (u.IsSymbol()) return "#" + std::string(u.AsSymbol().Name());
  if (u.IsNumeric()) return std::to_string(u.AsLong());
  return "?";
}

}  // namespace

const ClassInfo& DispatchOwner::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<DispatchOwner, Window>("TESTDISPATCHOWNER", [](ClassInfo& c) {
        for (const char* name :
             {"CAPTIONCLICK", "CAPTIONDOUBLECLICK", "FOOTERCLICK", "FOOTERDOUBLECLICK", "CONTROLFOCUSCHANGE"}) {
          // The lambda keeps a copy of the pointer, not of the text; that holds because the names
          // are string literals, which live as long as the program.
          c.Method(name, [name](Object& o, Args a) {
            // A call without arguments is recorded too, with a null event.
            static_cast<DispatchOwner&>(o).received.push_back({name, a.empty() ? nullptr : a[0].AsObject()});
            return Usual(true);
          });
        }
      });
  return cls;
}

Usual DispatchOwner::PreMenuCommand(MenuCommandEvent& event) {
  // Goes into the same list as the notifications, so Methods() also shows the order between the
  // two kinds.
  received.push_back({"__PREMENUCOMMAND", Ref<Object>(&event)});
  return Usual(false);
}

std::vector<std::string> DispatchOwner::Methods() const {
  std::vector<std::string> names;
  for (const Received& r : received) names.push_back(r.method);
  return names;
}

std::vector<std::string> DispatchProbe::Texts() const {
  std::vector<std::string> texts;
  for (const Call& c : calls) texts.push_back(c.text);
  return texts;
}

bool DispatchProbe::SkipToCell(const Usual& direction, const Usual& kind, const Usual& flags,
                               const Usual& skipRow, const Usual&, const Usual&) {
  // The last two arguments, scroll and edit, are left out of the text, so no test can check them
  // through it. No cell is changed; the caller just gets skipAnswer.
  calls.push_back({"SKIPTOCELL " + Text(direction) + " " + Text(kind) + " " + Text(flags) + " " + Text(skipRow),
                   internalMove_});
  return skipAnswer;
}

bool DispatchProbe::Edit() {
  calls.push_back({"EDIT", internalMove_});
  return true;
}

bool DispatchProbe::EditClose() {
  calls.push_back({"EDITCLOSE", internalMove_});
  // With closeAnswer false the edit stays open, and InEdit() goes on saying so, as with an editor
  // that refuses to close.
  if (closeAnswer) editing = false;
  return closeAnswer;
}

// Unlike EditClose this cannot be refused: closeAnswer plays no part.
bool DispatchProbe::EditCancel() {
  calls.push_back({"EDITCANCEL", internalMove_});
  editing = false;
  return true;
}

bool DispatchProbe::ResizeColumn(int32_t n) {
  calls.push_back({"RESIZECOLUMN " + std::to_string(n), internalMove_});
  // The real member would run a mouse loop; with deferLoops the call is only recorded and reported
  // as done. MoveColumn does the same.
  return deferLoops ? true : LayoutProbe::ResizeColumn(n);
}

bool DispatchProbe::MoveColumn(int32_t n) {
  calls.push_back({"MOVECOLUMN " + std::to_string(n), internalMove_});
  return deferLoops ? true : LayoutProbe::MoveColumn(n);
}

bool DispatchProbe::ResizeColumnAuto(int32_t n) {
  calls.push_back({"RESIZECOLUMNAUTO " + std::to_string(n), internalMove_});
  // Runs the real fitting whatever deferLoops says.
  return LayoutProbe::ResizeColumnAuto(n);
}

Usual DispatchProbe::ContextMenuShow(ControlEvent& event) {
  // Without a set answer the grid's own member runs and nothing is recorded.
  if (!contextAnswer) return LayoutProbe::ContextMenuShow(event);
  calls.push_back({"CONTEXTMENUSHOW " + std::to_string(event.LParam()), internalMove_});
  return *contextAnswer;
}

// The grid's own key handling never runs here or in KeyChar; both return keyAnswer, whatever the
// key.
Usual DispatchProbe::KeyDown(KeyEvent& event) {
  calls.push_back({"KEYDOWN " + std::to_string(event.KeyCode()), internalMove_});
  return keyAnswer;
}

Usual DispatchProbe::KeyChar(KeyEvent& event) {
  calls.push_back({"KEYCHAR " + std::to_string(event.KeyCode()), internalMove_});
  return keyAnswer;
}

Usual DispatchProbe::MenuInit(MenuInitEvent& event) {
  calls.push_back({"MENUINIT", internalMove_});
  // Nil means that the grid's own member answers, so a test cannot make the probe itself answer
  // nil. MenuSelect follows the same rule.
  return menuAnswer.IsNil() ? LayoutProbe::MenuInit(event) : menuAnswer;
}

Usual DispatchProbe::MenuSelect(MenuSelectEvent& event) {
  calls.push_back({"MENUSELECT", internalMove_});
  return menuAnswer.IsNil() ? LayoutProbe::MenuSelect(event) : menuAnswer;
}

Usual DispatchProbe::VerticalScroll(ScrollEvent& event) {
  // The low word of a scroll message's wParam is the request code; a thumb position in the high
  // word is not recorded.
  calls.push_back({"VSCROLL " + std::to_string(LOWORD(event.WParam())), internalMove_});
  return LayoutProbe::VerticalScroll(event);
}

void DispatchTest::SetUp() {
  BindingTest::SetUp();
  commands_ = MakeRef<DispatchOwner>();
  // The owner is larger than the 300 by 200 grid, which leaves room beside it for another control.
  SetWindowPos(commands_->Handle(), nullptr, 20, 20, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
  commands_->Show();
  grid_ = MakeRef<DispatchProbe>(commands_, Usual(100), Point(0, 0), Dimension(300, 200),
                                 Usual(static_cast<int32_t>(WS_CHILD | WS_TABSTOP)));
  // A failure ends SetUp here and the test body is skipped, but TearDown still runs.
  ASSERT_TRUE(grid_->Handle());
  grid_->Show();
  PumpUntilIdle();
  FixLayout(*grid_, {.selector = 0, .caption = 25, .footer = 15, .row = 20});
  grid_->Use(MakeRef<TxArrayServer>(WideStructure(4), WideRows(30, 4)));
  // Four columns of 60 fill 240 of the 300 pixels, so the right end of the grid has no column. The
  // widths count only after the columns exist, hence after Use, and Recalculate follows them.
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(60);
  grid_->Recalculate();
  grid_->CommandOwner(commands_);
  Validate(grid_->Handle());
}

void DispatchTest::TearDown() {
  // The grid is a child window of the owner and goes first. The checks cover a SetUp that stopped
  // early.
  if (grid_) grid_->Destroy();
  grid_.reset();
  if (commands_) commands_->Destroy();
  commands_.reset();
  BindingTest::TearDown();
}

Usual DispatchTest::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  Ref<ControlEvent> event = MakeRef<ControlEvent>(grid_->Handle(), message, wParam, lParam);
  return Send(Usual(Ref<Object>(grid_)), "EVENTHANDLER"_sym, Usual(event));
}

LPARAM DispatchTest::ScreenPoint(int x, int y) const {
  POINT p{x, y};
  ClientToScreen(grid_->Handle(), &p);
  return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

POINT DispatchTest::CaptionPoint(int n) const {
  RECT r{};
  grid_->GetCaptionRect(n, r);
  // The middle keeps the point away from the column's borders, where a press would mean resizing.
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT DispatchTest::FooterPoint(int n) const {
  RECT r{};
  grid_->GetFooterRect(n, r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace tabrix::test
