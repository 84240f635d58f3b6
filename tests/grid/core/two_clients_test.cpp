// two_clients_test.cpp: two grids bound to one server: one moves, deletes, appends, changes
// values, filters or refreshes while the other shows a selection, frozen columns or the end of
// the data; a grid destroyed or rebound while the other goes on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "grid/input/selection_flags.h"
#include "host/data/db_server.h"
#include "host/rt/settings.h"
#include "tests/grid/support/binding_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

using Recs = std::vector<int32_t>;

// A grid whose CELLSELECT (as an owner's handler would) once rebinds it to `rebindTo` or
// destroys it.
class ReactingProbe : public LayoutProbe {
 public:
  using LayoutProbe::LayoutProbe;
  bool CellSelect() override {
    // The server is moved into a local before Use, so a CELLSELECT raised while the grid rebinds
    // finds nothing left to rebind to and does not start over.
    if (rebindTo) {
      const Ref<DataServer> server = std::move(rebindTo);
      Use(server);
    } else if (destroy) {
      // The flag is cleared before Destroy for the same reason: a CELLSELECT raised during the
      // destruction must not destroy the grid again.
      destroy = false;
      Destroy();
    }
    // The base handler still runs on a grid that has just been destroyed or has changed its
    // server, so the reaction happens in the middle of the grid's own work, not at the end of it.
    return LayoutProbe::CellSelect();
  }
  Ref<DataServer> rebindTo;
  bool destroy = false;
};

