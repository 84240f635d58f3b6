// tx_data_column_width.cpp: TxDataColumn::CalculateWidth and CalculateHeightOfValue, measured
// with the column's fonts (its own views', else the owner's).
#include "columns/tx_data_column.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/dadar/icon_drawing.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/bitmap.h"
#include "host/gui/icon.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

const Symbol kDataView = Symbol::Intern("DATAVIEW");
const Symbol kCaptionView = Symbol::Intern("CAPTIONVIEW");
const Symbol kFooterView = Symbol::Intern("FOOTERVIEW");
const Symbol kViewLogicAs = Symbol::Intern("VIEWLOGICAS");
const Symbol kWordBreakInMemo = Symbol::Intern("WORDBREAKINMEMO");
const Symbol kComboBox = Symbol::Intern("COMBOBOX");
const Symbol kComboEdit = Symbol::Intern("COMBOEDIT");
const Symbol kPushButton = Symbol::Intern("PUSHBUTTON");
const Symbol kSize = Symbol::Intern("SIZE");
const Symbol kHeight = Symbol::Intern("HEIGHT");

// The longest sample text measured for a numeric column: a LENGTH beyond it (possible only
// through the LENGTH assign) measures as this many characters.
constexpr int64_t kMaxSampleLength = 255;

// Widths are summed in 64 bits and the result kept within what a signed pixel count holds.
uint32_t ClampWidth(int64_t width) {
  return static_cast<uint32_t>(std::clamp<int64_t>(width, 0, INT32_MAX));
}

// One area's font and grid: the column's own view's item, else the owner's view's.
struct AreaStyle {
  Ref<Font> font;
  Ref<TxGrid> grid;
};

Ref<TxViewStyle> AsViewStyle(const Usual& view) {
  if (!view.IsObject() || view.IsNullObject()) return nullptr;
  return DynamicRefCast<TxViewStyle>(view.AsObject());
}

int64_t TextWidth(std::string_view text, const Ref<Font>& font) {
  return txfntSizeText(text, font ? font->Handle() : nullptr)->Width();
}

// 2 x the line width + the inner spacing, never below 0; 0 without a grid.
int64_t Spacing(const Ref<TxGrid>& grid) {
  if (!grid) return 0;
  return std::max<int64_t>(0, 2 * int64_t{grid->Width()} + grid->SpaceLeft() + grid->SpaceRight());
}

// The font and the grid of the column's own view, each else the owner's view's (ownerView: what
// the owner answers for that area).
AreaStyle Resolve(const Ref<TxViewStyle>& own, const Usual& ownerView) {
  AreaStyle s;
  if (own) {
    s.font = own->Font();
    s.grid = own->Grid();
  }
  if (!s.font || !s.grid) {
    if (const Ref<TxViewStyle> view = AsViewStyle(ownerView)) {
      if (!s.font) s.font = view->Font();
      if (!s.grid) s.grid = view->Grid();
    }
  }
  return s;
}

// The width of a picture value (BITMAP by its SIZE, icon by txicoGetSize), or -1 for another value.
int64_t PictureWidth(const Usual& value) {
  if (!value.IsObject() || value.IsNullObject()) return -1;
  const Ref<Object> object = value.AsObject();
  if (const Ref<Bitmap> bitmap = DynamicRefCast<Bitmap>(object)) return bitmap->Size()->Width();
  if (DynamicRefCast<Icon>(object)) return txicoGetSize(value)->Width();
  return -1;
}

// The height of an object's SIZE (an ACCESS or a METHOD), -1 when it answers no SIZE.
int64_t SizeHeight(const Usual& value) {
  Usual size;
  if (IsAccess(value, kSize)) {
    size = IVarGet(value, kSize);
  } else if (IsMethod(value, kSize)) {
    size = Send(value, kSize);
  } else {
    return -1;
  }
  return std::max<int64_t>(0, IVarGet(size, kHeight).AsLong());
}

}  // namespace

Usual TxDataColumn::OwnerAccess(Symbol name) {
  if (!owner_ || !IsAccess(*owner_, name)) return {};
  const Ref<Object> owner = owner_;
  return IVarGet(*owner, name);
}

