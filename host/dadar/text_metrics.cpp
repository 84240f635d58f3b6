// text_metrics.cpp: text measuring with DrawTextA and GetTextMetricsA.
#include "host/dadar/text_metrics.h"

#include <climits>
#include <string>

#include "host/gui/font.h"
#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Measures text and reads font data through GDI, with ANSI_VAR_FONT standing in for a null font.
// The overloads for host values first reduce the font to a handle, then call the handle versions.
// Measuring needs a device context with the font selected, which MeasuringDc provides for the
// length of one call; reading a LOGFONT works on the handle alone.
HFONT OrDefault(HFONT font) {
  return font ? font : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
}

// A device context with font selected for the lifetime of the object; the previous font goes
// back in, and a context made here is deleted.
class MeasuringDc {
 public:
  // Ownership follows the parameter, not dc_, which by then may hold the context made here.
  MeasuringDc(HDC dc, HFONT font) : dc_(dc ? dc : CreateCompatibleDC(nullptr)), own_(dc == nullptr) {
    previous_ = SelectObject(dc_, OrDefault(font));
  }
  ~MeasuringDc() {
    // The old font goes back before the context is deleted, so the measured font is no longer
    // selected and its owner can delete it.
    SelectObject(dc_, previous_);
    if (own_) DeleteDC(dc_);
  }
  MeasuringDc(const MeasuringDc&) = delete;
  MeasuringDc& operator=(const MeasuringDc&) = delete;
  HDC Get() const noexcept { return dc_; }

 private:
  HDC dc_;
  bool own_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace

HFONT FontHandleArg(const Usual& font, const char* operation) {
  if (font.IsNil() || font.IsNullObject()) return nullptr;
  if (font.IsPtr()) return static_cast<HFONT>(font.AsPtr());
  Ref<Font> object = ObjectArg<Font>(font, operation);
  // NIL and the null object have already returned, so object is set here.
  return object->Handle();
}

Ref<Dimension> txfntSizeText(std::string_view text, HFONT font, bool wordBreak, int reserved,
                             int maxWidth, HDC dc) {
  // DrawTextA takes its length as an int, and the cast below must not wrap.
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    throw HostError(ErrorKind::Argument, "text too long to measure", "TXFNTSIZETEXT");
  }
  MeasuringDc measuring(dc, font);
  // An empty text is 0 wide but keeps the height of one line, taken from the font.
  if (text.empty()) {
    TEXTMETRICA metric{};
    GetTextMetricsA(measuring.Get(), &metric);
    return MakeRef<Dimension>(0, metric.tmHeight);
  }
  UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
  RECT r{0, 0, 0, 0};
  // Without a positive maxWidth wordBreak has no effect, and only line breaks in the text start
  // new lines.
  if (wordBreak && maxWidth > 0) {
    flags |= DT_WORDBREAK | DT_EDITCONTROL;
    r.right = maxWidth;
  }
  DrawTextA(measuring.Get(), text.data(), static_cast<int>(text.size()), &r, flags);
  return MakeRef<Dimension>(r.right - r.left, r.bottom - r.top);
}

Ref<Dimension> txfntSizeText(std::string_view text, const Usual& font, bool wordBreak, int reserved,
                             int maxWidth, HDC dc) {
  return txfntSizeText(text, FontHandleArg(font, "TXFNTSIZETEXT"), wordBreak, reserved, maxWidth, dc);
}

bool txfntGetTextMetric(HFONT font, TEXTMETRICA* metric, HDC dc) {
  if (!metric) throw HostError(ErrorKind::Argument, "text metric required", "TXFNTGETTEXTMETRIC");
  MeasuringDc measuring(dc, font);
  return GetTextMetricsA(measuring.Get(), metric) != FALSE;
}

bool txfntGetTextMetric(const Usual& font, TEXTMETRICA* metric, HDC dc) {
  return txfntGetTextMetric(FontHandleArg(font, "TXFNTGETTEXTMETRIC"), metric, dc);
}

bool txfntGetLogFont(HFONT font, LOGFONTA* logFont) {
  if (!logFont) throw HostError(ErrorKind::Argument, "LOGFONT required", "TXFNTGETLOGFONT");
  font = OrDefault(font);
  // The type check keeps GetObjectA from filling logFont with the data of another GDI object, such
  // as a bitmap.
  return GetObjectType(font) == OBJ_FONT && GetObjectA(font, sizeof *logFont, logFont) != 0;
}

bool txfntGetLogFont(const Usual& font, LOGFONTA* logFont) {
  return txfntGetLogFont(FontHandleArg(font, "TXFNTGETLOGFONT"), logFont);
}

}  // namespace tabrix
