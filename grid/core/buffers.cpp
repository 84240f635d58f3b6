// buffers.cpp: the row and cell buffers: RESIZEBUFFER, FILLBUFFER (the only walk that reads rows
// for display) and CheckBuffers, the invariant check tests run after each step.
#include <algorithm>
#include <string>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/rt/class_info.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

// Only a LOGIC TRUE sets a switch argument; NIL and anything else leave it off.
bool Flag(const Usual& u) { return u.IsLogic() && u.AsLogic(); }

// A spec that is not an object, such as NIL, means no font.
Ref<tabrix::Font> FontOf(const Usual& spec) {
  return spec.IsObject() ? DynamicRefCast<tabrix::Font>(spec.AsObject()) : nullptr;
}

using CellColumns = std::vector<std::vector<CellEntry>>;

// Gives buffer n column arrays of rows entries each; entries that stay keep their contents and
// new ones are never read.
void ShapeColumns(CellColumns& buffer, int32_t columns, int32_t rows) {
  buffer.resize(static_cast<std::size_t>(columns));
  for (std::vector<CellEntry>& column : buffer) column.resize(static_cast<std::size_t>(rows));
}

}  // namespace

int32_t Tabrix::FrozenColumnCount() const {
  // FREEZE may be larger than the number of open columns: 3 with two columns open counts as 2, and
  // a negative value counts as 0.
  return std::clamp(freeze_, 0, columnOpenCount_);
}

// NIL keeps the number of scrolling columns and takes the visible row count for the rows; negative
// numbers become 0. The frozen buffer ignores the column argument and follows FREEZE.
Usual Tabrix::ResizeBuffer(const Usual& columns, const Usual& rows) {
  const int32_t nColumns =
      std::max(0, columns.IsNil() ? static_cast<int32_t>(dynamicCellBuffer_.size()) : columns.AsLong());
  const int32_t nRows = std::max(0, rows.IsNil() ? visibleRowCount_ : rows.AsLong());
  ShapeColumns(frozenCellBuffer_, FrozenColumnCount(), nRows);
  ShapeColumns(dynamicCellBuffer_, nColumns, nRows);
  // Only a cut can remove an end-of-file row, since added entries are unread and not at the end.
  // The flag is therefore only ever cleared here; FillBuffer sets it.
  const bool cut = static_cast<std::size_t>(nRows) < rowBuffer_.size();
  rowBuffer_.resize(static_cast<std::size_t>(nRows));
  if (cut && std::none_of(rowBuffer_.begin(), rowBuffer_.end(), [](const RowEntry& e) { return e.eof; })) {
    eofRowInBuffer_ = false;
  }
  return true;
}

// The cell of an end-of-file row: empty, with the column's data background as its only colour
// while grid lines are drawn in the empty area.
CellEntry Tabrix::EofCell(const Ref<TxDataColumn>& column) {
  CellEntry cell;
  cell.read = true;
  cell.colorSpec = Usual::NullArray();
  if (gridInEmptyArea_) {
    // Six items, as in the other colour specs. Without a data background all six stay null
    // objects.
    Ref<Array> spec = MakeArray({Usual::NullObject(), Usual::NullObject(), Usual::NullObject(),
                                 Usual::NullObject(), Usual::NullObject(), Usual::NullObject()});
    if (Ref<Brush> background = GetColumnBackground("DATA"_sym, column)) spec->Put(2, background);
    cell.colorSpec = spec;
  }
  return cell;
}

