// data_painting_test.cpp: DRAWDATA, DRAWROW, DRAWCELL and DRAWFOCUS paint a bound grid's buffers
// into a DIB section: cell backgrounds inside the grid lines, the update rectangle, stripes and
// the empty area, the drawn view kinds and values, the empty-value rule, selection, current cell,
// focus mark, fonts, clipping, and the members by name.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/dadar/tx_color_condition.h"
#include "host/rt/compare.h"
#include "host/txsystem/tx_code_block.h"
#include "host/rt/late_binding.h"
#include "tests/grid/render/data_painting_fixture.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Counts the pixels of a rectangle with exclusive right and bottom edges, so a CountColor(box,
// colour) equal to Area(box) means that the whole box has that colour. The box {61, 21, 119, 39}
// has 58 * 18 = 1044.
int Area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// The rows that lie wholly inside the data area (the seventh is counted visible but clipped).
constexpr int kWholeRows = 6;

// ---- backgrounds and geometry

class Boxes : public DataPaintingTest, public ::testing::WithParamInterface<bool> {};

// Columns of 60 in rows of 20 from (0, 20): with lines of 1 a cell's background covers
// {L + 1, T + 1, L + 59, T + 19}, overlapped {L, T, L + 59, T + 19}; the lines keep what was there.
TEST_P(Boxes, DrawDataFillsEachCellInsideItsLines) {
  const bool overlapped = GetParam();
  grid_->dataView_->Grid()->Overlapped(overlapped);
  Capture capture = Paint([&](HDC dc) { EXPECT_TRUE(grid_->DrawData(dc, grid_->dataArea_)); });
  for (int c = 1; c <= 4; ++c) {
    for (int r = 1; r <= kRecords; ++r) {
      const int L = (c - 1) * kColumnWidth;
      const int T = grid_->dataArea_.top + (r - 1) * kRowHeight;
      // Column 2 of record 1 has L = 60 and T = 20: its box is {61, 21, 119, 39}, or {60, 20, 119,
      // 39} when overlapped, which adds the left and the top line to the filled part.
      const RECT box = overlapped ? RECT{L, T, L + 59, T + 19} : RECT{L + 1, T + 1, L + 59, T + 19};
      EXPECT_EQ(capture.CountColor(box, kBack), Area(box)) << "column " << c << " row " << r;
      EXPECT_EQ(capture.Pixel(L + 59, T + 10), kMarker) << "the right line, column " << c;
      EXPECT_EQ(capture.Pixel(L + 10, T + 19), kMarker) << "the bottom line, row " << r;
      EXPECT_EQ(capture.Pixel(L, T + 10), overlapped ? kBack : kMarker) << "the left edge";
      // The value goes into the box less the grid's spacing (2 left and right, 0 above and below).
      const ValueCall* call = CallIn(c, r);
      ASSERT_NE(call, nullptr);
      EXPECT_PRED2(Same, call->rect, (RECT{box.left + 2, box.top, box.right - 2, box.bottom}));
    }
  }
  // Starts below the last record and spans the full width, so it covers the end-of-file rows of
  // all four columns as well as the strip beside them.
  const RECT eofRows{0, grid_->dataArea_.top + kRecords * kRowHeight, kWidth, grid_->dataArea_.bottom};
  EXPECT_EQ(capture.CountColor(eofRows, kMarker), Area(eofRows)) << "end-of-file rows keep the background";
  const RECT emptyArea{4 * kColumnWidth, grid_->dataArea_.top, kWidth, grid_->dataArea_.bottom};
  EXPECT_EQ(capture.CountColor(emptyArea, kMarker), Area(emptyArea));
  capture.SaveIfFailed("data_painting_boxes");
}

INSTANTIATE_TEST_SUITE_P(Lines, Boxes, ::testing::Bool());

TEST_F(DataPaintingTest, AnUpdateRectangleOfOneCellRepaintsThatCellOnly) {
  const RECT outer = Outer(2, 3);
  Capture capture = Paint([&](HDC dc) { grid_->DrawData(dc, outer); });
  // The whole data area holds exactly one box of background pixels; the next line shows that they
  // are all in the asked cell.
  EXPECT_EQ(capture.CountColor(grid_->dataArea_, kBack), Area(Box(2, 3)));
  EXPECT_EQ(capture.CountColor(Box(2, 3), kBack), Area(Box(2, 3)));
}

