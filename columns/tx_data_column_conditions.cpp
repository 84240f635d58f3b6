// tx_data_column_conditions.cpp: TxDataColumn's colour and font conditions, context menus and
// property list.
#include "columns/tx_data_column.h"

#include "columns/property_list.h"
#include "host/gui/typed_arg.h"

namespace tabrix {

// Creates the condition lists on first request and answers colour, font, menu and property queries
// from what the column holds. GetColorSpec and GetFontSpec test the list fields directly, so a
// query never creates a list. Until a colour list exists, the colours come from the data view
// alone.
Ref<TxColorConditionList> TxDataColumn::ColorCondition() {
  if (!colorCondition_) {
    colorCondition_ = MakeRef<TxColorConditionList>();
    if (server_) colorCondition_->Server(Usual(server_));
  }
  return colorCondition_;
}

Ref<TxFontConditionList> TxDataColumn::FontCondition() {
  if (!fontCondition_) {
    fontCondition_ = MakeRef<TxFontConditionList>();
    if (server_) fontCondition_->Server(Usual(server_));
  }
  return fontCondition_;
}

Ref<Array> TxDataColumn::GetColorSpec(const Usual& column, const Usual& row) {
  const Ref<TxViewStyle> view = DataView();
  const Usual foreground = view ? ObjectOrNull(view->Foreground()) : Usual::NullObject();
  const Usual background = view ? ObjectOrNull(view->Background()) : Usual::NullObject();
  if (colorCondition_) {
    const Ref<TxColorConditionList> conditions = colorCondition_;
    // The view's colours go in as the starting pair, and the local reference keeps the list alive
    // if a condition replaces the field meanwhile.
    return conditions->GetColorSpec(foreground, background, column, row);
  }
  Ref<Array> spec = ArrayNew(6);
  spec->Fill(Usual::NullObject());
  // Positions count from 1; entries 3 to 6 stay null objects.
  spec->Put(1, foreground);
  spec->Put(2, background);
  return spec;
}

Usual TxDataColumn::GetFontSpec(const Usual& column, const Usual& row) {
  if (!fontCondition_) return Usual::NullObject();
  const Ref<TxFontConditionList> conditions = fontCondition_;
  return conditions->GetFontSpec(column, row);
}

Ref<Menu> TxDataColumn::GetContextMenu(int32_t area) {
  // Area 1 is the caption, 2 the data and 3 the footer; 0 or 4 gives null.
  if (area < 1 || area > static_cast<int32_t>(contextMenuList_.size())) return nullptr;
  return contextMenuList_[static_cast<std::size_t>(area - 1)];
}

bool TxDataColumn::SetContextMenu(const Usual& caption, const Usual& data, const Usual& footer) {
  const std::array<const Usual*, 3> given{&caption, &data, &footer};
  std::array<Ref<Menu>, 3> menus = contextMenuList_;
  for (std::size_t i = 0; i < menus.size(); ++i) {
    // An argument that is no object keeps that area's present menu. ObjectArg may throw, hence the
    // work on a copy.
    if (given[i]->IsObject()) menus[i] = ObjectArg<Menu>(*given[i], "TXDATACOLUMN:SETCONTEXTMENU");
  }
  contextMenuList_ = std::move(menus);  // all or nothing: a wrong argument changes no menu
  return true;
}

Usual TxDataColumn::PropertyGet(Symbol name, const Usual& fallback) {
  // Without tabrix:: the name would find this member instead of the free function.
  return tabrix::PropertyGet(propertyList_, name, fallback);
}

bool TxDataColumn::PropertyPut(Symbol name, const Usual& value) {
  return tabrix::PropertyPut(propertyList_, name, value);
}

bool TxDataColumn::PropertyDelete(Symbol name) {
  return tabrix::PropertyDelete(propertyList_, name);
}

}  // namespace tabrix