// Both grids live in one window and share a server, so each test acts through one of them, or on
// the server itself, and checks what the other has made of the notifications. Deleted records are
// hidden unless a test turns that off, which is why a delete is expected to take a row out of both
// views.
class TwoClients : public BindingTest {
 protected:
  void SetUp() override {
    BindingTest::SetUp();
    // SetDeleted answers the setting it replaces. The setting outlives the test, so the old value
    // is kept here for TearDown to put back.
    hostHides_ = SetDeleted(true);
  }
  void TearDown() override {
    SetDeleted(hostHides_);
    BindingTest::TearDown();
  }
  // Two shown grids side by side, each counting `rows` visible rows.
  void MakeGrids(int rows = 8) {
    // The grids are 190 pixels wide and start 200 apart, so neither covers the other. Shown copies
    // pixels from the window itself, and a covered part would spoil the comparison.
    a_ = MakeAt(0, 101);
    b_ = MakeAt(200, 102);
    for (LayoutProbe* g : {a_.get(), b_.get()}) {
      SetWindowPos(g->Handle(), nullptr, 0, 0, 190, HeightForRows(*g, rows),
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    PumpUntilIdle();
    ASSERT_EQ(a_->visibleRowCount_, rows);
    ASSERT_EQ(b_->visibleRowCount_, rows);
  }
  Ref<LayoutProbe> MakeAt(int x, int id) {
    // The object made is a ReactingProbe even though the members are typed LayoutProbe;
    // OneLetsGoInsideTheBroadcastTheOtherFollows casts back to it. WS_CHILD comes without
    // WS_VISIBLE, so the window appears only through Show.
    auto grid = MakeRef<ReactingProbe>(owner_, Usual(id), Point(x, 0), Dimension(190, 100),
                                     Usual(static_cast<int32_t>(WS_CHILD)));
    grid->Show();
    return grid;
  }
  void Bind(const Ref<DataServer>& server) {
    // The order matters: a_ is bound first, and the broadcast test relies on it being the first
    // client to hear the server.
    a_->Use(server);
    b_->Use(server);
    PumpUntilIdle();
  }
  // Both grids' buffers are sound and each current row holds the server's record.
  void ExpectSound(DataServer& server) {
    for (LayoutProbe* g : {a_.get(), b_.get()}) {
      // A test may have reset its grid before this check; the one left is still examined.
      if (!g) continue;
      EXPECT_EQ(g->CheckBuffers(), "");
      ExpectUpToDate(*g);
      // This holds only while each remaining grid is bound to the server passed in, so a test that
      // has rebound one of them must check the grids by hand.
      EXPECT_EQ(g->currentRecNo_, server.RecNo());
      if (g->currentRow_ > 0) {
        // currentRow_ counts rows of the whole view, while the buffer starts at
        // firstVisibleRowNo_. With a first visible row of 14 and a current row of 21, p is 8, and
        // the record is in rowBuffer_[7].
        const int32_t p = g->currentRow_ - g->firstVisibleRowNo_ + 1;
        // The range is asserted, not just expected, because p is used as an index right after.
        ASSERT_GE(p, 1);
        ASSERT_LE(p, static_cast<int32_t>(g->rowBuffer_.size()));
        EXPECT_EQ(g->rowBuffer_[p - 1].recNo, server.RecNo());
      }
    }
  }
  // The grid's client area as shown on the screen, after the pending painting, as 32-bit pixels.
  static std::vector<uint32_t> Shown(LayoutProbe& g) {
    // UpdateWindow paints the invalid region at once, without waiting for the message loop, so the
    // copy below holds the finished picture.
    UpdateWindow(g.Handle());
    RECT rc;
    GetClientRect(g.Handle(), &rc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = rc.right;
    // A negative height makes the bitmap top-down, so the pixels run from the top row to the
    // bottom one. At 32 bits a pixel the rows need no padding, and width times height is exactly
    // the number of values.
    info.bmiHeader.biHeight = -rc.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(g.Handle());
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, rc.right, rc.bottom, screen, 0, 0, SRCCOPY);
    // GDI may still hold the copy in its batch; without the flush the bits read directly below
    // could be from before the BitBlt.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    // The pixels are copied out here because the memory behind bits belongs to the bitmap and goes
    // with it.
    std::vector<uint32_t> pixels(p, p + static_cast<std::size_t>(rc.right) * rc.bottom);
    // The bitmap has to be out of the memory DC before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(g.Handle(), screen);
    return pixels;
  }
  // What each grid shows is what a full repaint shows: nothing stale was left on the screen.
  static void ExpectUpToDate(LayoutProbe& g) {
    // The picture must be taken before the invalidation. This first call paints only what the grid
    // itself had marked invalid; the second paints everything, so a row the grid forgot to
    // invalidate shows up as a difference.
    const std::vector<uint32_t> shown = Shown(g);
    InvalidateRect(g.Handle(), nullptr, TRUE);
    EXPECT_TRUE(Shown(g) == shown) << "a full repaint changes the picture";
  }
  // Both grids are up to date and show the same picture.
  void ExpectSamePicture() {
    // Equal pictures need the same size, scroll position, current cell and frozen columns in both
    // grids, so tests that freeze or select in just one of them use ExpectSound instead.
    ExpectUpToDate(*a_);
    ExpectUpToDate(*b_);
    EXPECT_TRUE(Shown(*a_) == Shown(*b_)) << "the two grids show different pictures";
  }
  // The ID value and NAME text buffered at row position k of grid g (ID frozen or not).
  static int32_t IdAt(const LayoutProbe& g, int k) {
    // ID is the first column. Once frozen it moves to the frozen buffer, and NAME becomes dynamic
    // column 0 instead of 1, which NameAt allows for. k counts from 1, and at() throws for a row
    // outside the buffer.
    const auto& column = g.frozenCellBuffer_.empty() ? g.dynamicCellBuffer_.at(0) : g.frozenCellBuffer_.at(0);
    return column.at(k - 1).value.AsLong();
  }
  static std::string NameAt(const LayoutProbe& g, int k) {
    return g.dynamicCellBuffer_.at(g.frozenCellBuffer_.empty() ? 1 : 0).at(k - 1).text;
  }

  Ref<LayoutProbe> a_;
  Ref<LayoutProbe> b_;
  bool hostHides_ = false;
};

TEST_F(TwoClients, AMoveOfOneIsFollowedByTheOther) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(50);
  Bind(server);
  ExpectSamePicture();
  EXPECT_TRUE(b_->Skip(20));
  EXPECT_EQ(server->RecNo(), 21);
  ExpectSound(*server);
  ExpectSamePicture();
  b_->GoBottom();
  EXPECT_EQ(server->RecNo(), 50);
  ExpectSound(*server);
  // The last row buffered is the empty one past the end. It carries the number after the last
  // record, here 50 + 1.
  EXPECT_EQ(a_->BufferedRecNos().back(), 51);
  ExpectSamePicture();
  // This time a_ moves, from record 50 to 47, and b_ has to follow: neither grid has a leading
  // role.
  a_->Skip(-3);
  ExpectSound(*server);
  ExpectSamePicture();
  a_->GoTop();
  EXPECT_EQ(server->RecNo(), 1);
  ExpectSound(*server);
  EXPECT_EQ(b_->BufferedRecNos().front(), 1);
  ExpectSamePicture();
}

TEST_F(TwoClients, ADeleteByOneTakesTheRecordOutOfBothViewsAndSelections) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Bind(server);
  b_->Skip(3);  // record 4
  a_->SelectionChange(SELECTIONFLAG_ADD, 0, 2, 2);
  a_->SelectionChange(SELECTIONFLAG_ADD, 0, 6, 6);
  ASSERT_TRUE(a_->IsRowSelected(2, 2));
  // Row 4 is the one about to be deleted. It has to count as selected beforehand, or the check
  // after the delete would prove nothing.
  ASSERT_TRUE(a_->IsRowSelected(4, 4));
  b_->Delete();
  PumpUntilIdle();
  ExpectSound(*server);
  EXPECT_NE(server->RecNo(), 4);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    for (int32_t r : g->BufferedRecNos()) EXPECT_NE(r, 4);
    EXPECT_FALSE(g->IsRowSelected(4, 4));
  }
}