uint32_t TxDataColumn::CalculateWidth() {
  const AreaStyle data = Resolve(DataView(), OwnerAccess(kDataView));
  AreaStyle caption = Resolve(CaptionView(), OwnerAccess(kCaptionView));
  AreaStyle footer = Resolve(FooterView(), OwnerAccess(kFooterView));
  if (!caption.font) caption.font = data.font;
  if (!footer.font) footer.font = data.font;

  // Data: a sample of the type's widest text.
  const std::string type = ValType();
  const int64_t length = Length();
  int64_t dataWidth = 0;
  if (type == "D") {
    dataWidth = TextWidth(DToC(Usual(Today())), data.font);
  } else if (type == "N") {
    const int64_t decimals = Decimals();
    std::string sample;
    if (decimals == 0) {
      sample.assign(static_cast<std::size_t>(std::min(length, kMaxSampleLength)), '9');
    } else {
      // DECIMALS at or above LENGTH leaves no integer digits, never a negative count.
      const int64_t integers = std::clamp<int64_t>(length - decimals - 1, 0, kMaxSampleLength);
      sample.assign(static_cast<std::size_t>(integers), '9');
      sample += '.';
      sample.append(static_cast<std::size_t>(std::min(decimals, kMaxSampleLength)), '9');
    }
    dataWidth = TextWidth(sample, data.font);
  } else {
    dataWidth = length * TextWidth("L", data.font);
  }
  const Usual logicView = type == "L" ? OwnerAccess(kViewLogicAs) : Usual();
  const bool logicCombo = logicView.IsSymbol() && logicView.AsSymbol() == kComboBox;
  const Symbol view = ViewValueAs();
  if (view == kComboBox || view == kComboEdit || logicCombo) {
    dataWidth += GetSystemMetrics(SM_CXVSCROLL) + 1;
  } else if (view == kPushButton) {
    dataWidth += 4;
  }
  dataWidth += Spacing(data.grid);

  // Caption: its text, bitmap or icon.
  const Usual captionValue = Caption();
  int64_t captionWidth = 0;
  if (captionValue.IsString()) {
    captionWidth = TextWidth(captionValue.AsText(), caption.font);
  } else {
    captionWidth = std::max<int64_t>(0, PictureWidth(captionValue));
  }
  captionWidth += Spacing(caption.grid);

  // Footer: a text, a number, a date or logic as text, a bitmap or an icon.
  const Usual footerValue = Footer();
  int64_t footerWidth = 0;
  if (footerValue.IsString()) {
    footerWidth = TextWidth(footerValue.AsText(), footer.font);
  } else if (footerValue.IsNumeric()) {
    footerWidth = TextWidth(NTrim(footerValue), footer.font);
  } else if (footerValue.IsDate() || footerValue.IsLogic()) {
    footerWidth = TextWidth(AsString(footerValue), footer.font);
  } else {
    footerWidth = std::max<int64_t>(0, PictureWidth(footerValue));
  }
  footerWidth += Spacing(footer.grid);

  width_ = ClampWidth(std::max({dataWidth, captionWidth, footerWidth}));
  return width_;
}

uint32_t TxDataColumn::CalculateHeightOfValue() {
  const Usual value = Value();
  std::string type = ValType();
  if (type == "U") type = tabrix::ValType(value);
  if (type == tabrix::ValType(heightCacheValue_) && ExactEquals(value, heightCacheValue_)) {
    return heightCache_;
  }
  heightCacheValue_ = value;
  int64_t height = 0;
  if (type == "C" || type == "M") {
    const AreaStyle data = Resolve(DataView(), OwnerAccess(kDataView));
    const int64_t limit = int64_t{Width()} - Spacing(data.grid);
    const Usual wordBreak = OwnerAccess(kWordBreakInMemo);
    height = txfntSizeText(Transform(value), data.font ? data.font->Handle() : nullptr,
                           wordBreak.IsLogic() && wordBreak.AsLogic(), 0,
                           static_cast<int>(std::clamp<int64_t>(limit, 0, INT32_MAX)))
                 ->Height();
  } else if (value.IsObject() && !value.IsNullObject()) {
    const int64_t sized = SizeHeight(value);
    if (sized >= 0) {
      height = sized;
    } else if (DynamicRefCast<Icon>(value.AsObject())) {
      height = std::max<int64_t>(0, txicoGetSize(value)->Height());
    }
  }
  heightCache_ = ClampWidth(height);
  return heightCache_;
}

}  // namespace tabrix
