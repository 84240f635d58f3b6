// navigation_fixture.h: what the navigation, current-cell, refresh and record-command tests
// share: an owner window that records the grid's command messages and RECORDAPPEND calls, and a
// grid probe whose in-cell editor is simulated and which notes the notifications, redraw
// requests, refreshes and scroll messages it gets.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/gui/control_event.h"
#include "host/gui/window.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

// An owner window of class TESTNAVOWNER: a method RECORDAPPEND that notes the event's mode and
// answers appendAnswer; every WM_COMMAND the grid sends it is noted by its code.
class RecordingOwner : public Window {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  Usual ControlNotify(ControlEvent& event) override;
  int Count(int32_t code) const;

  std::vector<int32_t> codes;
  std::vector<int32_t> appendModes;
  Usual appendAnswer;
};

// One redraw request: the area's name ("" for no symbol) and the arguments from the third on,
// each written as a number, "T", "F" or "NIL".
struct RedrawCall {
  std::string area;
  std::vector<std::string> args;
};

class NavProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  using Tabrix::autoAppend_;
  using Tabrix::autoEditMode_;
  using Tabrix::autoRefreshTime_;
  using Tabrix::currentMode_;
  using Tabrix::editable_;
  using Tabrix::refreshPending_;
  using Tabrix::scrollActive_;

  // The simulated editor: open while editOpen; EditClose answers closeAnswer (and closes on TRUE).
  bool InEdit() override { return editOpen; }
  bool EditClose() override;
  bool Edit() override;
  bool EditRecalculate(const Usual&, const Usual&, const Usual&, const Usual&) override {
    ++recalculations;
    return true;
  }
  Usual Notify(const Usual& code, const Usual& description = Usual()) override;
  bool Redraw(const Usual& area = Usual(), const Usual& updateNow = Usual(), const Usual& a3 = Usual(),
              const Usual& a4 = Usual(), const Usual& a5 = Usual(), const Usual& a6 = Usual(),
              const Usual& a7 = Usual(), const Usual& a8 = Usual(), const Usual& a9 = Usual()) override;
  bool Refresh(const Usual& mode = Usual()) override;
  bool AutoRefresh() override;
  Usual EventHandler(ControlEvent& event) override;
  bool NotifyRecordChange(const Usual& code = Usual(), const Usual& skip = Usual()) override;

  // The notification codes heard (code 2 left out) with their descriptions ("NIL" or a number).
  std::vector<std::string> Heard() const;
  void Forget();

  bool editOpen = false;
  bool closeAnswer = true;
  int editCloses = 0;
  std::vector<bool> editsInternalMove;  // INTERNALMOVE at each EDIT call
  int recalculations = 0;
  std::vector<std::pair<int32_t, Usual>> notifications;
  std::vector<int32_t> recNoAtNotify;  // the server's record as each notification came
  std::vector<RedrawCall> redraws;
  std::vector<std::string> refreshes;  // the mode of each REFRESH: "NIL", "T", or the symbol
  int autoRefreshes = 0;
  // "NOTIFY <code>", "NOTIFYRECORDCHANGE <code> <skip>", "VSCROLL <code> <scrollActive>[ BAR]"
  std::vector<std::string> sequence;
};

// The value of a redraw argument or notification description as a short text.
std::string Brief(const Usual& value);

class NavigationTest : public BindingTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible grid on the recording owner whose data area counts `rows` visible rows, bound to
  // server, the server standing on record `at` (0: where it stands).
  Ref<NavProbe> MakeNav(int rows, const Ref<DataServer>& server, int32_t at = 0);

  Ref<RecordingOwner> recorder_;
  bool hideDeleted_ = false;  // the application's setting before the test
};

}  // namespace tabrix::test
