// font.h: Font (class FONT), a GDI font made from a face, a point size and style flags, or
// around an existing font handle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Style flags of the constructor.
constexpr int32_t FONTFLAG_BOLD = 0x01;
constexpr int32_t FONTFLAG_ITALIC = 0x02;
constexpr int32_t FONTFLAG_UNDERLINE = 0x04;
constexpr int32_t FONTFLAG_STRIKEOUT = 0x08;
constexpr int32_t FONTFLAG_LIGHT = 0x10;

// The handle is created on the first Handle() and deleted with the object (or by Destroy). Any
// change of an attribute drops the handle, so the next Handle() makes the font anew; a handle
// that was handed out must not be used after the change.
class Font : public Object {
 public:
  // pointSize 1 to 1638 (at the screen's dots per inch); a face longer than 31 characters or an
  // unknown flag raises HostError (argument error).
  Font(std::string_view face, int32_t pointSize, int32_t flags = 0);
  // Takes the attributes of an existing font; owned: the handle is deleted with the object.
  // A handle that is no font raises HostError (argument error).
  Font(HFONT handle, bool owned);
  // FONT{face, point size (NIL: 8), flags} or FONT{font handle} (not owned).
  explicit Font(Args args);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual HFONT Handle();
  // Deletes an owned handle now; the next Handle() creates the font again.
  virtual void Destroy();

  virtual std::string FaceName() const { return logFont_.lfFaceName; }
  virtual void FaceName(std::string_view face);
  virtual int32_t PointSize() const;
  virtual void PointSize(int32_t points);
  virtual bool Bold() const { return logFont_.lfWeight >= FW_BOLD; }
  virtual void Bold(bool on);
  virtual bool Italic() const { return logFont_.lfItalic != 0; }
  virtual void Italic(bool on);
  virtual bool Underline() const { return logFont_.lfUnderline != 0; }
  virtual void Underline(bool on);
  virtual bool StrikeOut() const { return logFont_.lfStrikeOut != 0; }
  virtual void StrikeOut(bool on);
  // Angle of the text's base line in tenths of a degree, counter-clockwise.
  virtual int32_t Escapement() const { return logFont_.lfEscapement; }
  virtual void Escapement(int32_t tenths);

  const LOGFONTA& LogFont() const noexcept { return logFont_; }

 private:
  void InitFace(std::string_view face, int32_t pointSize, int32_t flags);
  void InitHandle(HFONT handle, bool owned);
  void Changed();

  LOGFONTA logFont_{};
  HFONT handle_ = nullptr;
  bool owned_ = false;
};

}  // namespace tabrix
