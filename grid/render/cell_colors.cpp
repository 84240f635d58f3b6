// cell_colors.cpp: the grid's colour and font specs of rows and cells, from its condition lists.
#include "grid/tabrix.h"

namespace tabrix {

namespace {

Usual OrNull(const Usual& value) { return value.IsNil() ? Usual::NullObject() : value; }

}  // namespace

Ref<Array> Tabrix::GetColorSpec(int32_t column, int32_t row) {
  const Ref<TxViewStyle> view = DataView();
  const Usual foreground = view && view->Foreground() ? Usual(view->Foreground()) : Usual::NullObject();
  const Usual background = view && view->Background() ? Usual(view->Background()) : Usual::NullObject();
  if (colorCondition_) return colorCondition_->GetColorSpec(foreground, background, column, row);
  return MakeArray({OrNull(foreground), OrNull(background), Usual::NullObject(), Usual::NullObject(),
                    Usual::NullObject(), Usual::NullObject()});
}

Ref<tabrix::Font> Tabrix::GetFontSpec(int32_t column, int32_t row) {
  if (!fontCondition_) return nullptr;
  const Usual font = fontCondition_->GetFontSpec(column, row);
  return font.IsObject() ? DynamicRefCast<tabrix::Font>(font.AsObject()) : nullptr;
}

}  // namespace tabrix
