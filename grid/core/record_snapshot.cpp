// record_snapshot.cpp: RecordSnapshot to and from its host array form.
#include "grid/core/record_snapshot.h"

namespace tabrix {

// Carries the record positions of a server and its children to a host array and back. The parent
// server itself is not stored, so the caller of FromArray names it again, while child servers
// travel inside their pairs.
Ref<Array> RecordSnapshot::ToArray() const {
  Ref<Array> result = MakeRef<Array>();
  if (IsEmpty()) return result;
  result->Add(recNo);
  for (const Child& child : children) {
    result->Add(MakeArray({Usual(child.server), child.recNo}));
  }
  return result;
}

RecordSnapshot RecordSnapshot::FromArray(const Usual& snapshot, Ref<Object> server) {
  RecordSnapshot result;
  const Ref<Array> items = snapshot.IsArray() ? snapshot.AsArray() : nullptr;
  if (!server || !items || items->Size() == 0) return result;
  result.server = std::move(server);
  result.recNo = items->Get(1);
  // Host arrays count from 1 and position 1 holds the parent's record, so the pairs begin at 2; a
  // malformed pair is skipped, not fatal.
  for (std::size_t i = 2; i <= items->Size(); ++i) {
    const Usual& item = items->Get(i);
    const Ref<Array> pair = item.IsArray() ? item.AsArray() : nullptr;
    if (!pair || pair->Size() < 2 || !pair->Get(1).IsObject() || pair->Get(1).IsNullObject()) {
      continue;
    }
    result.children.push_back(Child{pair->Get(1).AsObject(), pair->Get(2)});
  }
  return result;
}

}  // namespace tabrix
