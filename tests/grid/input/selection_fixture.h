// selection_fixture.h: what the selection tests share: a grid bound to a TxArrayServer whose
// record 3 is deleted and hidden, with end-of-file rows in view, and readers of its selection
// and of the grid window's update region.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/grid/support/grid_fixture.h"

namespace tabrix::test {

// The grid of the selection tests; it counts its CELLSELECT notifications.
class SelectionGrid : public GridProbe {
 public:
  using GridProbe::GridProbe;
  bool CellSelect() override {
    ++cellSelects;
    return GridProbe::CellSelect();
  }
  int cellSelects = 0;
};

// A cell address as the tests expect it; column 0 with row 0 and record 0 stands for NIL.
struct CellAt {
  int32_t column = 0;
  int32_t row = 0;
  int32_t recNo = 0;
  friend bool operator==(const CellAt&, const CellAt&) = default;
};

class SelectionTest : public GridTest {
 protected:
  // Eight records, the deleted record 3 hidden (SetDeleted on): the rows show records 1, 2 and
  // 4 to 8, then the end-of-file rows. Without an order a record's row number is its number.
  static constexpr int kRecords = 8;
  static constexpr int kDeletedRecord = 3;

  void SetUp() override;
  void TearDown() override;

  // A new grid bound to a server of `columns` character fields "A".. (each 3 wide).
  void Bind(int columns);

  // The list as text, entry by entry: "row:recno[c,c]" ("[]" for a whole row), blank-separated.
  std::string ListText() const;
  // Replaces the list: entries {row, recno, {columns}} with the deleted setting on.
  void SetList(const std::vector<std::pair<int32_t, std::vector<int32_t>>>& rowsAndColumns);
  static CellAt Cell(const Ref<TxCell>& cell);
  CellAt Anchor() const { return Cell(grid_->selectionAnchor_); }
  CellAt End() const { return Cell(grid_->selectionEnd_); }
  void SetAnchor(CellAt cell);

  // The grid's rectangles of a record's row and of one of its cells (its row number is its
  // record number).
  RECT RowRect(int32_t recNo);
  RECT CellRect(int32_t column, int32_t recNo);
  // Paints what is pending, so that the update region starts empty.
  void ValidateGrid() { Validate(grid_->Handle()); }
  // The grid's update region is exactly the union of rects (clipped to the client area).
  ::testing::AssertionResult UpdateRegionIs(const std::vector<RECT>& rects);

  Ref<SelectionGrid> grid_;
  Ref<TxArrayServer> server_;
  bool savedDeleted_ = false;
};

}  // namespace tabrix::test