TEST_F(TwoClients, TheOtherScrolledToTheEndSeesAppendAndDelete) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Bind(server);
  // Scrolling by the bar moves only the view of a_. The server stays on record 1, as checked
  // below, so a_ shows the end of the data while its current record is out of sight.
  SendMessageA(a_->Handle(), WM_VSCROLL, MAKELONG(SB_BOTTOM, 0),
               reinterpret_cast<LPARAM>(a_->verticalScrollBarHandle_));
  SendMessageA(a_->Handle(), WM_VSCROLL, MAKELONG(SB_ENDSCROLL, 0),
               reinterpret_cast<LPARAM>(a_->verticalScrollBarHandle_));
  PumpUntilIdle();
  const Recs endView = a_->BufferedRecNos();
  EXPECT_EQ(server->RecNo(), 1);
  b_->Append();
  PumpUntilIdle();
  EXPECT_EQ(server->RecNo(), 31);
  ExpectSound(*server);
  Recs after = a_->BufferedRecNos();
  EXPECT_NE(std::find(after.begin(), after.end(), 31), after.end());
  // The value is written through the server, not through a grid, so both grids can learn of it
  // only by notification.
  server->FieldPut(2, Usual(std::string("Changed")));
  PumpUntilIdle();
  ExpectSound(*server);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    const int32_t p = g->BufferPositionOf(31);
    // BufferPositionOf counts from 1, so a result above 0 means the record is buffered; NameAt
    // needs that before it indexes the column.
    ASSERT_GT(p, 0);
    EXPECT_EQ(NameAt(*g, p), "Changed");
  }
  ExpectSamePicture();
  b_->Delete();
  PumpUntilIdle();
  ExpectSound(*server);
  after = a_->BufferedRecNos();
  EXPECT_EQ(std::find(after.begin(), after.end(), 31), after.end());
}