TEST_F(DataPaintingTest, PaintingStaysInsideTheDataAreaAndRestoresTheContext) {
  grid_->dataView_->Grid()->Overlapped(true);  // the first row's outer rectangles reach into the caption
  grid_->ColumnList()[3]->Width(200);          // the last column runs past the right edge
  grid_->Recalculate();
  // The bitmap is 40 pixels wider than the grid, so paint that spills past the right edge lands on
  // pixels that can be counted.
  Capture capture(kWidth + 40, kHeight);
  Fill(capture, kMarker);
  HDC dc = capture.Dc();
  const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
  // A column font gives the painters something to select into the context; without it the font
  // check below could hold without any restoring.
  grid_->ColumnList()[0]->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, MakeRef<Font>("Tahoma", 12), nullptr));
  // The update rectangle reaches past the data area on all sides it can, so the limit has to come
  // from the painters' own clipping.
  RECT everything{-10, -10, kWidth + 40, kHeight};
  grid_->DrawData(dc, everything);
  grid_->DrawRow(dc, 1, 1, true, true, true);
  grid_->DrawCell(dc, 4, 1, 1, true, true, true);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
  // GetClipRgn needs an existing region to copy into and answers 0 when the context has no clip
  // region, 1 when it has one.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc, region), 0) << "no clip region is left behind";
  DeleteObject(region);
  const RECT caption{0, 0, kWidth + 40, grid_->dataArea_.top};
  EXPECT_EQ(capture.CountColor(caption, kMarker), Area(caption));
  const RECT right{grid_->dataArea_.right, 0, kWidth + 40, kHeight};
  EXPECT_EQ(capture.CountColor(right, kMarker), Area(right));
  const RECT footer{0, grid_->dataArea_.bottom, kWidth + 40, kHeight};
  EXPECT_EQ(capture.CountColor(footer, kMarker), Area(footer));
  capture.SaveIfFailed("data_painting_clip");
}

// ---- stripes, end-of-file rows and the empty area

TEST_F(DataPaintingTest, AnEmptyTableWithoutStripesPaintsNothing) {
  Bind(0);
  // An empty table still has a buffered row, the end-of-file row, so painting nothing is a
  // decision of the painter and not the result of an empty buffer.
  ASSERT_EQ(grid_->rowBuffer_.front().recNo, grid_->eofRecNo_);
  Capture capture = Paint([&](HDC dc) { EXPECT_TRUE(grid_->DrawData(dc, grid_->dataArea_)); });
  EXPECT_EQ(capture.CountColor(grid_->dataArea_, kMarker), Area(grid_->dataArea_));
}

// A column with stripes paints its end-of-file rows; they are striped only with GRIDINEMPTYAREA.
class EmptyTableStripes : public DataPaintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyTableStripes, OnlyTheStripedColumnGetsBackgrounds) {
  const bool inEmptyArea = GetParam();
  grid_->dataView_->Background(nullptr);
  grid_->gridInEmptyArea_ = inEmptyArea;
  Bind(0);
  Stripe(grid_->ColumnList()[1]);
  // The buffers are filled again so that the cells carry the new stripe colours before anything is
  // painted.
  grid_->FillBuffer();
  Capture capture = Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  // Box finds a row by its record number, BoxAt by its position: rows past the last record share
  // the number eofRecNo_, so below the first of them only the position tells them apart.
  const RECT first = Box(1, grid_->eofRecNo_);
  EXPECT_EQ(capture.CountColor(first, kMarker), Area(first)) << "a column without stripes";
  for (int p = 1; p <= kWholeRows; ++p) {
    const RECT box = BoxAt(2, p);
    // One sampled pixel sets the colour and the count then asks it of the whole box, so the check
    // also works for a colour that isn't named here.
    const COLORREF pixel = capture.Pixel(box.left + 5, box.top + 5);
    EXPECT_EQ(capture.CountColor(box, pixel), Area(box)) << "row " << p;
    if (inEmptyArea) {
      EXPECT_EQ(pixel, p % 2 == 1 ? kStripe1 : kStripe2) << "row " << p;
    } else {
      // Without GRIDINEMPTYAREA the column is still painted, but in neither stripe colour; which
      // colour it is stays open.
      EXPECT_NE(pixel, kMarker) << "row " << p;
      EXPECT_NE(pixel, kStripe1);
      EXPECT_NE(pixel, kStripe2);
    }
  }
  capture.SaveIfFailed("data_painting_empty_table_stripes");
}

INSTANTIATE_TEST_SUITE_P(GridInEmptyArea, EmptyTableStripes, ::testing::Bool());

