// text_metrics_test.cpp: txfntSizeText, txfntGetTextMetric and txfntGetLogFont against the
// metrics Windows reports for the same fonts.
#include "host/dadar/text_metrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/gui/font.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// A stock object belongs to the system, so no test deletes it.
HFONT AnsiVarFont() { return static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)); }

// Reads the metrics straight from GDI, as a reference independent of the functions under test. The
// font is selected out before the context goes and remains the caller's.
TEXTMETRICA MetricsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  return tm;
}

TEST(SizeText, JInNoFontIsAsHighAsTheAnsiVarFont) {
  const LONG height = MetricsOf(AnsiVarFont()).tmHeight;
  // Without this, a failed reading of 0 could match a failed measurement of 0.
  ASSERT_GT(height, 0);
  // NIL, the null object, a null handle and the stock font's own handle must all lead to the same
  // font.
  EXPECT_EQ(txfntSizeText("J", Usual())->Height(), height);
  EXPECT_EQ(txfntSizeText("J", Usual::NullObject())->Height(), height);
  EXPECT_EQ(txfntSizeText("J", static_cast<HFONT>(nullptr))->Height(), height);
  EXPECT_EQ(txfntSizeText("J", Usual(Ptr{AnsiVarFont()}))->Height(), height);
  EXPECT_GT(txfntSizeText("J", Usual())->Width(), 0);
}

TEST(SizeText, WidthsGrowWithTheTextAndSizesWithTheFont) {
  // Every text begins with the whole of the one before it, so each width must be strictly greater.
  const std::vector<std::string> texts{"i", "ii", "iii", "iii W", "iii WWW WWW"};
  int32_t previous = 0;
  for (const std::string& text : texts) {
    const int32_t width = txfntSizeText(text, Usual())->Width();
    EXPECT_GT(width, previous) << text;
    previous = width;
  }
  Ref<Dimension> previousSize = MakeRef<Dimension>(0, 0);
  for (int points : {8, 12, 20, 36}) {
    Ref<Font> font = MakeRef<Font>("Tahoma", points);
    Ref<Dimension> size = txfntSizeText("Sample", Usual(font));
    EXPECT_GT(size->Width(), previousSize->Width()) << points;
    EXPECT_GT(size->Height(), previousSize->Height()) << points;
    EXPECT_EQ(size->Height(), MetricsOf(font->Handle()).tmHeight) << points;
    EXPECT_EQ(txfntSizeText("Sample", font->Handle())->Width(), size->Width()) << "FONT or its handle";
    previousSize = size;
  }
}

TEST(SizeText, LineBreaksAlwaysCountAndWordsBreakOnlyWhenAskedWithALimit) {
  const int32_t line = MetricsOf(AnsiVarFont()).tmHeight;
  EXPECT_EQ(txfntSizeText("one\r\ntwo\r\nthree", Usual())->Height(), 3 * line);
  EXPECT_EQ(txfntSizeText("one\r\ntwo", Usual(), true)->Height(), 2 * line);

  const std::string text = "alpha beta gamma delta";
  // The product is taken first, because 6 / 10 in whole numbers would be 0. A text 100 pixels wide
  // gets a limit of 60, so it needs at least two lines.
  const int32_t limit = txfntSizeText(text, Usual())->Width() * 6 / 10;
  Ref<Dimension> wrapped = txfntSizeText(text, Usual(), true, 0, limit);
  EXPECT_GE(wrapped->Height(), 2 * line);
  EXPECT_EQ(wrapped->Height() % line, 0) << "whole lines";
  // This can hold because each single word is far narrower than six tenths of the text.
  EXPECT_LE(wrapped->Width(), limit);
  EXPECT_EQ(txfntSizeText(text, Usual(), false, 0, limit)->Height(), line) << "no word break";
  // A limit of 0 means no limit, so even with word breaking on the text stays on one line.
  EXPECT_EQ(txfntSizeText(text, Usual(), true, 0, 0)->Height(), line) << "no limit";

  Ref<Dimension> empty = txfntSizeText("", Usual());
  EXPECT_EQ(empty->Width(), 0);
  // An empty text has no width but still takes the height of one line.
  EXPECT_EQ(empty->Height(), line);
}

TEST(SizeText, MeasuresInAGivenContextAndPutsItsFontBack) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT system = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  SelectObject(dc, system);
  Ref<Font> big = MakeRef<Font>("Tahoma", 24);
  EXPECT_EQ(txfntSizeText("W", big->Handle(), false, 0, 0, dc)->Height(), MetricsOf(big->Handle()).tmHeight);
  // The function selects the big font into the caller's context to measure, so it has to put the
  // earlier one back.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), system);
  DeleteDC(dc);
}

TEST(TextMetric, FillsTheMetricsOfTheFontOrOfTheDefaultFont) {
  TEXTMETRICA tm{};
  ASSERT_TRUE(txfntGetTextMetric(Usual(), &tm));
  EXPECT_EQ(tm.tmHeight, MetricsOf(AnsiVarFont()).tmHeight);
  Ref<Font> font = MakeRef<Font>("Tahoma", 16);
  ASSERT_TRUE(txfntGetTextMetric(Usual(font), &tm));
  EXPECT_EQ(tm.tmHeight, MetricsOf(font->Handle()).tmHeight);
  // The structure is reused from the first call, so a greater height proves that the second call
  // filled it anew.
  EXPECT_GT(tm.tmHeight, MetricsOf(AnsiVarFont()).tmHeight);
  EXPECT_THROW(txfntGetTextMetric(Usual(), nullptr), HostError);
}

TEST(LogFont, FillsTheLogFontOfAFontHandle) {
  Ref<Font> font = MakeRef<Font>("Tahoma", 11, FONTFLAG_ITALIC);
  // Escapement is in tenths of a degree: 900 is a quarter turn.
  font->Escapement(900);
  LOGFONTA lf{};
  ASSERT_TRUE(txfntGetLogFont(font->Handle(), &lf));
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_TRUE(lf.lfItalic);
  // NIL stands for the ANSI variable font here too, and its face name replaces the one left by the
  // previous call.
  ASSERT_TRUE(txfntGetLogFont(Usual(), &lf));
  LOGFONTA stock{};
  GetObjectA(AnsiVarFont(), sizeof stock, &stock);
  EXPECT_STREQ(lf.lfFaceName, stock.lfFaceName);
  // A brush is a valid GDI object but no font; the answer is false rather than an error.
  EXPECT_FALSE(txfntGetLogFont(static_cast<HFONT>(GetStockObject(WHITE_BRUSH)), &lf)) << "no font";
}

TEST(SizeText, RefusesAFontArgumentOfAnotherKind) {
  // A face name and a point size look like plausible font arguments, yet only a font object or
  // handle, or nothing, is taken.
  for (const Usual& bad : {Usual("Tahoma"), Usual(12)}) {
    try {
      txfntSizeText("x", bad);
      // Reached only if the call raised nothing; otherwise control has already left for the
      // handler.
      ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::TypeMismatch);
    }
  }
}

}  // namespace
}  // namespace tabrix
