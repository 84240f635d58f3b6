// tx_font_condition.cpp: TXFONTCONDITION and its class table (ACCESS CONDITION, FONT; METHOD
// ISMET).
#include "host/dadar/tx_font_condition.h"

#include "host/dadar/condition.h"
#include "host/gui/typed_arg.h"

namespace tabrix {

TxFontCondition::TxFontCondition(Ref<TxCodeBlock> condition, Ref<tabrix::Font> font)
    : condition_(std::move(condition)), font_(std::move(font)) {
  if (!condition_) throw HostError(ErrorKind::Argument, "condition required", "TXFONTCONDITION:INIT");
}

TxFontCondition::TxFontCondition(Args args)
    : condition_(TxCodeBlock::From(Arg(args, 0), "TXFONTCONDITION:INIT")),
      font_(ObjectArg<tabrix::Font>(Arg(args, 1), "TXFONTCONDITION:INIT")) {}

bool TxFontCondition::IsMet(const Usual& server, const Usual& column, const Usual& row) const {
  return ConditionMet(*condition_, server, column, row);
}

const ClassInfo& TxFontCondition::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxFontCondition>("TXFONTCONDITION", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxFontCondition& { return static_cast<TxFontCondition&>(s); };
    c.Access("CONDITION", [self](Object& s) { return Usual(self(s).Condition()); })
        .Access("FONT", [self](Object& s) { return ObjectOrNull(self(s).Font()); })
        .Method("ISMET", [self](Object& s, Args a) {
          return Usual(self(s).IsMet(Arg(a, 0), Arg(a, 1), Arg(a, 2)));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxFontCondition::StaticClass();

}  // namespace

}  // namespace tabrix
