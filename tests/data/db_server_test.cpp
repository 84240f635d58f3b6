// db_server_test.cpp: DbServer over real DBF files: reading through, field types, read-only
// tables, the driver name and creation by class name.
#include "host/data/db_server.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/data/data_classes.h"
#include "host/data/work_area.h"
#include "host/rt/compare.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/settings.h"
#include "tests/data/server_test_support.h"

namespace tabrix::test {
namespace {

using namespace literals;

// Runs DbServer on real files in a temporary directory, where the bytes on disk, other servers on
// the same file and the stored field types matter. People() writes the five-record table and
// closes it, and tests then open servers of their own on the path. The tests with a reader and a
// writer settle which reads come from the loaded record or the read-ahead window and which go back
// to the file. Others cover field types, refused writes, late-bound access and creation by class
// name. The last ones cut the file short and expect a Data error that leaves no alias taken and no
// half-made move.
class DbServerTest : public testing::Test {
 protected:
  std::string People() {
    const std::string path = dir_.File("people.dbf");
    // Closed at once, so that each test chooses how the file is opened and no server from here
    // holds it.
    DbServer::Make(path, PeopleFields(), PeopleRows())->Close();
    return path;
  }
  SettingsGuard settings_;
  // A fixture member, so it outlives the servers, which are locals of the test bodies.
  TempDir dir_;
};

TEST_F(DbServerTest, AnotherServerOnTheSameFileSeesAppendsAndWrites) {
  const std::string path = People();
  auto reader = MakeRef<DbServer>(path);
  auto writer = MakeRef<DbServer>(path);
  Ref<RecordingClient> client = MakeRef<RecordingClient>();
  reader->RegisterClient(client);

  writer->Append();
  writer->FieldPut(1, "Fay");
  // The count follows the file: the reader sees six records before it has made any move.
  EXPECT_EQ(reader->LastRec(), 6);
  reader->GoBottom();
  EXPECT_EQ(reader->RecNo(), 6);
  EXPECT_EQ(reader->FieldGet(1).AsText(), "Fay       ");

  // Both stand on record 2 before the write, so the reader already holds the old age, 42.
  reader->GoTo(2);
  writer->GoTo(2);
  writer->FieldPut(2, 43);
  EXPECT_TRUE(ExactEquals(reader->FieldGet(2), 42)) << "the loaded record stays until a move";
  reader->Skip(0);
  EXPECT_TRUE(ExactEquals(reader->FieldGet(2), 43)) << "SKIP(0) re-reads";
  writer->Delete();
  reader->GoTo(2);
  EXPECT_TRUE(reader->Deleted());
  // Proves that the list is not empty; otherwise the loop below would pass without checking
  // anything.
  EXPECT_TRUE(client->notices.size() > 0);
  for (const Notice& n : client->notices) EXPECT_NE(n.code, -1) << "the other server's writes are not this one's";
}

// Each append has to take its number from the file as it is now. If a server went by a count of
// its own, both would write to the same record and the total would fall short of 2 x 1000.
TEST_F(DbServerTest, InterleavedAppendsOfTwoServersLoseNothing) {
  const std::string path = dir_.File("log.dbf");
  DbServer::Create(path, std::vector<FieldDef>{{"WHO", "C", 1, 0}, {"SEQ", "N", 6, 0}})->Close();
  Ref<DbServer> servers[2] = {MakeRef<DbServer>(path), MakeRef<DbServer>(path)};
  for (int i = 0; i < 1000; ++i) {
    for (int w = 0; w < 2; ++w) {
      ASSERT_TRUE(servers[w]->Append());
      servers[w]->FieldPut(1, w == 0 ? "A" : "B");
      servers[w]->FieldPut(2, i);
    }
  }
  EXPECT_EQ(servers[0]->LastRec(), 2000);
  EXPECT_EQ(servers[1]->LastRec(), 2000);
  // The SEQ value expected next from each writer. A lost, repeated or misplaced record breaks that
  // writer's run at once, and the message names the record. How the two writers' records alternate
  // is not checked.
  int next[2] = {0, 0};
  int records = 0;
  for (servers[1]->GoTop(); !servers[1]->Eof(); servers[1]->Skip(1), ++records) {
    const int w = servers[1]->FieldGet(1).AsText() == "A" ? 0 : 1;
    EXPECT_EQ(servers[1]->FieldGet(2).AsLong(), next[w]++) << "record " << servers[1]->RecNo();
  }
  EXPECT_EQ(records, 2000);
  EXPECT_EQ(next[0], 1000);
  EXPECT_EQ(next[1], 1000);
}

TEST_F(DbServerTest, SequentialSkipsReadAheadButAGotoReadsAgain) {
  const std::string path = People();
  auto reader = MakeRef<DbServer>(path);
  auto writer = MakeRef<DbServer>(path);
  reader->GoTop();
  reader->Skip(1);  // the window now holds the following records
  // Changes a record that the reader has already read ahead. A GOTO to it must go to the file and
  // not to the window.
  writer->GoTo(4);
  writer->FieldPut(1, "Dora");
  reader->GoTo(4);
  EXPECT_EQ(reader->FieldGet(1).AsText(), "Dora      ");
  writer->GoTo(5);
  writer->FieldPut(1, "Emma");
  // Record 5 changed after the reader's last GOTO. This one starts a new window, so the SKIP that
  // follows finds the new name and not an older copy.
  reader->GoTo(3);
  reader->Skip(2);
  EXPECT_EQ(reader->FieldGet(1).AsText(), "Emma      ") << "a GOTO refreshes the window";
}

// The order is built over five records and must take in the sixth, which another server wrote. Its
// age of 30 falls between Eve's 29 in record 5 and record 1, so the walk runs 3, 5, 6, 1, 4, 2.
TEST_F(DbServerTest, OrdersIndexRecordsAppendedByAnotherWriter) {
  const std::string path = People();
  auto reader = MakeRef<DbServer>(path);
  auto writer = MakeRef<DbServer>(path);
  reader->CreateOrder("BYAGE", "AGE");
  writer->Append();
  writer->FieldPut(1, "Gus");
  writer->FieldPut(2, 30);
  std::vector<int32_t> walk;
  for (reader->GoTop(); !reader->Eof(); reader->Skip(1)) walk.push_back(reader->RecNo());
  EXPECT_EQ(walk, (std::vector<int32_t>{3, 5, 6, 1, 4, 2}));
  EXPECT_EQ(reader->OrderKeyCount(), 6);
}

TEST_F(DbServerTest, FieldTypesOfTheTableComeBackThroughTheServer) {
  const std::string path = dir_.File("types.dbf");
  auto server = DbServer::Create(path, std::vector<FieldDef>{{"NAME", "C", 8, 0},
                                                            {"PRICE", "N", 8, 2},
                                                            {"BORN", "D", 8, 0},
                                                            {"ACTIVE", "L", 1, 0},
                                                            {"NOTES", "M", 10, 0}});
  server->Append();
  server->FieldPut(1, "Pen");
  server->FieldPut(2, 3.5);
  server->FieldPut(3, Date{2451911});
  server->FieldPut(4, true);
  // Far longer than the field's width of 10. That width does not limit the text of a memo, which
  // comes back neither cut nor padded.
  server->FieldPut(5, std::string(1000, 'x'));
  server->GoTop();
  EXPECT_EQ(server->FieldGet(1).AsText(), "Pen     ");
  EXPECT_DOUBLE_EQ(server->FieldGet(2).AsFloat(), 3.5);
  // The number carries the decimals of the field definition, 2, and not the single one of the 3.5
  // that was written.
  EXPECT_EQ(server->FieldGet(2).FloatDecimals(), 2);
  EXPECT_EQ(server->FieldGet(3).AsDate(), Date{2451911});
  EXPECT_TRUE(server->FieldGet(4).AsLogic());
  EXPECT_EQ(server->FieldGet(5).AsText(), std::string(1000, 'x'));
  EXPECT_EQ(server->FieldSpec(2)->Decimals(), 2);
  EXPECT_EQ(server->FieldSpec(3)->ValType(), "D");
  EXPECT_EQ(server->FieldSpec(5)->ValType(), "M");
  EXPECT_THROW(server->FieldPut(2, "cheap"), HostError);
  EXPECT_DOUBLE_EQ(server->FieldGet(2).AsFloat(), 3.5) << "a refused write changes nothing";
  // The table has one record, so 2 is the end-of-file position, where each type reads as its
  // blank: an empty date, false and an empty memo.
  server->GoTo(2);
  EXPECT_TRUE(server->FieldGet(3).AsDate().IsEmpty());
  EXPECT_FALSE(server->FieldGet(4).AsLogic());
  EXPECT_EQ(server->FieldGet(5).AsText(), "");
}

TEST_F(DbServerTest, AFoxProIntegerIsANumberOfElevenDigitsToTheGrid) {
  const std::string path = dir_.File("fox.dbf");
  auto server = DbServer::Create(path, std::vector<FieldDef>{{"ID", "I", 4, 0}}, DbfFormat::FoxPro);
  server->Append();
  server->FieldPut(1, -7);
  EXPECT_TRUE(ExactEquals(server->FieldGet(1), -7));
  EXPECT_EQ(server->FieldSpec(1)->ValType(), "N");
  EXPECT_EQ(server->FieldSpec(1)->Length(), 11);
  EXPECT_TRUE(ExactEquals(server->FieldInfo(2, 1), "I"));
  EXPECT_TRUE(ExactEquals(server->FieldInfo(3, 1), 4));
  server->Skip(1);
  EXPECT_TRUE(ExactEquals(server->FieldGet(1), 0)) << "the end-of-file record is blank";
}

TEST_F(DbServerTest, AFoxProMemoOfFourBytesIsEmptyAtTheEndOfFile) {
  const std::string path = dir_.File("foxmemo.dbf");
  auto server = DbServer::Create(path, std::vector<FieldDef>{{"NOTE", "M", 10, 0}}, DbfFormat::FoxPro);
  // The definition asks for a width of 10, but this format stores a memo field in 4 bytes, and
  // FieldInfo reports the stored width.
  EXPECT_TRUE(ExactEquals(server->FieldInfo(3, 1), 4));
  EXPECT_TRUE(ExactEquals(server->FieldGet(1), "")) << "an empty table stands on the blank record";
  server->Append();
  server->FieldPut(1, "kept");
  // Moves off a record whose memo has text, to check that the blank record does not show the text
  // just left behind.
  server->Skip(1);
  ASSERT_TRUE(server->Eof());
  EXPECT_TRUE(ExactEquals(server->FieldGet(1), ""));
  server->GoTop();
  EXPECT_TRUE(ExactEquals(server->FieldGet(1), "kept"));
}

TEST_F(DbServerTest, AReadOnlyTableRefusesWrites) {
  const std::string path = People();
  auto server = MakeRef<DbServer>(path, DbServerOptions{true, true, {}});
  EXPECT_TRUE(server->ReadOnly());
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "READONLY"_sym), true));
  // Each write runs in its own try block, so a refusal of the first does not keep the others from
  // being tested.
  for (auto write : std::vector<std::function<void()>>{[&] { server->FieldPut(1, "X"); },
                                                      [&] { server->Append(); },
                                                      [&] { server->Delete(); },
                                                      [&] { server->Recall(); }}) {
    try {
      write();
      ADD_FAILURE() << "a read-only table was written";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Data);
    }
  }
  // Neither the append nor the field write left a trace.
  EXPECT_EQ(server->LastRec(), 5);
  EXPECT_EQ(server->FieldGet(1).AsText(), "Ann       ");
}

