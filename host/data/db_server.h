// db_server.h: DbServer, the table server over a DBF file, open in a work area under an alias.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"
#include "host/data/record_server.h"

namespace tabrix {

class ClassInfo;

struct DbServerOptions {
  bool shared = true;
  bool readOnly = false;
  // "" : the file's base name in upper case, with "_2", "_3", ... when that alias is in use. A
  // given alias that is in use raises HostError (data error).
  std::string alias;
};

// Reads through to the file: every move reads the record from the file (sequential skips are
// served by a read-ahead window of about 32 KB that GOTO, GOTOP, GOBOTTOM and SKIP(0) refresh),
// LASTREC reads the header's count, and every write reaches the file at once, so changes made by
// other processes or other servers on the same file are seen. Opening takes the lowest free work
// area and makes it current; CLOSE (or the last reference) frees it.
// Late-bound, beyond RecordServer's: RDDNAME and ALIASSYM (accesses).
// DBSERVER{cFile, lShared, lReadOnly, cAlias}.
class DbServer : public RecordServer {
 public:
  explicit DbServer(const std::string& path, DbServerOptions options = {});
  // Serves an open table.
  explicit DbServer(std::unique_ptr<DbfTable> table, std::string alias = {});
  explicit DbServer(Args args);
  ~DbServer() override;

  // Creates (or replaces) the table file with fields and opens it. The format defaults to
  // dBASE III, with a DBT memo file when a field is of type M.
  static Ref<DbServer> Create(const std::string& path, std::span<const FieldDef> fields,
                              DbServerOptions options = {});
  static Ref<DbServer> Create(const std::string& path, std::span<const FieldDef> fields,
                              DbfFormat format, DbServerOptions options = {});
  // Create, then one appended record per row (values by field number; missing ones blank); the
  // server stands on the first record.
  static Ref<DbServer> Make(const std::string& path, std::vector<FieldDef> fields,
                            std::vector<std::vector<Usual>> rows = {});

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  virtual std::string RddName() { return "DBF"; }
  virtual Symbol AliasSym() { return alias_; }
  uint32_t WorkArea() const noexcept { return area_; }
  // The open table; raises HostError (data error) when closed.
  DbfTable& Table();

 protected:
  uint32_t StoreCount() override;
  bool StoreLoad(uint32_t recno, bool sequential) override;
  void StoreLoadBlank() override;
  bool StoreDeleted() override;
  Usual StoreGet(int index) override;
  void StorePut(int index, const Usual& value) override;
  Usual StoreCoerce(int index, const Usual& value) override;
  void StoreSetDeleted(bool deleted) override;
  uint32_t StoreAppend() override;
  bool StoreReadOnly() override;
  void StoreClose() override;

 private:
  std::unique_ptr<DbfTable> table_;
  std::vector<char>& Writable();

  const char* bytes_ = nullptr;  // the current record: in record_, window_ or blank_
  std::vector<char> record_;     // the current record read alone, or written
  std::vector<char> blank_;      // the end-of-file record
  std::vector<char> window_;  // read-ahead for sequential walks
  uint32_t windowFirst_ = 0;
  uint32_t windowCount_ = 0;
  uint32_t windowSize_ = 1;
  uint32_t current_ = 0;  // record number in record_, 0 for the blank one
  uint32_t area_ = 0;
  Symbol alias_;
};

}  // namespace tabrix
