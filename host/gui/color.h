// color.h: Color (class COLOR), a red, green and blue value.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/rt/codeblock.h"
#include "host/rt/object.h"

namespace tabrix {

// Each part is 0 to 255; a part outside raises HostError (argument error).
class Color : public Object {
 public:
  Color(int32_t red, int32_t green, int32_t blue);
  // COLOR{red, green, blue}, or COLOR{colorref} with one number (0x00BBGGRR).
  explicit Color(Args args);
  static Ref<Color> FromColorRef(COLORREF value);
  // The system colour of that COLOR_ index now (GetSysColor); later scheme changes do not reach it.
  static Ref<Color> SysColor(int index);

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual int32_t Red() const { return red_; }
  virtual void Red(int32_t v);
  virtual int32_t Green() const { return green_; }
  virtual void Green(int32_t v);
  virtual int32_t Blue() const { return blue_; }
  virtual void Blue(int32_t v);
  // The Windows colour value, 0x00BBGGRR.
  virtual COLORREF ColorRef() const;

 private:
  uint8_t red_ = 0;
  uint8_t green_ = 0;
  uint8_t blue_ = 0;
};

}  // namespace tabrix
