// cell_colors.cpp: the colour and font specs of rows and cells from the condition lists, and the
// text colour and background brush of a painted cell resolved from its spec and its state.
#include <windows.h>

#include "grid/tabrix.h"
#include "host/dadar/tx_brush.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"

namespace tabrix {

using namespace literals;

namespace {

// Decides the colours and font a cell is painted with. A colour spec is an array of six:
// foreground and background for a plain cell (1, 2), a selected one (3, 4) and one in an inactive
// selection (5, 6). GetColorSpec builds it, and GetValueForeground and GetValueBackground choose
// an entry by the cell's state, falling back to the grid's own settings and mostly to system
// colours after that. The system objects are cached in static slots.
Usual OrNull(const Usual& value) { return value.IsNil() ? Usual::NullObject() : value; }

// The system colour objects, made on first use and shared by every grid of the process for as
// long as the library is loaded: a later change of the colour scheme does not reach them.
Ref<Color>& SysColorSlot(int index) {
  static Ref<Color> grayText;
  static Ref<Color> highlightText;
  static Ref<Color> windowText;
  // Any index without a case shares the window text slot. A further system colour needs a slot and
  // case of its own, or it would get whichever colour filled this one first.
  switch (index) {
    case COLOR_GRAYTEXT: return grayText;
    case COLOR_HIGHLIGHTTEXT: return highlightText;
    default: return windowText;
  }
}

Ref<Brush>& SysBrushSlot(int index) {
  static Ref<Brush> highlight;
  static Ref<Brush> buttonFace;
  static Ref<Brush> window;
  // The same rule holds here: an index without a case falls into the window slot.
  switch (index) {
    case COLOR_HIGHLIGHT: return highlight;
    case COLOR_BTNFACE: return buttonFace;
    default: return window;
  }
}

// The slot is returned by reference and filled only while empty, so later calls hand out the same
// object.
const Ref<Color>& SystemColor(int index) {
  Ref<Color>& slot = SysColorSlot(index);
  if (!slot) {
    const COLORREF value = GetSysColor(index);
    slot = MakeRef<Color>(GetRValue(value), GetGValue(value), GetBValue(value));
  }
  return slot;
}

const Ref<Brush>& SystemBrush(int index) {
  Ref<Brush>& slot = SysBrushSlot(index);
  // GetSysColorBrush returns a brush owned by Windows, which must not be deleted.
  if (!slot) slot = MakeRef<TxBrush>(GetSysColorBrush(index), true);
  return slot;
}

// Entry n of a merged spec, or null when the spec is empty or leaves it open; an entry of
// another class is the caller's fault and raises HostError (type mismatch).
template <class T>
Ref<T> SpecEntry(const Ref<Array>& spec, std::size_t n, const char* operation) {
  // Entries count from 1, and a short spec is allowed: asking an array of two for entry 3 gives
  // null, so the caller goes on to its next fallback.
  if (!spec || spec->Size() < n) return nullptr;
  return ObjectArg<T>(spec->Get(n), operation);
}

constexpr const char* kForeground = "TABRIX:GETVALUEFOREGROUND";
constexpr const char* kBackground = "TABRIX:GETVALUEBACKGROUND";

}  // namespace

Ref<Array> Tabrix::GetColorSpec(int32_t column, int32_t row) {
  const Ref<TxViewStyle> view = DataView();
  const Usual foreground = view && view->Foreground() ? Usual(view->Foreground()) : Usual::NullObject();
  const Usual background = view && view->Background() ? Usual(view->Background()) : Usual::NullObject();
  // With a condition list the view's colours are only handed in, and the list decides what the
  // spec holds.
  if (colorCondition_) return colorCondition_->GetColorSpec(foreground, background, column, row);
  // Without conditions just the plain pair is filled. The four null entries let selected cells
  // fall through to the grid's selection colours.
  return MakeArray({OrNull(foreground), OrNull(background), Usual::NullObject(), Usual::NullObject(),
                    Usual::NullObject(), Usual::NullObject()});
}

Ref<tabrix::Font> Tabrix::GetFontSpec(int32_t column, int32_t row) {
  // Null means that no condition sets a font.
  if (!fontCondition_) return nullptr;
  return ObjectArg<tabrix::Font>(fontCondition_->GetFontSpec(column, row), "TABRIX:GETFONTSPEC");
}

// The order of the tests is the precedence: disabled, deleted, selected, current, plain. A row
// both deleted and selected thus shows the deleted colour. The result can be null when the spec
// leaves the text colour open.
Ref<Color> Tabrix::GetValueForeground(int32_t /*rowPosition*/, const Ref<Array>& spec, Ref<TxGrid> /*dataGrid*/,
                                      Symbol view, bool active, bool selected, bool deleted, bool enabled,
                                      bool current) {
  if (!enabled) return SystemColor(COLOR_GRAYTEXT);
  if (deleted) {
    if (Ref<Color> color = DeletedForeground()) return color;
    return SystemColor(COLOR_GRAYTEXT);
  }
  if (selected) {
    // The selection looks active unless the inactive look is switched on and the active flag is
    // off. With the look switched off, the flag makes no difference to a selected cell.
    if (!IsInactiveSelectionEnabled() || active) {
      if (current && CurrentForeground()) return CurrentForeground();
      if (Ref<Color> entry = SpecEntry<Color>(spec, 3, kForeground)) return entry;
      if (Ref<Color> color = SelectedForeground()) return color;
      // A push button keeps its own text colour on a selected row.
      if (view == "PUSHBUTTON"_sym) return SpecEntry<Color>(spec, 1, kForeground);
      return SystemColor(COLOR_HIGHLIGHTTEXT);
    }
    // The inactive look has no special colour for the current cell.
    if (Ref<Color> entry = SpecEntry<Color>(spec, 5, kForeground)) return entry;
    if (Ref<Color> color = InactiveSelectedForeground()) return color;
    return SystemColor(COLOR_WINDOWTEXT);
  }
  // Outside the selection, the current cell's colour needs the active flag as well.
  if (active && current && CurrentForeground()) return CurrentForeground();
  return SpecEntry<Color>(spec, 1, kForeground);
}

// Selection is tested before the disabled state here, unlike in GetValueForeground, so a selected
// cell on a disabled grid keeps its selection background under grey text. The deleted state does
// not affect the background.
Ref<Brush> Tabrix::GetValueBackground(int32_t rowPosition, const Ref<Array>& spec, Ref<TxGrid> dataGrid,
                                      Symbol /*view*/, bool active, bool selected, bool /*deleted*/,
                                      bool enabled, bool emptyRow, bool current) {
  if (selected) {
    if (!IsInactiveSelectionEnabled() || active) {
      if (current && CurrentBackground()) return CurrentBackground();
      if (Ref<Brush> entry = SpecEntry<Brush>(spec, 4, kBackground)) return entry;
      if (Ref<Brush> brush = SelectedBackground()) return brush;
      return SystemBrush(COLOR_HIGHLIGHT);
    }
    if (Ref<Brush> entry = SpecEntry<Brush>(spec, 6, kBackground)) return entry;
    if (Ref<Brush> brush = InactiveSelectedBackground()) return brush;
    return SystemBrush(COLOR_BTNFACE);
  }
  // A disabled grid skips the spec, the stripes and the data view's background.
  if (!enabled) return Background() ? Background() : SystemBrush(COLOR_WINDOW);
  // The spec comes before the stripes, so a background set in entry 2 covers them.
  if (Ref<Brush> entry = SpecEntry<Brush>(spec, 2, kBackground)) return entry;
  // Rows past the data take the stripes and the button face only with GRIDINEMPTYAREA.
  const bool striped = dataGrid && (!emptyRow || GridInEmptyArea());
  if (striped && dataGrid->HasStripes()) {
    const Ref<TxItemList> stripes = dataGrid->BackgroundList();
    // Row positions and stripes both count from 1, hence the shift down and up around the
    // remainder: with 3 stripes, row 3 takes stripe 3, row 4 stripe 1 and row 5 stripe 2.
    return ObjectArg<Brush>(stripes->Get((rowPosition - 1) % stripes->Count() + 1), kBackground);
  }
  if (striped && dataGrid->Style() == 4) return SystemBrush(COLOR_BTNFACE);
  // Reached when the spec has no entry 2, for instance when an empty spec was passed in.
  if (const Ref<TxViewStyle> view = DataView()) {
    if (Ref<Brush> brush = view->Background()) return brush;
  }
  if (Background()) return Background();
  return SystemBrush(COLOR_WINDOW);
}

// True as soon as one striped grid is found, first in the grid's data view and then in the data
// views of the columns that GetColumnLoops lists.
bool Tabrix::IsMultipleColorInGrid() {
  if (const Ref<TxViewStyle> view = DataView(); view && view->Grid() && view->Grid()->HasStripes()) return true;
  std::vector<std::pair<int32_t, int32_t>> loops;
  GetColumnLoops(loops);
  for (const auto& [first, last] : loops) {
    for (int32_t c = first; c <= last; ++c) {
      // Numbers outside the list are skipped instead of ending the loop, because a range may begin
      // below 1 and still reach real columns.
      if (c < 1 || c > static_cast<int32_t>(columnOpenList_.size())) continue;
      const Ref<TxDataColumn>& column = columnOpenList_[static_cast<std::size_t>(c - 1)];
      const Ref<TxViewStyle> view = column ? column->DataView() : nullptr;
      if (view && view->Grid() && view->Grid()->HasStripes()) return true;
    }
  }
  return false;
}

void Tabrix::RegisterCellColorMembers(ClassInfo& c) {
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  auto whole = [](const Usual& v, const char* op) { return LongArg(v, 0, op); };
  auto logic = [](const Usual& v, const char* op) { return LogicArg(v, false, op); };
  // A spec argument: an array, or anything else as an empty spec.
  auto spec = [](const Usual& v) { return v.IsArray() ? v.AsArray() : Ref<Array>(); };
  // Anything but a symbol becomes the empty symbol, which matches no named view.
  auto symbol = [](const Usual& v) { return v.IsSymbol() ? v.AsSymbol() : Symbol(); };
  c.Method("GETCOLORSPEC",
           [self, whole](Object& o, Args a) {
             const char* op = "TABRIX:GETCOLORSPEC";
             return Usual(self(o).GetColorSpec(whole(Arg(a, 0), op), whole(Arg(a, 1), op)));
           })
      .Method("GETFONTSPEC",
              [self, whole](Object& o, Args a) {
                const char* op = "TABRIX:GETFONTSPEC";
                return ObjectOrNull(self(o).GetFontSpec(whole(Arg(a, 0), op), whole(Arg(a, 1), op)));
              })
      .Method("GETVALUEFOREGROUND",
              [self, whole, logic, spec, symbol](Object& o, Args a) {
                const char* op = kForeground;
                return ObjectOrNull(self(o).GetValueForeground(
                    whole(Arg(a, 0), op), spec(Arg(a, 1)), ObjectArg<TxGrid>(Arg(a, 2), op), symbol(Arg(a, 3)),
                    logic(Arg(a, 4), op), logic(Arg(a, 5), op), logic(Arg(a, 6), op), logic(Arg(a, 7), op),
                    logic(Arg(a, 8), op)));
              })
      .Method("GETVALUEBACKGROUND",
              [self, whole, logic, spec, symbol](Object& o, Args a) {
                // The arguments follow GETVALUEFOREGROUND up to the enabled flag; the empty-row
                // flag then comes ninth and moves the current flag to tenth place.
                const char* op = kBackground;
                return ObjectOrNull(self(o).GetValueBackground(
                    whole(Arg(a, 0), op), spec(Arg(a, 1)), ObjectArg<TxGrid>(Arg(a, 2), op), symbol(Arg(a, 3)),
                    logic(Arg(a, 4), op), logic(Arg(a, 5), op), logic(Arg(a, 6), op), logic(Arg(a, 7), op),
                    logic(Arg(a, 8), op), logic(Arg(a, 9), op)));
              })
      .Method("ISMULTIPLECOLORINGRID",
              [self](Object& o, Args) { return Usual(self(o).IsMultipleColorInGrid()); });
}

}  // namespace tabrix
