// tx_db_server.h: TxDbServer, a table server with child servers (CHILDREN).
#pragma once

#include "host/data/db_server.h"

namespace tabrix {

class ClassInfo;

// A DbServer whose CHILDREN (access and assign) is an array of child servers, for example the
// servers of related tables that follow this one. Children are held by reference; CHILDREN
// answers a new array each time. A grid saves and restores the children's positions but does not
// suspend their notifications. TXDBSERVER{cFile, lShared, lReadOnly, cAlias}.
class TxDbServer : public DbServer {
 public:
  using DbServer::DbServer;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual Ref<Array> Children();
  // Every element must be a data server; anything else raises HostError (type mismatch).
  virtual void Children(const Ref<Array>& children);
  void AddChild(Ref<DataServer> child);

 private:
  std::vector<Ref<DataServer>> children_;
};

}  // namespace tabrix
