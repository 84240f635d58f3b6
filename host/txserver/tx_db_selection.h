// tx_db_selection.h: TxDbSelection, a table server over a selection of a table's records.
#pragma once

#include "host/txserver/tx_db_server.h"

namespace tabrix {

class ClassInfo;

// A TxDbServer that a grid tells apart by its class name (TXDBSELECTION); the selection is the
// server's filter. TXDBSELECTION{cFile, lShared, lReadOnly, cAlias}.
class TxDbSelection : public TxDbServer {
 public:
  using TxDbServer::TxDbServer;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

}  // namespace tabrix
