// data_column_support.h: what the column tests share: a minimal grid owner, a member server with
// declared ACCESS/ASSIGN members, a server that is no data server, the test tables and a
// temporary folder.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "columns/tx_data_column.h"
#include "host/dadar/tx_view_style.h"
#include "host/data/db_server.h"
#include "host/rt/array.h"
#include "host/rt/class_info.h"
#include "host/txserver/tx_array_server.h"

namespace tabrix::test {

// The owner the column asks: DATAVIEW, CAPTIONVIEW, FOOTERVIEW, VIEWLOGICAS, WORDBREAKINMEMO
// (accesses) and PROPERTYGET, which answers, as the grid does, the language's default
// #VIEWLOGICVALUES when no array is stored there.
class TestOwner : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual PropertyGet(Symbol name, const Usual& fallback);

  Ref<TxViewStyle> dataView;
  Ref<TxViewStyle> captionView;
  Ref<TxViewStyle> footerView;
  Symbol viewLogicAs;
  bool wordBreakInMemo = false;
  Ref<Array> properties;
};

// A TxArrayServer with the fields NAME C 10, AGE N 3, CITY C 8 and the records
// {"Ann", 31, "Bonn"}, {"Bob", 42, "Kiel"}, and these declared members:
//   TOTAL   ACCESS and ASSIGN (no field): the number `total`, counting assigns
//   SHOUT   ACCESS only: NAME in upper case without blanks
//   NAME    ACCESS and ASSIGN named like a field: reads "<" + NAME + ">", writes `nameAssigned`
//   AGE     ACCESS only, named like a field: AGE + 1000
//   BROKEN  ACCESS only: raises HostError
//   PRICE   ACCESS only: a FLOAT 2.5
// READONLY answers `readOnly`.
class MemberServer : public TxArrayServer {
 public:
  MemberServer();

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  bool ReadOnly() override { return readOnly; }

  bool readOnly = false;
  Usual total = Usual(7);
  int totalAssigns = 0;
  Usual nameAssigned;
};

// No data server: only ACCESS/ASSIGN COUNT (a whole number) and ACCESS USED (TRUE); no FIELDPOS,
// FIELDGET or READONLY.
class BareServer : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t count = 5;
};

// The people table: NAME C 10, AGE N 3, CITY C 8 with the records {"Ann", 31, "Bonn"} and
// {"Bob", 42, "Kiel"}.
std::vector<FieldDef> PeopleFields();
std::vector<std::vector<Usual>> PeopleRows();
Ref<TxArrayServer> PeopleServer();

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A column made by name, as an application makes one: CreateInstance(#TXDATACOLUMN, ...).
Ref<TxDataColumn> NewColumn(const Usual& owner, const Usual& server, const Usual& designator,
                            const Usual& kind = Usual(), std::vector<Usual> arguments = {});

// Sets the language the column and owner see for the scope (a full language id, 0x0407 German).
class LanguageScope {
 public:
  explicit LanguageScope(LANGID id);
  ~LanguageScope();
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;
};

constexpr LANGID kGermanLanguage = 0x0407;
constexpr LANGID kEnglishLanguage = 0x0409;

}  // namespace tabrix::test
