// dispatch_fixture.h: what the window-message dispatch tests share: a grid that records the
// members the handler routes to (and lets a test choose their answers), an owner window that
// records the notifications it gets, and messages sent to the handler or to the real window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/gui/key_event.h"
#include "host/gui/menu_events.h"
#include "host/gui/scroll_event.h"
#include "host/gui/window.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {

// A command owner whose class TESTDISPATCHOWNER has CAPTIONCLICK, CAPTIONDOUBLECLICK,
// FOOTERCLICK, FOOTERDOUBLECLICK and CONTROLFOCUSCHANGE; its menu command path is recorded too.
class DispatchOwner : public Window {
 public:
  DispatchOwner() = default;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  Usual PreMenuCommand(MenuCommandEvent& event) override;
  struct Received {
    std::string method;
    Ref<Object> event;
  };
  std::vector<Received> received;
  std::vector<std::string> Methods() const;
};

// A grid whose routed-to members record their calls ("NAME arg arg ..." with the state of
// INTERNALMOVE at the call) and answer what the test sets.
class DispatchProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  using Tabrix::autoEditMode_;
  using Tabrix::autoSkip_;
  using Tabrix::editable_;
  using Tabrix::deferredEditor_;
  using Tabrix::editControl_;
  using Tabrix::keyCommand_;

  struct Call {
    std::string text;
    bool internalMove;
  };
  std::vector<Call> calls;
  // The calls' texts, in order.
  std::vector<std::string> Texts() const;

  bool SkipToCell(const Usual& direction, const Usual& kind, const Usual& flags, const Usual& skipRow,
                  const Usual& scroll, const Usual& edit) override;
  bool Edit() override;
  bool InEdit() override { return editing; }
  bool EditClose() override;
  bool EditCancel() override;
  bool ResizeColumn(int32_t n) override;
  bool MoveColumn(int32_t n) override;
  bool ResizeColumnAuto(int32_t n) override;
  Usual ContextMenuShow(ControlEvent& event) override;
  Usual KeyDown(KeyEvent& event) override;
  Usual KeyChar(KeyEvent& event) override;
  Usual MenuInit(MenuInitEvent& event) override;
  Usual MenuSelect(MenuSelectEvent& event) override;
  Usual VerticalScroll(ScrollEvent& event) override;

  bool skipAnswer = true;
  bool editing = false;
  bool closeAnswer = true;
  std::optional<Usual> contextAnswer;  // unset: the grid's own CONTEXTMENUSHOW
  Usual keyAnswer;
  Usual menuAnswer;
  bool deferLoops = false;  // the mouse loops only record
};

// A 300 x 200 grid (WS_CHILD, no bars, no selector; caption 25, footer 15, rows 20) over four
// number columns F1..F4 of 60 pixels and 30 records, on a shown DispatchOwner that is also its
// command owner.
class DispatchTest : public BindingTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  Ref<TxDataColumn> Column(int n) { return grid_->columnOpenList_[static_cast<std::size_t>(n - 1)]; }
  // The message through the grid's class table (EVENTHANDLER), not through the window.
  Usual Route(UINT message, WPARAM wParam, LPARAM lParam);
  // A client point of the grid packed in screen coordinates, as non-client messages carry it.
  LPARAM ScreenPoint(int x, int y) const;
  // A point inside caption (or footer) n.
  POINT CaptionPoint(int n) const;
  POINT FooterPoint(int n) const;

  Ref<DispatchOwner> commands_;
  Ref<DispatchProbe> grid_;
};

}  // namespace tabrix::test
