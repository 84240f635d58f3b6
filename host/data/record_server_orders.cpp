// record_server_orders.cpp: RecordServer's orders (building, keeping current, SEEK) and filter.
#include "host/data/record_server.h"

#include <algorithm>

#include "host/rt/compare.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/host_error.h"
#include "host/rt/scope_exit.h"

namespace tabrix {
namespace {

using namespace literals;

// Builds a record server's in-memory orders, keeps them current as records change, seeks keys in
// them and sets the filter. OrderKey evaluates an order's condition and key on the record the
// server stands on, so Sync walks over new records to index them and then puts the position back.
// A field write takes its new keys from KeysWith before the store changes and hands them to
// PutKeys afterwards. The active order is a 1-based number in active_, where 0 means plain
// record-number sequence.
constexpr const char* kBlockText = "{||...}";

// A text compiles to a block; a block stays; NIL gives none. text receives the block's text.
Ref<CodeBlock> BlockOf(const Usual& source, std::string& text, const char* operation) {
  if (source.IsNil()) {
    text.clear();
    return nullptr;
  }
  if (source.IsString()) {
    text = source.AsText();
    // A text of blanks only counts as none, like NIL: it removes a filter, leaves an order without
    // a condition, and is refused as a key.
    if (text.find_first_not_of(' ') == std::string::npos) {
      text.clear();
      return nullptr;
    }
    return CompileBody(text, {});
  }
  if (source.IsCodeBlock()) {
    if (text.empty()) text = kBlockText;
    return source.AsCodeBlock();
  }
  throw HostError(ErrorKind::TypeMismatch, "an expression text or a code block is expected",
                  operation, {source});
}

}  // namespace

// Works on the current record, so the caller must have loaded it. An empty result means that the
// condition refused the record, which is different from a key whose value is NIL.
std::optional<Usual> RecordServer::OrderKey(Order& order) {
  if (order.Condition()) {
    Usual pass = EvalHere(order.Condition());
    if (!pass.IsLogic()) {
      throw HostError(ErrorKind::TypeMismatch, "an order condition must answer a logic",
                      "CREATEORDER", {pass});
    }
    if (!pass.AsLogic()) return std::nullopt;
  }
  return EvalHere(order.Key());
}

// Indexes the records that were appended since order last looked.
void RecordServer::Sync(Order& order) {
  const uint32_t count = StoreCount();
  const uint32_t first = order.Known() + 1;
  // With 3 records known and 5 in the store, records 4 and 5 are indexed; with nothing new, the
  // position is not touched at all.
  if (first > count) return;
  const uint32_t recno = recno_;
  const bool bof = bof_, eof = eof_;
  try {
    for (uint32_t r = first; r <= count; ++r) {
      // The first load is a jump from wherever the server stood; the later ones step to the next
      // record and may use read-ahead.
      if (!LoadRecord(r, r > first)) break;
      order.Add(r, OrderKey(order));
    }
    order.Sort();
  } catch (...) {
    Restore(recno, bof, eof);
    throw;
  }
  Restore(recno, bof, eof);
}

void RecordServer::UpdateOrders() {
  for (auto& order : orders_) {
    // A record the order has not looked at yet is left to Sync, which evaluates its key when it
    // indexes it.
    if (recno_ <= order->Known()) order->Update(recno_, OrderKey(*order));
  }
}

std::vector<std::optional<Usual>> RecordServer::KeysWith(int index, Usual value) {
  pendingField_ = index;
  pendingValue_ = std::move(value);
  // The pending value must go even when a key raises; otherwise FIELDGET would keep answering a
  // value that was never written.
  ScopeExit pending([this] {
    pendingField_ = -1;
    pendingValue_ = Usual();
  });
  std::vector<std::optional<Usual>> keys(orders_.size());
  for (std::size_t i = 0; i < orders_.size(); ++i) {
    Order& order = *orders_[i];
    // The key stays empty here, and PutKeys makes the same test, so this empty key is not mistaken
    // for a refused record.
    if (recno_ > order.Known()) continue;
    keys[i] = OrderKey(order);
    // This runs before the store is written, so an error raised here ends the put with the record
    // and the orders unchanged.
    order.CheckUpdate(recno_, keys[i]);
  }
  return keys;
}

void RecordServer::PutKeys(std::vector<std::optional<Usual>>& keys) {
  for (std::size_t i = 0; i < orders_.size() && i < keys.size(); ++i) {
    if (recno_ <= orders_[i]->Known()) orders_[i]->Update(recno_, std::move(keys[i]));
  }
}

int32_t RecordServer::IndexOrd() {
  CheckOpen("INDEXORD");
  return static_cast<int32_t>(active_);
}

Usual RecordServer::OrderKeyNo() {
  CheckOpen("ORDERKEYNO");
  Order* order = Active();
  if (!order) return static_cast<int32_t>(recno_);
  Sync(*order);
  if (eof_) return static_cast<int32_t>(order->Count() + 1);
  if (!order->Contains(recno_)) return {};
  // Order positions count from 0 and key numbers from 1, so the first key in the order answers 1.
  return static_cast<int32_t>(order->PositionOf(recno_, Usual()) + 1);
}

int32_t RecordServer::OrderKeyCount() {
  CheckOpen("ORDERKEYCOUNT");
  Order* order = Active();
  if (!order) return static_cast<int32_t>(StoreCount());
  Sync(*order);
  return static_cast<int32_t>(order->Count());
}

Usual RecordServer::OrderInfo(int32_t kind) {
  CheckOpen("ORDERINFO");
  Order* order = Active();
  switch (kind) {
    case 1: return order ? order->ConditionText() : std::string();
    case 2: return order ? order->KeyText() : std::string();
    case 5: return order ? order->Name() : std::string();
    default: return {};
  }
}

std::string RecordServer::IndexKey() {
  CheckOpen("INDEXKEY");
  Order* order = Active();
  return order ? order->KeyText() : std::string();
}

std::string RecordServer::Filter() {
  CheckOpen("FILTER");
  return filterText_;
}

bool RecordServer::CreateOrder(std::string_view name, const Usual& key, const Usual& condition,
                               std::string keyText, std::string conditionText) {
  CheckOpen("CREATEORDER");
  CheckNotEvaluating("CREATEORDER");
  Ref<CodeBlock> keyBlock = BlockOf(key, keyText, "CREATEORDER");
  if (!keyBlock) {
    throw HostError(ErrorKind::Argument, "an order needs a key", "CREATEORDER", {key});
  }
  Ref<CodeBlock> conditionBlock = BlockOf(condition, conditionText, "CREATEORDER");
  auto order = std::make_unique<Order>(std::string(name), std::move(keyBlock), std::move(keyText),
                                       std::move(conditionBlock), std::move(conditionText));
  // The order is filled before it joins orders_, so a key or condition that raises leaves the
  // existing orders and the active one as they were.
  Sync(*order);
  auto same = std::find_if(orders_.begin(), orders_.end(), [&](const auto& o) {
    // Names are compared as symbols, so case does not matter. An order with an empty name replaces
    // nothing and is added as a new one.
    return !name.empty() && String2Symbol(o->Name()) == String2Symbol(name);
  });
  if (same != orders_.end()) {
    *same = std::move(order);
    // The replacement takes over the old slot, so the numbers of the other orders stay valid.
    active_ = static_cast<std::size_t>(same - orders_.begin()) + 1;
  } else {
    orders_.push_back(std::move(order));
    active_ = orders_.size();
  }
  Broadcast(SERVERNOTIFY_COMPLETION, "CREATEORDER"_sym);
  return true;
}

bool RecordServer::SetOrder(const Usual& order) {
  CheckOpen("SETORDER");
  CheckNotEvaluating("SETORDER");
  // NIL and a text that gives the null symbol leave this at 0, which selects the natural order.
  std::size_t number = 0;
  if (order.IsNumeric()) {
    const int32_t n = order.AsLong();
    if (n < 0 || n > static_cast<int32_t>(orders_.size())) return false;
    number = static_cast<std::size_t>(n);
  } else if (order.IsString() || order.IsSymbol()) {
    Symbol name = order.IsSymbol() ? order.AsSymbol() : String2Symbol(order.AsText());
    if (!name.IsNull()) {
      auto it = std::find_if(orders_.begin(), orders_.end(),
                             [&](const auto& o) { return String2Symbol(o->Name()) == name; });
      if (it == orders_.end()) return false;
      number = static_cast<std::size_t>(it - orders_.begin()) + 1;
    }
  } else if (!order.IsNil()) {
    throw HostError(ErrorKind::TypeMismatch, "an order is named by a number or a text",
                    "SETORDER", {order});
  }
  active_ = number;
  if (Order* active = Active()) Sync(*active);
  Broadcast(SERVERNOTIFY_COMPLETION, "SETORDER"_sym);
  return true;
}

bool RecordServer::Seek(const Usual& value, bool softSeek, bool last) {
  CheckOpen("SEEK");
  CheckNotEvaluating("SEEK");
  if (!Active()) throw HostError(ErrorKind::Data, "SEEK needs an active order", "SEEK", {value});
  if (!MayMove("SEEK")) return false;
  // Done before the walk, so that a record just appended must pass the filter again if the seek
  // reaches it.
  LeaveAppended();
  KeepingPositionOnError([&] { SeekInternal(value, softSeek, last); });
  Broadcast(SERVERNOTIFY_RECORDCHANGE);
  return found_;
}

void RecordServer::SeekInternal(const Usual& value, bool softSeek, bool last) {
  Order* order = Active();  // a client asked for consent may have changed the orders
  if (!order) throw HostError(ErrorKind::Data, "SEEK needs an active order", "SEEK", {value});
  Sync(*order);
  std::size_t pos = order->LowerBound(value);
  if (last) {
    // Counts to the end of the run of equal keys. For keys A, B, B, C and value B, pos is 1 and
    // end becomes 3.
    std::size_t end = pos;
    while (end < order->Count() && Equals(order->KeyAt(end), value)) ++end;
    int64_t at = 0;
    // Searches backward from the last equal key for a visible record. In the example it starts at
    // 2; if both B records are hidden it may reach A at 0, which the test against pos rejects.
    found_ = end > pos && Find(int64_t(end) - 1, -1, false, at) && at >= int64_t(pos);
    if (found_) bof_ = eof_ = false;
  } else {
    found_ = false;
  }
  // A failed search for the last match also comes here, so that a soft seek can still stand on the
  // next greater key.
  if (!found_) {
    int64_t at = 0;
    if (Find(int64_t(pos), +1, false, at)) {
      // Hidden records may have carried the walk past the equal keys, so the key it actually
      // landed on is compared.
      found_ = Equals(order->KeyAt(static_cast<std::size_t>(at)), value);
      bof_ = eof_ = false;
      if (!found_ && !softSeek) StandAtEnd(false);
    } else {
      StandAtEnd(false);
    }
  }
}

bool RecordServer::SetFilter(const Usual& filter, std::string text) {
  CheckOpen("SETFILTER");
  CheckNotEvaluating("SETFILTER");
  // BlockOf raises for a wrong type or a text that does not compile before filter_ is assigned, so
  // the previous filter then stays in force.
  filter_ = BlockOf(filter, text, "SETFILTER");
  filterText_ = filter_ ? std::move(text) : std::string();
  Broadcast(SERVERNOTIFY_COMPLETION, "SETFILTER"_sym);
  return true;
}

}  // namespace tabrix
