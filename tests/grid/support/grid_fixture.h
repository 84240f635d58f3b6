// grid_fixture.h: what the grid tests share: a shown owner window, grids created on it, array
// servers of n records, a counting server, and the pump.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "grid/tabrix.h"
#include "host/gui/window.h"
#include "host/txserver/tx_array_server.h"

namespace tabrix::test {

// Client size of the owner window every grid test starts with.
constexpr int kOwnerWidth = 400;
constexpr int kOwnerHeight = 300;

// A TxArrayServer that counts the client calls it gets; its class is TESTCOUNTINGSERVER.
class CountingServer : public TxArrayServer {
 public:
  using TxArrayServer::TxArrayServer;
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  bool RegisterClient(const Usual& client) override;
  bool UnregisterClient(const Usual& client, bool closeWhenLast = false) override;
  bool Close() override;

  int registerCalls = 0;
  int unregisterCalls = 0;
  std::vector<bool> unregisterCloseArgs;  // the closeWhenLast argument of each call
  int closeCalls = 0;
};

// Records {"ID", "N", 6, 0}, {"NAME", "C", 10, 0}: ID 1..n, NAME "Name<i>".
std::vector<std::vector<Usual>> NumberedRows(int records);
std::vector<FieldDef> NumberedStructure();
Ref<TxArrayServer> MakeArrayServer(int records);
Ref<CountingServer> MakeCountingServer(int records);

// A grid whose fields the tests read and set directly (class TABRIX all the same).
class GridProbe : public Tabrix {
 public:
  using Tabrix::Tabrix;
  using Tabrix::activeContextMenu_;
  using Tabrix::autoClose_;
  using Tabrix::captionArea_;
  using Tabrix::captionHeight_;
  using Tabrix::captionView_;
  using Tabrix::columnMoveEnabled_;
  using Tabrix::columnOpenCount_;
  using Tabrix::columnOpenList_;
  using Tabrix::commandOwner_;
  using Tabrix::contextMenuList_;
  using Tabrix::currentColumn_;
  using Tabrix::currentMode_;
  using Tabrix::currentRecNo_;
  using Tabrix::currentRow_;
  using Tabrix::dataArea_;
  using Tabrix::dataView_;
  using Tabrix::eofRecNo_;
  using Tabrix::firstVisibleRowNo_;
  using Tabrix::footerArea_;
  using Tabrix::footerHeight_;
  using Tabrix::footerView_;
  using Tabrix::horizontalScrollBarHandle_;
  using Tabrix::inactiveSelectionEnabled_;
  using Tabrix::pendingSelectionFlags_;
  using Tabrix::propertyList_;
  using Tabrix::rowBuffer_;
  using Tabrix::rowCountMode_;
  using Tabrix::rowHeight_;
  using Tabrix::rowMode_;
  using Tabrix::scrollActive_;
  using Tabrix::selectionAnchor_;
  using Tabrix::selectionCursor_;
  using Tabrix::selectionEnd_;
  using Tabrix::selectionList_;
  using Tabrix::selectorArea_;
  using Tabrix::selectorWidth_;
  using Tabrix::skipEofEnabled_;
  using Tabrix::tabKeyMode_;
  using Tabrix::verticalScrollBarHandle_;
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible grid at (x, y) of the owner's client area; style NIL: the grid's default.
  Ref<GridProbe> MakeGrid(const Usual& style = Usual(), int id = 100, int x = 10, int y = 10,
                          int width = 300, int height = 200);

  static DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
  static DWORD ExStyle(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  }
  // The child window of parent with that title, or null.
  static HWND ChildByTitle(HWND parent, const char* title);
  // Paints everything that is pending, so that later update regions start empty.
  static void Validate(HWND hwnd);

  Ref<Window> owner_;
};

}  // namespace tabrix::test
