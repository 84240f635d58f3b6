// notify_delete_test.cpp: NOTIFYDELETE on a real array server: a deleted record that stays shown,
// one that leaves the view (buffers, selection, bounds, the pixels below it moved up), the pull-
// down at the end of the data, and the choice between the server's scope and the host setting.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/gui/range.h"
#include "host/rt/settings.h"
#include "tests/grid/core/notify_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Strings = std::vector<std::string>;

class DeleteNotify : public NotifyTest {
 protected:
  void SetUp() override {
    NotifyTest::SetUp();
    hostHides_ = SetDeleted();
  }
  void TearDown() override {
    SetDeleted(hostHides_);
    NotifyTest::TearDown();
  }
  // A grid of 10 rows (the last one partly visible) on `records` records, scope 2 (hidden).
  void Bind(int records, int scope = 2) {
    grid_ = MakeNotifyProbe(10);
    server_ = MakeArrayServer(records);
    server_->DeletedScope(scope);
    grid_->Use(server_);
    grid_->events.clear();
  }
  void ShowFrom(int first) {
    grid_->UpdateVisibleRows(Range(grid_->firstVisibleRowNo_, grid_->lastVisibleRowNo_),
                             Range(first, first + grid_->visibleRowCount_ - 1));
  }
  // The ID value buffered in the first column at row position k.
  int32_t IdAt(int k) const { return grid_->dynamicCellBuffer_.at(0).at(k - 1).value.AsLong(); }
  // Whether the grid's update region holds the client point.
  bool Invalid(int x, int y) const {
    for (const RECT& r : UpdateRects(grid_->Handle())) {
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
  }

  Ref<NotifyProbe> grid_;
  Ref<TxArrayServer> server_;
  bool hostHides_ = false;
};

TEST_F(DeleteNotify, AShownDeletedRecordKeepsItsRowAndIsReadAgain) {
  Bind(100, 1);
  server_->GoTo(5);
  grid_->events.clear();
  server_->Delete();
  EXPECT_EQ(grid_->Events({"REDRAW"}), Strings{"REDRAW ROW NIL 5 5"});
  EXPECT_EQ(grid_->ReadRecNos(), Records(1, 10));
  EXPECT_TRUE(grid_->rowBuffer_[4].deleted);
  EXPECT_TRUE(grid_->IsRowSelected(5, 5)) << "the selection keeps it";
}

TEST_F(DeleteNotify, AHiddenRecordLeavesTheViewAndTheRowsBelowMoveUp) {
  Bind(100);
  server_->GoTo(5);
  ASSERT_TRUE(grid_->IsRowSelected(5, 5));
  Validate(grid_->Handle());
  grid_->events.clear();
  server_->Delete();
  EXPECT_FALSE(grid_->IsRowSelected(5, 5));
  EXPECT_EQ(grid_->ReadRecNos(), (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(IdAt(5), 6);
  EXPECT_EQ(IdAt(10), 11) << "the freed last row is read from the server";
  EXPECT_EQ(grid_->currentRecNo_, 5) << "the current cell is left alone";
  EXPECT_EQ(grid_->Events({"REDRAW"}), Strings{}) << "the pixels are moved, not repainted";
  const RECT& data = grid_->dataArea_;
  const int h = grid_->rowHeight_;
  EXPECT_TRUE(Invalid(data.left + 2, data.bottom - 1)) << "the strip uncovered at the bottom";
  EXPECT_TRUE(Invalid(data.right - 2, data.bottom - h + 1));
  EXPECT_FALSE(Invalid(data.left + 2, data.top + 7 * h + h / 2)) << "a row that only moved";
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// The painted rows below the deleted one are copied up by one row height before anything paints.
TEST_F(DeleteNotify, ThePaintedRowsBelowAreMovedUpOnTheScreen) {
  Bind(100);
  server_->GoTo(5);
  Validate(grid_->Handle());
  const Capture before = Capture::OfClient(grid_->Handle());
  int rowsDiffer = 0;  // the rows' texts differ on the screen, so a move can be seen
  for (int x = grid_->selectorArea_.left; x < grid_->dataArea_.right; ++x) {
    for (int y = grid_->dataArea_.top + 4 * grid_->rowHeight_; y < grid_->dataArea_.top + 5 * grid_->rowHeight_; ++y) {
      if (before.Pixel(x, y) != before.Pixel(x, y + grid_->rowHeight_)) ++rowsDiffer;
    }
  }
  ASSERT_GT(rowsDiffer, 0);
  server_->Delete();
  const Capture after = Capture::OfClient(grid_->Handle());
  const RECT& data = grid_->dataArea_;
  const int h = grid_->rowHeight_;
  const int top = data.top + 4 * h;  // the deleted row's top
  int differing = 0;
  for (int y = top; y < data.top + 8 * h; ++y) {
    for (int x = grid_->selectorArea_.left; x < data.right; ++x) {
      if (after.Pixel(x, y) != before.Pixel(x, y + h)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  after.SaveIfFailed("notify_delete_moved_rows");
}

TEST_F(DeleteNotify, TheFirstRecordOnTheTopRowHandsBothRolesToTheNext) {
  Bind(100);
  server_->Delete();
  EXPECT_EQ(grid_->firstRecNo_, 2);
  EXPECT_EQ(grid_->firstVisibleRecNo_, 2);
  EXPECT_EQ(grid_->ReadRecNos(), Records(2, 11));
  EXPECT_EQ(server_->RecNo(), 1) << "the server is back on the deleted record";
}

TEST_F(DeleteNotify, TheTopRowFurtherDownGivesTheWindowTheNextRecord) {
  Bind(100);
  ShowFrom(20);
  server_->GoTo(20);
  server_->Delete();
  EXPECT_EQ(grid_->firstRecNo_, 1);
  EXPECT_EQ(grid_->firstVisibleRecNo_, 21);
  EXPECT_EQ(grid_->ReadRecNos(), Records(21, 30));
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// The window showed the end of the data: the end-of-file row moves up, and the window is pulled
// down so that it stays full.
TEST_F(DeleteNotify, TheLastRecordAtTheEndOfTheDataPullsTheWindowDown) {
  Bind(100);
  server_->GoBottom();
  ASSERT_EQ(grid_->firstVisibleRecNo_, 92);
  grid_->events.clear();
  server_->Delete();
  EXPECT_EQ(grid_->lastRecNo_, 99);
  EXPECT_EQ(grid_->firstVisibleRecNo_, 91);
  std::vector<int32_t> expected = Records(91, 99);
  expected.push_back(grid_->eofRecNo_);
  EXPECT_EQ(grid_->ReadRecNos(), expected);
  EXPECT_TRUE(grid_->rowBuffer_.back().eof);
  EXPECT_EQ(grid_->Events({"REDRAW"}), Strings{"REDRAW DATA"});
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// A recall sends the same notification: the record stays in view while deleted records are
// hidden, whether it was marked deleted or not.
TEST_F(DeleteNotify, ARecalledRecordKeepsItsRowWhileDeletedRecordsAreHidden) {
  for (const bool markedBefore : {false, true}) {
    SCOPED_TRACE(markedBefore ? "marked deleted unheard, then recalled" : "recalled unmarked");
    Bind(100);
    server_->GoTo(5);
    if (markedBefore) {
      grid_->SuspendNotification();
      server_->Delete();
      grid_->ResetNotification();
    }
    grid_->events.clear();
    EXPECT_TRUE(server_->Recall());
    EXPECT_EQ(grid_->ReadRecNos(), Records(1, 10));
    EXPECT_EQ(IdAt(5), 5);
    EXPECT_FALSE(grid_->rowBuffer_[4].deleted);
    EXPECT_EQ(grid_->Events({"REDRAW"}), Strings{"REDRAW ROW NIL 5 5"});
    EXPECT_TRUE(grid_->IsRowSelected(5, 5)) << "the selection keeps it";
    EXPECT_EQ(grid_->CheckBuffers(), "");
    grid_->Destroy();
  }
}

TEST_F(DeleteNotify, ARecordThatIsNotShownChangesNothing) {
  Bind(100);
  grid_->SuspendNotification();
  server_->GoTo(50);
  grid_->ResetNotification();
  const int32_t rowCount = grid_->cachedRowCount_;
  EXPECT_TRUE(grid_->NotifyDelete(6, Usual()));
  EXPECT_EQ(grid_->ReadRecNos(), Records(1, 10));
  EXPECT_EQ(grid_->cachedRowCount_, rowCount);
  EXPECT_EQ(grid_->Events({"REDRAW", "SELECTIONCHANGE"}), Strings{});
}

struct ScopeCase {
  const char* name;
  int scope;
  bool hostHides;
  bool hidden;
};

class DeleteNotifyScope : public DeleteNotify, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(DeleteNotifyScope, TheArrayServersScopeComesBeforeTheHostSetting) {
  const ScopeCase& c = GetParam();
  Bind(100, c.scope);
  SetDeleted(c.hostHides);
  server_->GoTo(3);
  server_->Delete();
  EXPECT_EQ(grid_->BufferPositionOf(3) == 0, c.hidden);
}

INSTANTIATE_TEST_SUITE_P(Scopes, DeleteNotifyScope,
                         ::testing::Values(ScopeCase{"HiddenByScope", 2, false, true},
                                           ScopeCase{"ShownByScope", 1, true, false},
                                           ScopeCase{"HostHides", 0, true, true},
                                           ScopeCase{"HostShows", 0, false, false},
                                           ScopeCase{"OtherScopeHostHides", 7, true, true}),
                         [](const ::testing::TestParamInfo<ScopeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tabrix::test
