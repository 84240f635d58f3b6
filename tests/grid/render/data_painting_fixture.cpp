// data_painting_fixture.cpp: the recording grid, its layout and server, and the paint helpers.
#include "tests/grid/render/data_painting_fixture.h"

#include "host/dadar/tx_grid.h"
#include "host/gui/brush.h"

namespace tabrix::test {

using namespace literals;

// The call is recorded before either flag is looked at, so tests see it even when nothing is
// drawn. With drawValues off the result is true, so the grid is told the value was drawn.
bool PaintGrid::DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid,
                          Ref<tabrix::Font> font, int32_t alignment, DWORD lineMode, Ref<Color> color,
                          bool selected, bool deleted, bool enabled, bool current) {
  calls.push_back(ValueCall{view, value, rect, font, alignment, lineMode, color, selected, deleted, enabled,
                            current});
  if (!drawValues) return true;
  if (plainPainter) {
    // The clip and the font change must not outlive this value, so the result is held until
    // RestoreDC has put the context back.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    if (font) SelectObject(dc, GetStockObject(SYSTEM_FONT));  // the value's font must be selected again
    const bool drawn = LayoutProbe::DrawValue(dc, view, value, rect, grid, font, alignment, lineMode, color,
                                              selected, deleted, enabled, current);
    RestoreDC(dc, saved);
    return drawn;
  }
  return LayoutProbe::DrawValue(dc, view, value, rect, grid, font, alignment, lineMode, color, selected,
                                deleted, enabled, current);
}

// The layout fields are set before Bind, whose closing Recalculate works them in. With selector
// and scroll bars off, column 1 starts at x 0, which BoxAt relies on.
void DataPaintingTest::SetUp() {
  BindingTest::SetUp();
  grid_ = MakeShownProbe<PaintGrid>(kWidth, kHeight);
  grid_->horizontalScrollBarMode_ = "NONE"_sym;
  grid_->verticalScrollBarMode_ = "NONE"_sym;
  grid_->selectorEnabled_ = false;
  grid_->captionHeight_ = 20;
  grid_->footerHeight_ = 10;
  grid_->rowHeight_ = kRowHeight;
  grid_->dataView_->Grid()->Overlapped(false);
  grid_->dataView_->Background(MakeRef<Brush>(Color(GetRValue(kBack), GetGValue(kBack), GetBValue(kBack))));
  grid_->SelectedBackground(
      MakeRef<Brush>(Color(GetRValue(kSelected), GetGValue(kSelected), GetBValue(kSelected))));
  Bind(kRecords);
  // The data area is 150 - 20 - 10 = 120 high, six full rows of 20, yet the expected count is one
  // more. A failure here keeps the test body from running.
  ASSERT_EQ(grid_->visibleRowCount_, 7);
}

void DataPaintingTest::Bind(int records) {
  std::vector<std::vector<Usual>> rows;
  for (int i = 1; i <= records; ++i) {
    rows.push_back({Usual("Name" + std::to_string(i)), Usual(i % 2 == 1), Usual("Memo" + std::to_string(i)),
                    Usual(i)});
  }
  server_ = TxArrayServer::Make({{"NAME", "C", 10, 0}, {"FLAG", "L", 1, 0}, {"NOTE", "M", 10, 0}, {"NUM", "N", 5, 0}},
                                rows);
  grid_->Use(server_);
  for (const Ref<TxDataColumn>& column : grid_->ColumnList()) column->Width(kColumnWidth);
  // Widths are set on the columns present after Use, and must be in place before the layout is
  // computed.
  grid_->Recalculate();
  grid_->selectionList_.clear();  // binding selects the current cell
  grid_->calls.clear();
}

void DataPaintingTest::Stripe(const Ref<TxDataColumn>& column) {
  auto grid = MakeRef<TxGrid>(1);
  grid->Overlapped(false);
  for (COLORREF c : {kStripe1, kStripe2}) {
    grid->BackgroundList()->Add(Usual(MakeRef<Brush>(Color(GetRValue(c), GetGValue(c), GetBValue(c)))));
  }
  if (column) {
    // This replaces the column's whole data view with one holding only the grid, whereas the other
    // branch keeps the rest of the shared view.
    column->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, nullptr, grid));
  } else {
    grid_->dataView_->Grid(grid);
  }
}

// Turns the 1-based buffer position into a row number: with first visible row 5, position 3 is row
// 7. A failed lookup fails the test but still returns r.
RECT DataPaintingTest::Outer(int column, int32_t recNo) {
  const int32_t position = grid_->BufferPositionOf(recNo);
  RECT r{};
  EXPECT_TRUE(grid_->GetCellRect(column, grid_->firstVisibleRowNo_ + position - 1, recNo, r));
  return r;
}

RECT DataPaintingTest::Box(int column, int32_t recNo) {
  RECT r = Outer(column, recNo);
  if (const Ref<TxGrid> grid = grid_->GetColumnGrid("DATA"_sym, grid_->columnOpenList_[column - 1])) {
    InflateRect(&r, -grid->Width(), -grid->Height());
  }
  return r;
}

// Pure arithmetic, so it also serves rows without a record. It assumes unscrolled columns and
// lines of 1: column 2, position 3 gives {61, 61, 119, 79}.
RECT DataPaintingTest::BoxAt(int column, int position) {
  const int left = (column - 1) * kColumnWidth;
  const int top = grid_->dataArea_.top + (position - 1) * kRowHeight;
  return RECT{left + 1, top + 1, left + kColumnWidth - 1, top + kRowHeight - 1};
}

CellEntry* DataPaintingTest::CellOf(int column, int32_t recNo) {
  const int32_t position = grid_->BufferPositionOf(recNo);
  auto& columns = column <= grid_->freeze_ ? grid_->frozenCellBuffer_ : grid_->dynamicCellBuffer_;
  // Unfrozen columns count from the first visible one: with first visible 3, column 4 has index 2,
  // and an unfrozen column 2 gets 0, hence null.
  const int index = column <= grid_->freeze_ ? column : column - grid_->firstVisibleColumn_ + 1;
  if (position < 1 || index < 1 || static_cast<std::size_t>(index) > columns.size()) return nullptr;
  auto& cells = columns[index - 1];
  return static_cast<std::size_t>(position) <= cells.size() ? &cells[position - 1] : nullptr;
}

// The pointer refers into calls, so it is void once another value is recorded or Paint clears the
// list.
const ValueCall* DataPaintingTest::CallIn(int column, int32_t recNo) {
  const RECT outer = Outer(column, recNo);
  for (const ValueCall& call : grid_->calls) {
    const POINT centre{(call.rect.left + call.rect.right) / 2, (call.rect.top + call.rect.bottom) / 2};
    if (PtInRect(&outer, centre)) return &call;
  }
  return nullptr;
}

Capture DataPaintingTest::Paint(const std::function<void(HDC)>& draw) {
  Capture capture(kWidth, kHeight);
  Fill(capture, kMarker);
  grid_->InitDC(capture.Dc());
  grid_->calls.clear();
  draw(capture.Dc());
  return capture;
}

void DataPaintingTest::Fill(Capture& capture, COLORREF color) {
  const RECT all{0, 0, capture.Width(), capture.Height()};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(capture.Dc(), &all, brush);
  DeleteObject(brush);
}

}  // namespace tabrix::test
