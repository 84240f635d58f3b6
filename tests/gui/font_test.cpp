// font_test.cpp: FONT: attributes, the lazily created handle, its renewal on a change, its end with
// the object, fonts around existing handles, and refused input.
#include "host/gui/font.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"

namespace tabrix {
namespace {

using namespace literals;

// Reads the attributes back from GDI itself, so the tests compare what the handle really holds and
// not what the Font object remembers. The record starts zeroed, and a failed GetObjectA is
// reported without ending the test.
LOGFONTA LogFontOf(HFONT font) {
  LOGFONTA lf{};
  EXPECT_NE(GetObjectA(font, sizeof lf, &lf), 0);
  return lf;
}

// Measures the font as GDI realizes it: it is selected into a memory DC and tmHeight, ascent plus
// descent, is read there. Two such heights can be compared without knowing the exact pixels.
LONG CharacterHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The old font goes back in before DeleteDC, so that the measured font is no longer selected
  // anywhere when its owner deletes it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return tm.tmHeight;
}

// GetObjectType returns 0 for a handle that is no longer a GDI object, so this answers false after
// the font is deleted.
bool IsFont(HFONT font) { return GetObjectType(font) == OBJ_FONT; }

TEST(Font, MakesItsHandleOnFirstUseFromFacePointSizeAndFlags) {
  Ref<Font> font = MakeRef<Font>("Tahoma", 10, FONTFLAG_BOLD | FONTFLAG_ITALIC);
  HFONT handle = font->Handle();
  ASSERT_TRUE(IsFont(handle));
  EXPECT_EQ(font->Handle(), handle) << "one handle until something changes";
  const LOGFONTA lf = LogFontOf(handle);
  EXPECT_STREQ(lf.lfFaceName, "Tahoma");
  // 10 * 96 / 72 is 13.33, which MulDiv rounds to 13, so lfHeight is -13. The minus sign asks for
  // a character height, not a cell height.
  EXPECT_EQ(lf.lfHeight, -MulDiv(10, 96, 72));  // the screen has 96 dots per inch under Wine
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_FALSE(lf.lfUnderline);
  EXPECT_EQ(font->PointSize(), 10);
  EXPECT_EQ(font->FaceName(), "Tahoma");
}

TEST(Font, AChangedAttributeDeletesTheOldHandleAndTheNextOneHasIt) {
  Ref<Font> font = MakeRef<Font>("Tahoma", 8);
  HFONT before = font->Handle();
  const LONG smallHeight = CharacterHeight(before);
  font->PointSize(16);
  // Checked before the next Handle() call, because a newly made font could be given the same
  // handle value.
  EXPECT_FALSE(IsFont(before));
  HFONT after = font->Handle();
  EXPECT_GT(CharacterHeight(after), smallHeight);
  // Two changes with no Handle() call between them: the one handle made afterwards has to carry
  // both. Escapement counts tenths of a degree, so 900 is 90 degrees.
  font->Underline(true);
  font->Escapement(900);
  const LOGFONTA lf = LogFontOf(font->Handle());
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_EQ(lf.lfEscapement, 900);
}

TEST(Font, TheHandleEndsWithTheObjectOrWithDestroy) {
  // Declared outside the block, so that the value can still be checked when the Ref is gone.
  HFONT handle;
  {
    Ref<Font> font = MakeRef<Font>("Courier", 12);
    handle = font->Handle();
    ASSERT_TRUE(IsFont(handle));
    font->Destroy();
    EXPECT_FALSE(IsFont(handle));
    handle = font->Handle();
    EXPECT_TRUE(IsFont(handle)) << "made again after Destroy";
  }
  EXPECT_FALSE(IsFont(handle));
}

TEST(Font, AroundAHandleTakesItsAttributesAndDeletesItOnlyWhenOwned) {
  HFONT given = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  {
    Ref<Font> font = MakeRef<Font>(given, false);
    EXPECT_EQ(font->Handle(), given);
    EXPECT_TRUE(font->Bold());
    EXPECT_EQ(font->FaceName(), "Tahoma");
    font->Italic(true);  // a font of its own from now on; the given handle stays the caller's
    EXPECT_NE(font->Handle(), given);
    EXPECT_TRUE(IsFont(given));
  }
  EXPECT_TRUE(IsFont(given));
  { Ref<Font> owner = MakeRef<Font>(given, true); }
  // The second wrapper took the handle as its own, so its end deletes the font the test created.
  EXPECT_FALSE(IsFont(given));
}

TEST(Font, LateBoundConstructionAndMembers) {
  Font::StaticClass();
  Ref<Object> font = CreateInstance("FONT"_sym, "Tahoma", 9, FONTFLAG_UNDERLINE);
  EXPECT_EQ(IVarGet(*font, "POINTSIZE"_sym).AsLong(), 9);
  EXPECT_TRUE(IVarGet(*font, "UNDERLINE"_sym).AsLogic());
  // Put before HANDLE is asked for, so the handle read below has to include it.
  IVarPut(*font, "BOLD"_sym, true);
  const Usual handle = Send(*font, "HANDLE"_sym);
  ASSERT_TRUE(handle.IsPtr());
  EXPECT_EQ(LogFontOf(static_cast<HFONT>(handle.AsPtr())).lfWeight, FW_BOLD);

  // A pointer as the only argument chooses the form around an existing handle.
  Ref<Object> wrapped = CreateInstance("FONT"_sym, Ptr{GetStockObject(ANSI_VAR_FONT)});
  EXPECT_EQ(Send(*wrapped, "HANDLE"_sym).AsPtr(), GetStockObject(ANSI_VAR_FONT));
}

TEST(Font, RefusesWhatCannotBeAFont) {
  // Runs make and returns the kind of the HostError it throws. Without an error it returns
  // ErrorKind::Data, which no check below expects, so a missing refusal fails the comparison.
  auto kind = [](auto make) {
    try {
      make();
    } catch (const HostError& e) {
      return e.Kind();
    }
    return ErrorKind::Data;
  };
  // LOGFONTA has room for 31 characters and the closing null; this name has 40.
  EXPECT_EQ(kind([] { Font("A face name that is far too long for GDI", 10); }), ErrorKind::Argument);
  EXPECT_EQ(kind([] { Font("Tahoma", 0); }), ErrorKind::Argument);
  EXPECT_EQ(kind([] { Font("Tahoma", 10, 0x100); }), ErrorKind::Argument);
  // A live GDI handle, but of a brush: the refusal has to come from the object's type.
  EXPECT_EQ(kind([] { Font(static_cast<HFONT>(GetStockObject(WHITE_BRUSH)), false); }), ErrorKind::Argument);
  Ref<Font> font = MakeRef<Font>("Tahoma", 10);
  EXPECT_EQ(kind([&] { IVarPut(*font, "POINTSIZE"_sym, "big"); }), ErrorKind::TypeMismatch);
  EXPECT_EQ(kind([&] { CreateInstance("FONT"_sym, 10); }), ErrorKind::TypeMismatch);
}

}  // namespace
}  // namespace tabrix
