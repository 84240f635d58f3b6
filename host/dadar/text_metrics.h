// text_metrics.h: measuring text and reading font metrics (txfntSizeText, txfntGetTextMetric,
// txfntGetLogFont).
#pragma once

#include <windows.h>

#include <string_view>

#include "host/gui/dimension.h"
#include "host/rt/usual.h"

namespace tabrix {

// The font handle of a font argument: NIL and the null object give the default font (the stock
// ANSI_VAR_FONT), a PTR is a font handle, a FONT gives its Handle(); anything else raises
// HostError (type mismatch) naming operation.
HFONT FontHandleArg(const Usual& font, const char* operation);

// The size of text in font (null: the default font), as DrawTextA measures it: line breaks in the
// text always start new lines; with wordBreak and a maxWidth above 0 lines are also broken at word
// boundaries to fit maxWidth (a single word wider than that keeps its width). An empty text is
// 0 wide and one line high. reserved is accepted and not used. dc: the device context to measure
// in (its own font is put back), null for a memory context compatible with the screen.
Ref<Dimension> txfntSizeText(std::string_view text, HFONT font, bool wordBreak = false,
                             int reserved = 0, int maxWidth = 0, HDC dc = nullptr);
Ref<Dimension> txfntSizeText(std::string_view text, const Usual& font, bool wordBreak = false,
                             int reserved = 0, int maxWidth = 0, HDC dc = nullptr);

// Fills metric with the text metrics of font (null: the default font) in dc (null: a screen
// compatible context); answers whether Windows could. A null metric raises HostError (argument
// error).
bool txfntGetTextMetric(HFONT font, TEXTMETRICA* metric, HDC dc = nullptr);
bool txfntGetTextMetric(const Usual& font, TEXTMETRICA* metric, HDC dc = nullptr);

// Fills logFont with the LOGFONT of font (null: the default font); answers whether the handle is
// a font. A null logFont raises HostError (argument error).
bool txfntGetLogFont(HFONT font, LOGFONTA* logFont);
bool txfntGetLogFont(const Usual& font, LOGFONTA* logFont);

}  // namespace tabrix