// Ranges outside the visible window are clipped to it (no buffer position lies before the first
// visible row or column), and without an open server nothing is read: FALSE.
Usual Tabrix::FillBuffer(const Usual& columnFrom, const Usual& columnTo, const Usual& rowFrom,
                         const Usual& rowTo, const Usual& keepPosition, const Usual& useBufferRecNos) {
  // Fills the asked part of the buffers from the server. The columns are split into a frozen and a
  // scrolling range, the buffers get the shape of the window, then one walk reads row after row.
  // By default the walk starts at the first visible record and the position is restored;
  // keepPosition starts where the server stands and leaves it where the walk ends; useBufferRecNos
  // visits the records the rows already hold.
  const Ref<Object> server = Server();
  if (!server || !ServerUsed(*server)) return false;
  Ref<Tabrix> self(this);

  // Scrolling columns f..t, frozen columns frozenFrom..frozenTo.
  int32_t t = columnTo.IsNil() ? lastVisibleColumn_ : columnTo.AsLong();
  // A range that ends within the frozen columns has no scrolling part, and t = 0 switches that
  // loop off.
  if (t <= freeze_) t = 0;
  t = std::min(t, lastVisibleColumn_);
  int32_t f = firstVisibleColumn_;
  if (!columnFrom.IsNil()) {
    // A range that starts in the frozen columns continues at the first visible scrolling column.
    // With FREEZE 2, columns 5..9 visible and 1..7 asked, the frozen part is 1..2 and the
    // scrolling part 5..7.
    f = columnFrom.AsLong() <= freeze_ ? std::min(t, firstVisibleColumn_) : columnFrom.AsLong();
  }
  f = std::max(f, firstVisibleColumn_);
  if (firstVisibleColumn_ <= 0) t = 0;
  // 1..0 is an empty range, kept when the asked columns begin after the frozen ones. Otherwise the
  // range runs to the last frozen column, whatever columnTo is.
  int32_t frozenFrom = 1;
  int32_t frozenTo = 0;
  if (columnFrom.IsNil() || columnFrom.AsLong() <= freeze_) {
    frozenFrom = columnFrom.IsNil() ? 1 : std::max(1, columnFrom.AsLong());
    frozenTo = FrozenColumnCount();
  }

  const int32_t firstRow =
      rowFrom.IsNil() ? firstVisibleRowNo_ : std::max(rowFrom.AsLong(), firstVisibleRowNo_);
  const int32_t lastRow = rowTo.IsNil() ? lastVisibleRowNo_ : std::min(rowTo.AsLong(), lastVisibleRowNo_);
  const bool keep = Flag(keepPosition);
  const bool byRecNo = Flag(useBufferRecNos);

  // Entries that stay keep their contents, so a fill of a few rows or columns leaves the rest of
  // the window as it was.
  ResizeBuffer(firstVisibleColumn_ == 0 ? 0 : lastVisibleColumn_ - firstVisibleColumn_ + 1,
               visibleRowCount_);

  WalkScope walk(*this);
  // The cell of open column c in buffer row k, or null when the buffers no longer have it (the
  // column members may run application code that changes the grid).
  auto cellAt = [this](int32_t c, int32_t k) -> CellEntry* {
    // Buffer positions count from 1. With first visible column 5, column 7 is the third array of
    // the scrolling buffer.
    std::vector<CellEntry>* column = c <= freeze_ ? At(frozenCellBuffer_, c)
                                                  : At(dynamicCellBuffer_, c - firstVisibleColumn_ + 1);
    return column ? At(*column, k) : nullptr;
  };
  auto forEachColumn = [&](auto&& fn) {
    for (int32_t c = frozenFrom; c <= frozenTo; ++c) fn(c);
    for (int32_t c = f; t > 0 && c <= t; ++c) fn(c);
  };

  auto readRows = [&] {
    if (!keep && !byRecNo) {
      if (ServerRecNo(*server) != firstVisibleRecNo_) ServerGoTo(*server, firstVisibleRecNo_);
      // Rows are reached by skipping in the server's order: row 24 is three steps from first row
      // 21.
      if (firstRow > firstVisibleRowNo_) ServerSkip(*server, firstRow - firstVisibleRowNo_);
    }
    bool atEnd = false;
    // A record number that repeats shows that the server could not move on, which also counts as
    // the end.
    int32_t previous = 0;
    for (int32_t i = firstRow; i <= lastRow; ++i) {
      if (Server() != server) break;  // the binding changed inside the walk
      const int32_t k = i - firstVisibleRowNo_ + 1;
      if (!At(rowBuffer_, k)) break;
      if (byRecNo) {
        const RowEntry& entry = rowBuffer_[k - 1];
        // A row never read has no record number to go to, so it takes the record after the one the
        // server stands on.
        if (!entry.read) {
          ServerSkip(*server, 1);
        } else if (ServerRecNo(*server) != entry.recNo) {
          ServerGoTo(*server, entry.recNo);
        }
      }
      const int32_t n = ServerRecNo(*server);
      const bool wasEof = byRecNo && rowBuffer_[k - 1].read && rowBuffer_[k - 1].eof;
      // Once the end is met, each further row of the range becomes an end-of-file row too. A row
      // buffered as end of file stays one when rows are read by their record numbers.
      if (atEnd || n == previous || n == 0 || n == eofRecNo_ || wasEof) {
        atEnd = true;
        forEachColumn([&](int32_t c) {
          if (c < 1 || c > static_cast<int32_t>(columnOpenList_.size())) return;
          CellEntry eofCell = EofCell(columnOpenList_[c - 1]);
          if (CellEntry* cell = cellAt(c, k)) *cell = std::move(eofCell);
        });
        if (RowEntry* row = At(rowBuffer_, k)) {
          *row = RowEntry{true, eofRecNo_, false, true, Usual::NullArray(), rowHeight_, nullptr};
        }
        continue;
      }
      forEachColumn([&](int32_t c) {
        if (c < 1 || c > static_cast<int32_t>(columnOpenList_.size())) return;
        // A copy of the reference, not an alias into the list: the column must outlive its own
        // calls even if they close it.
        const Ref<TxDataColumn> column = columnOpenList_[c - 1];
        CellEntry read;
        read.read = true;
        read.value = column->Value();
        read.text = column->Transform(read.value);
        read.deleted = column->Deleted();
        read.colorSpec = column->GetColorSpec(c, i);
        read.fontSpec = FontOf(column->GetFontSpec(c, i));
        // The cell is looked up only now, after the column's calls. A pointer taken before them
        // could dangle if they resized the buffers.
        if (CellEntry* cell = cellAt(c, k)) *cell = std::move(read);
      });
      RowEntry read;
      read.read = true;
      read.recNo = n;
      read.deleted = ServerDeleted(*server);
      read.eof = false;
      read.colorSpec = GetColorSpec(0, i);
      read.fontSpec = GetFontSpec(0, i);
      read.height = GetRowHeight();
      if (RowEntry* row = At(rowBuffer_, k)) *row = std::move(read);
      previous = n;
      // With keepPosition alone nothing moves the server here, so such a call suits a single row:
      // a second one would find the same record number and be taken for the end.
      if (!keep && !byRecNo) ServerSkip(*server, 1);
    }
  };
  // Unless it keeps the position, the walk puts the server back also when a server call raises.
  if (keep) {
    readRows();
  } else {
    KeepingRecords(*this, readRows);
  }

  // Computed over the whole buffer, because a partial fill may leave an end-of-file row outside
  // its range.
  eofRowInBuffer_ = std::any_of(rowBuffer_.begin(), rowBuffer_.end(),
                                [](const RowEntry& e) { return e.read && e.eof; });
  walk.End();
  return true;
}

