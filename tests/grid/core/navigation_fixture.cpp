// navigation_fixture.cpp: the recording owner and the navigation probe.
#include "tests/grid/core/navigation_fixture.h"

#include <algorithm>

#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/support/gui.h"

namespace tabrix::test {

using namespace literals;

const ClassInfo& RecordingOwner::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<RecordingOwner, Window>("TESTNAVOWNER", [](ClassInfo& c) {
        // The mode is read by name from the event object in the first argument. A call without an
        // object adds no entry to appendModes, yet it still gets appendAnswer back, so a test can
        // set that answer at any time before the command runs.
        c.Method("RECORDAPPEND", [](Object& o, Args a) {
          auto& self = static_cast<RecordingOwner&>(o);
          if (!a.empty() && a[0].IsObject()) self.appendModes.push_back(IVarGet(*a[0].AsObject(), "MODE"_sym).AsLong());
          return self.appendAnswer;
        });
      });
  return cls;
}

// The notification code travels in the high word of wParam. The base class still handles the
// message, so recording does not change what the owner answers.
Usual RecordingOwner::ControlNotify(ControlEvent& event) {
  codes.push_back(HIWORD(event.WParam()));
  return Window::ControlNotify(event);
}

int RecordingOwner::Count(int32_t code) const {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// A value of any other type becomes "?", so an unexpected type shows up as a failed comparison
// instead of stopping the test. The text "1" gives "?", while the number 1 gives "1".
std::string Brief(const Usual& value) {
  if (value.IsNil()) return "NIL";
  if (value.IsLogic()) return value.AsLogic() ? "T" : "F";
  if (value.IsNumeric()) return std::to_string(value.AsLong());
  if (value.IsSymbol()) return value.AsSymbol().Name();
  return "?";
}

// Refused attempts are counted too. After a refusal editOpen stays true, so InEdit goes on
// reporting an open editor.
bool NavProbe::EditClose() {
  ++editCloses;
  if (closeAnswer) editOpen = false;
  return closeAnswer;
}

bool NavProbe::Edit() {
  // The flag is copied at the moment of the call because it may be cleared again before the test
  // can look at it. Answering false leaves the simulated editor closed.
  editsInternalMove.push_back(internalMove_);
  return false;
}

Usual NavProbe::Notify(const Usual& code, const Usual& description) {
  // A code that is not a number is stored as -99, so notifications and recNoAtNotify stay in step,
  // one entry each per call.
  notifications.emplace_back(code.IsNumeric() ? code.AsLong() : -99, description);
  const Ref<Object> server = Server();
  recNoAtNotify.push_back(server && Used() ? IVarGet(*server, "RECNO"_sym).AsLong() : 0);
  // The entry is written before the base class acts, so whatever that call sets off appears later
  // in sequence than its cause.
  sequence.push_back("NOTIFY " + Brief(code));
  return LayoutProbe::Notify(code, description);
}

bool NavProbe::Redraw(const Usual& area, const Usual& updateNow, const Usual& a3, const Usual& a4,
                      const Usual& a5, const Usual& a6, const Usual& a7, const Usual& a8, const Usual& a9) {
  RedrawCall call{area.IsSymbol() ? area.AsSymbol().Name() : std::string(), {}};
  // Trailing NILs are cut because omitted arguments arrive as NIL, but a NIL before a given
  // argument stays to hold its position. With a3 NIL, a4 5 and the rest omitted, the list is
  // "NIL", "5".
  std::vector<Usual> args{a3, a4, a5, a6, a7, a8, a9};
  while (!args.empty() && args.back().IsNil()) args.pop_back();
  for (const Usual& a : args) call.args.push_back(Brief(a));
  redraws.push_back(call);
  return LayoutProbe::Redraw(area, updateNow, a3, a4, a5, a6, a7, a8, a9);
}

bool NavProbe::Refresh(const Usual& mode) {
  refreshes.push_back(Brief(mode));
  return LayoutProbe::Refresh(mode);
}

bool NavProbe::AutoRefresh() {
  ++autoRefreshes;
  return LayoutProbe::AutoRefresh();
}

Usual NavProbe::EventHandler(ControlEvent& event) {
  // The low word of wParam is the scroll code. scrollActive_ is read before the base handler runs,
  // so the entry shows the state in which the message arrived.
  if (event.UMsg() == WM_VSCROLL) {
    sequence.push_back("VSCROLL " + std::to_string(LOWORD(event.WParam())) + " " +
                       (scrollActive_ ? "T" : "F") +
                       (reinterpret_cast<HWND>(event.LParam()) == verticalScrollBarHandle_ ? " BAR" : ""));
  }
  return LayoutProbe::EventHandler(event);
}

bool NavProbe::NotifyRecordChange(const Usual& code, const Usual& skip) {
  sequence.push_back("NOTIFYRECORDCHANGE " + Brief(code) + " " + Brief(skip));
  return LayoutProbe::NotifyRecordChange(code, skip);
}

std::vector<std::string> NavProbe::Heard() const {
  std::vector<std::string> heard;
  for (const auto& [code, description] : notifications) {
    if (code != 2) heard.push_back(std::to_string(code) + ":" + Brief(description));
  }
  return heard;
}

// editOpen and closeAnswer are left alone, since they are settings of the simulated editor and not
// recordings.
void NavProbe::Forget() {
  notifications.clear();
  recNoAtNotify.clear();
  redraws.clear();
  refreshes.clear();
  sequence.clear();
  editsInternalMove.clear();
  editCloses = 0;
  recalculations = 0;
  autoRefreshes = 0;
}

void NavigationTest::SetUp() {
  BindingTest::SetUp();
  hideDeleted_ = SetDeleted();
  recorder_ = MakeRef<RecordingOwner>();
  SetWindowPos(recorder_->Handle(), nullptr, 0, 0, kOwnerWidth, kOwnerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  recorder_->Show();
  PumpUntilIdle();
}

void NavigationTest::TearDown() {
  if (recorder_) recorder_->Destroy();
  recorder_.reset();
  SetDeleted(hideDeleted_);
  BindingTest::TearDown();
}

Ref<NavProbe> NavigationTest::MakeNav(int rows, const Ref<DataServer>& server, int32_t at) {
  auto grid = MakeRef<NavProbe>(recorder_, Usual(100), Point(0, 0), Dimension(300, 100),
                                Usual(static_cast<int32_t>(WS_CHILD)));
  EXPECT_TRUE(grid->Handle());
  grid->Show();
  PumpUntilIdle();
  SizeGrid(*grid, 300, HeightForRows(*grid, rows));
  EXPECT_EQ(grid->visibleRowCount_, rows);
  if (server) {
    // The server is positioned before it is bound, so the grid starts on that record and does not
    // have to follow a move.
    if (at > 0) server->GoTo(at);
    grid->Use(server);
    PumpUntilIdle();
  }
  // Showing, sizing and binding leave recordings of their own. They are dropped here so that a
  // test sees only what its own commands cause.
  grid->Forget();
  recorder_->codes.clear();
  return grid;
}

}  // namespace tabrix::test
