// visible_rows.cpp: the window of visible rows: UPDATEVISIBLEROWS shifts the buffers and reads
// only the rows that came into view; SETFIRSTROW, GETFIRSTVISIBLEROW, GETLASTVISIBLEROW.
#include <algorithm>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/range.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Every column list of both cell buffers and the row buffer, shifted the same way.
template <class F>
void ForEachColumnList(std::vector<std::vector<CellEntry>>& dynamic,
                       std::vector<std::vector<CellEntry>>& frozen, F&& fn) {
  for (std::vector<CellEntry>& column : dynamic) fn(column);
  for (std::vector<CellEntry>& column : frozen) fn(column);
}

// Inserts a never-read entry at the front; the list keeps its length (its last entry goes).
template <class T>
void PushFront(std::vector<T>& list) {
  if (list.empty()) return;
  list.pop_back();
  list.insert(list.begin(), T());
}

// Drops the first entry and adds a never-read one at the end; the list keeps its length.
template <class T>
void PopFront(std::vector<T>& list) {
  if (list.empty()) return;
  list.erase(list.begin());
  list.push_back(T());
}

}  // namespace

int32_t Tabrix::GetLastVisibleRow(int32_t first) {
  return std::max(first, first + visibleRowCount_ - 1);
}

int32_t Tabrix::GetFirstVisibleRow() {
  const int32_t n = GetRowNo();
  if (rowMode_ != "ABSOLUTE"_sym && firstRowNo_ > 0) return std::max(1, n - firstRowNo_ + 1);
  return n;
}

bool Tabrix::SetFirstRow(int32_t row) {
  if (row < 1) return false;
  if (UpdateVisibleRows(Range(firstVisibleRowNo_, lastVisibleRowNo_),
                        Range(row, row + visibleRowCount_ - 1))) {
    Redraw("DATA"_sym);
  }
  return true;
}

// A row check that fails (a buffered row holds another record than the server has at its
// place, after a change by another client) stops the shift, and the whole new window is read
// again: the rows already shifted cannot be trusted either.
bool Tabrix::UpdateVisibleRows(const Range& oldRange, const Range& newRange) {
  const Ref<Object> server = Server();
  if (!server) return false;
  Ref<Tabrix> self(this);
  const int32_t oldFirstRecNo = firstVisibleRecNo_;
  const int32_t oldRowCount = visibleRowCount_;
  const int32_t d = newRange.Min() - oldRange.Min();

  WalkScope walk(*this);
  const RecordSnapshot snapshot = RecordSave();
  const int32_t standing = ServerRecNo(*server);
  ServerGoTo(*server, firstVisibleRecNo_);
  if (d != 0) ServerSkip(*server, d);
  // A skip back that ran into the top moved fewer records than rows were asked for (row numbers
  // can count records that a filter hides): the buffer cannot be shifted by d.
  const bool shortOfTop = d < 0 && ServerBof(*server);
  const int32_t landed = ServerRecNo(*server);
  if (landed == 0 || (landed == eofRecNo_ && !skipEofEnabled_)) ServerSkip(*server, -1);
  firstVisibleRecNo_ = ServerRecNo(*server);
  firstVisibleRowNo_ = GetFirstVisibleRow();
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
  if (ServerRecNo(*server) != standing) ServerGoTo(*server, standing);

  const int32_t o = oldRange.Max() - oldRange.Min() + 1;
  const int32_t c = newRange.Max() - newRange.Min() + 1;
  if (o != c) ResizeBuffer(Usual(), c);
  auto readRows = [&](int32_t from, int32_t to) { FillBuffer(Usual(), Usual(), from, to); };
  auto readWindow = [&] { readRows(firstVisibleRowNo_, firstVisibleRowNo_ + c - 1); };
  // The row the server stands on at a check must hold the record the server has.
  auto matches = [&](std::size_t position) {
    return position > rowBuffer_.size() || !rowBuffer_[position - 1].read ||
           rowBuffer_[position - 1].recNo == ServerRecNo(*server);
  };

  if (newRange.Min() < oldRange.Min()) {
    const int32_t k = oldRange.Min() - newRange.Min();
    const bool overlap =
        newRange.Max() >= oldRange.Min() && newRange.Max() <= std::min(oldRange.Max(), oldRange.Min() + c - 1);
    if (shortOfTop) {
      readWindow();
    } else if (overlap) {
      ServerGoTo(*server, oldFirstRecNo);
      bool shifted = true;
      for (int32_t i = 1; i <= k; ++i) {
        if (!matches(static_cast<std::size_t>(2 * i - 1))) {
          shifted = false;
          break;
        }
        ForEachColumnList(dynamicCellBuffer_, frozenCellBuffer_, PushFront<CellEntry>);
        PushFront(rowBuffer_);
        ServerSkip(*server, 1);
      }
      if (shifted) {
        readRows(firstVisibleRowNo_, firstVisibleRowNo_ + k - 1);
      } else {
        readWindow();
      }
    } else {
      readRows(firstVisibleRowNo_, lastVisibleRowNo_);
    }
  } else {
    const int32_t k = newRange.Min() - oldRange.Min();
    const int32_t kept = std::min(o, c) - k;
    const bool overlap = newRange.Min() <= std::min(oldRange.Max(), oldRange.Min() + c - 1);
    if (overlap) {
      bool shifted = true;
      if (k > 0) {
        ServerGoTo(*server, oldFirstRecNo);
        for (int32_t i = 1; i <= k; ++i) {
          if (!matches(1)) {
            shifted = false;
            break;
          }
          ForEachColumnList(dynamicCellBuffer_, frozenCellBuffer_, PopFront<CellEntry>);
          PopFront(rowBuffer_);
          ServerSkip(*server, 1);
        }
      }
      if (!shifted) {
        readWindow();
      } else if (kept < c) {
        readRows(firstVisibleRowNo_ + kept, firstVisibleRowNo_ + c - 1);
      }
    } else {
      readWindow();
    }
  }

  RecordRestore(snapshot);
  walk.End();
  return firstVisibleRecNo_ != oldFirstRecNo || visibleRowCount_ != oldRowCount;
}

void Tabrix::RegisterVisibleRowMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto range = [](const Usual& v) {
    Ref<Range> r = ObjectArg<Range>(v, "TABRIX:UPDATEVISIBLEROWS");
    return r ? *r : Range();
  };
  c.Method("UPDATEVISIBLEROWS",
           [self, range](Object& o, Args a) {
             return Usual(self(o).UpdateVisibleRows(range(Arg(a, 0)), range(Arg(a, 1))));
           })
      .Method("SETFIRSTROW",
              [self](Object& o, Args a) {
                return Usual(self(o).SetFirstRow(LongArg(Arg(a, 0), 0, "TABRIX:SETFIRSTROW")));
              })
      .Method("GETFIRSTVISIBLEROW", [self](Object& o, Args) { return Usual(self(o).GetFirstVisibleRow()); })
      .Method("GETLASTVISIBLEROW", [self](Object& o, Args a) {
        return Usual(self(o).GetLastVisibleRow(LongArg(Arg(a, 0), 0, "TABRIX:GETLASTVISIBLEROW")));
      });
}

}  // namespace tabrix
