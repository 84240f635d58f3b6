// picture_fuzz.cpp: Transform of texts, numbers, dates and logics through fuzzed pictures under
// both separator conventions and two date formats, and the per-position picture rules.
// Input: one byte choosing the value kind and the settings, the picture, a NUL, the value.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/rt/convert.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"
#include "host/rt/picture.h"
#include "host/rt/settings.h"
#include "host/rt/transform.h"

namespace {

using namespace tabrix;

constexpr std::size_t kMaxInput = 512;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

Usual ValueOf(uint8_t kind, std::string_view payload) {
  auto bytes = [&](void* out, std::size_t n) {
    std::memset(out, 0, n);
    if (payload.empty()) return;  // no bytes, and data() may be null
    std::memcpy(out, payload.data(), payload.size() < n ? payload.size() : n);
  };
  switch (kind % 6) {
    case 0: return Usual(payload);
    case 1: {
      int32_t v;
      bytes(&v, sizeof v);
      return Usual(v);
    }
    case 2: {
      double v;
      bytes(&v, sizeof v);
      return Usual::Float(v, payload.empty() ? -1 : static_cast<uint8_t>(payload[0]) % 40 - 1,
                          payload.size() < 2 ? -1 : static_cast<uint8_t>(payload[1]) % 20 - 1);
    }
    case 3: {
      int32_t v;
      bytes(&v, sizeof v);
      return Usual(Date{v});
    }
    case 4: return Usual(!payload.empty() && (payload[0] & 1));
    default: return Usual();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1 || size > kMaxInput) return 0;
  const uint8_t control = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::size_t nul = rest.find('\0');
  std::string_view pictureText = rest.substr(0, nul);
  std::string_view payload =
      nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

  SetDecimalSep(control & 0x08 ? ',' : '.');
  SetThousandSep(control & 0x08 ? '.' : ',');
  SetDateFormat(control & 0x10 ? "DD.MM.YY" : "MM/DD/YYYY");
  SetDecimal(control & 0x20 ? 0 : 2);

  const Usual value = ValueOf(control, payload);
  const Picture picture(pictureText);
  try {
    std::string text = TransformBy(value, picture);
    Check(text == Transform(value, Usual(pictureText)));
    const std::string& tpl = picture.Template();
    if (!tpl.empty() && (value.IsString() || value.IsDate() || value.IsLogic())) {
      Check(text.size() == tpl.size());
    }
    if (!tpl.empty() && value.IsNumeric()) {
      std::size_t suffix = (picture.Has(PictureFunction::Parens) ? 1 : 0) +
                           (picture.Has(PictureFunction::Credit) ||
                                    picture.Has(PictureFunction::Debit) ? 3 : 0);
      Check(text.size() == tpl.size() + suffix);
    }
  } catch (const HostError&) {
    Check(false);  // every kind above is one Transform accepts
  }

  // The per-position rules an edit control asks.
  for (char type : {'C', 'N', 'D', 'L'}) {
    std::string tpl = picture.EditTemplate(type);
    for (std::size_t i = 0; i < tpl.size() && i < 64; ++i) {
      for (char c : payload.substr(0, 8)) {
        if (picture.IsEditable(i) && Picture::Accepts(tpl[i], c)) (void)picture.Convert(tpl[i], c);
      }
    }
  }
  (void)picture.DecimalPoint();

  // The payload as number and date text.
  Usual payloadText{std::string(payload)};
  (void)Val(payloadText);
  (void)CToD(payloadText);
  (void)Transform(payloadText, Usual(pictureText));
  return 0;
}