// Returns the first broken rule as text, or an empty string when all hold. The shape of the
// buffers, the column range and the end-of-file flag are checked with or without an open server;
// the window's row and column counts need one.
std::string Tabrix::CheckBuffers() {
  const std::size_t rows = rowBuffer_.size();
  if (frozenCellBuffer_.size() != static_cast<std::size_t>(FrozenColumnCount())) {
    return "FROZENCELLBUFFER has " + std::to_string(frozenCellBuffer_.size()) +
           " columns, Min(FREEZE, COLUMNOPENCOUNT) is " + std::to_string(FrozenColumnCount());
  }
  for (const CellColumns* buffer : {&frozenCellBuffer_, &dynamicCellBuffer_}) {
    for (std::size_t c = 0; c < buffer->size(); ++c) {
      if ((*buffer)[c].size() != rows) {
        return std::string(buffer == &frozenCellBuffer_ ? "FROZENCELLBUFFER" : "DYNAMICCELLBUFFER") +
               " column " + std::to_string(c + 1) + " has " + std::to_string((*buffer)[c].size()) +
               " rows, ROWBUFFER " + std::to_string(rows);
      }
    }
  }
  // First visible column 0 means that no scrolling column is shown. Otherwise FREEZE < first <=
  // last <= open columns must hold.
  if (firstVisibleColumn_ != 0 &&
      (firstVisibleColumn_ <= freeze_ || lastVisibleColumn_ < firstVisibleColumn_ ||
       lastVisibleColumn_ > columnOpenCount_)) {
    return "visible columns " + std::to_string(firstVisibleColumn_) + ".." +
           std::to_string(lastVisibleColumn_) + " with FREEZE " + std::to_string(freeze_) +
           " and " + std::to_string(columnOpenCount_) + " open columns";
  }
  if (firstVisibleColumn_ == 0 && lastVisibleColumn_ != 0) return "LASTVISIBLECOLUMN without a first";
  const bool eofRow = std::any_of(rowBuffer_.begin(), rowBuffer_.end(),
                                  [](const RowEntry& e) { return e.read && e.eof; });
  if (eofRow != eofRowInBuffer_) return "EOFROWINBUFFER does not match the row buffer";
  const Ref<Object> server = Server();
  const bool open = server && Used();
  if (!open) {
    if (rows != 0) return "rows are buffered without an open server";
    return {};
  }
  // First row 21 with 10 rows ends at 30. The maximum matters for a window of no rows, whose last
  // row is then 21 and not 20.
  if (lastVisibleRowNo_ != std::max(firstVisibleRowNo_, firstVisibleRowNo_ + visibleRowCount_ - 1)) {
    return "LASTVISIBLEROWNO " + std::to_string(lastVisibleRowNo_) + " for the first row " +
           std::to_string(firstVisibleRowNo_) + " and " + std::to_string(visibleRowCount_) + " rows";
  }
  if (rows != static_cast<std::size_t>(visibleRowCount_)) {
    return "ROWBUFFER has " + std::to_string(rows) + " rows, VISIBLEROWCOUNT is " +
           std::to_string(visibleRowCount_);
  }
  const std::size_t scrolling =
      firstVisibleColumn_ == 0 ? 0 : static_cast<std::size_t>(lastVisibleColumn_ - firstVisibleColumn_ + 1);
  if (dynamicCellBuffer_.size() != scrolling) {
    return "DYNAMICCELLBUFFER has " + std::to_string(dynamicCellBuffer_.size()) +
           " columns for the visible columns " + std::to_string(firstVisibleColumn_) + ".." +
           std::to_string(lastVisibleColumn_);
  }
  return {};
}

void Tabrix::RegisterBufferMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("RESIZEBUFFER",
           [self](Object& o, Args a) { return self(o).ResizeBuffer(Arg(a, 0), Arg(a, 1)); })
      .Method("FILLBUFFER", [self](Object& o, Args a) {
        return self(o).FillBuffer(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4), Arg(a, 5));
      });
}

// Gives the position from 1 of the first row with this record number, or 0 when there is none.
// Unread rows are passed over, as their record number is only the default 0. End-of-file rows hold
// the end-of-file number, so asking for that finds the first of them.
int32_t Tabrix::BufferPositionOf(int32_t recNo) const {
  for (size_t k = 0; k < rowBuffer_.size(); ++k) {
    if (rowBuffer_[k].read && rowBuffer_[k].recNo == recNo) return static_cast<int32_t>(k + 1);
  }
  return 0;
}

}  // namespace tabrix
