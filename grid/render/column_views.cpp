// column_views.cpp: a column's presentation per area (#CAPTION, #DATA, #FOOTER): its own view
// style's setting first, then the grid's view style of that area, then the built-in defaults.
#include "grid/core/member_args.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Null, for a missing column or an unknown area, means that the column has no say and the grid's
// view decides.
Ref<TxViewStyle> ColumnView(Symbol area, TxDataColumn* column) {
  if (!column) return nullptr;
  if (area == "CAPTION"_sym) return column->CaptionView();
  if (area == "DATA"_sym) return column->DataView();
  if (area == "FOOTER"_sym) return column->FooterView();
  return nullptr;
}

bool IsEmptySymbol(Symbol s) { return s.IsNull() || s.Name().empty(); }

// The column's view kind and type letter; a missing column has neither kind nor value.
Symbol ColumnKind(TxDataColumn* column) { return column ? column->ViewValueAs() : Symbol(); }
// A missing column gets type "U", which GetColumnViewValueAs leaves without a default kind and
// GetColumnAlignment aligns left.
std::string ColumnType(TxDataColumn* column) { return column ? column->ValType() : std::string("U"); }

// The one rule of the attribute members: the column's view of the area, then the grid's; a view
// that leaves the attribute open passes on. Nothing is cached.
template <class T>
Ref<T> ResolveAttribute(Ref<TxViewStyle> columnView, Ref<TxViewStyle> gridView,
                        Ref<T> (TxViewStyle::*attribute)() const) {
  // Having a view is not enough: if its attribute is null, the grid's view is still asked. The
  // result is null when neither sets it, so callers must expect that.
  if (columnView) {
    if (Ref<T> value = ((*columnView).*attribute)()) return value;
  }
  return gridView ? ((*gridView).*attribute)() : nullptr;
}

}  // namespace

// The grid's counterpart of ColumnView. Both answer null for an unknown area, so the attribute
// members then return null as well.
Ref<TxViewStyle> Tabrix::AreaView(Symbol area) {
  if (area == "CAPTION"_sym) return CaptionView();
  if (area == "DATA"_sym) return DataView();
  if (area == "FOOTER"_sym) return FooterView();
  return nullptr;
}

Ref<TxGrid> Tabrix::GetColumnGrid(Symbol area, Ref<TxDataColumn> column) {
  return ResolveAttribute(ColumnView(area, column.get()), AreaView(area), &TxViewStyle::Grid);
}

Ref<Brush> Tabrix::GetColumnBackground(Symbol area, Ref<TxDataColumn> column) {
  return ResolveAttribute(ColumnView(area, column.get()), AreaView(area), &TxViewStyle::Background);
}

Ref<tabrix::Font> Tabrix::GetColumnFont(Symbol area, Ref<TxDataColumn> column) {
  return ResolveAttribute(ColumnView(area, column.get()), AreaView(area), &TxViewStyle::Font);
}

Ref<Color> Tabrix::GetColumnForeground(Symbol area, Ref<TxDataColumn> column) {
  return ResolveAttribute(ColumnView(area, column.get()), AreaView(area), &TxViewStyle::Foreground);
}

// The low byte holds the horizontal part and the next byte the vertical part, and each is resolved
// on its own. A column view with 0x0002 and a grid view with 0x0101 give 0x0102: horizontal from
// the column, vertical from the grid.
int32_t Tabrix::GetColumnAlignment(Symbol area, Ref<TxDataColumn> column) {
  const bool data = area == "DATA"_sym;
  if (!data && area != "CAPTION"_sym && area != "FOOTER"_sym) return 0;
  int32_t h = 0;
  int32_t v = 0;
  if (const Ref<TxViewStyle> view = ColumnView(area, column.get())) {
    h = view->Alignment() & 0xFF;
    v = view->Alignment() & 0xFF00;
  }
  if (const Ref<TxViewStyle> view = AreaView(area)) {
    // Zero means not set, so only the part the column left open is taken from the grid.
    if (h == 0) h = view->Alignment() & 0xFF;
    if (v == 0) v = view->Alignment() & 0xFF00;
  }
  // The vertical part has no default: the drawing of the value decides.
  if (h == 0) {
    const Symbol kind = ColumnKind(column.get());
    const std::string type = ColumnType(column.get());
    // The button test comes before the type, so a numeric push button column is centred, not
    // right-aligned. Both rules hold for caption and footer too, which keeps a heading in line
    // with its values; the logic rule is for data only.
    if (kind == "PUSHBUTTON"_sym) {
      h = TXALIGN_CENTER;
    } else if (type == "N") {
      h = TXALIGN_RIGHT;
    } else if (data && type == "L") {
      // The column's own kind goes first and the grid's setting for logic values fills in.
      // Anything but a checkbox is drawn from the left.
      const Symbol logicKind = IsEmptySymbol(kind) ? ViewLogicAs() : kind;
      h = logicKind == "CHECKBOX"_sym ? TXALIGN_CENTER : TXALIGN_LEFT;
    } else {
      h = TXALIGN_LEFT;
    }
  }
  return h + v;
}

