// record_snapshot.h: RecordSnapshot, the record positions of a bound server and its children.
#pragma once

#include <vector>

#include "host/rt/array.h"
#include "host/rt/object.h"
#include "host/rt/ref.h"
#include "host/rt/usual.h"

namespace tabrix {

// Taken by RECORDSAVE and put back by RECORDRESTORE. It names the server it was taken of, so a
// walk that outlives a change of binding puts back only the server it moved.
struct RecordSnapshot {
  struct Child {
    Ref<Object> server;
    Usual recNo;
  };

  Ref<Object> server;  // null: nothing was taken (no server bound)
  Usual recNo;
  std::vector<Child> children;

  bool IsEmpty() const noexcept { return !server; }
  // The host form {recno, {child, recno}, ...}; an empty snapshot is an empty array.
  Ref<Array> ToArray() const;
  // The host form back, for server; anything that is no such array gives an empty snapshot.
  static RecordSnapshot FromArray(const Usual& snapshot, Ref<Object> server);
};

}  // namespace tabrix
