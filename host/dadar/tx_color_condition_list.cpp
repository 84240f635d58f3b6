// tx_color_condition_list.cpp: TXCOLORCONDITIONLIST and its class table (METHOD GETCOLORSPEC;
// ACCESS/ASSIGN SERVER).
#include "host/dadar/tx_color_condition_list.h"

#include "host/rt/class_info.h"

namespace tabrix {
namespace {

Usual OrNullObject(const Usual& v) { return v.IsNil() ? Usual::NullObject() : v; }

}  // namespace

TxColorConditionList::TxColorConditionList() : TxItemList(TxColorCondition::StaticClass().Name()) {}

Ref<Array> TxColorConditionList::GetColorSpec(const Usual& foreground, const Usual& background,
                                              const Usual& column, const Usual& row) const {
  Ref<Array> spec = MakeArray({OrNullObject(foreground), OrNullObject(background), Usual::NullObject(),
                               Usual::NullObject(), Usual::NullObject(), Usual::NullObject()});
  const Usual server = Server();
  // By position, re-reading the count: a condition may change the list while it runs.
  for (int32_t i = 1; i <= Count(); ++i) {
    const Usual item = Get(i);
    const auto& condition = static_cast<const TxColorCondition&>(*item.AsObject());
    if (!condition.IsMet(server, column, row)) continue;
    for (std::size_t n = 1; n <= 6; ++n) {
      Usual entry = condition.Entry(n);
      if (!entry.IsNullObject()) spec->Put(n, std::move(entry));
    }
    break;
  }
  return spec;
}

const ClassInfo& TxColorConditionList::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxColorConditionList, TxItemList>("TXCOLORCONDITIONLIST", [](ClassInfo& c) {
        auto self = [](Object& s) -> TxColorConditionList& { return static_cast<TxColorConditionList&>(s); };
        c.Method("GETCOLORSPEC", [self](Object& s, Args a) {
           return Usual(self(s).GetColorSpec(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3)));
         })
            .Access("SERVER", [self](Object& s) { return self(s).Server(); })
            .Assign("SERVER", [self](Object& s, const Usual& v) { self(s).Server(v); });
      });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxColorConditionList::StaticClass();

}  // namespace

}  // namespace tabrix
