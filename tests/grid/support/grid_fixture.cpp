// grid_fixture.cpp: the grid tests' owner window, grids, servers and pump.
#include "tests/grid/support/grid_fixture.h"

#include "host/rt/class_info.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// Builds the shared setting of the grid tests: a shown owner window, grids created on it, and
// array servers with numbered records. SetUp must come before MakeGrid, because every grid gets
// owner_ as its owner. CountingServer notes a client call first and then passes it to its base
// class, whose result it returns.
const ClassInfo& CountingServer::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<CountingServer, TxArrayServer>("TESTCOUNTINGSERVER");
  return cls;
}

bool CountingServer::RegisterClient(const Usual& client) {
  ++registerCalls;
  return TxArrayServer::RegisterClient(client);
}

bool CountingServer::UnregisterClient(const Usual& client, bool closeWhenLast) {
  ++unregisterCalls;
  // Grows in step with unregisterCalls, so entry 0 belongs to the first call.
  unregisterCloseArgs.push_back(closeWhenLast);
  return TxArrayServer::UnregisterClient(client, closeWhenLast);
}

bool CountingServer::Close() {
  ++closeCalls;
  return TxArrayServer::Close();
}

std::vector<FieldDef> NumberedStructure() { return {{"ID", "N", 6, 0}, {"NAME", "C", 10, 0}}; }

std::vector<std::vector<Usual>> NumberedRows(int records) {
  std::vector<std::vector<Usual>> rows;
  // Counting starts at 1, so record 3 holds 3 and "Name3"; a count of 0 gives no rows.
  for (int i = 1; i <= records; ++i) rows.push_back({Usual(i), Usual("Name" + std::to_string(i))});
  return rows;
}

Ref<TxArrayServer> MakeArrayServer(int records) {
  return TxArrayServer::Make(NumberedStructure(), NumberedRows(records));
}

Ref<CountingServer> MakeCountingServer(int records) {
  return MakeRef<CountingServer>(NumberedStructure(), NumberedRows(records));
}

void GridTest::SetUp() {
  owner_ = MakeRef<Window>();
  ASSERT_TRUE(owner_->Handle());
  RECT frame{0, 0, kOwnerWidth, kOwnerHeight};
  // Turns the wanted client size into a window size. The left and top edges can become negative,
  // hence the differences below.
  AdjustWindowRectEx(&frame, Style(owner_->Handle()), FALSE, ExStyle(owner_->Handle()));
  SetWindowPos(owner_->Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  owner_->Show();
  PumpUntilIdle();
}

void GridTest::TearDown() {
  // TearDown also runs after a failed SetUp, when owner_ may still be null.
  if (owner_) owner_->Destroy();
  owner_.reset();
  PumpUntilIdle();
}

Ref<GridProbe> GridTest::MakeGrid(const Usual& style, int id, int x, int y, int width,
                                  int height) {
  auto grid = MakeRef<GridProbe>(owner_, Usual(id), Point(x, y), Dimension(width, height), style);
  // ASSERT_TRUE would not compile here, as it needs a function returning void.
  EXPECT_TRUE(grid->Handle());
  grid->Show();
  PumpUntilIdle();
  return grid;
}

HWND GridTest::ChildByTitle(HWND parent, const char* title) {
  return FindWindowExA(parent, nullptr, nullptr, title);
}

void GridTest::Validate(HWND hwnd) {
  // Pump first: a message dispatched after the validation (an activation change sent by another
  // Wine process, say) could invalidate the window again before the test reads its region.
  PumpUntilIdle();
  // Paints at once, without the message queue; ValidateRect then clears whatever the painting left
  // invalid.
  UpdateWindow(hwnd);
  ValidateRect(hwnd, nullptr);
}

}  // namespace tabrix::test
