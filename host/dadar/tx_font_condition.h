// tx_font_condition.h: TxFontCondition (class TXFONTCONDITION), a condition and the font of the
// cells or rows for which it is met.
#pragma once

#include "host/gui/font.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/txsystem/tx_code_block.h"

namespace tabrix {

// The condition is evaluated as TxColorCondition's is (server, column number, row number).
class TxFontCondition : public Object {
 public:
  // A null condition raises HostError (argument error).
  TxFontCondition(Ref<TxCodeBlock> condition, Ref<tabrix::Font> font);
  // TXFONTCONDITION{condition, font}; a font of the wrong class raises HostError (type mismatch).
  explicit TxFontCondition(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual bool IsMet(const Usual& server, const Usual& column, const Usual& row) const;
  virtual Ref<tabrix::Font> Font() const { return font_; }
  const Ref<TxCodeBlock>& Condition() const noexcept { return condition_; }

 private:
  Ref<TxCodeBlock> condition_;
  Ref<tabrix::Font> font_;
};

}  // namespace tabrix