TEST_F(DbServerTest, TheDriverNameIsAnAccessASubclassMayOverride) {
  // RddName is virtual and the RDDNAME access goes through it, so a late-bound read gives the
  // subclass's answer without registering anything for the subclass.
  struct AdsServer : DbServer {
    using DbServer::DbServer;
    std::string RddName() override { return "ADSADT"; }
  };
  const std::string path = People();
  auto plain = MakeRef<DbServer>(path);
  EXPECT_TRUE(IsAccess(*plain, "RDDNAME"_sym));
  EXPECT_EQ(IVarGet(*plain, "RDDNAME"_sym).AsText(), "DBF");
  auto ads = MakeRef<AdsServer>(path);
  EXPECT_EQ(IVarGet(*ads, "RDDNAME"_sym).AsText(), "ADSADT");
  EXPECT_FALSE(IsAccess(*plain, "CHILDREN"_sym));
}

TEST_F(DbServerTest, CreatedByClassNameWithTheHostArguments) {
  // Done before CreateInstance, which is given the class as a symbol and not as a C++ type.
  RegisterDataClasses();
  const std::string path = People();
  // The arguments arrive by position. The last one is the alias, read back below through ALIASSYM.
  Ref<Object> server = CreateInstance("DBSERVER"_sym, path, true, true, "FOLKS");
  EXPECT_TRUE(IsInstanceOf(*server, "DBSERVER"_sym));
  EXPECT_TRUE(IsInstanceOf(*server, "DATASERVER"_sym));
  EXPECT_TRUE(ExactEquals(IVarGet(*server, "READONLY"_sym), true));
  EXPECT_EQ(IVarGet(*server, "ALIASSYM"_sym).AsSymbol(), "FOLKS"_sym);
  EXPECT_EQ(IVarGet(*server, "LASTREC"_sym).AsLong(), 5);
  EXPECT_THROW(CreateInstance("DBSERVER"_sym, 42), HostError);
  try {
    CreateInstance("DBSERVER"_sym, dir_.File("missing.dbf"));
    ADD_FAILURE() << "a missing file opened";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data);
  }
}

