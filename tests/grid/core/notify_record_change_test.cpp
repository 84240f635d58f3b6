// notify_record_change_test.cpp: NOTIFYRECORDCHANGE on a real array server: a move within the
// shown rows, onto the part row, by a skip count, far away (centre placement), to the last
// record and the end of file, a changed deleted flag, and the paint before it returns.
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

class RecordChange : public NotifyTest {
 protected:
  // A grid of `rows` visible rows (the last one partly visible) on `records` records, bound with
  // the server on record 1.
  void Bind(int rows, int records) {
    grid_ = MakeNotifyProbe(rows);
    Attach(records);
  }
  void Attach(int records) {
    server_ = MakeArrayServer(records);
    grid_->Use(server_);
    grid_->events.clear();
  }
  // Moves the window of rows so that it begins with record first.
  void ShowFrom(int first) {
    grid_->UpdateVisibleRows(Range(grid_->firstVisibleRowNo_, grid_->lastVisibleRowNo_),
                             Range(first, first + grid_->visibleRowCount_ - 1));
  }
  Strings Scrolls() const { return grid_->Events({"SCROLLDATA"}); }
  std::string Scroll(int rows) const {
    return "SCROLLDATA VERTICAL " + std::to_string(rows * grid_->rowHeight_);
  }

  Ref<NotifyProbe> grid_;
  Ref<TxArrayServer> server_;
};

TEST_F(RecordChange, AMoveWithinTheShownRowsOnlyMovesTheCurrentRow) {
  Bind(10, 100);
  server_->GoTo(5);  // no skip count: the row is read again
  EXPECT_EQ(grid_->Events({"REDRAW", "SCROLLDATA", "SELECTIONCHANGE", "SETCURRENTROW", "CELLSELECT"}),
            (Strings{"REDRAW ROW NIL 5 5 T F", "SELECTIONCHANGE 5 1 5 5", "SETCURRENTROW 5 5", "CELLSELECT"}));
  EXPECT_EQ(grid_->firstVisibleRecNo_, 1);
  EXPECT_EQ(grid_->currentRecNo_, 5);
  EXPECT_EQ(grid_->CheckBuffers(), "");

  grid_->events.clear();
  server_->Skip(2);  // with a skip count the row is taken as buffered
  EXPECT_EQ(grid_->Events({"REDRAW", "SCROLLDATA", "SETCURRENTROW"}), Strings{"SETCURRENTROW 7 7"});
}

