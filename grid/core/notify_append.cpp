// notify_append.cpp: NOTIFYAPPEND, the grid after its server appended a record: the record is
// counted, the bounds read again, the record shown and made current.
#include <string>

#include "grid/core/server_calls.h"
#include "grid/core/walk_scope.h"
#include "grid/tabrix.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

Usual Tabrix::NotifyAppend(const Usual&, const Usual&) {
  const Ref<Object> server = Server();
  if (!server) return Usual();
  Ref<Tabrix> self(this);
  ++cachedLastRec_;
  ++cachedRowCount_;
  const int32_t r = ServerRecNo(*server);

  // The row of r among the buffered rows but the last, partly visible one.
  int32_t p = BufferPositionOf(r);
  if (p == static_cast<int32_t>(rowBuffer_.size())) p = 0;
  // The record bounds; EOFRECNO from the server's LASTREC, which may have grown by more than the
  // one record counted here.
  auto readBounds = [&] {
    ReadRecordBounds();
    const Usual driver = IsAccess(*server, "RDDNAME"_sym) ? IVarGet(*server, "RDDNAME"_sym) : Usual();
    if (!(driver.IsString() && driver.AsText() == "ADSADT")) eofRecNo_ = ServerLastRec(*server) + 1;
  };

  if (p > 0 && !rowBuffer_[p - 1].eof) {
    // The buffer already has a row for r: the rows from it down are read again.
    KeepingRecords(*this, readBounds);
    FillBuffer(Usual(), Usual(), firstVisibleRowNo_ + p - 1);
  } else {
    KeepingRecords(*this, [&] {
      readBounds();
      ServerGoTo(*server, r);
      PlaceAtBottom(*server);
      lastVisibleRowNo_ = GetLastVisibleRow(firstVisibleRowNo_);
    });
    FillBuffer();
  }
  if (const int32_t q = BufferPositionOf(r)) {
    currentRow_ = firstVisibleRowNo_ + q - 1;
    Redraw("DATA"_sym);
    currentRecNo_ = ServerRecNo(*server);
    UpdateVerticalScrollValues(true, true);
  } else {
    // The window misses the record (the server's order or filter does not place it there): the
    // refresh builds it around the record and makes that current.
    Refresh();
  }
  if (currentRow_ > 0) SelectionChange(5, currentColumn_, currentRow_, currentRecNo_);
  CellSelect();
  return Usual();
}

}  // namespace tabrix
