// notify_append_test.cpp: NOTIFYAPPEND on a real array server: the new record in the end-of-file
// row's place, at the end of a long table, in a row the buffer already has, the counts, and the
// selection of the new cell alone.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "tests/grid/core/notify_fixture.h"
#include "tests/support/gui.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Strings = std::vector<std::string>;

class AppendNotify : public NotifyTest {
 protected:
  void Bind(int rows, int records) {
    grid_ = MakeNotifyProbe(rows);
    server_ = MakeArrayServer(records);
    grid_->Use(server_);
    grid_->events.clear();
  }
  Strings Steps() const {
    return grid_->Events({"REFRESH", "REDRAW", "SELECTIONCHANGE", "SETCURRENTROW", "CELLSELECT"});
  }

  Ref<NotifyProbe> grid_;
  Ref<TxArrayServer> server_;
};

// The end-of-file row held the new record's number: the window is rebuilt from the first record
// with the new one current on the eleventh row and a new end-of-file row below it.
TEST_F(AppendNotify, ANewRecordWhereTheEndOfFileRowStood) {
  Bind(15, 10);
  grid_->pendingSelectionFlags_ = SELECTIONFLAG_EXTEND;
  server_->Append();
  EXPECT_EQ(grid_->firstVisibleRecNo_, 1);
  EXPECT_EQ(grid_->currentRow_, 11);
  EXPECT_EQ(grid_->currentRecNo_, 11);
  ASSERT_GE(grid_->rowBuffer_.size(), 12u);
  EXPECT_FALSE(grid_->rowBuffer_[10].eof);
  EXPECT_TRUE(grid_->rowBuffer_[11].eof);
  EXPECT_EQ(grid_->eofRecNo_, 12);
  EXPECT_EQ(grid_->lastRecNo_, 11);
  EXPECT_EQ(grid_->cachedLastRec_, 11);
  EXPECT_EQ(Steps(), (Strings{"REDRAW DATA", "SELECTIONCHANGE 5 1 11 11", "CELLSELECT"}))
      << "the new cell alone is selected, whatever the pending flags; no refresh follows";
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(AppendNotify, OnALongTableTheWindowJumpsToTheEnd) {
  Bind(10, 100);
  server_->Append();
  EXPECT_EQ(grid_->firstVisibleRecNo_, 93) << "the new record on the lowest full row";
  EXPECT_EQ(grid_->rowBuffer_[8].recNo, 101);
  EXPECT_EQ(grid_->currentRow_, 101);
  EXPECT_EQ(grid_->currentRecNo_, 101);
  EXPECT_EQ(server_->RecNo(), 101);
  EXPECT_EQ(grid_->cachedRowCount_, 101);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

// The order places the new record inside the window and the buffer already holds it: only the
// rows from its row down are read again and the window stays.
TEST_F(AppendNotify, ARecordTheBufferAlreadyHoldsKeepsTheWindow) {
  grid_ = MakeNotifyProbe(10);
  server_ = MakeArrayServer(30);
  server_->CreateOrder("ID", Usual("ID"));
  server_->GoTop();
  grid_->Use(server_);
  grid_->SuspendNotification();
  server_->Append();
  server_->FieldPut(1, 3);
  grid_->FillBuffer();
  grid_->ResetNotification();
  ASSERT_EQ(grid_->BufferPositionOf(31), 4);
  grid_->events.clear();
  grid_->Notify(7, Usual());
  EXPECT_EQ(grid_->firstVisibleRecNo_, 1);
  EXPECT_EQ(grid_->ReadRecNos(), (std::vector<int32_t>{1, 2, 3, 31, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(grid_->currentRow_, 4);
  EXPECT_EQ(grid_->currentRecNo_, 31);
  EXPECT_EQ(Steps(), (Strings{"REDRAW DATA", "SELECTIONCHANGE 5 1 4 31", "CELLSELECT"}));
}

// A filter the new record fails (its ID is empty) does not hide it while it is the record just
// appended: the window shows it and CURRENTROW names its row.
TEST_F(AppendNotify, ANewRecordThatTheFilterRefusesIsShownUntilLeft) {
  Bind(10, 30);
  server_->SetFilter(Usual("ID > 0"));
  grid_->Refresh(Usual());
  grid_->events.clear();
  server_->Append();
  const Strings steps = Steps();
  ASSERT_FALSE(steps.empty());
  EXPECT_GT(grid_->BufferPositionOf(server_->RecNo()), 0);
  const std::string current = std::to_string(grid_->currentRow_) + " " + std::to_string(server_->RecNo());
  for (const std::string& e : grid_->Events({"SELECTIONCHANGE"})) EXPECT_EQ(e, "SELECTIONCHANGE 5 1 " + current);
  EXPECT_EQ(grid_->currentRecNo_, server_->RecNo());
  ASSERT_GT(grid_->currentRow_, 0);
  EXPECT_EQ(grid_->rowBuffer_.at(grid_->currentRow_ - grid_->firstVisibleRowNo_).recNo, server_->RecNo());
  EXPECT_EQ(grid_->cachedLastRec_, 31);
  EXPECT_EQ(grid_->CheckBuffers(), "");
}

TEST_F(AppendNotify, MoreThanOneNewRecordEndsWithAFullRefresh) {
  Bind(10, 20);
  grid_->SuspendNotification();
  server_->Append();
  grid_->ResetNotification();
  server_->Append();
  const Strings steps = Steps();
  ASSERT_GE(steps.size(), 4u);
  EXPECT_EQ(steps[2], "CELLSELECT");
  EXPECT_EQ(steps[3], "REFRESH") << "the count test after the handler";
}

}  // namespace
}  // namespace tabrix::test
