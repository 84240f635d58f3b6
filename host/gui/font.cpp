// font.cpp: FONT, its lazy handle and its class table (METHOD HANDLE, DESTROY; ACCESS/ASSIGN
// FACENAME, POINTSIZE, BOLD, ITALIC, UNDERLINE, STRIKEOUT, ESCAPEMENT).
#include "host/gui/font.h"

#include <cstring>

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Keeps one LOGFONTA as the record of a font's attributes and makes the GDI handle from it on
// demand. Construction fills the record from a face, size and flags, or reads it out of an
// existing handle. The setters write the record first and then drop the handle, so the next
// request for it builds a font with the new values. The class table leads named access to the same
// virtual members.
constexpr int32_t kKnownFlags =
    FONTFLAG_BOLD | FONTFLAG_ITALIC | FONTFLAG_UNDERLINE | FONTFLAG_STRIKEOUT | FONTFLAG_LIGHT;

// The answer is always positive, with 96 standing in for an unusable value, because PointSize
// divides by it.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

LONG HeightOfPoints(int32_t points) {
  if (points < 1 || points > 1638) {
    throw HostError(ErrorKind::Argument, "point size outside 1 to 1638", "FONT:POINTSIZE",
                    {Usual(points)});
  }
  // A negative height asks GDI for character height rather than cell height. At 96 dpi, 10 points
  // give 13.33, rounded to -13.
  return -MulDiv(points, ScreenDpi(), 72);
}

void CopyFace(LOGFONTA& lf, std::string_view face) {
  // LF_FACESIZE counts the terminating null. The check comes before any write, so a refused name
  // leaves lf as it was.
  if (face.size() >= LF_FACESIZE) {
    throw HostError(ErrorKind::Argument, "face name longer than 31 characters", "FONT:FACENAME",
                    {Usual(face)});
  }
  // Clearing the whole field terminates the name and removes the tail of a longer earlier one.
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::memcpy(lf.lfFaceName, face.data(), face.size());
}

}  // namespace

Font::Font(std::string_view face, int32_t pointSize, int32_t flags) { InitFace(face, pointSize, flags); }

void Font::InitFace(std::string_view face, int32_t pointSize, int32_t flags) {
  if (flags & ~kKnownFlags) {
    throw HostError(ErrorKind::Argument, "unknown font flags", "FONT:INIT", {Usual(flags)});
  }
  CopyFace(logFont_, face);
  logFont_.lfHeight = HeightOfPoints(pointSize);
  // Bold wins when both weight flags are given: 0x11 yields FW_BOLD.
  logFont_.lfWeight = (flags & FONTFLAG_BOLD) ? FW_BOLD : (flags & FONTFLAG_LIGHT) ? FW_LIGHT : FW_NORMAL;
  logFont_.lfItalic = (flags & FONTFLAG_ITALIC) ? TRUE : FALSE;
  logFont_.lfUnderline = (flags & FONTFLAG_UNDERLINE) ? TRUE : FALSE;
  logFont_.lfStrikeOut = (flags & FONTFLAG_STRIKEOUT) ? TRUE : FALSE;
  logFont_.lfCharSet = DEFAULT_CHARSET;
  logFont_.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logFont_.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont_.lfQuality = DEFAULT_QUALITY;
  logFont_.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
}

Font::Font(HFONT handle, bool owned) { InitHandle(handle, owned); }

void Font::InitHandle(HFONT handle, bool owned) {
  // GetObjectA also accepts other kinds of GDI object, hence the type check before it.
  if (!handle || GetObjectType(handle) != OBJ_FONT ||
      GetObjectA(handle, sizeof logFont_, &logFont_) == 0) {
    throw HostError(ErrorKind::Argument, "font handle required", "FONT:INIT",
                    {Usual(Ptr{handle})});
  }
  // Stored only after the checks: when they throw, the destructor does not run and the handle
  // stays with the caller, even if owned was true.
  handle_ = handle;
  owned_ = owned;
}

Font::Font(Args args) {
  const Usual& first = Arg(args, 0);
  if (first.IsPtr()) {
    InitHandle(static_cast<HFONT>(first.AsPtr()), false);
    return;
  }
  if (!first.IsString()) {
    throw HostError(ErrorKind::TypeMismatch, "face name or font handle required", "FONT:INIT",
                    {first});
  }
  InitFace(first.AsText(), LongArg(Arg(args, 1), 8, "FONT:INIT"),
           LongArg(Arg(args, 2), 0, "FONT:INIT"));
}

