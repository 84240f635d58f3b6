// color.cpp: COLOR and its class table (ACCESS/ASSIGN RED, GREEN, BLUE; ACCESS COLORREF).
#include "host/gui/color.h"

#include "host/gui/typed_arg.h"

namespace tabrix {
namespace {

// Keeps a colour as three bytes and converts it to and from the Windows colour value. Numbers
// given for a single part pass through this check, which raises an error instead of wrapping, so
// 256 never turns into 0. The operation name is handed along so that the error names the
// constructor or the assign that was called.
uint8_t Part(int32_t v, const char* operation) {
  if (v < 0 || v > 255) {
    throw HostError(ErrorKind::Argument, "colour part outside 0 to 255", operation, {Usual(v)});
  }
  return static_cast<uint8_t>(v);
}

}  // namespace

Color::Color(int32_t red, int32_t green, int32_t blue)
    : red_(Part(red, "COLOR:INIT")), green_(Part(green, "COLOR:INIT")), blue_(Part(blue, "COLOR:INIT")) {}

Color::Color(Args args) {
  // The number of arguments picks the form: COLOR{255} is the colour value 0x0000FF, thus red 255,
  // green 0, blue 0. With two arguments the parts are read one by one and blue takes the default
  // 0.
  if (args.size() == 1) {
    int32_t value = LongArg(args[0], 0, "COLOR:INIT");
    if (value < 0 || value > 0xFFFFFF) {
      throw HostError(ErrorKind::Argument, "colour value outside 0 to 0xFFFFFF", "COLOR:INIT",
                      {args[0]});
    }
    red_ = GetRValue(value);
    green_ = GetGValue(value);
    blue_ = GetBValue(value);
    return;
  }
  red_ = Part(LongArg(Arg(args, 0), 0, "COLOR:INIT"), "COLOR:INIT");
  green_ = Part(LongArg(Arg(args, 1), 0, "COLOR:INIT"), "COLOR:INIT");
  blue_ = Part(LongArg(Arg(args, 2), 0, "COLOR:INIT"), "COLOR:INIT");
}

// Only the low three bytes are read, so a value with a high byte set is accepted here, unlike in
// the constructor with one number.
Ref<Color> Color::FromColorRef(COLORREF value) {
  return MakeRef<Color>(GetRValue(value), GetGValue(value), GetBValue(value));
}

Ref<Color> Color::SysColor(int index) { return FromColorRef(GetSysColor(index)); }

// The check runs before the assignment, so a rejected number leaves the old part in place.
void Color::Red(int32_t v) { red_ = Part(v, "COLOR:RED"); }
void Color::Green(int32_t v) { green_ = Part(v, "COLOR:GREEN"); }
void Color::Blue(int32_t v) { blue_ = Part(v, "COLOR:BLUE"); }

// Reads through the virtual accessors, so a derived class that overrides them changes this value
// too. Red 1, green 2, blue 3 give 0x030201.
COLORREF Color::ColorRef() const { return RGB(Red(), Green(), Blue()); }

const ClassInfo& Color::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Color>("COLOR", [](ClassInfo& c) {
    auto self = [](Object& s) -> Color& { return static_cast<Color&>(s); };
    c.Access("RED", [self](Object& s) { return Usual(self(s).Red()); })
        .Assign("RED", [self](Object& s, const Usual& v) { self(s).Red(LongArg(v, 0, "COLOR:RED")); })
        .Access("GREEN", [self](Object& s) { return Usual(self(s).Green()); })
        .Assign("GREEN", [self](Object& s, const Usual& v) {
          self(s).Green(LongArg(v, 0, "COLOR:GREEN"));
        })
        .Access("BLUE", [self](Object& s) { return Usual(self(s).Blue()); })
        .Assign("BLUE", [self](Object& s, const Usual& v) { self(s).Blue(LongArg(v, 0, "COLOR:BLUE")); })
        .Access("COLORREF", [self](Object& s) {
          // The cast keeps the value positive, as three bytes reach at most 0xFFFFFF.
          return Usual(static_cast<int32_t>(self(s).ColorRef()));
        });
  });
  return cls;
}

namespace {

// Registered when the library is loaded, so that the class is known by name from the start.
[[maybe_unused]] const ClassInfo& registered = Color::StaticClass();

}  // namespace

}  // namespace tabrix
