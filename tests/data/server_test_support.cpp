// server_test_support.cpp: the recording client's class and the server makers.
#include "tests/data/server_test_support.h"

#include "host/data/db_server.h"
#include "host/rt/settings.h"
#include "host/txserver/tx_array_server.h"

namespace tabrix::test {

// Gives the data server tests a client that records its notifications, a small fixed table and
// factories that hide two server classes behind one signature. A conformance test asks the fixture
// for a server, attaches clients and walks records through the base interface, so one test body
// serves either kind. StaticClass publishes NOTIFY as a late-bound method that forwards to the C++
// Notify.
const ClassInfo& RecordingClient::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<RecordingClient>("RECORDINGCLIENT", [](ClassInfo& c) {
    c.Method("NOTIFY", [](Object& self, Args a) {
      return static_cast<RecordingClient&>(self).Notify(Arg(a, 0).AsLong(), Arg(a, 1));
    });
  });
  return cls;
}

Usual RecordingClient::Notify(int32_t code, const Usual& description) {
  // Stored before the hook runs, so a hook that reads notices finds the current call in it.
  notices.push_back({code, description});
  if (onNotify) onNotify(code);
  // Read after the hook, which may therefore still change consent for this very call.
  return code == 2 ? consent : Usual();
}

std::vector<int32_t> RecordingClient::Codes() const {
  std::vector<int32_t> codes;
  for (const Notice& n : notices) codes.push_back(n.code);
  return codes;
}

std::vector<FieldDef> PeopleFields() { return {{"NAME", "C", 10, 0}, {"AGE", "N", 3, 0}}; }

std::vector<std::vector<Usual>> PeopleRows() {
  return {{"Ann", 31}, {"Bob", 42}, {"Cid", 25}, {"Dan", 38}, {"Eve", 29}};
}

ServerKind DbServerKind() {
  return {"DbServer", [](const TempDir& dir, std::vector<FieldDef> fields,
                         std::vector<std::vector<Usual>> rows) -> Ref<RecordServer> {
            return DbServer::Make(dir.File("people.dbf"), std::move(fields), std::move(rows));
          }};
}

ServerKind TxArrayServerKind() {
  // The directory goes unused here: this kind keeps its rows in memory and has no file.
  return {"TxArrayServer", [](const TempDir&, std::vector<FieldDef> fields,
                              std::vector<std::vector<Usual>> rows) -> Ref<RecordServer> {
            return TxArrayServer::Make(std::move(fields), std::move(rows));
          }};
}

SettingsGuard::SettingsGuard() : deleted_(SetDeleted()), exact_(SetExact()) {}

// Runs also when a fatal assertion leaves the test early, so changed settings don't leak into the
// next one.
SettingsGuard::~SettingsGuard() {
  SetDeleted(deleted_);
  SetExact(exact_);
}

void ExpectAt(RecordServer& s, Position p, const char* where) {
  // Adds the caller's label to a failure, since the three checks below report the same lines for
  // every caller.
  SCOPED_TRACE(where);
  EXPECT_EQ(s.RecNo(), p.recno);
  EXPECT_EQ(s.Bof(), p.bof);
  EXPECT_EQ(s.Eof(), p.eof);
}

Ref<RecordingClient> ServerConformance::Client(RecordServer& server) {
  auto client = MakeRef<RecordingClient>();
  // Not ASSERT_TRUE, which needs a function returning void; after a refusal the client is still
  // returned.
  EXPECT_TRUE(server.RegisterClient(client));
  return client;
}

std::vector<int32_t> ServerConformance::Walk(RecordServer& s) {
  std::vector<int32_t> recnos;
  for (s.GoTop(); !s.Eof(); s.Skip(1)) recnos.push_back(s.RecNo());
  return recnos;
}

std::vector<int32_t> ServerConformance::WalkBack(RecordServer& s) {
  std::vector<int32_t> recnos;
  // Eof is tested too, so a server left at end of file by GoBottom gives an empty list.
  for (s.GoBottom(); !s.Bof() && !s.Eof(); s.Skip(-1)) recnos.push_back(s.RecNo());
  return recnos;
}

}  // namespace tabrix::test
