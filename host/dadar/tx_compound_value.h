// tx_compound_value.h: TxCompoundValue (class TXCOMPOUNDVALUE), a value made of parts (texts,
// icons, bitmaps) drawn side by side in one cell.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/gui/brush.h"
#include "host/gui/color.h"
#include "host/gui/dimension.h"
#include "host/gui/font.h"
#include "host/txsystem/tx_item_list.h"

namespace tabrix {

// The parts are the list's items, in order: texts (one line each), ICONs and BITMAPs; any other
// part raises HostError (type mismatch) when the value is drawn or measured. Parts stand left to
// right with kCompoundPartGap pixels between them.
class TxCompoundValue : public TxItemList {
 public:
  TxCompoundValue() = default;
  // TXCOMPOUNDVALUE{part, part, ...}.
  explicit TxCompoundValue(Args args) : TxItemList(args) {}

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Draws the parts into rect (clipped to it): the row of parts placed by the alignment's
  // horizontal part (left, right, centre; open: left), each part by its vertical part (top,
  // bottom, centre; open: top). background, when given, fills rect first; font, when given, is
  // used for the texts (else the one selected in dc); foreground, when given, colours them; when
  // deleted or not enabled texts are grey and pictures drawn disabled. selected and current are
  // accepted and not used. The device context is left as it came. Answers TRUE.
  virtual bool Draw(HDC dc, const RECT& rect, int32_t alignment, Color* foreground, Brush* background,
                    tabrix::Font* font, bool deleted, bool selected, bool enabled, bool current);
  // The size of the row of parts with font (null: the default font, ANSI_VAR_FONT).
  virtual Ref<Dimension> Size(HFONT font = nullptr) const;
};

constexpr int kCompoundPartGap = 2;

}  // namespace tabrix