TEST_F(TwoClients, ABatchUnderSuspendedNotificationsIsSeenAfterTheReset) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(5);
  Bind(server);
  server->SuspendNotification();
  // The loop adds records 6, 7 and 8 with the IDs 100, 101 and 102, and neither grid hears of
  // them.
  for (int i = 0; i < 3; ++i) {
    server->Append();
    server->FieldPut(1, Usual(int32_t(100 + i)));
  }
  server->GoTo(2);
  server->FieldPut(2, Usual(std::string("Batch")));
  server->ResetNotification();
  // The batch left the server on record 2, so this step leads to record 3. It is the first move
  // after the reset, and both grids must show the whole batch once it is done.
  b_->Skip(1);
  PumpUntilIdle();
  EXPECT_EQ(server->RecNo(), 3);
  ExpectSound(*server);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    // Five old and three new records fill the eight rows exactly, so no row past the end is in
    // view.
    EXPECT_EQ(g->BufferedRecNos(), (Recs{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(NameAt(*g, 2), "Batch");
    EXPECT_EQ(IdAt(*g, 8), 102);
  }
  ExpectSamePicture();
}

TEST_F(TwoClients, OneDestroyedOrReboundWhileTheOtherGoesOn) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(40);
  Ref<TxArrayServer> other = MakeArrayServer(10);
  Bind(server);
  a_->Use(other);
  // The view on the other server is kept for comparison: moves on the first server must no longer
  // reach a_.
  const Recs otherView = a_->BufferedRecNos();
  b_->Skip(15);
  EXPECT_EQ(server->RecNo(), 16);
  EXPECT_EQ(other->RecNo(), 1);
  EXPECT_EQ(a_->BufferedRecNos(), otherView);
  EXPECT_EQ(a_->currentRecNo_, 1);
  EXPECT_EQ(a_->CheckBuffers(), "");
  EXPECT_EQ(b_->currentRecNo_, 16);
  EXPECT_EQ(b_->CheckBuffers(), "");
  // A grid that binds to a server already in use takes over its current record, here 16, and does
  // not send it back to the top.
  a_->Use(server);
  EXPECT_EQ(a_->currentRecNo_, 16);
  a_->Destroy();
  PumpUntilIdle();
  // From here on a_ is empty, and the closing ExpectSound looks at b_ alone.
  a_.reset();
  b_->Skip(-10);
  EXPECT_EQ(server->RecNo(), 6);
  b_->Delete();
  b_->Append();
  ExpectSound(*server);
}

TEST_F(TwoClients, AFilterAndAnOrderSetOnTheSharedTable) {
  MakeGrids();
  Ref<DbServer> table = DbServer::Make(TempTable("shared"), NumberedStructure(), NumberedRows(30));
  Bind(table);
  b_->Skip(9);  // record 10
  a_->Freeze(1);
  a_->SetCurrentColumn(2);
  // The current record 10 fails this filter, so both grids have to leave it as well as drop the
  // rows up to 12.
  table->SetFilter(Usual("ID > 12"));
  PumpUntilIdle();
  ExpectSound(*table);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    for (int32_t r : g->BufferedRecNos()) {
      // A number above 30 belongs to the row past the end, to which the filter does not apply.
      if (r <= 30) {
        EXPECT_GT(r, 12);
      }
    }
  }
  // The key reverses the sequence, so after this the record numbers in the buffers no longer rise
  // with the rows.
  table->CreateOrder("DOWN", Usual("-ID"));
  PumpUntilIdle();
  ExpectSound(*table);
  b_->GoBottom();
  ExpectSound(*table);
  a_->Refresh();
  ExpectSound(*table);
  // The table closes under two grids that are still bound; pumping afterwards lets messages
  // already queued run against grids whose server is closed.
  table->Close();
  PumpUntilIdle();
}

