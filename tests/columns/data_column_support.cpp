// data_column_support.cpp: the test owner, the test servers, the people table, temporary folders
// and the language seam's scope.
#include "tests/columns/data_column_support.h"

#include <atomic>
#include <string>

#include "columns/property_list.h"
#include "host/gui/typed_arg.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/strings.h"
#include "host/txsystem/language.h"

namespace tabrix::test {
namespace {

using namespace literals;

// The casts are unchecked. They hold because the lambdas using them are registered on the class
// they cast to.
TestOwner& AsOwner(Object& o) { return static_cast<TestOwner&>(o); }
MemberServer& AsMember(Object& o) { return static_cast<MemberServer&>(o); }

}  // namespace

const ClassInfo& TestOwner::StaticClass() {
  // The local static defines the class once, at the first call; later calls answer the same
  // ClassInfo.
  static const ClassInfo& cls = ClassInfo::Define<TestOwner>("COLUMNTESTOWNER", [](ClassInfo& c) {
    c.Access("DATAVIEW", [](Object& o) { return ObjectOrNull(AsOwner(o).dataView); })
        .Access("CAPTIONVIEW", [](Object& o) { return ObjectOrNull(AsOwner(o).captionView); })
        .Access("FOOTERVIEW", [](Object& o) { return ObjectOrNull(AsOwner(o).footerView); })
        .Access("VIEWLOGICAS", [](Object& o) { return Usual(AsOwner(o).viewLogicAs); })
        .Access("WORDBREAKINMEMO", [](Object& o) { return Usual(AsOwner(o).wordBreakInMemo); })
        .Method("PROPERTYGET", [](Object& o, Args a) {
          return AsOwner(o).PropertyGet(Arg(a, 0).AsSymbol(), Arg(a, 1));
        });
  });
  return cls;
}

Usual TestOwner::PropertyGet(Symbol name, const Usual& fallback) {
  // The qualifier is needed: inside the class, the plain name would find this member function and
  // not the list function.
  Usual found = tabrix::PropertyGet(properties, name, fallback);
  // Anything but an array is replaced here, be it a stored NIL, a stored number or the caller's
  // fallback. The language is asked on each call, so a LanguageScope takes effect at once. The
  // primary language covers every German variant, not just one country's.
  if (name == "VIEWLOGICVALUES"_sym && !found.IsArray()) {
    const bool german = PRIMARYLANGID(UserDefaultLangID()) == 7;
    found = Usual(MakeArray({Usual(MakeArray({german ? "Ja" : "Yes", true})),
                             Usual(MakeArray({german ? "Nein" : "No", false}))}));
  }
  return found;
}

MemberServer::MemberServer() : TxArrayServer(PeopleFields(), PeopleRows()) {}

const ClassInfo& MemberServer::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<MemberServer, TxArrayServer>(
      "COLUMNTESTMEMBERSERVER", [](ClassInfo& c) {
        c.Access("TOTAL", [](Object& o) { return AsMember(o).total; })
            .Assign("TOTAL",
                    [](Object& o, const Usual& v) {
                      // The assigns are counted too, so a test can tell an assign of the same
                      // value from none at all.
                      AsMember(o).total = v;
                      ++AsMember(o).totalAssigns;
                    })
            .Access("SHOUT",
                    [](Object& o) {
                      MemberServer& s = AsMember(o);
                      return Usual(Upper(Usual(Trim(s.FieldGet(s.FieldPos("NAME"_sym))))));
                    })
            .Access("NAME",
                    [](Object& o) {
                      // NAME is a field as well. The access answers "<Ann>" where the field holds
                      // "Ann", so a test can see which way a column has read it. Its assign stores
                      // the value aside and leaves the field alone.
                      MemberServer& s = AsMember(o);
                      return Usual("<" + Trim(s.FieldGet(s.FieldPos("NAME"_sym))) + ">");
                    })
            .Assign("NAME", [](Object& o, const Usual& v) { AsMember(o).nameAssigned = v; })
            .Access("AGE",
                    [](Object& o) {
                      MemberServer& s = AsMember(o);
                      // Shifted by 1000 for the same purpose: the field's 31 reads as 1031 through
                      // the access.
                      return Usual(s.FieldGet(s.FieldPos("AGE"_sym)).AsLong() + 1000);
                    })
            .Access("BROKEN",
                    [](Object&) -> Usual {
                      throw HostError(ErrorKind::Data, "member fails", "BROKEN");
                    })
            .Access("PRICE", [](Object&) { return Usual::Float(2.5, 10, 2); });
      });
  return cls;
}

const ClassInfo& BareServer::StaticClass() {
  // Defined without TxArrayServer as its base, so the class has members but no fields and no
  // FIELDPOS.
  static const ClassInfo& cls = ClassInfo::Define<BareServer>("COLUMNTESTBARESERVER", [](ClassInfo& c) {
    c.Access("COUNT", [](Object& o) { return Usual(static_cast<BareServer&>(o).count); })
        .Assign("COUNT",
                [](Object& o, const Usual& v) { static_cast<BareServer&>(o).count = v.AsLong(); })
        .Access("USED", [](Object&) { return Usual(true); });
  });
  return cls;
}

std::vector<FieldDef> PeopleFields() {
  // The order matters: the tests rely on NAME, AGE and CITY being fields 1, 2 and 3, and each row
  // below follows it.
  return {{"NAME", "C", 10, 0}, {"AGE", "N", 3, 0}, {"CITY", "C", 8, 0}};
}

std::vector<std::vector<Usual>> PeopleRows() {
  return {{"Ann", 31, "Bonn"}, {"Bob", 42, "Kiel"}};
}

Ref<TxArrayServer> PeopleServer() { return TxArrayServer::Make(PeopleFields(), PeopleRows()); }

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps test runs side by side apart, the counter the folders within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("tabrix-columns-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do. A folder that cannot be removed is left behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

Ref<TxDataColumn> NewColumn(const Usual& owner, const Usual& server, const Usual& designator,
                            const Usual& kind, std::vector<Usual> arguments) {
  // Owner, server, designator and kind always fill the first four places, as NIL if need be, so
  // the expression's own arguments start at the fifth.
  std::vector<Usual> values{owner, server, designator, kind};
  values.insert(values.end(), arguments.begin(), arguments.end());
  // The column is created by its class name, the way late-bound code does it. The cast gives null
  // if that name makes another class.
  Ref<Object> made = CreateInstanceArgs("TXDATACOLUMN"_sym, Args(values));
  return DynamicRefCast<TxDataColumn>(made);
}

LanguageScope::LanguageScope(LANGID id) { SetUserLanguageForTest(id); }

// Goes back to 0 and not to the language set before, so scopes must not be nested.
LanguageScope::~LanguageScope() { SetUserLanguageForTest(0); }

}  // namespace tabrix::test
