// tx_font_condition_list.cpp: TXFONTCONDITIONLIST and its class table (METHOD GETFONTSPEC;
// ACCESS/ASSIGN SERVER).
#include "host/dadar/tx_font_condition_list.h"

#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

TxFontConditionList::TxFontConditionList() : TxItemList(TxFontCondition::StaticClass().Name()) {}

Usual TxFontConditionList::GetFontSpec(const Usual& column, const Usual& row) const {
  const Usual server = Server();
  // By position, re-reading the count: a condition may change the list while it runs.
  for (int32_t i = 1; i <= Count(); ++i) {
    const Usual item = Get(i);
    const auto& condition = static_cast<const TxFontCondition&>(*item.AsObject());
    if (condition.IsMet(server, column, row)) return ObjectOrNull(condition.Font());
  }
  return Usual::NullObject();
}

const ClassInfo& TxFontConditionList::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxFontConditionList, TxItemList>("TXFONTCONDITIONLIST", [](ClassInfo& c) {
        auto self = [](Object& s) -> TxFontConditionList& { return static_cast<TxFontConditionList&>(s); };
        c.Method("GETFONTSPEC", [self](Object& s, Args a) { return self(s).GetFontSpec(Arg(a, 0), Arg(a, 1)); })
            .Access("SERVER", [self](Object& s) { return self(s).Server(); })
            .Assign("SERVER", [self](Object& s, const Usual& v) { self(s).Server(v); });
      });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxFontConditionList::StaticClass();

}  // namespace

}  // namespace tabrix
