// column_views.cpp: a column's view settings per area (#CAPTION, #DATA, #FOOTER): its own view
// style's setting first, then the grid's view style of that area.
#include "grid/tabrix.h"

namespace tabrix {

using namespace literals;

namespace {

Ref<TxViewStyle> ColumnView(Symbol area, TxDataColumn& column) {
  if (area == "CAPTION"_sym) return column.CaptionView();
  if (area == "DATA"_sym) return column.DataView();
  if (area == "FOOTER"_sym) return column.FooterView();
  return nullptr;
}

}  // namespace

Ref<TxViewStyle> Tabrix::AreaView(Symbol area) {
  if (area == "CAPTION"_sym) return CaptionView();
  if (area == "DATA"_sym) return DataView();
  if (area == "FOOTER"_sym) return FooterView();
  return nullptr;
}

Ref<TxGrid> Tabrix::GetColumnGrid(Symbol area, Ref<TxDataColumn> column) {
  if (column) {
    if (const Ref<TxViewStyle> view = ColumnView(area, *column)) {
      if (Ref<TxGrid> grid = view->Grid()) return grid;
    }
  }
  const Ref<TxViewStyle> view = AreaView(area);
  return view ? view->Grid() : nullptr;
}

Ref<Brush> Tabrix::GetColumnBackground(Symbol area, Ref<TxDataColumn> column) {
  if (column) {
    if (const Ref<TxViewStyle> view = ColumnView(area, *column)) {
      if (Ref<Brush> brush = view->Background()) return brush;
    }
  }
  const Ref<TxViewStyle> view = AreaView(area);
  return view ? view->Background() : nullptr;
}

}  // namespace tabrix
