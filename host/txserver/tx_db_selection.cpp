// tx_db_selection.cpp: TxDbSelection's class table.
#include "host/txserver/tx_db_selection.h"

#include "host/rt/class_info.h"

namespace tabrix {

const ClassInfo& TxDbSelection::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxDbSelection, TxDbServer>("TXDBSELECTION");
  return cls;
}

}  // namespace tabrix
