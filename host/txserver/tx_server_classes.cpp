// tx_server_classes.cpp: registering the sibling data library's classes in the class registry.
#include "host/txserver/tx_server_classes.h"

#include "host/data/data_classes.h"
#include "host/txserver/tx_array_server.h"
#include "host/txserver/tx_db_selection.h"
#include "host/txserver/tx_db_server.h"

namespace tabrix {

void RegisterTxServerClasses() {
  RegisterDataClasses();
  TxArrayServer::StaticClass();
  TxDbServer::StaticClass();
  TxDbSelection::StaticClass();
}

}  // namespace tabrix