TEST_F(TwoClients, FrozenColumnsAndASelectionOnATableWhileTheOtherDeletes) {
  MakeGrids();
  Ref<DbServer> table = DbServer::Make(TempTable("frozen"), NumberedStructure(), NumberedRows(20));
  Bind(table);
  // Only a_ freezes ID, so the two grids hold the same record in differently divided buffers, and
  // IdAt and NameAt read each accordingly.
  a_->Freeze(1);
  a_->SetCurrentColumn(2);
  b_->Skip(2);  // record 3
  a_->SelectionChange(SELECTIONFLAG_ADD, 0, 5, 5);
  a_->SelectionChange(SELECTIONFLAG_ADD, 0, 6, 6);
  b_->Delete();
  ExpectSound(*table);
  // The delete moves the server from the hidden record 3 to the next one. Nothing is pumped in
  // between, so both grids must have followed by the time Delete returns.
  EXPECT_EQ(table->RecNo(), 4);
  EXPECT_EQ(table->SuspendCount(), 0);
  // Record 3 drops out, the rows below it move up and record 9 fills the eighth row.
  EXPECT_EQ(a_->BufferedRecNos(), (Recs{1, 2, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(b_->BufferedRecNos(), (Recs{1, 2, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(IdAt(*a_, 3), 4);
  EXPECT_EQ(NameAt(*a_, 3), "Name4");
  b_->GoBottom();
  b_->Delete();
  ExpectSound(*table);
  // Record 20 was the last, so there is no next one to go to and the server steps back to 19.
  EXPECT_EQ(table->RecNo(), 19);
  // The deleted record 20 still takes up its number, so the row past the end stays at 21; the
  // append below then gets that number.
  EXPECT_EQ(a_->BufferedRecNos().back(), 21);
  b_->Append();
  table->FieldPut(1, Usual(int32_t(77)));
  ExpectSound(*table);
  EXPECT_EQ(table->RecNo(), 21);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    const int32_t p = g->BufferPositionOf(21);
    ASSERT_GT(p, 0);
    EXPECT_EQ(IdAt(*g, p), 77);
    // This is the calculation of ExpectSound turned round: the appended record must also be the
    // current row of both grids.
    EXPECT_EQ(g->currentRow_, g->firstVisibleRowNo_ + p - 1);
  }
}

TEST_F(TwoClients, AGridWhoseWindowIsDestroyedLeavesTheServer) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Bind(server);
  ASSERT_EQ(server->ClientCount(), 2u);
  // The window goes without a call to Destroy, so the grid must unregister from the server as part
  // of losing its window.
  DestroyWindow(a_->Handle());
  PumpUntilIdle();
  EXPECT_EQ(server->ClientCount(), 1u);
  b_->Skip(5);
  b_->Delete();
  b_->Append();
  b_->GoTop();
  EXPECT_EQ(server->RecNo(), 1);
  // ExpectSound would include a_, which still exists as an object but has no window to paint, so
  // b_ is checked by itself.
  EXPECT_EQ(b_->CheckBuffers(), "");
  EXPECT_EQ(b_->currentRecNo_, 1);
  a_.reset();
}

TEST_F(TwoClients, ClosingTheServerLetsTheOtherGo) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Bind(server);
  b_->AutoClose(Usual("ONLYWHENLASTCLIENT"_sym));
  // b_ lets go while a_ is still bound, so under this mode the server has to stay open.
  b_->Use(Usual::NullObject());
  EXPECT_TRUE(server->Used());
  EXPECT_EQ(server->ClientCount(), 1u);
  a_->Skip(3);
  EXPECT_EQ(a_->currentRecNo_, 4);
  b_->Use(server);
  EXPECT_EQ(b_->currentRecNo_, 4);
  // With AutoClose set to true, letting go closes the server even though a_ still uses it, and a_
  // has to let go in turn.
  b_->AutoClose(Usual(true));
  b_->Use(Usual::NullObject());
  PumpUntilIdle();
  EXPECT_FALSE(server->Used());
  EXPECT_FALSE(a_->Used());
  EXPECT_EQ(a_->CheckBuffers(), "");
  EXPECT_EQ(server->ClientCount(), 0u);
}

// The open editor of one grid is closed and written back when the other moves the server.
TEST_F(TwoClients, AnOpenEditorClosesWhenTheOtherMoves) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Bind(server);
  b_->Skip(4);  // record 5
  a_->Editable(true);
  a_->SetCurrentColumn(2);
  b_->SetCurrentColumn(2);
  ASSERT_TRUE(a_->Edit());
  ASSERT_TRUE(a_->InEdit());
  // This changes the text of the control only; the record gets it when the editor closes.
  SetWindowTextA(a_->EditControl()->Handle(), "Edited");
  EXPECT_TRUE(b_->Skip(3));
  // Checked before anything is pumped: the editor must close during the Skip itself, not through a
  // message handled later.
  EXPECT_FALSE(a_->InEdit());
  PumpUntilIdle();
  EXPECT_EQ(server->RecNo(), 8);
  server->GoTo(5);
  // The field gives its text padded to ten characters, while the cell buffer holds it without the
  // trailing spaces.
  EXPECT_EQ(server->FieldGet(2).AsText(), "Edited    ");
  ExpectSound(*server);
  for (LayoutProbe* g : {a_.get(), b_.get()}) EXPECT_EQ(NameAt(*g, g->BufferPositionOf(5)), "Edited");
}

// Deaf to its server, a grid still closes its open editor before the other moves the server,
// so that the edit is written to the record it was made on.
TEST_F(TwoClients, ASuspendedGridClosesItsEditorBeforeTheOtherMoves) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(30);
  Bind(server);
  b_->Skip(4);  // record 5
  a_->Editable(true);
  a_->SetCurrentColumn(2);
  ASSERT_TRUE(a_->Edit());
  SetWindowTextA(a_->EditControl()->Handle(), "Edited");
  // Only the grid is made deaf here; the server keeps notifying b_ as usual.
  a_->SuspendNotification();
  EXPECT_TRUE(b_->Skip(3));
  EXPECT_FALSE(a_->InEdit());
  a_->ResetNotification();
  PumpUntilIdle();
  EXPECT_EQ(server->RecNo(), 8);
  // Record 8 is read before the server goes back to 5: had the editor closed after the move, the
  // edit would have landed here.
  EXPECT_EQ(server->FieldGet(2).AsText(), "Name8     ");
  server->GoTo(5);
  EXPECT_EQ(server->FieldGet(2).AsText(), "Edited    ");
}

// A refresh (asked for, or found needed by the automatic refresh) that moves the shared server
// off a record deleted unheard tells the other grid, which follows; its edit then goes to the
// record it shows.
TEST_F(TwoClients, ARefreshThatMovesTheServerIsFollowedByTheOther) {
  MakeGrids();
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "AUTOREFRESH" : "REFRESH");
    Ref<TxArrayServer> server = MakeArrayServer(30);
    Bind(server);
    b_->Skip(5);  // record 6
    server->SuspendNotification();
    // The server stays on the deleted record 6 and neither grid knows. The refresh of a_ is what
    // moves it off.
    server->Delete();
    server->ResetNotification();
    EXPECT_TRUE(automatic ? a_->AutoRefresh() : a_->Refresh());
    PumpUntilIdle();
    const int32_t now = server->RecNo();
    ASSERT_NE(now, 6);
    EXPECT_EQ(b_->currentRecNo_, now);
    ExpectSound(*server);

    b_->Editable(true);
    b_->SetCurrentColumn(2);
    // The record is noted before the edit, so the check below goes to the record the user saw,
    // wherever the server stands after the close.
    const int32_t shown = b_->currentRecNo_;
    ASSERT_TRUE(b_->Edit());
    SetWindowTextA(b_->EditControl()->Handle(), "Edited");
    EXPECT_TRUE(b_->EditClose());
    PumpUntilIdle();
    server->GoTo(shown);
    EXPECT_EQ(server->FieldGet(2).AsText(), "Edited    ") << "the record shown as current";
    EXPECT_EQ(NameAt(*b_, b_->BufferPositionOf(shown)), "Edited");
    ExpectSound(*server);
  }
}

