// tx_color_condition.h: TxColorCondition (class TXCOLORCONDITION), a condition and the colours of
// the cells or rows for which it is met.
#pragma once

#include <array>
#include <cstddef>

#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/rt/array.h"
#include "host/rt/codeblock.h"
#include "host/rt/object.h"
#include "host/txsystem/tx_code_block.h"

namespace tabrix {

// The condition is a code block or an expression text (see TxCodeBlock), evaluated with the
// arguments (server, column number, row number): met when it answers TRUE; one that raises is not
// met. The six colours are the COLORSPEC entries (COLORs at the odd positions, BRUSHes at the
// even ones); each may be null.
class TxColorCondition : public Object {
 public:
  TxColorCondition(Ref<TxCodeBlock> condition, Ref<Color> foreground, Ref<Brush> background,
                   Ref<Color> selectedForeground = nullptr, Ref<Brush> selectedBackground = nullptr,
                   Ref<Color> inactiveSelectedForeground = nullptr,
                   Ref<Brush> inactiveSelectedBackground = nullptr);
  // TXCOLORCONDITION{condition, foreground, background, selected foreground, selected background,
  // inactive-selected foreground, inactive-selected background}. A missing condition, or a colour
  // of the wrong class, raises HostError.
  explicit TxColorCondition(Args args);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual bool IsMet(const Usual& server, const Usual& column, const Usual& row) const;
  // Entry n (1 to 6) of the colour spec this condition gives: a COLOR, a BRUSH or the null object.
  virtual Usual Entry(std::size_t n) const;
  const Ref<TxCodeBlock>& Condition() const noexcept { return condition_; }

 private:
  Ref<TxCodeBlock> condition_;
  std::array<Usual, 6> entries_;
};

}  // namespace tabrix
