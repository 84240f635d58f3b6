// notify_top_bottom.cpp: NOTIFYGOTOP and NOTIFYGOBOTTOM, the grid following its server to the
// first or the last record.
#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"

namespace tabrix {

using namespace literals;

// The window stays when it already begins with the first record; a first record that is not the
// one the grid knows (another client inserted before it) is answered with a full refresh.
bool Tabrix::NotifyGoTop(const Usual&, const Usual&) {
  const Ref<Object> server = Server();
  if (!server) return true;
  Ref<Tabrix> self(this);
  const int32_t r = ServerRecNo(*server);
  const int32_t firstBuffered = !rowBuffer_.empty() && rowBuffer_.front().read ? rowBuffer_.front().recNo : 0;
  if (r != firstBuffered || r != firstRecNo_) {
    if (firstRecNo_ != r) {
      Refresh();
      SelectionChange(5, currentColumn_, firstVisibleRowNo_, ServerRecNo(*server));
    } else {
      firstVisibleRecNo_ = r;
      firstVisibleRowNo_ = GetFirstVisibleRow();
      lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
      FillBuffer();
      Redraw("DATA"_sym);
    }
  }
  SelectionChange(MoveSelectionFlags(), currentColumn_, firstVisibleRowNo_, ServerRecNo(*server));
  SetCurrentRow(firstVisibleRowNo_, ServerRecNo(*server));
  CellSelect();
  return true;
}

// The window is always placed anew with the record on its lowest full row.
bool Tabrix::NotifyGoBottom(const Usual&, const Usual&) {
  const Ref<Object> server = Server();
  if (!server) return true;
  Ref<Tabrix> self(this);
  int32_t r = 0;
  WalkScope walk(*this);
  KeepingRecords(*this, [&] {
    r = ServerRecNo(*server);
    PlaceAtBottom(*server);
  });
  walk.End();
  lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
  FillBuffer();
  Redraw("DATA"_sym);
  if (const int32_t p = BufferPositionOf(r)) {
    const int32_t row = firstVisibleRowNo_ + p - 1;
    SelectionChange(MoveSelectionFlags(), currentColumn_, row, r);
    SetCurrentRow(row, r);
  } else {
    // The placed window misses the record: the refresh builds it around the record.
    Refresh();
    if (currentRow_ > 0) SelectionChange(MoveSelectionFlags(), currentColumn_, currentRow_, currentRecNo_);
  }
  CellSelect();
  return true;
}

}  // namespace tabrix
