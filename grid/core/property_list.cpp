// property_list.cpp: PROPERTYGET, PROPERTYPUT and PROPERTYDELETE of the grid's property list.
#include "columns/property_list.h"

#include "grid/core/member_args.h"
#include "grid/tabrix.h"
#include "host/gui/typed_arg.h"
#include "host/rt/class_info.h"
#include "host/txsystem/language.h"

namespace tabrix {

using namespace literals;

namespace {

// The logic texts of the user's language: {{"J", TRUE}, {"N", FALSE}} for German, else "Y"/"N".
Ref<Array> LanguageLogicValues() {
  // PRIMARYLANGID drops the sublanguage, so Austrian or Swiss German also gets "J".
  const bool german = PRIMARYLANGID(UserDefaultLangID()) == LANG_GERMAN;
  Ref<Array> yes(new Array{Usual(german ? "J" : "Y"), Usual(true)});
  Ref<Array> no(new Array{Usual("N"), Usual(false)});
  return Ref<Array>(new Array{Usual(yes), Usual(no)});
}

}  // namespace

bool Tabrix::PropertyPut(Symbol key, const Usual& value) {
  // Once the grid is destructed the list stays untouched, yet the caller still gets true.
  if (Destructed()) return true;
  // The namespace must be spelled out: the plain name would find this member, not the free
  // function.
  return tabrix::PropertyPut(propertyList_, key, value);
}

Usual Tabrix::PropertyGet(Symbol key, const Usual& fallback) {
  Usual answer = tabrix::PropertyGet(propertyList_, key, fallback);
  // An array, stored or passed as fallback, wins; anything else gives way to the language pairs.
  // They are built anew on each such call and not put into the list.
  if (key == "VIEWLOGICVALUES"_sym && !answer.IsArray()) answer = LanguageLogicValues();
  return answer;
}

bool Tabrix::PropertyDelete(Symbol key) { return tabrix::PropertyDelete(propertyList_, key); }

void Tabrix::RegisterPropertyListMembers(ClassInfo& c) {
  // The cast is unchecked, so these handlers must only run on a Tabrix.
  auto self = [](Object& o) -> Tabrix& { return static_cast<Tabrix&>(o); };
  // The handlers copy self, as they run after this function has returned.
  c.Method("PROPERTYPUT",
           [=](Object& o, Args a) {
             return Usual(self(o).PropertyPut(GridSymbolArg(Arg(a, 0), "PROPERTYPUT"), Arg(a, 1)));
           })
      .Method("PROPERTYGET",
              [=](Object& o, Args a) {
                return self(o).PropertyGet(GridSymbolArg(Arg(a, 0), "PROPERTYGET"), Arg(a, 1));
              })
      .Method("PROPERTYDELETE", [=](Object& o, Args a) {
        return Usual(self(o).PropertyDelete(GridSymbolArg(Arg(a, 0), "PROPERTYDELETE")));
      });
}

}  // namespace tabrix