// The data view's stripes run down every buffered row; the strip right of the columns takes them
// only with GRIDINEMPTYAREA.
class EmptyArea : public DataPaintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyArea, TheStripRightOfTheColumnsTakesTheRowStripes) {
  const bool inEmptyArea = GetParam();
  grid_->dataView_->Background(nullptr);
  grid_->gridInEmptyArea_ = inEmptyArea;
  Stripe(nullptr);
  grid_->FillBuffer();
  Capture capture = Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  for (int p = 1; p <= kWholeRows; ++p) {
    const COLORREF stripe = p % 2 == 1 ? kStripe1 : kStripe2;
    const int T = grid_->dataArea_.top + (p - 1) * kRowHeight;
    const RECT strip{4 * kColumnWidth + 1, T + 1, kWidth - 1, T + 19};
    EXPECT_EQ(capture.CountColor(strip, inEmptyArea ? stripe : kMarker), Area(strip)) << "row " << p;
    // Under the columns the stripes don't depend on GRIDINEMPTYAREA, so both runs expect them in
    // the record rows.
    if (p <= kRecords) {
      EXPECT_EQ(capture.CountColor(BoxAt(1, p), stripe), Area(BoxAt(1, p))) << "row " << p;
    }
  }
  // This is the one-pixel column at x = 240, directly right of the fourth column, where the
  // strip's left line runs.
  const RECT line{4 * kColumnWidth, grid_->dataArea_.top, 4 * kColumnWidth + 1, grid_->dataArea_.bottom};
  EXPECT_EQ(capture.CountColor(line, kMarker), Area(line)) << "the strip stays inside the lines";
  capture.SaveIfFailed("data_painting_empty_area");
}

INSTANTIATE_TEST_SUITE_P(GridInEmptyArea, EmptyArea, ::testing::Bool());

// Without stripes the strip is filled only while the grid colours rows by conditions, and only in
// the data rows.
TEST_F(DataPaintingTest, ColourConditionsFillTheStripOfTheDataRows) {
  grid_->ColorCondition()->Server(Usual(Ref<Object>(server_)));
  grid_->ColorCondition()->Add(Usual(MakeRef<TxColorCondition>(
      MakeRef<TxCodeBlock>("Server:NUM = 2"), nullptr,
      MakeRef<Brush>(Color(GetRValue(kStripe1), GetGValue(kStripe1), GetBValue(kStripe1))))));
  // The condition is added after the grid was bound, so the rows are read again to take their
  // colours from it.
  grid_->FillBuffer();
  for (const bool inEmptyArea : {false, true}) {
    grid_->gridInEmptyArea_ = inEmptyArea;
    Capture capture = Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
    for (int p = 1; p <= kWholeRows; ++p) {
      const int T = grid_->dataArea_.top + (p - 1) * kRowHeight;
      const RECT strip{4 * kColumnWidth + 1, T + 1, kWidth - 1, T + 19};
      // With GRIDINEMPTYAREA row 2 takes the condition's colour, the other record rows the
      // ordinary background, and rows past the records keep the marker. Without it the strip is
      // left alone in every row.
      const COLORREF expected = !inEmptyArea || p > kRecords ? kMarker : p == 2 ? kStripe1 : kBack;
      EXPECT_EQ(capture.CountColor(strip, expected), Area(strip)) << inEmptyArea << " row " << p;
    }
    capture.SaveIfFailed("data_painting_conditions");
  }
}

// A condition of the grid's written as a column's (Server:FIELD) finds its server without the
// application giving the list one: the grid lends the bound server, to a list made before USE as
// to one made after it.
class LentServer : public DataPaintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LentServer, AGridConditionOnAServerFieldColoursTheRowsItMatches) {
  const bool listBeforeUse = GetParam();
  const Usual condition(MakeRef<TxColorCondition>(
      MakeRef<TxCodeBlock>("Server:NUM = 3"), nullptr,
      MakeRef<Brush>(Color(GetRValue(kStripe1), GetGValue(kStripe1), GetBValue(kStripe1)))));
  if (listBeforeUse) {
    // Unbinding first means the list is created while the grid has no server, so its server can
    // only come from the later Bind.
    grid_->Use(Usual());
    grid_->ColorCondition()->Add(condition);
    Bind(kRecords);
  } else {
    grid_->ColorCondition()->Add(condition);
    grid_->FillBuffer();
  }
  EXPECT_EQ(grid_->ColorCondition()->Server().Identity(), server_.get());
  Capture capture = Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  for (int recNo = 1; recNo <= kRecords; ++recNo) {
    for (int column = 1; column <= 4; ++column) {
      const RECT box = Box(column, recNo);
      // The condition belongs to the grid, so record 3 changes colour in all four columns and not
      // just in the one that shows NUM.
      EXPECT_EQ(capture.CountColor(box, recNo == 3 ? kStripe1 : kBack), Area(box))
          << "record " << recNo << ", column " << column;
    }
  }
  capture.SaveIfFailed("data_painting_lent_server");
}

INSTANTIATE_TEST_SUITE_P(ListBeforeUse, LentServer, ::testing::Bool());

// ---- drawn view kinds, values and line modes