TEST_F(DbServerTest, ADamagedFileRaisesAndLeavesNoWorkAreaBehind) {
  const std::string path = People();
  const std::vector<char> good = ReadBytes(path);
  // A DBF header keeps its own length in bytes 8 and 9, low byte first: 97 and 1 give 97 + 256 =
  // 353. The casts to unsigned char keep a byte above 127 from turning negative.
  const std::size_t headerLength =
      static_cast<unsigned char>(good[8]) | static_cast<std::size_t>(static_cast<unsigned char>(good[9])) << 8;
  for (std::size_t size : {std::size_t(20), headerLength}) {  // a cut header; records missing
    // Cut from the intact copy each time, as the file on disk is already shortened after the first
    // round.
    std::vector<char> bytes = good;
    bytes.resize(size);
    WriteBytes(path, bytes);
    try {
      MakeRef<DbServer>(path);
      ADD_FAILURE() << "a file cut at " << size << " opened";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::Data);
    }
    // The failed open must give its alias back, or PEOPLE would stay taken with no server to
    // release it.
    EXPECT_FALSE(AliasInUse("PEOPLE"_sym)) << "cut at " << size;
  }
}

TEST_F(DbServerTest, ASkipOntoRecordsCutFromTheFileRaisesAndStaysPut) {
  const std::string path = People();
  // Opened while the file is whole, so that the damage is met by the SKIP and not by the open.
  auto server = MakeRef<DbServer>(path);
  const uint32_t recordLength = server->Table().RecordLength();
  const uint32_t headerLength = server->Table().HeaderLength();
  server->GoTo(2);  // read alone: the next SKIP reads ahead from the file
  std::vector<char> bytes = ReadBytes(path);
  bytes.resize(headerLength + 2 * recordLength + 3);  // record 3 cut short, the count unchanged
  WriteBytes(path, bytes);
  try {
    server->Skip(1);
    ADD_FAILURE() << "a SKIP onto a cut record went ahead";
  } catch (const HostError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::Data);
  }
  // The number, EOF and the loaded record must still agree after the error. A SKIP that changed
  // its position before reading would leave 3 here with Bob's data.
  EXPECT_EQ(server->RecNo(), 2);
  EXPECT_FALSE(server->Eof());
  EXPECT_EQ(server->FieldGet(2).AsLong(), 42) << "Bob's record";
}

}  // namespace
}  // namespace tabrix::test
