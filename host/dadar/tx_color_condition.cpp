// tx_color_condition.cpp: TXCOLORCONDITION and its class table (ACCESS CONDITION, FOREGROUND,
// BACKGROUND, SELECTEDFOREGROUND, SELECTEDBACKGROUND, INACTIVESELECTEDFOREGROUND,
// INACTIVESELECTEDBACKGROUND; METHOD ISMET).
#include "host/dadar/tx_color_condition.h"

#include "host/dadar/condition.h"
#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Pairs one condition with six optional colours, a COLOR and a BRUSH in turn, so that the position
// alone tells the kind. Both constructors fill condition_ and entries_, which no method here
// changes afterwards. IsMet passes its three arguments on to the condition, and Entry gives the
// colours back by position from 1. The class table publishes the same entries by name, so these
// names must stay in the order of entries_.
constexpr const char* kEntryNames[6] = {"FOREGROUND",         "BACKGROUND",
                                        "SELECTEDFOREGROUND", "SELECTEDBACKGROUND",
                                        "INACTIVESELECTEDFOREGROUND", "INACTIVESELECTEDBACKGROUND"};

}  // namespace

TxColorCondition::TxColorCondition(Ref<TxCodeBlock> condition, Ref<Color> foreground,
                                   Ref<Brush> background, Ref<Color> selectedForeground,
                                   Ref<Brush> selectedBackground,
                                   Ref<Color> inactiveSelectedForeground,
                                   Ref<Brush> inactiveSelectedBackground)
    : condition_(std::move(condition)),
      entries_{ObjectOrNull(foreground), ObjectOrNull(background), ObjectOrNull(selectedForeground),
               ObjectOrNull(selectedBackground), ObjectOrNull(inactiveSelectedForeground),
               ObjectOrNull(inactiveSelectedBackground)} {
  // IsMet dereferences condition_ without a test, so an object must not come into being without
  // one.
  if (!condition_) throw HostError(ErrorKind::Argument, "condition required", "TXCOLORCONDITION:INIT");
}

TxColorCondition::TxColorCondition(Args args)
    : condition_(TxCodeBlock::From(Arg(args, 0), "TXCOLORCONDITION:INIT")) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Usual& v = Arg(args, i + 1);
    // i = 0 reads argument index 1 as a COLOR and i = 1 reads index 2 as a BRUSH, since index 0 is
    // the condition.
    entries_[i] = (i % 2 == 0) ? ObjectOrNull(ObjectArg<Color>(v, "TXCOLORCONDITION:INIT"))
                               : ObjectOrNull(ObjectArg<Brush>(v, "TXCOLORCONDITION:INIT"));
  }
}

bool TxColorCondition::IsMet(const Usual& server, const Usual& column, const Usual& row) const {
  return ConditionMet(*condition_, server, column, row);
}

Usual TxColorCondition::Entry(std::size_t n) const {
  // 1 reads entries_[0] and 6 reads entries_[5]; 0 or 7 gives the null object.
  return (n >= 1 && n <= entries_.size()) ? entries_[n - 1] : Usual::NullObject();
}

const ClassInfo& TxColorCondition::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<TxColorCondition>("TXCOLORCONDITION", [](ClassInfo& c) {
    auto self = [](Object& s) -> TxColorCondition& { return static_cast<TxColorCondition&>(s); };
    c.Access("CONDITION", [self](Object& s) { return Usual(self(s).Condition()); })
        .Method("ISMET", [self](Object& s, Args a) {
          return Usual(self(s).IsMet(Arg(a, 0), Arg(a, 1), Arg(a, 2)));
        });
    for (std::size_t i = 0; i < 6; ++i) {
      // i is captured by value because the accessor runs after the loop has ended.
      c.Access(kEntryNames[i], [self, i](Object& s) { return self(s).Entry(i + 1); });
    }
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxColorCondition::StaticClass();

}  // namespace

}  // namespace tabrix
