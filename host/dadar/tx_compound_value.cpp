// tx_compound_value.cpp: TXCOMPOUNDVALUE and its class table (METHOD DRAW; ACCESS SIZE).
#include "host/dadar/tx_compound_value.h"

#include <vector>

#include "host/dadar/icon_drawing.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/bitmap.h"
#include "host/gui/icon.h"
#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Lays out texts, icons and bitmaps side by side and draws them as one row. Draw sets up the
// device context, then Measure sizes the parts, RowSize adds them up for the alignment, and
// DrawPart paints them from left to right. The font must be selected before Measure runs, because
// text sizes depend on it. Size does only the measuring, in a memory context of its own. Measure
// raises for a part of another kind, so DrawPart meets only the three it knows.
struct Part {
  Usual value;
  SIZE size;
};

// The parts with their sizes, measured in dc with its selected font.
std::vector<Part> Measure(const TxItemList& parts, HDC dc) {
  std::vector<Part> measured;
  for (int32_t i = 1; i <= parts.Count(); ++i) {
    Usual value = parts.Get(i);
    SIZE size{0, 0};
    if (value.IsString()) {
      const std::string_view text = value.AsText();
      RECT r{0, 0, 0, 0};
      // DT_CALCRECT draws nothing and stores the extent in r; as r starts at 0, 0, its right and
      // bottom are the width and height. DrawPart must use the same single-line and no-prefix
      // flags, or the text would not fit its measured size.
      DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      size = SIZE{r.right, r.bottom};
    } else if (Ref<Icon> icon = value.IsObject() ? DynamicRefCast<Icon>(value.AsObject()) : nullptr) {
      Ref<Dimension> d = txicoGetSize(icon->Handle());
      size = SIZE{d->Width(), d->Height()};
    } else if (Ref<Bitmap> bitmap = value.IsObject() ? DynamicRefCast<Bitmap>(value.AsObject()) : nullptr) {
      Ref<Dimension> d = bitmap->Size();
      size = SIZE{d->Width(), d->Height()};
    } else {
      throw HostError(ErrorKind::TypeMismatch, "text, ICON or BITMAP part required",
                      "TXCOMPOUNDVALUE", {value});
    }
    measured.push_back(Part{std::move(value), size});
  }
  return measured;
}

SIZE RowSize(const std::vector<Part>& parts) {
  SIZE total{0, 0};
  for (const Part& p : parts) {
    total.cx += p.size.cx;
    if (p.size.cy > total.cy) total.cy = p.size.cy;
  }
  // Gaps lie only between parts: widths 10, 20 and 30 give 60 plus two gaps. The test also keeps
  // an empty list from computing size() - 1, which would wrap around.
  if (parts.size() > 1) total.cx += kCompoundPartGap * static_cast<LONG>(parts.size() - 1);
  return total;
}

void DrawPart(HDC dc, const Part& part, int x, int y, bool inactive) {
  const int w = part.size.cx;
  const int h = part.size.cy;
  if (part.value.IsString()) {
    const std::string_view text = part.value.AsText();
    RECT r{x, y, x + w, y + h};
    // DT_NOCLIP leaves clipping to the region that Draw has set in the device context.
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  } else if (Ref<Icon> icon = DynamicRefCast<Icon>(part.value.AsObject())) {
    // DST_COMPLEX makes DrawStateA call txicoDrawState with the icon handle as its data, so that
    // the disabled look can be applied to what the callback draws.
    DrawStateA(dc, nullptr, txicoDrawState, reinterpret_cast<LPARAM>(icon->Handle()), 0, x, y, w, h,
               DST_COMPLEX | (inactive ? DSS_DISABLED : 0));
  } else if (Ref<Bitmap> bitmap = DynamicRefCast<Bitmap>(part.value.AsObject())) {
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap->Handle()), 0, x, y, w, h,
               DST_BITMAP | (inactive ? DSS_DISABLED : 0));
  }
}

}  // namespace