// Logic columns try their own kind, then the grid's ViewLogicAs, then text. Other types default
// straight to text, except "O", "U" and an empty type, whose kind may stay empty; callers have to
// handle that.
Symbol Tabrix::GetColumnViewValueAs(Ref<TxDataColumn> column) {
  const std::string type = ColumnType(column.get());
  Symbol kind = ColumnKind(column.get());
  if (type == "L") {
    if (IsEmptySymbol(kind)) kind = ViewLogicAs();
    if (IsEmptySymbol(kind)) kind = "TEXT"_sym;
  } else if (IsEmptySymbol(kind) && !type.empty() && type != "O" && type != "U") {
    kind = "TEXT"_sym;
  }
  return kind;
}

void Tabrix::RegisterColumnViewMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  // The area (a symbol or its name) and the column of the attribute members.
  struct AreaColumn {
    Symbol area;
    Ref<TxDataColumn> column;
  };
  auto areaColumn = [](Args a, const char* op) {
    // The order of arguments is area, then column, for all members that use this helper. The
    // operation name passed along is that of the calling member.
    return AreaColumn{GridSymbolArg(Arg(a, 0), op), ObjectArg<TxDataColumn>(Arg(a, 1), op)};
  };
  c.Method("GETCOLUMNGRID",
           [self, areaColumn](Object& o, Args a) {
             const AreaColumn ac = areaColumn(a, "TABRIX:GETCOLUMNGRID");
             // The attribute may be set nowhere, so a null reference has to be passed back as a
             // valid result.
             return ObjectOrNull(self(o).GetColumnGrid(ac.area, ac.column));
           })
      .Method("GETCOLUMNBACKGROUND",
              [self, areaColumn](Object& o, Args a) {
                const AreaColumn ac = areaColumn(a, "TABRIX:GETCOLUMNBACKGROUND");
                return ObjectOrNull(self(o).GetColumnBackground(ac.area, ac.column));
              })
      .Method("GETCOLUMNFONT",
              [self, areaColumn](Object& o, Args a) {
                const AreaColumn ac = areaColumn(a, "TABRIX:GETCOLUMNFONT");
                return ObjectOrNull(self(o).GetColumnFont(ac.area, ac.column));
              })
      .Method("GETCOLUMNFOREGROUND",
              [self, areaColumn](Object& o, Args a) {
                const AreaColumn ac = areaColumn(a, "TABRIX:GETCOLUMNFOREGROUND");
                return ObjectOrNull(self(o).GetColumnForeground(ac.area, ac.column));
              })
      .Method("GETCOLUMNALIGNMENT",
              [self, areaColumn](Object& o, Args a) {
                const AreaColumn ac = areaColumn(a, "TABRIX:GETCOLUMNALIGNMENT");
                return Usual(self(o).GetColumnAlignment(ac.area, ac.column));
              })
      .Method("GETCOLUMNVIEWVALUEAS", [self](Object& o, Args a) {
        // The kind does not depend on the area, so the column is the first and only argument here.
        return Usual(
            self(o).GetColumnViewValueAs(ObjectArg<TxDataColumn>(Arg(a, 0), "TABRIX:GETCOLUMNVIEWVALUEAS")));
      });
}

}  // namespace tabrix