struct KindCase {
  // Also becomes the test's name, so two cases must still differ once their spaces and commas are
  // turned into underscores.
  const char* name;
  int column;          // 1 NAME (C), 2 FLAG (L), 3 NOTE (M), 4 NUM (N)
  const char* kind;    // the column's VIEWVALUEAS, "" for none
  std::vector<const char*> list;  // VALUEVIEWLIST; {"-"}: not set (the default)
  int recNo;           // the current record is 2
  const char* drawn;   // the kind DRAWVALUE gets
  bool raw;            // the raw value, else the display text
};

// A combo box falls back to TEXT outside the current row unless VALUEVIEWLIST names it. CHECKBOX
// and ABSTRACT are drawn in other rows by default and get the raw value. An empty list takes
// CHECKBOX out: record 3 gets TEXT with the display text, while record 2, the current one, keeps
// its check box.
const KindCase kKindCases[] = {
    {"text", 1, "", {"-"}, 1, "TEXT", false},
    {"combo box outside the current row", 1, "COMBOBOX", {"-"}, 1, "TEXT", false},
    {"combo box in the current row", 1, "COMBOBOX", {"-"}, 2, "COMBOBOX", false},
    {"combo box listed", 1, "COMBOBOX", {"COMBOBOX"}, 1, "COMBOBOX", false},
    {"combo edit in the current row", 1, "COMBOEDIT", {"-"}, 2, "COMBOEDIT", false},
    {"push button in the current row", 4, "PUSHBUTTON", {"-"}, 2, "PUSHBUTTON", false},
    {"abstract in every row", 4, "ABSTRACT", {"-"}, 1, "ABSTRACT", true},
    {"check box in every row by default", 2, "CHECKBOX", {"-"}, 1, "CHECKBOX", true},
    {"check box not listed", 2, "CHECKBOX", {}, 3, "TEXT", false},
    {"check box not listed, current row", 2, "CHECKBOX", {}, 2, "CHECKBOX", true},
    {"logic without a kind", 2, "", {"-"}, 1, "TEXT", false},
};

