// tx_item_list.cpp: TXITEMLIST and its class table (METHOD ADD, GET, DELETE, CLEAR, COUNT;
// ACCESS COUNT).
#include "host/txsystem/tx_item_list.h"

#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

// Keeps an ordered vector of values behind 1-based positions and offers it to late-bound callers.
// The class table's handlers unpack the arguments, with PositionArg turning away positions that
// are not numeric, and then call the virtual methods, so a subclass's overrides are reached by
// name too. Get and Delete go through CheckPosition before they touch the vector, and Add tests
// the item class first if the list has one.
int32_t PositionArg(const Usual& value, const char* operation) {
  if (!value.IsNumeric()) {
    throw HostError(ErrorKind::TypeMismatch, "position required", operation, {value});
  }
  return value.AsLong();
}

}  // namespace

// The arguments go straight into the vector and not through Add, as this constructor sets no item
// class to test them against.
TxItemList::TxItemList(Args args) {
  for (const Usual& item : args) items_.push_back(item);
}

int32_t TxItemList::Add(Usual item) {
  if (!itemClass_.IsNull() && !IsInstanceOf(item, itemClass_)) {
    throw HostError(ErrorKind::TypeMismatch, itemClass_.Name() + " required",
                    ClassName(*this).Name() + ":ADD", {item});
  }
  items_.push_back(std::move(item));
  return Count();
}

void TxItemList::CheckPosition(int32_t position, const char* operation) const {
  // With three items the positions 1 to 3 pass and 0 and 4 are refused; an empty list refuses
  // every position.
  if (position < 1 || position > Count()) {
    throw HostError(ErrorKind::Bound, "position outside the list", operation, {Usual(position)});
  }
}

Usual TxItemList::Get(int32_t position) const {
  CheckPosition(position, "TXITEMLIST:GET");
  // Position 3 reads items_[2]. The check has to come first, because position 0 would wrap round
  // to a huge index.
  return items_[static_cast<size_t>(position) - 1];
}

void TxItemList::Delete(int32_t position) {
  CheckPosition(position, "TXITEMLIST:DELETE");
  items_.erase(items_.begin() + (position - 1));
}

void TxItemList::Clear() { items_.clear(); }

const ClassInfo& TxItemList::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxItemList>("TXITEMLIST", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxItemList& { return static_cast<TxItemList&>(s); };
    c.Method("ADD", [self](Object& s, Args a) { return Usual(self(s).Add(Arg(a, 0))); })
        .Method("GET", [self](Object& s, Args a) {
          return self(s).Get(PositionArg(Arg(a, 0), "TXITEMLIST:GET"));
        })
        .Method("DELETE", [self](Object& s, Args a) {
          self(s).Delete(PositionArg(Arg(a, 0), "TXITEMLIST:DELETE"));
          // Delete returns nothing, so the handler answers TRUE itself; a bad position raises
          // before this line.
          return Usual(true);
        })
        .Method("CLEAR", [self](Object& s, Args) {
          self(s).Clear();
          return Usual(true);
        })
        .Method("COUNT", [self](Object& s, Args) { return Usual(self(s).Count()); })
        .Access("COUNT", [self](Object& s) { return Usual(self(s).Count()); });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxItemList::StaticClass();

}  // namespace

}  // namespace tabrix
