// tx_db_server.cpp: TxDbServer's child servers and its class table.
#include "host/txserver/tx_db_server.h"

#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Lets late-bound callers read and replace a server's child list as CHILDREN. The class table
// casts the object and calls the two Children overloads, which turn the vector of data servers
// into an array and back. Assigning replaces the whole list, while AddChild appends a single
// server without going through an array.
TxDbServer& Self(Object& self) { return static_cast<TxDbServer&>(self); }

}  // namespace

const ClassInfo& TxDbServer::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxDbServer, DbServer>("TXDBSERVER", [](ClassInfo& c) {
    c.Access("CHILDREN", [](Object& self) { return Usual(Self(self).Children()); })
        .Assign("CHILDREN", [](Object& self, const Usual& v) {
          // NIL becomes an empty array, so assigning NIL clears the list.
          Self(self).Children(v.IsNil() ? ArrayNew() : v.AsArray());
        });
  });
  return cls;
}

Ref<Array> TxDbServer::Children() {
  Ref<Array> result = ArrayNew();
  for (const Ref<DataServer>& child : children_) result->Add(child);
  return result;
}

void TxDbServer::Children(const Ref<Array>& children) {
  // The new list is built aside and moved into children_ only after the last element has passed,
  // so an error at the third of four elements leaves the old children in place.
  std::vector<Ref<DataServer>> list;
  if (children) {
    for (const Usual& item : *children) {
      Ref<DataServer> child =
          item.IsObject() && !item.IsNullObject() ? DynamicRefCast<DataServer>(item.AsObject()) : nullptr;
      if (!child) {
        throw HostError(ErrorKind::TypeMismatch, "a child of a TXDBSERVER must be a data server",
                        "TXDBSERVER:CHILDREN", {item});
      }
      list.push_back(std::move(child));
    }
  }
  children_ = std::move(list);
}

void TxDbServer::AddChild(Ref<DataServer> child) {
  if (!child) {
    throw HostError(ErrorKind::Argument, "a child server is required", "TXDBSERVER:CHILDREN");
  }
  children_.push_back(std::move(child));
}

}  // namespace tabrix
