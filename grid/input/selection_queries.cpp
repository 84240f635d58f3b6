// selection_queries.cpp: ISROWSELECTED, ISCELLSELECTED, ISCELLSELECTABLE, GETNEWSELECTABLECOLUMN,
// SELECTIONROWCOUNT, the iteration over the selected rows and columns, and the inactive selection.
#include <algorithm>
#include <functional>

#include "grid/core/member_args.h"
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Answers selection questions from selectionList_, whose entries pair a record number with the
// chosen columns; an entry that lists no columns stands for the whole row. The iteration keeps its
// place in selectionCursor_: the last record answered, the entry index and the column index. Row
// steps set the entry and restart the columns, so a row must be stepped to before its columns are
// asked for. The column search runs over the open columns and takes the test to apply as a
// function.
Tabrix& Self(Object& o) { return static_cast<Tabrix&>(o); }

}  // namespace

// Positions count from 1 so that 0 can mean "not selected": record 7 in the second entry gives 2,
// and callers index the list with the result minus 1. If a record occurs twice, the first entry
// decides.
int32_t Tabrix::SelectionIndexOf(int32_t recNo) const {
  for (size_t i = 0; i < selectionList_.size(); ++i) {
    if (selectionList_[i].recNo == recNo) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

bool Tabrix::IsRowSelected(DWORD, int32_t recNo) { return SelectionIndexOf(recNo) > 0; }

// Column 0 asks about the row as a whole, so it is true only for an entry without a column list.
// The row is merely passed on to IsCellSelectable.
bool Tabrix::IsCellSelected(int32_t column, int32_t row, int32_t recNo) {
  const int32_t i = SelectionIndexOf(recNo);
  if (i == 0) return false;
  const std::vector<int32_t>& columns = selectionList_[i - 1].columns;
  // Selecting a whole row does not cover columns that refuse selection, hence the second test.
  if (columns.empty()) return column == 0 || IsCellSelectable(column, row, recNo);
  return column != 0 && std::find(columns.begin(), columns.end(), column) != columns.end();
}

// Selectability depends on the column alone here; the row and record parameters are unused.
bool Tabrix::IsCellSelectable(int32_t column, int32_t, int32_t) {
  // The column must lie within both the open count and the list itself before the list is indexed
  // with column - 1.
  if (column < 1 || column > columnOpenCount_ ||
      column > static_cast<int32_t>(columnOpenList_.size())) {
    return false;
  }
  const Ref<TxDataColumn>& open = columnOpenList_[column - 1];
  return open && open->Selectable();
}

int32_t Tabrix::GetNewSelectableColumn(int32_t column, Symbol direction) {
  return FindColumn(column, direction,
                    [&](int32_t c) { return IsCellSelectable(c, currentRow_, currentRecNo_); });
}

// The search of GETNEWSELECTABLECOLUMN and GETNEWEDITABLECOLUMN: #FIRST, #LAST, #PREVIOUS, #NEXT
// from column, anything else column itself or the nearest after it, else the nearest before it;
// 0 when none qualifies.
int32_t Tabrix::FindColumn(int32_t column, Symbol direction,
                           const std::function<bool(int32_t)>& qualifies) {
  const int32_t count = columnOpenCount_;
  if (count == 0) return 0;
  // The start is raised to 1, so a column of 0 or less begins at the first column; one beyond
  // count finds nothing and gives 0.
  auto up = [&](int32_t from) {
    for (int32_t c = std::max(from, 1); c <= count; ++c) {
      if (qualifies(c)) return c;
    }
    return 0;
  };
  auto down = [&](int32_t from) {
    for (int32_t c = std::min(from, count); c >= 1; --c) {
      if (qualifies(c)) return c;
    }
    return 0;
  };
  if (direction == "FIRST"_sym) return up(1);
  if (direction == "LAST"_sym) return down(count);
  // The neighbours of column; kept in range before the step so that no sum overflows.
  if (direction == "PREVIOUS"_sym) return column <= 1 ? 0 : down(column - 1);
  if (direction == "NEXT"_sym) return column >= count ? 0 : up(column + 1);
  // With five columns of which only 2 qualifies, column 4 tries 4 and 5 upwards, then 3 and 2
  // downwards, and answers 2.
  const int32_t found = up(column);
  return found != 0 ? found : column <= 1 ? 0 : down(column - 1);
}

int32_t Tabrix::SelectionRowCount() { return static_cast<int32_t>(selectionList_.size()); }

int32_t Tabrix::SelectionFirstRow() {
  selectionCursor_ = {0, 0, 0};
  return SelectionNextRow();
}

// The cursor's entry index stops one past the end, which answers 0 as every later step would.
int32_t Tabrix::SelectionNextRow() {
  int32_t& lastRecNo = selectionCursor_[0];
  int32_t& entry = selectionCursor_[1];
  int32_t& column = selectionCursor_[2];
  const int32_t size = static_cast<int32_t>(selectionList_.size());
  column = 0;
  // Limiting the index before adding 1 holds it at size + 1 at most, even if the list has shrunk
  // since the last step: with 3 entries, 4 becomes 3 and then 4 again.
  entry = std::min(entry, size) + 1;
  if (entry > size) return 0;

  // Both values are copied out before the server moves, so no reference into selectionList_ is
  // held during the walk.
  int32_t recNo = selectionList_[entry - 1].recNo;
  const bool entryHidesDeleted = selectionList_[entry - 1].hideDeleted;
  if (recNo == 0 && Used()) {
    // Record 0: the record after the previous one answered, under the deleted-records setting
    // of the entry's making.
    Ref<Tabrix> self(this);
    const Ref<Object> server = Server();
    WalkScope walk(*this);
    KeepingRecords(*this, entryHidesDeleted, [&] {
      // The step starts from the last record answered, not from wherever the server happens to
      // stand.
      ServerGoTo(*server, lastRecNo);
      ServerSkip(*server, 1);
      recNo = ServerRecNo(*server);
    });
    walk.End();
  }
  // The resolved number is kept, not the entry's 0, so two such entries in a row move on twice:
  // after record 12 the first steps from 12 and the second from the first one's answer.
  lastRecNo = recNo;
  return recNo;
}

// Only the column index is reset; the entry stays the one SelectionNextRow reached.
int32_t Tabrix::SelectionFirstColumn() {
  selectionCursor_[2] = 0;
  return SelectionNextColumn();
}

int32_t Tabrix::SelectionNextColumn() {
  const int32_t entry = selectionCursor_[1];
  // Before the first row step the entry is 0, and after the last it is size + 1; neither has
  // columns to answer.
  if (entry < 1 || entry > static_cast<int32_t>(selectionList_.size())) return 0;
  const std::vector<int32_t>& columns = selectionList_[entry - 1].columns;
  const int32_t length = static_cast<int32_t>(columns.size());
  int32_t& column = selectionCursor_[2];
  // The index stops one past the end, so columns {2, 5} answer 2, 5, 0, 0. A whole-row entry
  // answers 0 at once.
  if (column <= length) ++column;
  return column <= length ? columns[column - 1] : 0;
}

Tabrix& Tabrix::EnableInactiveSelection(const Usual& enable) {
  inactiveSelectionEnabled_ = SwitchArg(enable);
  return *this;
}

void Tabrix::RegisterSelectionQueryMembers(ClassInfo& c) {
  c.Method("ISROWSELECTED",
           [](Object& o, Args a) {
             const char* op = "TABRIX:ISROWSELECTED";
             return Usual(Self(o).IsRowSelected(static_cast<DWORD>(LongArg(Arg(a, 0), 0, op)),
                                                LongArg(Arg(a, 1), 0, op)));
           })
      .Method("ISCELLSELECTED",
              [](Object& o, Args a) {
                const char* op = "TABRIX:ISCELLSELECTED";
                return Usual(Self(o).IsCellSelected(LongArg(Arg(a, 0), 0, op),
                                                    LongArg(Arg(a, 1), 0, op),
                                                    LongArg(Arg(a, 2), 0, op)));
              })
      .Method("ISCELLSELECTABLE",
              [](Object& o, Args a) {
                const char* op = "TABRIX:ISCELLSELECTABLE";
                return Usual(Self(o).IsCellSelectable(LongArg(Arg(a, 0), 0, op),
                                                      LongArg(Arg(a, 1), 0, op),
                                                      LongArg(Arg(a, 2), 0, op)));
              })
      .Method("GETNEWSELECTABLECOLUMN",
              [](Object& o, Args a) {
                const char* op = "TABRIX:GETNEWSELECTABLECOLUMN";
                return Usual(Self(o).GetNewSelectableColumn(LongArg(Arg(a, 0), 0, op),
                                                            GridSymbolArg(Arg(a, 1), op)));
              })
      .Access("SELECTIONROWCOUNT", [](Object& o) { return Usual(Self(o).SelectionRowCount()); })
      .Method("SELECTIONFIRSTROW", [](Object& o, Args) { return Usual(Self(o).SelectionFirstRow()); })
      .Method("SELECTIONNEXTROW", [](Object& o, Args) { return Usual(Self(o).SelectionNextRow()); })
      .Method("SELECTIONFIRSTCOLUMN",
              [](Object& o, Args) { return Usual(Self(o).SelectionFirstColumn()); })
      .Method("SELECTIONNEXTCOLUMN",
              [](Object& o, Args) { return Usual(Self(o).SelectionNextColumn()); })
      .Method("ENABLEINACTIVESELECTION",
              [](Object& o, Args a) {
                return Usual(Ref<Tabrix>(&Self(o).EnableInactiveSelection(Arg(a, 0))));
              })
      .Method("ISINACTIVESELECTIONENABLED",
              [](Object& o, Args) { return Usual(Self(o).IsInactiveSelectionEnabled()); });
}

}  // namespace tabrix
