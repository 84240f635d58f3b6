// tx_cell.cpp: TXCELL's constructors and its class table (ACCESS/ASSIGN COLUMN, RECNO, ROW).
#include "columns/tx_cell.h"

#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

TxCell::TxCell(int32_t column, int32_t row, int32_t recNo) noexcept
    : Pair(column, row), recNo_(recNo) {}

TxCell::TxCell(Args args) {
  // Set through the fields, in the order COLUMN, ROW, RECNO; the pair's own constructor is not
  // asked to read the arguments.
  First(LongArg(Arg(args, 0), 0, "TXCELL:INIT"));
  Second(LongArg(Arg(args, 1), 0, "TXCELL:INIT"));
  recNo_ = LongArg(Arg(args, 2), 0, "TXCELL:INIT");
}

const ClassInfo& TxCell::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxCell, Pair>("TXCELL", [](ClassInfo& c) {
    auto self = [](Object& o) -> TxCell& { return static_cast<TxCell&>(o); };
    c.Access("COLUMN", [self](Object& o) { return Usual(self(o).Column()); })
        .Assign("COLUMN", [self](Object& o, const Usual& v) {
          self(o).Column(LongArg(v, 0, "TXCELL:COLUMN"));
        })
        .Access("RECNO", [self](Object& o) { return Usual(self(o).RecNo()); })
        .Assign("RECNO", [self](Object& o, const Usual& v) {
          self(o).RecNo(LongArg(v, 0, "TXCELL:RECNO"));
        })
        .Access("ROW", [self](Object& o) { return Usual(self(o).Row()); })
        .Assign("ROW", [self](Object& o, const Usual& v) {
          self(o).Row(LongArg(v, 0, "TXCELL:ROW"));
        });
  });
  return cls;
}

}  // namespace tabrix
