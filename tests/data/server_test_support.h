// server_test_support.h: a recording client, the two server kinds and the conformance fixture.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/data/record_server.h"
#include "host/rt/class_info.h"
#include "host/rt/usual.h"
#include "tests/data/dbf/dbf_test_support.h"

namespace tabrix::test {

// One NOTIFY call a client received.
struct Notice {
  int32_t code;
  Usual description;
};

// A client of the protocol: METHOD NOTIFY records each call and answers consent for code 2;
// onNotify runs inside the call (to unregister clients during a broadcast, say).
class RecordingClient : public Object {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  Usual Notify(int32_t code, const Usual& description);
  std::vector<int32_t> Codes() const;

  std::vector<Notice> notices;
  Usual consent = true;
  std::function<void(int32_t code)> onNotify;
};

// The people table: NAME C 10, AGE N 3; rows Ann 31, Bob 42, Cid 25, Dan 38, Eve 29.
std::vector<FieldDef> PeopleFields();
std::vector<std::vector<Usual>> PeopleRows();

// Makes a server of one kind with these fields and rows, standing on its first record; a table
// server's file goes into dir.
struct ServerKind {
  std::string name;
  std::function<Ref<RecordServer>(const TempDir& dir, std::vector<FieldDef> fields,
                                  std::vector<std::vector<Usual>> rows)>
      make;
};
ServerKind DbServerKind();
ServerKind TxArrayServerKind();
// Both kinds, for INSTANTIATE_TEST_SUITE_P, and the kind's name for the test names.
inline auto AllServerKinds() { return testing::Values(DbServerKind(), TxArrayServerKind()); }
inline std::string KindName(const testing::TestParamInfo<ServerKind>& info) { return info.param.name; }

// Puts SetDeleted and SetExact back at the end of a test.
class SettingsGuard {
 public:
  SettingsGuard();
  ~SettingsGuard();

 private:
  bool deleted_;
  bool exact_;
};

// Where a server stands.
struct Position {
  int32_t recno;
  bool bof;
  bool eof;
};
void ExpectAt(RecordServer& s, Position p, const char* where);

// The conformance suites' fixture: a server of the parameter's kind, clients, walks.
class ServerConformance : public testing::TestWithParam<ServerKind> {
 protected:
  Ref<RecordServer> People() { return Make(PeopleFields(), PeopleRows()); }
  Ref<RecordServer> Make(std::vector<FieldDef> fields, std::vector<std::vector<Usual>> rows) {
    return GetParam().make(dir_, std::move(fields), std::move(rows));
  }
  Ref<RecordingClient> Client(RecordServer& server);
  // The record numbers a walk from the top (or from the bottom) meets.
  static std::vector<int32_t> Walk(RecordServer& s);
  static std::vector<int32_t> WalkBack(RecordServer& s);
  static std::string Name(RecordServer& s) { return std::string(s.FieldGet(1).AsText()); }

  SettingsGuard settings_;
  TempDir dir_;
};

}  // namespace tabrix::test
