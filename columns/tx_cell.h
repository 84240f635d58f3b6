// tx_cell.h: TxCell ("TXCELL"), a cell address: column, row and record number.
#pragma once

#include <cstdint>

#include "host/gui/pair.h"

namespace tabrix {

// COLUMN is the pair's first number and ROW its second (so PAIR's FIRST and SECOND see them);
// RECNO is the cell's own. Nothing ties the three together: a cell may keep a row and a record
// number that no longer match once the server changed.
class TxCell : public Pair {
 public:
  TxCell() = default;
  TxCell(int32_t column, int32_t row, int32_t recNo) noexcept;
  // TXCELL{nColumn, nRow, nRecNo}: each given number is converted to a whole number and stored;
  // a NIL or missing one leaves its field 0. A value that is no number raises HostError.
  explicit TxCell(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Column() const { return First(); }
  virtual void Column(int32_t column) { First(column); }
  virtual int32_t Row() const { return Second(); }
  virtual void Row(int32_t row) { Second(row); }
  virtual int32_t RecNo() const { return recNo_; }
  virtual void RecNo(int32_t recNo) { recNo_ = recNo; }

 private:
  int32_t recNo_ = 0;
};

}  // namespace tabrix