Font::~Font() {
  if (owned_ && handle_) DeleteObject(handle_);
}

HFONT Font::Handle() {
  if (!handle_) {
    handle_ = CreateFontIndirectA(&logFont_);
    // The new font belongs to this object even if an earlier handle was borrowed. When creation
    // fails, handle_ stays null and the next call tries again.
    owned_ = true;
  }
  return handle_;
}

void Font::Destroy() { Changed(); }

// A borrowed handle is only forgotten, not deleted. The attributes in logFont_ survive, which lets
// Handle rebuild the font.
void Font::Changed() {
  if (owned_ && handle_) DeleteObject(handle_);
  handle_ = nullptr;
  owned_ = false;
}

void Font::FaceName(std::string_view face) {
  // A name that is too long throws here, before Changed, so the current handle stays valid.
  CopyFace(logFont_, face);
  Changed();
}

int32_t Font::PointSize() const {
  // An adopted font can have a positive height, so the sign is dropped. At 96 dpi, -13 gives 9.75,
  // which rounds back to 10 points.
  LONG h = logFont_.lfHeight < 0 ? -logFont_.lfHeight : logFont_.lfHeight;
  return MulDiv(h, 72, ScreenDpi());
}

void Font::PointSize(int32_t points) {
  logFont_.lfHeight = HeightOfPoints(points);
  Changed();
}

void Font::Bold(bool on) {
  // Switching bold off sets the normal weight; a light font does not become light again.
  logFont_.lfWeight = on ? FW_BOLD : FW_NORMAL;
  Changed();
}

void Font::Italic(bool on) {
  logFont_.lfItalic = on;
  Changed();
}

void Font::Underline(bool on) {
  logFont_.lfUnderline = on;
  Changed();
}

void Font::StrikeOut(bool on) {
  logFont_.lfStrikeOut = on;
  Changed();
}

void Font::Escapement(int32_t tenths) {
  logFont_.lfEscapement = tenths;
  // Orientation follows escapement so that the characters turn together with the base line: 900
  // makes the text run straight up.
  logFont_.lfOrientation = tenths;
  Changed();
}

const ClassInfo& Font::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Font>("FONT", [](ClassInfo& c) {
    auto self = [](Object& s) -> Font& { return static_cast<Font&>(s); };
    c.Method("HANDLE", [self](Object& s, Args) { return Usual(Ptr{self(s).Handle()}); })
        .Method("DESTROY", [self](Object& s, Args) {
          self(s).Destroy();
          return Usual();
        })
        .Access("FACENAME", [self](Object& s) { return Usual(self(s).FaceName()); })
        .Assign("FACENAME", [self](Object& s, const Usual& v) {
          if (!v.IsString()) throw HostError(ErrorKind::TypeMismatch, "text required", "FONT:FACENAME", {v});
          self(s).FaceName(v.AsText());
        })
        .Access("POINTSIZE", [self](Object& s) { return Usual(self(s).PointSize()); })
        .Assign("POINTSIZE", [self](Object& s, const Usual& v) {
          // The 8 is the size used for NIL, as in the constructor.
          self(s).PointSize(LongArg(v, 8, "FONT:POINTSIZE"));
        })
        .Access("BOLD", [self](Object& s) { return Usual(self(s).Bold()); })
        .Assign("BOLD", [self](Object& s, const Usual& v) { self(s).Bold(LogicArg(v, false, "FONT:BOLD")); })
        .Access("ITALIC", [self](Object& s) { return Usual(self(s).Italic()); })
        .Assign("ITALIC", [self](Object& s, const Usual& v) {
          self(s).Italic(LogicArg(v, false, "FONT:ITALIC"));
        })
        .Access("UNDERLINE", [self](Object& s) { return Usual(self(s).Underline()); })
        .Assign("UNDERLINE", [self](Object& s, const Usual& v) {
          self(s).Underline(LogicArg(v, false, "FONT:UNDERLINE"));
        })
        .Access("STRIKEOUT", [self](Object& s) { return Usual(self(s).StrikeOut()); })
        .Assign("STRIKEOUT", [self](Object& s, const Usual& v) {
          self(s).StrikeOut(LogicArg(v, false, "FONT:STRIKEOUT"));
        })
        .Access("ESCAPEMENT", [self](Object& s) { return Usual(self(s).Escapement()); })
        .Assign("ESCAPEMENT", [self](Object& s, const Usual& v) {
          self(s).Escapement(LongArg(v, 0, "FONT:ESCAPEMENT"));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Font::StaticClass();

}  // namespace

}  // namespace tabrix