TEST_F(TwoClients, EveryRecordDeletedThenOneAppended) {
  MakeGrids();
  Ref<DbServer> table = DbServer::Make(TempTable("emptied"), NumberedStructure(), NumberedRows(3));
  Bind(table);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(b_->Delete()) << i;
    PumpUntilIdle();
    for (LayoutProbe* g : {a_.get(), b_.get()}) {
      EXPECT_EQ(g->CheckBuffers(), "");
      ExpectUpToDate(*g);
    }
  }
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    // With every record deleted and hidden, the rows left in the buffer stand for the end of the
    // data and carry its record number.
    for (int32_t r : g->BufferedRecNos()) EXPECT_EQ(r, g->eofRecNo_);
  }
  EXPECT_TRUE(b_->Append());
  table->FieldPut(1, Usual(int32_t(9)));
  PumpUntilIdle();
  // The three deleted records keep their numbers, so the new one is record 4, yet it stands in the
  // first row.
  EXPECT_EQ(table->RecNo(), 4);
  ExpectSound(*table);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    EXPECT_EQ(g->BufferedRecNos().front(), 4);
    EXPECT_EQ(IdAt(*g, 1), 9);
  }
  ExpectSamePicture();
}

TEST_F(TwoClients, AFilterThatHidesEverythingAndAnOrderedFieldChange) {
  MakeGrids();
  Ref<DbServer> table = DbServer::Make(TempTable("hidden"), NumberedStructure(), NumberedRows(20));
  Bind(table);
  b_->Skip(5);
  table->SetFilter(Usual("ID > 100"));
  PumpUntilIdle();
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    EXPECT_EQ(g->CheckBuffers(), "");
    ExpectUpToDate(*g);
  }
  // GoTop finds no record that passes the filter; both grids must still agree with the server
  // about where it stands.
  a_->GoTop();
  ExpectSound(*table);
  table->SetFilter(Usual());
  table->CreateOrder("BYNAME", Usual("NAME"));
  PumpUntilIdle();
  a_->GoTop();
  b_->Skip(2);  // Name1, Name10, Name11
  EXPECT_EQ(table->RecNo(), 11);
  ExpectSound(*table);
  ExpectSamePicture();
  // The new name changes the order key of the current record. The record moves to the end of the
  // order, and both grids must scroll after it although the server keeps its record number.
  table->FieldPut(2, Usual(std::string("Name99")));
  PumpUntilIdle();
  EXPECT_EQ(table->RecNo(), 11);
  ExpectSound(*table);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    const int32_t p = g->BufferPositionOf(11);
    ASSERT_GT(p, 0);
    EXPECT_EQ(NameAt(*g, p), "Name99");
    EXPECT_EQ(p, static_cast<int32_t>(g->currentRow_ - g->firstVisibleRowNo_ + 1));
  }
  ExpectSamePicture();
  b_->Skip(-1);
  EXPECT_EQ(table->RecNo(), 9);  // Name99 now sorts last, after Name9
  ExpectSound(*table);
}

