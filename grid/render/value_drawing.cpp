// value_drawing.cpp: DRAWVALUE, one value drawn into a rectangle of a device context by its view
// kind: text (also with a combo-box or push-button look), check box, icon, bitmap, compound value.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "grid/core/member_args.h"
#include "grid/tabrix.h"
#include "host/dadar/color_spec.h"
#include "host/dadar/icon_drawing.h"
#include "host/dadar/text_metrics.h"
#include "host/gui/bitmap.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/rt/convert.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {

using namespace literals;

namespace {

constexpr const char* kOperation = "TABRIX:DRAWVALUE";

// The symbols DrawValue compares with, interned once.
struct ValueSymbols {
  Symbol text = "TEXT"_sym;
  Symbol checkBox = "CHECKBOX"_sym;
  Symbol comboBox = "COMBOBOX"_sym;
  Symbol comboEdit = "COMBOEDIT"_sym;
  Symbol pushButton = "PUSHBUTTON"_sym;
  Symbol abstract = "ABSTRACT"_sym;
  Symbol icon = "ICON"_sym;
  Symbol bitmap = "BITMAP"_sym;
  Symbol compoundValue = "COMPOUNDVALUE"_sym;
  Symbol compoundClass = "TXCOMPOUNDVALUE"_sym;
  Symbol handle = "HANDLE"_sym;
  Symbol size = "SIZE"_sym;
  Symbol draw = "DRAW"_sym;
};

const ValueSymbols& Symbols() {
  static const ValueSymbols symbols;
  return symbols;
}

// Half of a difference, rounded down also below zero.
constexpr int Half(int difference) { return difference >> 1; }

// Where an extent of size n starts inside lo .. hi for an alignment part normalised to 0 .. 3:
// 2 at the end, 3 centred, anything else at the start.
int PlaceStart(int32_t part, int lo, int hi, int n) {
  if (part == 2) return hi - n;
  if (part == 3) return lo + Half(hi - lo - n);
  return lo;
}

// SaveDC for the lifetime of the object; RestoreDC(-1) at its end, also after an error.
class SavedDc {
 public:
  explicit SavedDc(HDC dc) : dc_(dc) { SaveDC(dc_); }
  ~SavedDc() { RestoreDC(dc_, -1); }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  HDC dc_;
};

// The text colour and the font of a value, set in the device context for the lifetime of the
// object when given; what was there goes back at its end, also after an error.
class TextAttributes {
 public:
  TextAttributes(HDC dc, Color* foreground, tabrix::Font* font) : dc_(dc) {
    if (foreground) {
      oldColor_ = SetTextColor(dc_, txRGB(*foreground));
      colorSet_ = true;
    }
    selected_ = static_cast<HFONT>(GetCurrentObject(dc_, OBJ_FONT));
    if (font && selected_ != font->Handle()) {
      oldFont_ = SelectObject(dc_, font->Handle());
      selected_ = font->Handle();
    }
  }
  ~TextAttributes() {
    if (oldFont_) SelectObject(dc_, oldFont_);
    if (colorSet_) SetTextColor(dc_, oldColor_);
  }
  TextAttributes(const TextAttributes&) = delete;
  TextAttributes& operator=(const TextAttributes&) = delete;
  // The font selected while the object lives.
  HFONT Selected() const noexcept { return selected_; }

