// fonts.cpp: FONT, the grid's data font, and the row, caption and footer heights it gives.
#include "grid/tabrix.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

// Sets and answers the grid's data font and derives the row, caption and footer heights from it.
// The setter stores the font in the data view, measures it, changes the heights and recalculates
// the layout before it redraws. A destructed grid answers TRUE and stays untouched.
bool Tabrix::Font(const Usual& font, const Usual& redraw) {
  if (Destructed()) return true;
  Ref<tabrix::Font> typed = ObjectArg<tabrix::Font>(font, "FONT");
  if (dataView_) {
    dataView_->Font(typed);
  } else if (typed) {
    dataView_ = MakeRef<TxViewStyle>(nullptr, nullptr, 0, typed, nullptr);
  }

  TEXTMETRICA metric{};
  txfntGetTextMetric(typed ? Usual(typed) : Usual(), &metric, nullptr);
  const int32_t h = metric.tmHeight;

  // A height of 0 stays 0, and a caption or footer with a font of its own keeps its height.
  if (captionHeight_ > 0 && (!captionView_ || !captionView_->Font())) captionHeight_ = h + 5;
  if (footerHeight_ > 0 && (!footerView_ || !footerView_->Font())) footerHeight_ = h + 5;
  Ref<TxGrid> grid = dataView_ ? dataView_->Grid() : nullptr;
  // Text 16 high with a grid height of 1 gives rows of 20, or 18 without a grid.
  rowHeight_ = grid ? h + 2 * (grid->Height() + 1) : h + 2;

  Recalculate();
  if (redraw.IsNil() || (redraw.IsLogic() && redraw.AsLogic())) Redraw();
  return true;
}

Usual Tabrix::Font() {
  Ref<tabrix::Font> font = dataView_ ? dataView_->Font() : nullptr;
  return ObjectOrNull(font);
}

void Tabrix::Font(const Usual& font) { Font(font, Usual(true)); }

void Tabrix::RegisterFontMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  c.Method("FONT",
           [self](Object& o, Args a) { return Usual(self(o).Font(Arg(a, 0), Arg(a, 1))); })
      .Access("FONT", [self](Object& o) { return self(o).Font(); })
      .Assign("FONT", [self](Object& o, const Usual& v) { self(o).Font(v); });
}

}  // namespace tabrix