// The first client's handler lets go of the server in the middle of the broadcast: the second
// still hears it, and no suspension is left behind.
TEST_F(TwoClients, OneLetsGoInsideTheBroadcastTheOtherFollows) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "rebound");
    // The grids are made anew in each pass, because both are destroyed and released at its end.
    MakeGrids();
    Ref<TxArrayServer> server = MakeArrayServer(40);
    Ref<TxArrayServer> other = MakeArrayServer(10);
    Bind(server);
    auto& reacting = static_cast<ReactingProbe&>(*a_);
    if (destroy) {
      reacting.destroy = true;
    } else {
      reacting.rebindTo = other;
    }
    EXPECT_TRUE(b_->Skip(12));
    PumpUntilIdle();
    EXPECT_EQ(server->RecNo(), 13);
    EXPECT_EQ(server->SuspendCount(), 0);
    EXPECT_EQ(other->SuspendCount(), 0);
    EXPECT_EQ(server->ClientCount(), 1u);
    EXPECT_EQ(b_->currentRecNo_, 13);
    EXPECT_EQ(b_->CheckBuffers(), "");
    ExpectUpToDate(*b_);
    if (!destroy) {
      EXPECT_EQ(other->ClientCount(), 1u);
      EXPECT_EQ(a_->currentRecNo_, 1);
      EXPECT_EQ(a_->BufferedRecNos(), (Recs{1, 2, 3, 4, 5, 6, 7, 8}));
      EXPECT_EQ(a_->CheckBuffers(), "");
      // A move of the other server shows that the binding made inside the broadcast works and that
      // b_ no longer shares anything with a_.
      other->GoTo(4);
      EXPECT_EQ(a_->currentRecNo_, 4);
      EXPECT_EQ(b_->currentRecNo_, 13);
      a_->Destroy();
    }
    b_->Destroy();
    a_.reset();
    b_.reset();
  }
}