 private:
  HDC dc_;
  HFONT selected_ = nullptr;
  COLORREF oldColor_ = 0;
  bool colorSet_ = false;
  HGDIOBJ oldFont_ = nullptr;
};

// The value's Windows handle (its HANDLE member); null when it has none.
void* HandleOf(const Usual& value) {
  if (!IsAccess(value, Symbols().handle) && !IsMethod(value, Symbols().handle)) return nullptr;
  const Usual handle = Send(value, Symbols().handle);
  return handle.IsPtr() ? handle.AsPtr() : nullptr;
}

// The text a text kind draws: a text as it is, NIL as nothing, anything else as its text form.
std::string DisplayText(const Usual& value) {
  if (value.IsString()) return std::string(value.AsText());
  return value.IsNil() ? std::string() : AsString(value);
}

bool AnswersSize(const Usual& value) {
  return IsAccess(value, Symbols().size) || IsMethod(value, Symbols().size);
}

// The value's SIZE (an access or a method); anything but a DIMENSION raises HostError.
Ref<Dimension> SizeOf(const Usual& value) {
  const Usual size = IsMethod(value, Symbols().size) && !IsAccess(value, Symbols().size)
                         ? Send(value, Symbols().size)
                         : IVarGet(value, Symbols().size);
  Ref<Dimension> dimension = ObjectArg<Dimension>(size, kOperation);
  if (!dimension) throw HostError(ErrorKind::TypeMismatch, "DIMENSION required", kOperation, {size});
  return dimension;
}

// The top left corner of a picture of size width x height placed in rect by h and v (0 .. 3).
POINT PicturePosition(const RECT& rect, int32_t h, int32_t v, int width, int height) {
  return POINT{PlaceStart(h, rect.left, rect.right, width), PlaceStart(v, rect.top, rect.bottom, height)};
}

// A check box n x n, n the height of ANSI_VAR_FONT, placed by the alignment (open horizontal
// part: centred) and not clipped; values TRUE and 1 check it, 2 gives the third state.
void DrawCheckBoxValue(HDC dc, RECT r, const Usual& value, const TxGrid* grid, int32_t h, int32_t v,
                       bool inactive) {
  TEXTMETRICA metric{};
  const HGDIOBJ previous = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  GetTextMetricsA(dc, &metric);
  SelectObject(dc, previous);
  const int n = metric.tmHeight;
  if (h == 2) {
    r.left = r.right - n;
  } else if (h == 3 || h == 0) {
    r.left += Half(r.right - r.left - n);
    r.right = r.left + n;
  } else {
    r.right = r.left + n;
  }
  if (v == 2) {
    r.top = r.bottom - n;
  } else if (v == 3) {
    r.top += Half(r.bottom - r.top - n);
    r.bottom = r.top + n;
  } else {
    r.bottom = r.top + n;
  }
  UINT state = DFCS_BUTTONCHECK;
  if ((value.IsLogic() && value.AsLogic()) || (value.IsNumeric() && value.AsFloat() == 1)) {
    state |= DFCS_CHECKED;
  } else if (value.IsNumeric() && value.AsFloat() == 2) {
    state |= DFCS_CHECKED | DFCS_INACTIVE;
  }
  if (inactive) state |= DFCS_INACTIVE;
  if (!grid || grid->Flat()) state |= DFCS_FLAT;
  DrawFrameControl(dc, &r, DFC_BUTTON, state);
}

// An icon at its SIZE (else its own size), placed by the alignment, clipped to rect.
void DrawIconValue(HDC dc, const RECT& rect, const Usual& value, int32_t h, int32_t v, bool inactive) {
  const auto icon = reinterpret_cast<LPARAM>(HandleOf(value));
  if (!icon) return;  // a picture without a handle draws nothing
  const Ref<Dimension> size = AnswersSize(value) ? SizeOf(value) : txicoGetSize(value);
  const POINT at = PicturePosition(rect, h, v, size->Width(), size->Height());
  SavedDc saved(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  DrawStateA(dc, nullptr, txicoDrawState, icon, 0, at.x, at.y, size->Width(), size->Height(),
             DST_COMPLEX | (inactive ? DSS_DISABLED : 0));
}

// A bitmap placed by its SIZE and the alignment, copied at its own pixel size (inverted when
// inactive), clipped to rect.
void DrawBitmapValue(HDC dc, const RECT& rect, const Usual& value, int32_t h, int32_t v, bool inactive) {
  const auto bitmap = static_cast<HBITMAP>(HandleOf(value));
  if (!bitmap) return;  // a picture without a handle draws nothing
  const Ref<Dimension> size = SizeOf(value);
  const POINT at = PicturePosition(rect, h, v, size->Width(), size->Height());
  SavedDc saved(dc);
  IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  SetMapMode(memory, GetMapMode(dc));
  POINT origin{0, 0};
  DPtoLP(memory, &origin, 1);
  BITMAP bits{};
  GetObjectA(bitmap, sizeof bits, &bits);
  BitBlt(dc, at.x, at.y, bits.bmWidth, bits.bmHeight, memory, origin.x, origin.y,
         inactive ? SRCINVERT : SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

// A compound value draws itself (its DRAW member) with the colour and the font set in dc; it gets
// no background, and deleted comes before selected.
void DrawCompoundValue(HDC dc, RECT rect, const Usual& value, int32_t alignment, const Ref<Color>& color,
                       const Ref<tabrix::Font>& font, bool selected, bool deleted, bool enabled,
                       bool current) {
  TextAttributes attributes(dc, color.get(), font.get());
  Send(value, Symbols().draw, Ptr{dc}, Ptr{&rect}, alignment, ObjectOrNull(color), Usual::NullObject(),
       ObjectOrNull(font), deleted, selected, enabled, current);
}

// What DrawTextA draws of a single line at the top of r, clipped to r, drawn by ExtTextOutA
// without DrawTextA's line scan and metrics (both read the text in the code page of the selected
// font); false (nothing drawn) where the flags, the context's text alignment or a control character
// in the text ask for DrawTextA itself. A left-aligned text in a transparent context goes without
// its trailing blanks, which paint nothing.
bool DrawSingleLine(HDC dc, const RECT& r, std::string_view text, UINT flags) {
  constexpr UINT kPlain = DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_RIGHT | DT_CENTER;
  if ((flags & DT_SINGLELINE) == 0 || (flags & ~kPlain) != 0 || GetTextAlign(dc) != 0) return false;
  std::size_t n = text.size();
  if (n > static_cast<std::size_t>(INT_MAX)) return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  const UINT h = flags & (DT_RIGHT | DT_CENTER);
  if (h == 0 && GetBkMode(dc) == TRANSPARENT) {
    while (n > 0 && text[n - 1] == ' ') --n;
    if (n == 0) return true;
  }
  int x = r.left;
  if (h != 0) {
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(n), &size);
    x = h == DT_RIGHT ? r.right - size.cx : (r.left + r.right - size.cx) / 2;
  }
  ExtTextOutA(dc, x, r.top, ETO_CLIPPED, &r, text.data(), static_cast<UINT>(n), nullptr);
  return true;
}

// The text kinds. r is the working rectangle; combo boxes keep their button clear of the text,
// push buttons inset it; a rotated or vertically placed text is fitted into it first.
void DrawTextValue(HDC dc, RECT r, Symbol kind, std::string_view text, const TxGrid* grid,
                   const Ref<tabrix::Font>& font, int32_t h, int32_t v, DWORD lineMode,
                   const Ref<Color>& color) {
  const ValueSymbols& s = Symbols();
  TextAttributes attributes(dc, color.get(), font.get());
  const HFONT selected = attributes.Selected();
  // A font object knows its attributes; only a font selected by someone else is asked for them.
  LOGFONTA logFont{};
  if (font && selected == font->Handle()) {
    logFont = font->LogFont();
  } else if (!txfntGetLogFont(selected, &logFont)) {
    logFont = LOGFONTA{};
  }
  const int angle = logFont.lfEscapement > 0 ? logFont.lfEscapement / 10 : 0;
  UINT flags = DT_NOPREFIX | DT_EXPANDTABS;
  if ((lineMode & 1) == 0) {
    flags |= DT_SINGLELINE;
  } else if ((lineMode & 2) != 0) {
    flags |= DT_WORDBREAK | DT_NOCLIP | DT_EDITCONTROL;
  }
  if (angle > 0) {
    flags |= DT_SINGLELINE | DT_BOTTOM;
  } else if (h == 2) {
    flags |= DT_RIGHT;
  } else if (h == 3) {
    flags |= DT_CENTER;
  }
  // The text metrics of the selected font, read only where a kind needs them.
  auto textHeight = [&] {
    TEXTMETRICA metric{};
    txfntGetTextMetric(selected, &metric, dc);
    return static_cast<int>(metric.tmHeight);
  };

  const bool combo = kind == s.comboBox || kind == s.comboEdit;
  const bool push = kind == s.pushButton;
  RECT button = r;
  if (combo) {
    // The button reaches over the top, right and bottom spacing to the cell's edge.
    if (grid) {
      button.top -= std::max(0, grid->SpaceTop());
      button.right += std::max(0, grid->SpaceRight());
      button.bottom += std::max(0, grid->SpaceBottom());
    }
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    button.left = button.right - scrollWidth;
    const int height = std::min(textHeight() + 3, static_cast<int>(button.bottom - button.top + 1));
    if (v == 3) {
      button.top += Half(button.bottom - button.top + 1 - height);
      button.bottom = std::min(button.bottom, button.top + height);
    } else if (v == 2) {
      button.top = std::max(button.top, button.bottom - height);
    } else {
      button.bottom = std::min(button.bottom, button.top + height);
    }
    r.right -= scrollWidth + 1;
  } else if (push) {
    InflateRect(&r, -2, -2);
  }

  if (angle > 0 || v == 3 || v == 2) {
    const int w = r.right - r.left;
    const int ht = r.bottom - r.top;
    const Ref<Dimension> size = txfntSizeText(text, selected, (lineMode & 2) != 0, 0, std::max(0, w), dc);
    size->Width(std::min(size->Width(), w));
    size->Height(std::min(size->Height(), ht));
    const int fitW = size->Width();
    const int fitH = size->Height();
    if (angle > 0) {
      if (h == 3) {
        r.left += Half(w - fitW);
        r.right = r.left + fitW;
      } else if (h == 2) {
        r.left = r.right - fitW;
      } else {
        r.right = r.left + fitW;
      }
    }
    if (v == 0) {
      r.top = r.bottom - fitH;
    } else if (v == 1) {
      r.bottom = r.top + fitH;
    } else if (v == 3) {
      r.top += Half(ht - fitH);
      r.bottom = r.top + fitH;
    } else if (v == 2) {
      r.top = r.bottom - fitH;
    }
    if (angle == 90 || angle == 270) r.bottom += textHeight();
  }

  if (push) DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
  // Always clipped to the rectangle, DT_NOCLIP or not. DrawText clips a plain horizontal text in a
  // proper rectangle itself; anything else (DT_NOCLIP, a rotated, underlined or struck-out font,
  // an empty or inverted rectangle) gets the clip region.
  const bool clipsItself = (flags & DT_NOCLIP) == 0 && r.left < r.right && r.top < r.bottom &&
                           logFont.lfEscapement == 0 && logFont.lfOrientation == 0 && !logFont.lfUnderline &&
                           !logFont.lfStrikeOut;
  if (clipsItself) {
    if (!DrawSingleLine(dc, r, text, flags)) DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, flags);
  } else {
    SavedDc saved(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, flags);
  }
  if (combo) DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
}

}  // namespace

bool Tabrix::DrawValue(HDC dc, Symbol view, const Usual& value, const RECT& rect, Ref<TxGrid> grid,
                       Ref<tabrix::Font> font, int32_t alignment, DWORD lineMode, Ref<Color> color,
                       bool selected, bool deleted, bool enabled, bool current) {
  const ValueSymbols& s = Symbols();
  Symbol kind = view;
  Usual shown = value;
  if (kind.IsNull()) {
    if (value.IsString()) {
      kind = s.text;
      if (lineMode == 0) lineMode = WordBreakInMemo() ? 3 : 1;
    } else if (IsInstanceOf(value, s.icon)) {
      kind = s.icon;
    } else if (IsInstanceOf(value, s.bitmap)) {
      kind = s.bitmap;
    } else if (IsInstanceOf(value, s.compoundClass)) {
      kind = s.compoundValue;
    } else {
      shown = Usual(DisplayText(value));
      kind = s.text;
    }
  }
  const int32_t h = alignment & 0xFF;
  const int32_t v = (alignment & 0xFF00) >> 8;  // 0 .. 3 like h
  if (kind == s.abstract) {
    shown = Usual(DisplayText(shown));
    kind = s.text;
  }
  const bool inactive = deleted || !enabled;

  if (kind == s.checkBox) {
    DrawCheckBoxValue(dc, rect, shown, grid.get(), h, v, inactive);
  } else if (kind == s.icon) {
    if (!Empty(shown)) DrawIconValue(dc, rect, shown, h, v, inactive);
  } else if (kind == s.bitmap) {
    if (!Empty(shown)) DrawBitmapValue(dc, rect, shown, h, v, inactive);
  } else if (kind == s.compoundValue) {
    if (!Empty(shown)) {
      DrawCompoundValue(dc, rect, shown, alignment, color, font, selected, deleted, enabled, current);
    }
  } else if (kind == s.text || kind == s.comboBox || kind == s.comboEdit || kind == s.pushButton) {
    const std::string converted = shown.IsString() ? std::string() : DisplayText(shown);
    DrawTextValue(dc, rect, kind, shown.IsString() ? shown.AsText() : converted, grid.get(), font, h, v, lineMode,
                  color);
  }
  return true;
}

void Tabrix::RegisterValueDrawingMembers(ClassInfo& c) {
  // DRAWVALUE(hDC, symView, uValue, pRect, oGrid, oFont, nAlignment, dwLineMode, oColor, lSelected,
  // lDeleted, lEnabled, lCurrent): the device context and the rectangle are pointers.
  c.Method("DRAWVALUE", [](Object& o, Args a) {
    const auto dc = static_cast<HDC>(PtrArg(Arg(a, 0), kOperation));
    const auto* rect = static_cast<const RECT*>(PtrArg(Arg(a, 3), kOperation));
    if (!dc || !rect) {
      throw HostError(ErrorKind::Argument, "device context and rectangle required", kOperation);
    }
    return Usual(static_cast<Tabrix&>(o).DrawValue(
        dc, GridSymbolArg(Arg(a, 1), kOperation), Arg(a, 2), *rect, ObjectArg<TxGrid>(Arg(a, 4), kOperation),
        ObjectArg<tabrix::Font>(Arg(a, 5), kOperation), LongArg(Arg(a, 6), 0, kOperation),
        static_cast<DWORD>(LongArg(Arg(a, 7), 0, kOperation)), ObjectArg<Color>(Arg(a, 8), kOperation),
        LogicArg(Arg(a, 9), false, kOperation), LogicArg(Arg(a, 10), false, kOperation),
        LogicArg(Arg(a, 11), true, kOperation), LogicArg(Arg(a, 12), false, kOperation)));
  });
}

}  // namespace tabrix
