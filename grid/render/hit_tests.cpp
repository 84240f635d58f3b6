// hit_tests.cpp: the open column, cell and selector row under a client point, and whether a
// column, row, record or cell is visible, fully or partly.
#include <windows.h>

#include <algorithm>

#include "grid/tabrix.h"
#include "host/gui/point.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Maps client points to columns, cells and selector rows, and tells whether columns, records and
// cells are in view. The point tests add up column widths or buffered row heights from the edge of
// an area until the running span holds the coordinate, with 0 meaning no hit. The visibility tests
// use the scrolling window's bounds and the row buffer instead, so the answers are only as current
// as the last layout and buffer fill. Cell tests combine the column and row answers.
int32_t Tabrix::GetColumnToPoint(const Point& point) {
  const int32_t x = point.X();
  const int32_t y = point.Y();
  // Only the height is checked here, from caption to footer, so points in those rows find a column
  // too.
  if (columnOpenCount_ == 0 || y < captionArea_.top || y > footerArea_.bottom) return 0;
  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  int32_t left = dataArea_.left;
  for (const auto& [first, last] : loops) {
    for (int32_t c = first; c <= last; ++c) {
      const int32_t width = ColumnWidth(c);
      // A column at 20 with width 50 covers 20 to 69; one of zero width covers nothing.
      if (left <= x && x <= left + width - 1) return c;
      left += width;
    }
  }
  return 0;
}

Ref<TxCell> Tabrix::GetCellToPoint(const Point& point) {
  // Column and row are sought separately, and a cell is returned even when both fail. A point on
  // the caption can give a column with row 0.
  const int32_t column = GetColumnToPoint(point);
  int32_t row = 0;
  int32_t recNo = 0;
  const int32_t y = point.Y();
  if (dataArea_.top <= y && y <= dataArea_.bottom) {
    int32_t top = dataArea_.top;
    for (std::size_t i = 0; i < rowBuffer_.size(); ++i) {
      const RowEntry& entry = rowBuffer_[i];
      if (top <= y && y <= top + entry.height - 1) {
        // Buffer index 0 is the first visible row: with that row at 11, index 2 is row 13.
        row = firstVisibleRowNo_ + static_cast<int32_t>(i);
        // An entry not yet read still gives its row number, but record 0.
        recNo = entry.read ? entry.recNo : 0;
        break;
      }
      top += entry.height;
    }
  }
  return MakeRef<TxCell>(column, row, recNo);
}

// The walk covers the buffered rows only; a point below them answers the last visible row.
int32_t Tabrix::GetSelectorToPoint(const Point& point) {
  if (!selectorEnabled_ || cachedRowCount_ <= 0) return 0;
  // The caption's height is taken off the top, so the corner beside the captions is no selector
  // row.
  const RECT hit{selectorArea_.left, selectorArea_.top + captionHeight_, selectorArea_.right,
                 selectorArea_.bottom};
  const int32_t x = point.X();
  const int32_t y = point.Y();
  if (x < hit.left || x > hit.right || y < hit.top || y > hit.bottom) return 0;
  int32_t top = hit.top;
  for (int32_t r = firstVisibleRowNo_; r <= lastVisibleRowNo_; ++r) {
    // The position counts from one: the first visible row asks for 1.
    const RowEntry* entry = At(rowBuffer_, r - firstVisibleRowNo_ + 1);
    if (!entry) break;
    if (top <= y && y <= top + entry->height - 1) return r;
    top += entry->height;
  }
  return lastVisibleRowNo_;
}

bool Tabrix::IsColumnVisible(int32_t column, bool partial) {
  if (column < 1 || column > columnOpenCount_) return false;
  // Frozen columns are exempt from the window test. With freeze_ 2 and a window of 5 to 8, columns
  // 1, 2 and 5 to 8 pass, while 3 and 4 fail.
  if (column > freeze_ && (column < firstVisibleColumn_ || column > lastVisibleColumn_)) return false;
  if (partial) return true;
  RECT rect{};
  GetColumnRect(column, rect);
  // Full visibility asks only that the right edge fits the data area.
  return rect.right <= dataArea_.right;
}

bool Tabrix::IsRecordVisible(int32_t recNo, bool partial) {
  // This must come before the subtraction below, which would wrap around on an empty buffer.
  if (rowBuffer_.empty()) return false;
  // The last buffered row may be cut off at the bottom, so it counts only for partial visibility:
  // of 10 entries, 9 are searched for a full one.
  const std::size_t counted = rowBuffer_.size() - (partial ? 0 : 1);
  for (std::size_t i = 0; i < counted; ++i) {
    if (rowBuffer_[i].read && rowBuffer_[i].recNo == recNo) return true;
  }
  return false;
}

// The row number plays no part; the record number alone decides.
bool Tabrix::IsRowVisible(int32_t row, int32_t recNo, bool partial) { return IsRecordVisible(recNo, partial); }

bool Tabrix::IsCellVisible(int32_t column, int32_t row, int32_t recNo, bool partial) {
  return IsColumnVisible(column, partial) && IsRowVisible(row, recNo, partial);
}

void Tabrix::RegisterHitTestMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto point = [](const Usual& v, const char* operation) {
    // The point is copied out of its object, and a null reference becomes a default Point, so the
    // tests need no null check.
    Ref<Point> p = ObjectArg<Point>(v, operation);
    return p ? *p : Point();
  };
  auto whole = [](const Usual& v, const char* operation) { return LongArg(v, 0, operation); };
  auto logic = [](const Usual& v, const char* operation) { return LogicArg(v, false, operation); };
  c.Method("GETCOLUMNTOPOINT",
           [self, point](Object& o, Args a) {
             return Usual(self(o).GetColumnToPoint(point(Arg(a, 0), "TABRIX:GETCOLUMNTOPOINT")));
           })
      .Method("GETCELLTOPOINT",
              [self, point](Object& o, Args a) {
                return Usual(self(o).GetCellToPoint(point(Arg(a, 0), "TABRIX:GETCELLTOPOINT")));
              })
      .Method("GETSELECTORTOPOINT",
              [self, point](Object& o, Args a) {
                return Usual(self(o).GetSelectorToPoint(point(Arg(a, 0), "TABRIX:GETSELECTORTOPOINT")));
              })
      .Method("ISCOLUMNVISIBLE",
              [self, whole, logic](Object& o, Args a) {
                const char* op = "TABRIX:ISCOLUMNVISIBLE";
                return Usual(self(o).IsColumnVisible(whole(Arg(a, 0), op), logic(Arg(a, 1), op)));
              })
      .Method("ISROWVISIBLE",
              [self, whole, logic](Object& o, Args a) {
                const char* op = "TABRIX:ISROWVISIBLE";
                return Usual(
                    self(o).IsRowVisible(whole(Arg(a, 0), op), whole(Arg(a, 1), op), logic(Arg(a, 2), op)));
              })
      .Method("ISRECORDVISIBLE",
              [self, whole, logic](Object& o, Args a) {
                const char* op = "TABRIX:ISRECORDVISIBLE";
                return Usual(self(o).IsRecordVisible(whole(Arg(a, 0), op), logic(Arg(a, 1), op)));
              })
      .Method("ISCELLVISIBLE", [self, whole, logic](Object& o, Args a) {
        const char* op = "TABRIX:ISCELLVISIBLE";
        return Usual(self(o).IsCellVisible(whole(Arg(a, 0), op), whole(Arg(a, 1), op), whole(Arg(a, 2), op),
                                           logic(Arg(a, 3), op)));
      });
}

}  // namespace tabrix