// Changes made unheard (notifications suspended around the batch) are found by each grid's
// automatic refresh; the server stays where the batch left it.
TEST_F(TwoClients, AutomaticRefreshFindsAnUnheardBatch) {
  MakeGrids();
  Ref<TxArrayServer> server = MakeArrayServer(12);
  Bind(server);
  b_->Skip(5);  // record 6
  server->SuspendNotification();
  server->GoTo(3);
  server->FieldPut(2, Usual(std::string("Quiet")));
  server->GoTo(4);
  server->Delete();
  // The server returns to record 6 before the notifications resume, so its position gives no hint;
  // only the contents tell that something changed.
  server->GoTo(6);
  server->ResetNotification();
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    EXPECT_TRUE(g->AutoRefresh());
    EXPECT_EQ(server->RecNo(), 6);
  }
  ExpectSound(*server);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    EXPECT_EQ(g->BufferedRecNos(), (Recs{1, 2, 3, 5, 6, 7, 8, 9}));
    EXPECT_EQ(NameAt(*g, 3), "Quiet");
  }
  ExpectSamePicture();
  server->SuspendNotification();
  // The new records 13 and 14 lie below the visible rows, which end at record 9, so the refresh
  // has to notice a change it cannot see in its own rows.
  server->Append();
  server->Append();
  server->GoTo(6);
  server->ResetNotification();
  EXPECT_TRUE(a_->AutoRefresh());
  EXPECT_TRUE(b_->AutoRefresh());
  EXPECT_EQ(server->RecNo(), 6);
  ExpectSound(*server);
  b_->GoBottom();
  // Twelve records and two appended make 14, since the deleted record 4 keeps its number.
  EXPECT_EQ(server->RecNo(), 14);
  ExpectSound(*server);
  ExpectSamePicture();
}

// With deleted records shown the deleted row stays in both grids, marked, and comes back clean
// after the recall; the server does not move.
TEST_F(TwoClients, ADeletedRecordShownAndRecalledOnATable) {
  // This overrides the setting made in SetUp; TearDown still puts back the one from before the
  // test.
  SetDeleted(false);
  MakeGrids();
  Ref<DbServer> table = DbServer::Make(TempTable("shown"), NumberedStructure(), NumberedRows(20));
  Bind(table);
  b_->Skip(3);  // record 4
  ExpectSamePicture();
  // The picture is kept so that the recall can be compared pixel by pixel with the state before
  // the delete.
  const std::vector<uint32_t> before = Shown(*a_);
  EXPECT_TRUE(b_->Delete());
  EXPECT_EQ(table->RecNo(), 4);
  ExpectSound(*table);
  for (LayoutProbe* g : {a_.get(), b_.get()}) {
    EXPECT_EQ(g->BufferedRecNos(), (Recs{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(g->rowBuffer_[3].deleted);
  }
  ExpectSamePicture();
  EXPECT_TRUE(b_->Recall());
  EXPECT_EQ(table->RecNo(), 4);
  ExpectSound(*table);
  for (LayoutProbe* g : {a_.get(), b_.get()}) EXPECT_FALSE(g->rowBuffer_[3].deleted);
  ExpectSamePicture();
  EXPECT_TRUE(Shown(*a_) == before);
}

}  // namespace
}  // namespace tabrix::test