TEST_F(RecordChange, DownOntoThePartRowScrollsByOneRow) {
  Bind(10, 100);
  server_->GoTo(9);
  grid_->events.clear();
  server_->Skip(1);
  EXPECT_EQ(grid_->Events({"REDRAW", "SCROLLDATA"}),
            (Strings{"REDRAW CURRENT NIL F F F F", Scroll(-1)}));
  EXPECT_EQ(grid_->ReadRecNos(), Records(2, 11));
  EXPECT_EQ(grid_->firstVisibleRecNo_, 2);
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 10 10"}) << "the last full row";
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(RecordChange, AClickOnThePartRowScrollsAndReadsTheRowAgain) {
  Bind(10, 100);
  server_->GoTo(10);
  EXPECT_EQ(grid_->Events({"REDRAW", "SCROLLDATA"}),
            (Strings{"REDRAW CURRENT NIL F F F F", Scroll(-1), "REDRAW ROW NIL 10 10 T F"}));
  EXPECT_EQ(grid_->ReadRecNos(), Records(2, 11));
}

TEST_F(RecordChange, AlternatingBackgroundsAreRepaintedInsteadOfMoved) {
  Bind(10, 100);
  grid_->multipleColor = true;
  server_->GoTo(9);
  grid_->events.clear();
  server_->Skip(1);
  EXPECT_EQ(grid_->Events({"REDRAW", "SCROLLDATA"}), (Strings{"REDRAW CURRENT NIL F F F F", "REDRAW DATA"}));
}

TEST_F(RecordChange, AOneRowBufferNeverTakesThePartRowPath) {
  Bind(1, 10);
  grid_->currentRecNo_ = 0;
  grid_->currentRow_ = 0;
  grid_->NotifyRecordChange(3, Usual());
  EXPECT_EQ(Scrolls(), Strings{});
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 1 1"});
  EXPECT_EQ(grid_->ReadRecNos(), Records(1, 1));
}

TEST_F(RecordChange, ASkipBeyondTheWindowReadsItAnewAndRepaints) {
  Bind(15, 100);
  server_->Skip(20);
  EXPECT_EQ(grid_->ReadRecNos(), Records(21, 35));
  EXPECT_EQ(Scrolls(), Strings{});
  EXPECT_EQ(grid_->Events({"REDRAW"}), (Strings{"REDRAW CURRENT NIL F F F F", "REDRAW DATA"}));
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 21 21"});
}

TEST_F(RecordChange, ThreeRowsBackFromTheTopRowScrollsDownByThreeRows) {
  Bind(10, 100);
  ShowFrom(20);
  server_->GoTo(20);
  grid_->events.clear();
  server_->Skip(-3);
  EXPECT_EQ(grid_->ReadRecNos(), Records(17, 26));
  EXPECT_EQ(Scrolls(), Strings{Scroll(3)});
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 17 17"});
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(RecordChange, TwoRowsForwardFromTheLastFullRowScrollsUpByTwoRows) {
  Bind(10, 100);
  server_->GoTo(9);
  grid_->events.clear();
  server_->Skip(2);  // record 11 lies beyond the part row
  EXPECT_EQ(grid_->ReadRecNos(), Records(3, 12));
  EXPECT_EQ(Scrolls(), Strings{Scroll(-2)});
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 11 11"});
}

TEST_F(RecordChange, AFarMoveWithoutSkipCountCentresTheRecord) {
  grid_ = MakeExactProbe(10);
  SizeGrid(*grid_, 300, grid_->captionHeight_ + 10 * grid_->rowHeight_ + 2);
  Attach(100);
  server_->GoTo(50);
  EXPECT_EQ(grid_->firstVisibleRecNo_, 45) << "five records above it, its row at the middle";
  EXPECT_EQ(grid_->ReadRecNos().front(), 45);
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 50 50"});
  EXPECT_EQ(server_->RecNo(), 50) << "the placement walk is undone";
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(RecordChange, TheLastRecordAndTheEndOfFileArePlacedAtTheBottom) {
  Bind(10, 100);
  server_->GoTo(100);
  EXPECT_EQ(grid_->firstVisibleRecNo_, 92) << "the last record on the lowest full row";
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 100 100"});

  grid_->skipEofEnabled_ = true;
  ShowFrom(1);
  server_->GoTo(1);
  grid_->events.clear();
  server_->GoTo(101);
  EXPECT_EQ(grid_->firstVisibleRecNo_, 93) << "the end-of-file row on the lowest full row";
  EXPECT_EQ(grid_->Events({"SETCURRENTROW"}), Strings{"SETCURRENTROW 101 101"});
  EXPECT_TRUE(grid_->rowBuffer_[8].eof);
}

TEST_F(RecordChange, AChangedDeletedFlagRunsTheDeleteHandlingFirst) {
  Bind(10, 100);
  server_->DeletedScope(1);  // deleted records shown: the row stays and is read again
  grid_->SuspendNotification();
  server_->GoTo(5);
  server_->Delete();
  grid_->ResetNotification();
  grid_->Notify(3, Usual());
  EXPECT_EQ(grid_->Events({"NOTIFYDELETE", "SETCURRENTROW"}), (Strings{"NOTIFYDELETE 3", "SETCURRENTROW 5 5"}));
  EXPECT_TRUE(grid_->rowBuffer_[4].deleted);
}

TEST_F(RecordChange, ASkipCountThatMissesTheRecordEndsInARefresh) {
  Bind(10, 100);
  grid_->SuspendNotification();
  server_->GoTo(50);
  grid_->ResetNotification();
  grid_->pendingSelectionFlags_ = SELECTIONFLAG_EXTEND;
  grid_->Notify(3, 2);
  EXPECT_EQ(grid_->Events({"SELECTIONCHANGE", "REFRESH", "SETCURRENTROW"}),
            (Strings{"REFRESH", "SELECTIONCHANGE 8 1 50 50"}))
      << "the record's own row after the refresh, with the pending flags";
  EXPECT_EQ(grid_->currentRecNo_, 50);
  ASSERT_GT(grid_->currentRow_, 0);
  EXPECT_EQ(grid_->rowBuffer_.at(grid_->currentRow_ - grid_->firstVisibleRowNo_).recNo, 50);
}

// A record that no placement brings into the window (a filter hides it, the server stands on it
// all the same) is left to the refresh; no row of another record is selected for it.
TEST_F(RecordChange, ARecordThatNoWindowShowsEndsInARefresh) {
  Bind(10, 100);
  server_->SetFilter(Usual("ID <> 60"));
  grid_->Refresh(Usual());
  grid_->events.clear();
  server_->GoTo(60);
  EXPECT_EQ(grid_->Events({"REFRESH"}), Strings{"REFRESH"});
  for (const std::string& e : grid_->Events({"SELECTIONCHANGE"})) {
    EXPECT_EQ(e, "SELECTIONCHANGE 5 1 " + std::to_string(grid_->currentRow_) + " " +
                     std::to_string(server_->RecNo()));
  }
  EXPECT_EQ(grid_->currentRecNo_, server_->RecNo());
  ASSERT_GT(grid_->currentRow_, 0);
  EXPECT_EQ(grid_->rowBuffer_.at(grid_->currentRow_ - grid_->firstVisibleRowNo_).recNo, server_->RecNo());
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(RecordChange, ItsRepaintIsPaintedBeforeItReturnsUnlessOneWasPending) {
  Bind(10, 100);
  Validate(grid_->Handle());
  server_->GoTo(5);
  EXPECT_TRUE(UpdateRects(grid_->Handle()).empty());

  const RECT pending{0, 0, 4, 4};
  InvalidateRect(grid_->Handle(), &pending, FALSE);
  server_->GoTo(6);
  EXPECT_FALSE(UpdateRects(grid_->Handle()).empty()) << "left for the normal paint";
}

}  // namespace
}  // namespace tabrix::test
