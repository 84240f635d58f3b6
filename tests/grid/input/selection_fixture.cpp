// selection_fixture.cpp: the bound grid of the selection tests and its readers.
#include "tests/grid/input/selection_fixture.h"

#include "host/rt/settings.h"
#include "host/txserver/tx_array_server.h"
#include "tests/support/gui.h"

namespace tabrix::test {

// The deleted setting must be on before Bind runs, because Bind asserts that record 3 has no row.
// SetDeleted returns the old setting, which TearDown puts back.
void SelectionTest::SetUp() {
  GridTest::SetUp();
  savedDeleted_ = SetDeleted(true);
  Bind(6);
}

// The grid goes before the server it is bound to. grid_ may already be empty when a test has
// destroyed the grid itself.
void SelectionTest::TearDown() {
  if (grid_) grid_->Destroy();
  grid_.reset();
  server_.reset();
  SetDeleted(savedDeleted_);
  GridTest::TearDown();
}

// A test may call this again for another number of columns, so an earlier grid is destroyed first.
// SetUp binds six.
void SelectionTest::Bind(int columns) {
  if (grid_) grid_->Destroy();
  std::vector<FieldDef> structure;
  for (int c = 0; c < columns; ++c) structure.push_back({std::string(1, char('A' + c)), "C", 3, 0});
  std::vector<std::vector<Usual>> rows;
  for (int r = 1; r <= kRecords; ++r) {
    std::vector<Usual> row;
    for (int c = 0; c < columns; ++c) row.push_back(Usual(std::string(1, char('a' + c)) + std::to_string(r)));
    rows.push_back(std::move(row));
  }
  server_ = TxArrayServer::Make(structure, rows);
  // Delete acts on the current record, hence the move. GoTop then makes record 1 current, which
  // the tests that expect "1:1" rely on.
  server_->GoTo(kDeletedRecord);
  ASSERT_TRUE(server_->Delete());
  server_->GoTop();

  grid_ = MakeRef<SelectionGrid>(owner_, Usual(100), Point(10, 10), Dimension(300, 200), Usual());
  ASSERT_TRUE(grid_->Handle());
  grid_->Show();
  grid_->Use(Usual(server_));
  // Lets the messages from showing and binding run before the buffers are checked.
  PumpUntilIdle();
  ASSERT_EQ(grid_->columnOpenCount_, columns);
  ASSERT_EQ(grid_->CheckBuffers(), "");
  // The shape the tests rely on: the hidden record has no row, the end-of-file rows are in view.
  std::vector<int32_t> shown;
  bool eofRow = false;
  for (const RowEntry& row : grid_->rowBuffer_) {
    if (row.eof) {
      eofRow = true;
    } else {
      shown.push_back(row.recNo);
    }
  }
  ASSERT_EQ(shown, (std::vector<int32_t>{1, 2, 4, 5, 6, 7, 8}));
  ASSERT_TRUE(eofRow);
  ASSERT_EQ(grid_->eofRecNo_, kRecords + 1);
  // Notifications sent while binding must not count in a test.
  grid_->cellSelects = 0;
}

std::string SelectionTest::ListText() const {
  std::string text;
  for (const SelectionEntry& e : grid_->selectionList_) {
    if (!text.empty()) text += ' ';
    text += std::to_string(e.rowNo) + ':' + std::to_string(e.recNo) + '[';
    for (size_t i = 0; i < e.columns.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(e.columns[i]);
    }
    text += ']';
  }
  return text;
}

// Writes the field directly, so nothing is repainted and the anchors stay. Entries are taken as
// given, so callers pass them in row order with ascending columns.
void SelectionTest::SetList(
    const std::vector<std::pair<int32_t, std::vector<int32_t>>>& rowsAndColumns) {
  grid_->selectionList_.clear();
  for (const auto& [recNo, columns] : rowsAndColumns) {
    grid_->selectionList_.push_back(SelectionEntry{recNo, recNo, true, columns});
  }
}

CellAt SelectionTest::Cell(const Ref<TxCell>& cell) {
  return cell ? CellAt{cell->Column(), cell->Row(), cell->RecNo()} : CellAt{};
}

void SelectionTest::SetAnchor(CellAt cell) {
  grid_->selectionAnchor_ = MakeRef<TxCell>(cell.column, cell.row, cell.recNo);
}

RECT SelectionTest::RowRect(int32_t recNo) {
  RECT rect{};
  // EXPECT is used because ASSERT cannot return from a function with a result.
  EXPECT_TRUE(grid_->GetRowRect(recNo, recNo, rect));
  return rect;
}

RECT SelectionTest::CellRect(int32_t column, int32_t recNo) {
  RECT rect{};
  EXPECT_TRUE(grid_->GetCellRect(column, recNo, recNo, rect));
  return rect;
}

::testing::AssertionResult SelectionTest::UpdateRegionIs(const std::vector<RECT>& rects) {
  HWND hwnd = grid_->Handle();
  // CombineRgn and GetUpdateRgn fill a region that must already exist, so both start as empty
  // ones.
  HRGN expected = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : rects) {
    HRGN part = CreateRectRgnIndirect(&r);
    CombineRgn(expected, expected, part, RGN_OR);
    DeleteObject(part);
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  HRGN clip = CreateRectRgnIndirect(&client);
  // An update region never reaches outside the client area, so a row rectangle that does would
  // otherwise never match.
  CombineRgn(expected, expected, clip, RGN_AND);
  HRGN actual = CreateRectRgn(0, 0, 0, 0);
  // FALSE leaves the background alone, so reading the region sends no erase message.
  GetUpdateRgn(hwnd, actual, FALSE);
  // Regions are compared by the area they cover, so the order and overlap of the rectangles do not
  // matter.
  const bool same = EqualRgn(expected, actual);
  RECT want{};
  RECT got{};
  GetRgnBox(expected, &want);
  GetRgnBox(actual, &got);
  DeleteObject(expected);
  DeleteObject(clip);
  DeleteObject(actual);
  if (same) return ::testing::AssertionSuccess();
  auto text = [](const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
  };
  return ::testing::AssertionFailure()
         << "update region (box " << text(got) << ", " << UpdateRects(hwnd).size()
         << " rectangles) differs from the expected one (box " << text(want) << ")";
}

}  // namespace tabrix::test