class Kinds : public DataPaintingTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, EveryPainterHandsTheDrawnKindAndItsValue) {
  const KindCase& c = GetParam();
  const Ref<TxDataColumn> column = grid_->ColumnList()[c.column - 1];
  column->ViewValueAs(*c.kind ? Symbol::Intern(c.kind) : Symbol());
  // The size is tested first because {} has no element to look at. {"-"} leaves the grid's default
  // list alone, while {} is written as a real, empty list.
  if (c.list.size() != 1 || std::string(c.list[0]) != "-") {
    Ref<Array> list = MakeArray({});
    for (const char* k : c.list) list->Add(Usual(Symbol::Intern(k)));
    grid_->PropertyPut("VALUEVIEWLIST"_sym, Usual(list));
  }
  // Record 2 sits on row 2 here, so the three painters agree on the current row whichever of the
  // two members they go by.
  grid_->currentRecNo_ = 2;
  grid_->currentRow_ = 2;
  const CellEntry& cell = *CellOf(c.column, c.recNo);
  const Usual expected = c.raw ? cell.value : Usual(cell.text);
  for (const char* painter : {"DRAWDATA", "DRAWROW", "DRAWCELL"}) {
    // Forgets the calls of the painter before, which would otherwise hide a painter that draws
    // nothing.
    grid_->calls.clear();
    Paint([&](HDC dc) {
      if (std::string(painter) == "DRAWDATA") grid_->DrawData(dc, grid_->dataArea_);
      // The last three arguments ask for the background, the selected look and the current mark,
      // in this order.
      if (std::string(painter) == "DRAWROW") grid_->DrawRow(dc, c.recNo, c.recNo, true, false, false);
      if (std::string(painter) == "DRAWCELL") grid_->DrawCell(dc, c.column, c.recNo, c.recNo, true, false, false);
    });
    const ValueCall* call = CallIn(c.column, c.recNo);
    ASSERT_NE(call, nullptr) << painter;
    EXPECT_EQ(call->kind.Name(), c.drawn) << painter;
    EXPECT_TRUE(ExactEquals(call->value, expected)) << painter;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Kinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names: "combo box listed" becomes combo_box_listed.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // isalnum is undefined for negative values, which a plain char may
                             // have, hence the cast.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// A column of type "O" is drawn with the empty kind and its raw value outside the current row too.
TEST_F(DataPaintingTest, AnObjectColumnIsDrawnWithTheEmptyKind) {
  const std::array<Usual, 3> args{Usual(Ref<Object>(grid_)), Usual(Ref<Object>(server_)), Usual(1)};
  const Ref<TxDataColumn> column = MakeRef<ObjectColumn>(Args(args));
  column->Width(kColumnWidth);
  // The column is added and then opened at position 1, in front of the fixture's four, so column 1
  // below is the object column.
  ASSERT_TRUE(grid_->AddColumn(column));
  ASSERT_TRUE(grid_->OpenColumn(Usual(Ref<Object>(column)), 1));
  grid_->currentRecNo_ = 2;
  grid_->Recalculate();
  // Written straight into the buffer, and after the relayout, because a later refill would replace
  // it. The text differs from the value so that the two can't be mistaken for each other.
  CellOf(1, 3)->value = Usual(Ref<Object>(MakeRef<TxGrid>(1)));
  CellOf(1, 3)->text = "an object";
  Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  const ValueCall* call = CallIn(1, 3);
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->kind.IsNull() || call->kind.Name().empty());
  EXPECT_TRUE(call->value.IsObject());
}

TEST_F(DataPaintingTest, MemoColumnsBreakLinesAndEveryColumnTakesItsDataAlignment) {
  for (const bool wordBreak : {false, true}) {
    grid_->WordBreakInMemo(wordBreak);
    Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
    for (int c = 1; c <= 4; ++c) {
      const ValueCall* call = CallIn(c, 1);
      ASSERT_NE(call, nullptr) << c;
      // Only column 3, the memo, gets a line mode: 1 without word break and 3 with it. The others
      // get 0 in both rounds.
      EXPECT_EQ(call->lineMode, c == 3 ? (wordBreak ? 3u : 1u) : 0u) << "column " << c;
      EXPECT_EQ(call->alignment, c == 4 ? TXALIGN_RIGHT : TXALIGN_LEFT) << "column " << c;
    }
  }
}

// The deleted flag comes from the cell entry and the enabled state from the grid window; a deleted
// record's text takes DELETEDFOREGROUND.
TEST_F(DataPaintingTest, DeletedCellsAndADisabledGridReachTheValue) {
  grid_->DeletedForeground(MakeRef<Color>(7, 8, 9));
  CellOf(2, 3)->deleted = true;
  for (const bool enabled : {true, false}) {
    EnableWindow(grid_->Handle(), enabled);
    Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
    for (int r = 2; r <= 3; ++r) {
      const ValueCall* call = CallIn(2, r);
      ASSERT_NE(call, nullptr);
      EXPECT_EQ(call->deleted, r == 3);
      EXPECT_EQ(call->enabled, enabled);
    }
    // The colour is checked only while the grid is enabled; for the disabled grid the test says
    // nothing about it.
    if (enabled) {
      ASSERT_TRUE(CallIn(2, 3)->color);
      EXPECT_EQ(CallIn(2, 3)->color->ColorRef(), RGB(7, 8, 9));
    }
  }
  EnableWindow(grid_->Handle(), TRUE);
}

// ---- the empty-value rule

struct EmptyCase {
  const char* kind;
  bool suspendEmptyValues;
  bool drawn;
};

// TEXT skips an empty cell even without suspension, COMBOBOX draws it either way, and PUSHBUTTON
// and ABSTRACT draw it only until SuspendEmptyValues is set.
const EmptyCase kEmptyCases[] = {
    {"TEXT", false, false},      {"COMBOBOX", false, true},  {"COMBOEDIT", false, true},
    {"COMBOBOX", true, true},    {"PUSHBUTTON", false, true}, {"PUSHBUTTON", true, false},
    {"ABSTRACT", false, true},   {"ABSTRACT", true, false},
};

class EmptyValues : public DataPaintingTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyValues, AnEmptyTextIsDrawnOnlyForSomeKinds) {
  const EmptyCase& c = GetParam();
  const Ref<TxDataColumn> column = grid_->ColumnList()[0];
  column->ViewValueAs(Symbol::Intern(c.kind));
  column->SuspendEmptyValues(c.suspendEmptyValues);
  // Makes the drawn row the current one, as a combo box would turn into TEXT in another row.
  grid_->currentRecNo_ = 2;
  // Only the display text is emptied and the buffered value is kept, so the rule is seen to go by
  // the text.
  CellOf(1, 2)->text.clear();
  grid_->drawValues = true;
  Capture capture = Paint([&](HDC dc) { grid_->DrawRow(dc, 2, 2, true, false, false); });
  EXPECT_EQ(CallIn(1, 2) != nullptr, c.drawn);
  // One corner pixel is compared with the marker, and no count is made, because a drawn value may
  // cover much of the background.
  EXPECT_NE(capture.Pixel(Box(1, 2).left, Box(1, 2).top), kMarker) << "the background is always filled";
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyValues, ::testing::ValuesIn(kEmptyCases));