bool TxCompoundValue::Draw(HDC dc, const RECT& rect, int32_t alignment, Color* foreground,
                           Brush* background, tabrix::Font* font, bool deleted, bool, bool enabled,
                           bool) {
  if (!dc) throw HostError(ErrorKind::Argument, "device context required", "TXCOMPOUNDVALUE:DRAW");
  // The font, colours, background mode and clipping set below are all undone by restoring this
  // saved state, on the normal way out and after an exception.
  const int saved = SaveDC(dc);
  if (background && background->Handle()) FillRect(dc, &rect, background->Handle());
  if (font) SelectObject(dc, font->Handle());
  // A deleted or disabled value is drawn grey even when a foreground is given.
  const bool inactive = deleted || !enabled;
  if (inactive) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else if (foreground) {
    SetTextColor(dc, foreground->ColorRef());
  }
  SetBkMode(dc, TRANSPARENT);
  // A row too large for the rectangle is cut off at its edges; the parts are not scaled down. The
  // background is already filled by now.
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  try {
    const std::vector<Part> parts = Measure(*this, dc);
    const SIZE total = RowSize(parts);
    // The low byte holds the horizontal alignment and the next byte the vertical one: 0x302 gives
    // h = 2 and v = 0x300, right-aligned and vertically centred. Values not tested below mean left
    // and top.
    const int32_t h = alignment & 0xFF;
    const int32_t v = alignment & 0xFF00;
    int x = rect.left;
    if (h == 2) x = rect.right - total.cx;
    // The shift rounds down for a row that is too wide as well: 100 pixels in a rectangle of 95
    // give -5 >> 1 = -3, so the row starts 3 pixels left of the edge, where a division would give
    // -2.
    if (h == 3) x = rect.left + ((rect.right - rect.left - total.cx) >> 1);
    for (const Part& part : parts) {
      int y = rect.top;
      if (v == 0x200) y = rect.bottom - part.size.cy;
      // Each part is centred by its own height, not the row's: 16 pixels in a rectangle 20 high
      // start 2 below the top.
      if (v == 0x300) y = rect.top + ((rect.bottom - rect.top - part.size.cy) >> 1);
      DrawPart(dc, part, x, y, inactive);
      x += part.size.cx + kCompoundPartGap;
    }
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
  return true;
}

Ref<Dimension> TxCompoundValue::Size(HFONT font) const {
  HDC dc = CreateCompatibleDC(nullptr);
  // Without a font the stock font is measured; as a stock object it does not have to be deleted.
  SelectObject(dc, font ? font : GetStockObject(ANSI_VAR_FONT));
  try {
    const SIZE total = RowSize(Measure(*this, dc));
    DeleteDC(dc);
    return MakeRef<Dimension>(total.cx, total.cy);
  } catch (...) {
    DeleteDC(dc);
    throw;
  }
}

const ClassInfo& TxCompoundValue::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<TxCompoundValue, TxItemList>("TXCOMPOUNDVALUE", [](ClassInfo& c) {
        auto self = [](Object& s) -> TxCompoundValue& { return static_cast<TxCompoundValue&>(s); };
        c.Method("DRAW", [self](Object& s, Args a) {
           const auto dc = static_cast<HDC>(PtrArg(Arg(a, 0), "TXCOMPOUNDVALUE:DRAW"));
           const auto* rect = static_cast<const RECT*>(PtrArg(Arg(a, 1), "TXCOMPOUNDVALUE:DRAW"));
           // Draw takes the rectangle by reference, so a null pointer has to be stopped before it
           // is dereferenced; a null device context is left to Draw's own test.
           if (!rect) throw HostError(ErrorKind::Argument, "rectangle required", "TXCOMPOUNDVALUE:DRAW");
           Ref<Color> foreground = ObjectArg<Color>(Arg(a, 3), "TXCOMPOUNDVALUE:DRAW");
           Ref<Brush> background = ObjectArg<Brush>(Arg(a, 4), "TXCOMPOUNDVALUE:DRAW");
           Ref<tabrix::Font> font = ObjectArg<tabrix::Font>(Arg(a, 5), "TXCOMPOUNDVALUE:DRAW");
           // Draw gets plain pointers, and the references above keep the objects alive until it
           // returns. The default for enabled is TRUE, so a call that leaves it out is not drawn
           // grey.
           return Usual(self(s).Draw(dc, *rect, LongArg(Arg(a, 2), 0, "TXCOMPOUNDVALUE:DRAW"),
                                     foreground.get(), background.get(), font.get(),
                                     LogicArg(Arg(a, 6), false, "TXCOMPOUNDVALUE:DRAW"),
                                     LogicArg(Arg(a, 7), false, "TXCOMPOUNDVALUE:DRAW"),
                                     LogicArg(Arg(a, 8), true, "TXCOMPOUNDVALUE:DRAW"),
                                     LogicArg(Arg(a, 9), false, "TXCOMPOUNDVALUE:DRAW")));
         })
            .Access("SIZE", [self](Object& s) { return Usual(self(s).Size()); });
      });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = TxCompoundValue::StaticClass();

}  // namespace

}  // namespace tabrix
