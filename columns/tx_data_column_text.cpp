// tx_data_column_text.cpp: TxDataColumn::Transform, a value as the text of its cell.
#include "columns/tx_data_column.h"

#include "columns/arrayscan.h"
#include "host/rt/compare.h"
#include "host/rt/convert.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"
#include "host/txsystem/language.h"

namespace tabrix {
namespace {

const Symbol kValueTransformList = Symbol::Intern("VALUETRANSFORMLIST");
const Symbol kViewLogicValues = Symbol::Intern("VIEWLOGICVALUES");
const Symbol kViewValues = Symbol::Intern("VIEWVALUES");
const Symbol kPropertyGet = Symbol::Intern("PROPERTYGET");

constexpr LANGID kGerman = 7;

// An entry of a value list: an array of at least {display text, value}.
bool IsEntry(const Usual& entry) {
  return entry.IsArray() && !entry.IsNullArray() && entry.AsArray()->Size() >= 2;
}

// The display text of the first well-formed entry of list whose value equals value (ordinary
// equality); false when the list is no array or nothing matches.
bool LookUp(const Usual& list, const Usual& value, std::string& text) {
  if (!list.IsArray() || list.IsNullArray() || list.AsArray()->Size() == 0) return false;
  const Usual matches(MakeBlock(
      [&value](Args args) {
        const Usual& entry = Arg(args, 0);
        return Usual(IsEntry(entry) && Equals(entry.AsArray()->Get(2), value));
      },
      1));
  const std::size_t at = ArrayScan(list, matches);
  if (at == 0) return false;
  const Usual& display = list.AsArray()->Get(at).AsArray()->Get(1);
  text = display.IsString() ? display.AsText() : AsString(display);
  return true;
}

}  // namespace

std::string TxDataColumn::Transform(const Usual& value) {
  if (SuspendEmptyValues() && Empty(value)) return {};
  if (!TextFormat().IsNull() && value.IsString()) return Empty(value) ? std::string() : "<Memo>";
  std::string text;
  if (LookUp(PropertyGet(kValueTransformList, Usual(ArrayNew())), value, text)) return text;
  if (value.IsLogic() && owner_ && IsMethod(*owner_, kPropertyGet)) {
    const Ref<Object> owner = owner_;
    if (LookUp(Send(*owner, kPropertyGet, kViewLogicValues), value, text)) return text;
  }
  if (LookUp(PropertyGet(kViewValues, Usual(ArrayNew())), value, text)) return text;
  if (const Ref<tabrix::FieldSpec> spec = FieldSpec()) {
    if (value.IsString()) return spec->Transform(Usual(Trim(value)));
    text = spec->Transform(value);
    if (value.IsNumeric()) text = spec->Picture().empty() ? LTrim(Usual(text)) : Trim(Usual(text));
    return text;
  }
  if (value.IsString()) return Trim(value);
  if (value.IsNumeric()) return NTrim(value);
  if (value.IsLogic()) {
    const bool german = PRIMARYLANGID(UserDefaultLangID()) == kGerman;
    return value.AsLogic() ? (german ? "J" : "Y") : "N";
  }
  return AsString(value);
}

}  // namespace tabrix