// The phantom row's cell still holding a text: DRAWCELL leaves a text cell there empty, DRAWROW
// and DRAWDATA (a striped column) draw the text.
TEST_F(DataPaintingTest, OnlyDrawCellIgnoresTheTextOfAnEndOfFileRow) {
  const int32_t eof = grid_->eofRecNo_;
  // The buffer counts from 0, so index kRecords is the first row after the last record.
  ASSERT_EQ(grid_->rowBuffer_[kRecords].recNo, eof);
  CellOf(1, eof)->text = "left over";
  Stripe(grid_->ColumnList()[0]);
  Paint([&](HDC dc) { EXPECT_TRUE(grid_->DrawCell(dc, 1, kRecords + 1, eof, true, false, false)); });
  EXPECT_EQ(CallIn(1, eof), nullptr);
  // No clearing is needed before this call, as DRAWCELL has just left no call for the cell; before
  // DRAWDATA it is, because DRAWROW left one.
  Paint([&](HDC dc) { grid_->DrawRow(dc, kRecords + 1, eof, true, false, false); });
  ASSERT_NE(CallIn(1, eof), nullptr);
  EXPECT_TRUE(ExactEquals(CallIn(1, eof)->value, Usual("left over")));
  grid_->calls.clear();
  Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  EXPECT_NE(CallIn(1, eof), nullptr);
}

// ---- selection, current cell and focus

struct RowSelectionCase {
  const char* mode;
  bool selection;
  std::array<bool, 4> selected;  // columns 1 to 4; the current column is 1, column 3 is listed
};

// CELL selects the current column 1 and the listed column 3, ROW the whole row whatever is listed.
// Without the selection argument nothing is selected, not even the listed cell.
const RowSelectionCase kRowSelectionCases[] = {
    {"CELL", true, {true, false, true, false}},
    {"ROW", true, {true, true, true, true}},
    {"CELL", false, {false, false, false, false}},
    {"ROW", false, {false, false, false, false}},
};

class RowSelection : public DataPaintingTest, public ::testing::WithParamInterface<RowSelectionCase> {};

TEST_P(RowSelection, DrawRowPaintsTheCurrentAndTheListedCellsSelected) {
  const RowSelectionCase& c = GetParam();
  grid_->currentMode_ = Symbol::Intern(c.mode);
  grid_->currentColumn_ = 1;
  grid_->selectionList_ = {SelectionEntry{3, 3, false, {3}}};
  Capture capture = Paint([&](HDC dc) { grid_->DrawRow(dc, 3, 3, true, c.selection, false); });
  for (int column = 1; column <= 4; ++column) {
    const RECT box = Box(column, 3);
    EXPECT_EQ(capture.CountColor(box, c.selected[column - 1] ? kSelected : kBack), Area(box)) << column;
    ASSERT_NE(CallIn(column, 3), nullptr);
    EXPECT_EQ(CallIn(column, 3)->selected, c.selected[column - 1]) << column;
  }
  capture.SaveIfFailed("data_painting_row_selection");
}

INSTANTIATE_TEST_SUITE_P(Cases, RowSelection, ::testing::ValuesIn(kRowSelectionCases));

TEST_F(DataPaintingTest, DrawDataPaintsTheSelectedCellsButNoFocusMark) {
  // An entry without columns selects its whole row, here record 2; the second one selects only
  // column 2 of record 4.
  grid_->selectionList_ = {SelectionEntry{2, 2, false, {}}, SelectionEntry{4, 4, false, {2}}};
  // The current cell, column 3 of record 4, isn't among the selected ones, so the two flags can be
  // told apart. Counting its full box below also shows that no focus rectangle was drawn on it.
  grid_->currentColumn_ = 3;
  grid_->currentRecNo_ = 4;
  // Stands in for the real focus, so the test doesn't depend on which window of the session has
  // it.
  grid_->active = true;
  Capture capture = Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  for (int r = 1; r <= kRecords; ++r) {
    for (int column = 1; column <= 4; ++column) {
      const bool selected = r == 2 || (r == 4 && column == 2);
      EXPECT_EQ(capture.CountColor(Box(column, r), selected ? kSelected : kBack), Area(Box(column, r)))
          << column << "/" << r;
      EXPECT_EQ(CallIn(column, r)->selected, selected);
      EXPECT_EQ(CallIn(column, r)->current, column == 3 && r == 4) << column << "/" << r;
    }
  }
  grid_->active = false;
  grid_->calls.clear();
  Paint([&](HDC dc) { grid_->DrawData(dc, grid_->dataArea_); });
  EXPECT_FALSE(CallIn(3, 4)->current) << "an inactive grid has no current cell";
}

