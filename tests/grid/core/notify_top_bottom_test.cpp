// notify_top_bottom_test.cpp: NOTIFYGOTOP and NOTIFYGOBOTTOM on a real array server: the window
// kept or rebuilt at the top, a stale first record, and the bottom placement by row heights.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/gui/range.h"
#include "tests/grid/core/notify_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Strings = std::vector<std::string>;

class TopBottom : public NotifyTest {
 protected:
  void Attach(Ref<NotifyProbe> grid, int records) {
    grid_ = std::move(grid);
    server_ = MakeArrayServer(records);
    grid_->Use(server_);
    grid_->events.clear();
  }
  void ShowFrom(int first) {
    grid_->UpdateVisibleRows(Range(grid_->firstVisibleRowNo_, grid_->lastVisibleRowNo_),
                             Range(first, first + grid_->visibleRowCount_ - 1));
  }
  Strings Steps() const {
    return grid_->Events({"REFRESH", "REDRAW", "SELECTIONCHANGE", "SETCURRENTROW", "CELLSELECT"});
  }

  Ref<NotifyProbe> grid_;
  Ref<TxArrayServer> server_;
};

TEST_F(TopBottom, GoTopWithTheWindowAtTheTopOnlyMovesTheCurrentRow) {
  Attach(MakeNotifyProbe(10), 100);
  server_->GoTo(5);
  grid_->events.clear();
  grid_->pendingSelectionFlags_ = SELECTIONFLAG_EXTEND;
  server_->GoTop();
  EXPECT_EQ(Steps(), (Strings{"SELECTIONCHANGE 8 1 1 1", "SETCURRENTROW 1 1", "CELLSELECT"}));
  EXPECT_EQ(grid_->ReadRecNos(), Records(1, 10));
}

TEST_F(TopBottom, GoTopFromFurtherDownRebuildsTheWindow) {
  Attach(MakeNotifyProbe(10), 100);
  ShowFrom(40);
  server_->GoTo(45);
  grid_->events.clear();
  server_->GoTop();
  EXPECT_EQ(Steps(), (Strings{"REDRAW DATA", "SELECTIONCHANGE 5 1 1 1", "SETCURRENTROW 1 1", "CELLSELECT"}));
  EXPECT_EQ(grid_->ReadRecNos(), Records(1, 10));
  EXPECT_EQ(grid_->firstVisibleRecNo_, 1);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// Another client made a record with a smaller key: the server's first record is no longer the
// one the grid knows. The grid refreshes and selects twice.
TEST_F(TopBottom, AStaleFirstRecordIsAnsweredWithARefresh) {
  grid_ = MakeNotifyProbe(10);
  server_ = MakeArrayServer(20);
  server_->CreateOrder("ID", Usual("ID"));
  server_->GoTop();
  grid_->Use(server_);
  grid_->SuspendNotification();
  server_->Append();
  server_->FieldPut(1, 0);
  server_->GoTop();
  grid_->ResetNotification();
  ASSERT_EQ(server_->RecNo(), 21);
  grid_->events.clear();
  grid_->NotifyGoTop(5, Usual());
  const Strings steps = grid_->Events({"REFRESH", "SELECTIONCHANGE", "SETCURRENTROW"});
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0], "REFRESH");
  const std::string select = "SELECTIONCHANGE 5 1 " + std::to_string(grid_->firstVisibleRowNo_) + " 21";
  EXPECT_EQ(steps[1], select);
  EXPECT_EQ(steps[2], select);
  EXPECT_EQ(steps[3], "SETCURRENTROW " + std::to_string(grid_->firstVisibleRowNo_) + " 21");
}

// The server stands on a record that a filter hides: the placed window misses it and the
// refresh builds the window anew; no row of another record is named for it.
TEST_F(TopBottom, GoBottomOnARecordThatNoWindowShowsEndsInARefresh) {
  Attach(MakeNotifyProbe(10), 30);
  server_->SetFilter(Usual("ID <> 30"));
  grid_->Refresh(Usual());
  grid_->SuspendNotification();
  server_->GoTo(30);
  grid_->ResetNotification();
  grid_->events.clear();
  grid_->Notify(4, Usual());
  const Strings steps = grid_->Events({"REFRESH", "SELECTIONCHANGE", "SETCURRENTROW"});
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "REFRESH");
  const std::string current = std::to_string(grid_->currentRow_) + " " + std::to_string(server_->RecNo());
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], "SELECTIONCHANGE 5 1 " + current);
  EXPECT_EQ(grid_->currentRecNo_, server_->RecNo());
  ASSERT_GT(grid_->currentRow_, 0);
  EXPECT_EQ(grid_->rowBuffer_.at(grid_->currentRow_ - grid_->firstVisibleRowNo_).recNo, server_->RecNo());
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

struct BottomCase {
  const char* name;
  bool exact;       // the data area holds whole rows only
  int records;
  int firstVisible;
  int currentPosition;
};

class TopBottomPlacement : public TopBottom, public ::testing::WithParamInterface<BottomCase> {};

// Five rows of data area: the last record fills the fifth row; four and a half: the fourth, with
// a part row below it; a short table starts at its first record.
TEST_P(TopBottomPlacement, GoBottomPutsTheLastRecordOnTheLowestFullRow) {
  const BottomCase& c = GetParam();
  Attach(c.exact ? MakeExactProbe(5) : MakeNotifyProbe(5), c.records);
  server_->GoBottom();
  EXPECT_EQ(grid_->firstVisibleRecNo_, c.firstVisible);
  ASSERT_GE(static_cast<int>(grid_->rowBuffer_.size()), c.currentPosition);
  EXPECT_EQ(grid_->rowBuffer_[c.currentPosition - 1].recNo, c.records);
  const std::string row = std::to_string(grid_->firstVisibleRowNo_ + c.currentPosition - 1);
  EXPECT_EQ(Steps(), (Strings{"REDRAW DATA", "SELECTIONCHANGE 5 1 " + row + " " + std::to_string(c.records),
                              "SETCURRENTROW " + row + " " + std::to_string(c.records), "CELLSELECT"}));
  EXPECT_EQ(server_->RecNo(), c.records);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

INSTANTIATE_TEST_SUITE_P(Areas, TopBottomPlacement,
                         ::testing::Values(BottomCase{"ExactFit", true, 50, 46, 5},
                                           BottomCase{"PartRow", false, 50, 47, 4},
                                           BottomCase{"ShortTable", false, 3, 1, 3}),
                         [](const ::testing::TestParamInfo<BottomCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tabrix::test