TEST_F(DataPaintingTest, TheCurrentMarkPutsTheFocusRectangleOnTheCurrentColumn) {
  grid_->currentColumn_ = 2;
  Capture plain = Paint([&](HDC dc) { grid_->DrawRow(dc, 2, 2, true, false, false); });
  EXPECT_EQ(plain.CountColor(Box(2, 2), kBack), Area(Box(2, 2)));
  EXPECT_FALSE(CallIn(2, 2)->current);
  grid_->calls.clear();
  Capture marked = Paint([&](HDC dc) { grid_->DrawRow(dc, 2, 2, true, false, true); });
  const RECT box = Box(2, 2);
  const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  // A focus rectangle is dotted, so only part of the border changes and the test asks for fewer
  // background pixels, not for an exact number.
  EXPECT_LT(marked.CountColor(box, kBack), Area(box)) << "the focus rectangle inverts the box's edge";
  EXPECT_EQ(marked.CountColor(inner, kBack), Area(inner)) << "and nothing inside it";
  for (int column : {1, 3, 4}) {
    EXPECT_EQ(marked.CountColor(Box(column, 2), kBack), Area(Box(column, 2))) << column;
    EXPECT_FALSE(CallIn(column, 2)->current) << column;
  }
  EXPECT_TRUE(CallIn(2, 2)->current);
  marked.SaveIfFailed("data_painting_current_mark");
}

// Without the current mark the background chain takes the grid as inactive (inactive selection
// colours), while the text chain asks ISACTIVE.
TEST_F(DataPaintingTest, WithoutTheCurrentMarkTheBackgroundLooksInactive) {
  grid_->inactiveSelectionEnabled_ = true;
  grid_->InactiveSelectedBackground(MakeRef<Brush>(Color(GetRValue(kInactive), GetGValue(kInactive), GetBValue(kInactive))));
  grid_->InactiveSelectedForeground(MakeRef<Color>(1, 2, 3));
  grid_->SelectedForeground(MakeRef<Color>(4, 5, 6));
  grid_->currentColumn_ = 1;
  // The grid answers that it is active in both rounds; only the mark argument changes.
  grid_->active = true;
  for (const bool mark : {false, true}) {
    grid_->calls.clear();
    Capture capture = Paint([&](HDC dc) { grid_->DrawRow(dc, 2, 2, true, true, mark); });
    const RECT box = Box(1, 2);
    const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    EXPECT_EQ(capture.CountColor(inner, mark ? kSelected : kInactive), Area(inner)) << mark;
    ASSERT_NE(CallIn(1, 2), nullptr);
    ASSERT_TRUE(CallIn(1, 2)->color);
    EXPECT_EQ(CallIn(1, 2)->color->ColorRef(), RGB(4, 5, 6)) << "the text keeps the active look";
  }
}

TEST_F(DataPaintingTest, DrawCellFillsOnlyWhenAskedAndMarksTheCurrentCell) {
  struct Case {
    bool background, selected, current;
    COLORREF inside;
  };
  // Nothing asked leaves the marker, the selected flag fills even without the background flag, and
  // the current flag adds only the focus rectangle to the ordinary background.
  for (const Case& c : {Case{false, false, false, kMarker}, Case{true, false, false, kBack},
                        Case{false, true, false, kSelected}, Case{true, false, true, kBack}}) {
    grid_->calls.clear();
    Capture capture = Paint([&](HDC dc) { EXPECT_TRUE(grid_->DrawCell(dc, 3, 2, 2, c.background, c.selected, c.current)); });
    const RECT box = Box(3, 2);
    const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    EXPECT_EQ(capture.CountColor(inner, c.inside), Area(inner));
    const int edgeChanged = Area(box) - capture.CountColor(box, c.inside);
    EXPECT_EQ(edgeChanged > 0, c.current) << "the focus rectangle goes with the current flag";
    ASSERT_NE(CallIn(3, 2), nullptr);
    EXPECT_EQ(CallIn(3, 2)->selected, c.selected);
    EXPECT_EQ(CallIn(3, 2)->current, c.current);
    const RECT elsewhere{0, grid_->dataArea_.top, box.left - 1, grid_->dataArea_.bottom};
    EXPECT_EQ(capture.CountColor(elsewhere, kMarker), Area(elsewhere));
  }
}

TEST_F(DataPaintingTest, CellsOutOfReachPaintNothingAndAnswerTrue) {
  grid_->Freeze(0);
  // Widening the last column leaves room to scroll, so that column 2 can become the first one
  // shown.
  grid_->ColumnList()[3]->Width(400);
  grid_->Recalculate();
  grid_->SetFirstColumn(2);
  ASSERT_FALSE(grid_->IsColumnVisible(1, true));
  struct Case {
    int column, row, recNo;
  };
  // Column 0 lies before the first and column 5 after the last, column 1 is scrolled out, and row
  // 99 isn't in the view.
  for (const Case& c : {Case{0, 1, 1}, Case{5, 1, 1}, Case{1, 1, 1}, Case{2, 99, 99}}) {
    Capture capture = Paint([&](HDC dc) {
      EXPECT_TRUE(grid_->DrawCell(dc, c.column, c.row, c.recNo, true, true, true));
      EXPECT_TRUE(grid_->DrawFocus(dc, c.column, c.row, c.recNo));
    });
    EXPECT_EQ(capture.CountColor(RECT{0, 0, kWidth, kHeight}, kMarker), kWidth * kHeight)
        << c.column << "/" << c.recNo;
  }
  Capture capture = Paint([&](HDC dc) { EXPECT_TRUE(grid_->DrawRow(dc, 99, 99, true, true, true)); });
  EXPECT_EQ(capture.CountColor(RECT{0, 0, kWidth, kHeight}, kMarker), kWidth * kHeight);
}

TEST_F(DataPaintingTest, DrawFocusTwiceLeavesNoMark) {
  Capture once(kWidth, kHeight);
  Capture twice(kWidth, kHeight);
  for (Capture* capture : {&once, &twice}) {
    Fill(*capture, kMarker);
    grid_->InitDC(capture->Dc());
    EXPECT_TRUE(grid_->DrawFocus(capture->Dc(), 2, 3, 3));
  }
  // The focus rectangle is drawn by inverting, so the same call a second time brings the marker
  // back pixel by pixel.
  EXPECT_TRUE(grid_->DrawFocus(twice.Dc(), 2, 3, 3));
  const RECT all{0, 0, kWidth, kHeight};
  EXPECT_EQ(twice.CountColor(all, kMarker), Area(all));
  const RECT box = Box(2, 3);
  EXPECT_LT(once.CountColor(box, kMarker), Area(box));
  EXPECT_EQ(once.CountColor(all, kMarker), Area(all) - (Area(box) - once.CountColor(box, kMarker)))
      << "only the cell's box is touched";
}

// ---- fonts

TEST_F(DataPaintingTest, TheCellFontComesBeforeTheRowFontBeforeTheColumnFont) {
  const Ref<Font> columnFont = MakeRef<Font>("Tahoma", 9);
  const Ref<Font> rowFont = MakeRef<Font>("Tahoma", 10);
  const Ref<Font> cellFont = MakeRef<Font>("Tahoma", 11);
  grid_->ColumnList()[0]->DataView(MakeRef<TxViewStyle>(nullptr, nullptr, 0, columnFont, nullptr));
  // Index 1 is record 2 and index 2 is record 3. Record 3 also gets a cell font, so its first cell
  // has all three fonts to choose from, record 2 has two and record 1 just the column's.
  grid_->rowBuffer_[1].fontSpec = rowFont;
  grid_->rowBuffer_[2].fontSpec = rowFont;
  CellOf(1, 3)->fontSpec = cellFont;
  for (const char* painter : {"DRAWDATA", "DRAWROW"}) {
    grid_->calls.clear();
    Paint([&](HDC dc) {
      if (std::string(painter) == "DRAWDATA") {
        grid_->DrawData(dc, grid_->dataArea_);
      } else {
        for (int r = 1; r <= 3; ++r) grid_->DrawRow(dc, r, r, true, false, false);
      }
    });
    EXPECT_EQ(CallIn(1, 1)->font.get(), columnFont.get()) << painter;
    EXPECT_EQ(CallIn(1, 2)->font.get(), rowFont.get()) << painter;
    EXPECT_EQ(CallIn(1, 3)->font.get(), cellFont.get()) << painter;
    EXPECT_EQ(CallIn(2, 1)->font.get(), nullptr) << painter << ": no font anywhere";
  }
}

// ---- by name

TEST_F(DataPaintingTest, TheMembersAnswerByName) {
  const Usual self{Ref<Object>(grid_)};
  Capture capture = Paint([&](HDC dc) {
    EXPECT_TRUE(Send(self, "DRAWCELL"_sym, Usual(Ptr{dc}), 2, 2, 2, true, false, false).AsLogic());
    // A null rectangle pointer is accepted: nothing is painted and the answer is still true.
    EXPECT_TRUE(Send(self, "DRAWDATA"_sym, Usual(Ptr{dc}), Usual(Ptr{nullptr})).AsLogic());
    EXPECT_TRUE(Send(self, "DRAWROW"_sym, Usual(Ptr{dc}), 99, 99, true, true, true).AsLogic());
    EXPECT_TRUE(Send(self, "DRAWFOCUS"_sym, Usual(Ptr{dc}), 9, 1, 1).AsLogic());
  });
  EXPECT_EQ(capture.CountColor(grid_->dataArea_, kBack), Area(Box(2, 2))) << "only DRAWCELL painted";
  // Drops the set answer, so ISACTIVE has to work it out by itself; only the type is checked
  // because the real focus isn't known here.
  grid_->active.reset();
  EXPECT_TRUE(Send(self, "ISACTIVE"_sym).IsLogic());
}

}  // namespace
}  // namespace tabrix::test
