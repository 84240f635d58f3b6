// db_server.cpp: DbServer's record store over DbfTable, its work area and its class table.
#include "host/data/db_server.h"

#include <algorithm>

#include "host/data/work_area.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Implements RecordServer's Store methods over a DBF table. StoreLoad and StoreLoadBlank make
// bytes_ point at the current record, which lies in the read-ahead window, the single-record
// buffer or the blank record; StoreGet and StoreDeleted read through that pointer. Writes first
// pass through Writable, which moves the record into its own buffer and drops the window. The
// constructor sets up the fields and buffers, takes a work area and then goes to the top;
// StoreClose releases the table and gives the area back.
constexpr uint32_t kWindowBytes = 32768;

DbServer& Self(Object& self) { return static_cast<DbServer&>(self); }

// The file's base name as an alias: upper case, other characters than letters and digits as _.
std::string BaseAlias(const std::string& path) {
  // For data/my-file.dbf, start is 5, just past the slash, and end is 12, at the dot, which gives
  // MY_FILE.
  std::size_t start = path.find_last_of("/\\");
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t end = path.find_last_of('.');
  // A last dot that lies before start belongs to a directory: in dir.d/file the dot is at 3 and
  // start is 6, so the whole of file is used.
  if (end == std::string::npos || end < start) end = path.size();
  std::string alias;
  for (std::size_t i = start; i < end; ++i) {
    const char c = path[i];
    if (c >= 'a' && c <= 'z') {
      alias += static_cast<char>(c - 'a' + 'A');
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      alias += c;
    } else {
      alias += '_';
    }
  }
  // An empty name or one with a leading digit gets an underscore in front: 2024.dbf becomes _2024.
  if (alias.empty() || (alias[0] >= '0' && alias[0] <= '9')) alias.insert(0, "_");
  return alias;
}

Symbol ChooseAlias(const std::string& path, const std::string& given) {
  // A given alias is taken as it stands; only a derived one is varied until it is free.
  if (!given.empty()) return String2Symbol(given);
  const std::string base = BaseAlias(path);
  Symbol alias = String2Symbol(base);
  for (int n = 2; AliasInUse(alias); ++n) alias = String2Symbol(base + "_" + std::to_string(n));
  return alias;
}

std::vector<FieldDef> DefsOf(const DbfTable& table) {
  std::vector<FieldDef> defs;
  for (const DbfField& f : table.Fields()) {
    defs.push_back(FieldDef{f.name, std::string(1, f.type), f.length, f.decimals});
  }
  return defs;
}

std::unique_ptr<DbfTable> OpenTable(const std::string& path, const DbServerOptions& options) {
  return DbfTable::Open(path, DbfOpenOptions{options.readOnly, options.shared});
}

std::string PathArg(Args args) {
  const Usual& path = Arg(args, 0);
  if (!path.IsString()) {
    throw HostError(ErrorKind::TypeMismatch, "DBSERVER needs a file name", "DBSERVER:INIT", {path});
  }
  return std::string(path.AsText());
}

DbServerOptions OptionsArg(Args args) {
  DbServerOptions options;
  // NIL keeps the defaults of DbServerOptions, shared and writable. The alias may be text or a
  // symbol; a value of another type leaves it empty, so it is derived from the path.
  if (!Arg(args, 1).IsNil()) options.shared = Arg(args, 1).AsLogic();
  if (!Arg(args, 2).IsNil()) options.readOnly = Arg(args, 2).AsLogic();
  if (Arg(args, 3).IsString()) options.alias = std::string(Arg(args, 3).AsText());
  if (Arg(args, 3).IsSymbol()) options.alias = Arg(args, 3).AsSymbol().Name();
  return options;
}

}  // namespace

// The table is opened while the arguments are evaluated, so a failed open throws before a work
// area is taken.
DbServer::DbServer(const std::string& path, DbServerOptions options)
    : DbServer(OpenTable(path, options), options.alias) {}

DbServer::DbServer(Args args) : DbServer(PathArg(args), OptionsArg(args)) {}

DbServer::DbServer(std::unique_ptr<DbfTable> table, std::string alias) : table_(std::move(table)) {
  if (!table_) throw HostError(ErrorKind::Argument, "DBSERVER needs a table", "DBSERVER:INIT");
  SetFields(DefsOf(*table_));
  const uint32_t length = table_->RecordLength();
  blank_ = table_->BlankRecord();
  record_ = blank_;
  bytes_ = blank_.data();
  // A record of 100 bytes gives a window of 327 records, and one longer than 32768 bytes gives 1.
  // The inner max keeps a length of 0 from dividing by zero.
  windowSize_ = std::max<uint32_t>(1, kWindowBytes / std::max<uint32_t>(1, length));
  area_ = OpenWorkArea(*this, ChooseAlias(table_->Path(), alias));
  alias_ = WorkAreaAlias(area_);
  try {
    StartAtTop();
  } catch (...) {
    CloseWorkArea(area_);  // no destructor runs for a server that failed to construct
    throw;
  }
}

DbServer::~DbServer() {
  // StoreClose sets area_ to 0, so a server that was closed earlier does not free its area a
  // second time.
  if (area_ != 0) CloseWorkArea(area_);
}

Ref<DbServer> DbServer::Create(const std::string& path, std::span<const FieldDef> fields,
                               DbServerOptions options) {
  // A lower-case m counts too, because the other Create turns type letters into upper case.
  const bool memo = std::any_of(fields.begin(), fields.end(),
                                [](const FieldDef& f) { return f.type == "M" || f.type == "m"; });
  return Create(path, fields, memo ? DbfFormat::DBase3Memo : DbfFormat::DBase3, options);
}

Ref<DbServer> DbServer::Create(const std::string& path, std::span<const FieldDef> fields,
                               DbfFormat format, DbServerOptions options) {
  std::vector<DbfField> dbf;
  for (const FieldDef& f : fields) {
    if (f.type.size() != 1) {
      throw HostError(ErrorKind::Argument, "field " + f.name + " needs a one-letter type",
                      "DBCREATE", {Usual(f.type)});
    }
    const char type = static_cast<char>(f.type[0] >= 'a' ? f.type[0] - 'a' + 'A' : f.type[0]);
    dbf.push_back(DbfField{f.name, type, f.length, f.decimals, 0});
  }
  std::unique_ptr<DbfTable> table = DbfTable::Create(path, dbf, format);
  if (options.readOnly || !options.shared) {
    // The created table is released before the second open. With the assignment alone, the file
    // would be opened while the first table still existed.
    table.reset();
    table = OpenTable(path, options);
  }
  return MakeRef<DbServer>(std::move(table), options.alias);
}

Ref<DbServer> DbServer::Make(const std::string& path, std::vector<FieldDef> fields,
                             std::vector<std::vector<Usual>> rows) {
  Ref<DbServer> server = Create(path, fields);
  for (const std::vector<Usual>& row : rows) {
    server->Append();
    for (std::size_t i = 0; i < row.size(); ++i) {
      // A NIL value is not written and leaves the field blank. Row positions count from 0 and
      // fields from 1, hence i + 1.
      if (!row[i].IsNil()) server->FieldPut(static_cast<int32_t>(i + 1), row[i]);
    }
  }
  server->GoTop();
  return server;
}

const ClassInfo& DbServer::StaticClass() {
  static const ClassInfo& cls =
      ClassInfo::Define<DbServer, DataServer>("DBSERVER", [](ClassInfo& c) {
        // The declared base is DataServer, so RecordServer's members are entered into this class's
        // own table.
        RecordServer::RegisterMembers(c);
        c.Access("RDDNAME", [](Object& self) { return Usual(Self(self).RddName()); })
            .Access("ALIASSYM", [](Object& self) { return Usual(Self(self).AliasSym()); });
      });
  return cls;
}

DbfTable& DbServer::Table() {
  if (!table_) throw HostError(ErrorKind::Data, "DBSERVER is closed", "TABLE");
  return *table_;
}

uint32_t DbServer::StoreCount() { return table_->RecordCount(); }

bool DbServer::StoreLoad(uint32_t recno, bool sequential) {
  const uint32_t length = table_->RecordLength();
  auto fromWindow = [&] {
    // The first comparison must come first, as the unsigned subtraction would wrap for a smaller
    // recno. With windowFirst_ 101 and windowCount_ 50 the window holds 101 to 150, and record 120
    // starts 19 lengths in.
    if (recno < windowFirst_ || recno - windowFirst_ >= windowCount_) return false;
    bytes_ = window_.data() + std::size_t(recno - windowFirst_) * length;
    current_ = recno;
    return true;
  };
  if (sequential) {
    if (fromWindow()) return true;
    // Refill in the direction of the walk; the current record moves out of the window first.
    if (bytes_ != blank_.data() && bytes_ != record_.data()) {
      record_.assign(bytes_, bytes_ + length);
      bytes_ = record_.data();
    }
    if (recno >= current_) {
      windowFirst_ = recno;
    } else {
      // Walking backwards, the window ends at recno: with a size of 327, record 1000 loads 674 to
      // 1000. A recno below the size starts at record 1.
      windowFirst_ = recno >= windowSize_ ? recno - windowSize_ + 1 : 1;
    }
    windowCount_ = table_->ReadRecords(windowFirst_, windowSize_, window_);
    // A refill that did not bring recno fails the same test again and answers false.
    return fromWindow();
  }
  // A direct load drops the window, so the next sequential step reads from the file again.
  windowCount_ = 0;
  if (!table_->ReadRecord(recno, record_)) return false;
  bytes_ = record_.data();
  current_ = recno;
  return true;
}

void DbServer::StoreLoadBlank() {
  bytes_ = blank_.data();
  current_ = 0;
}

bool DbServer::StoreDeleted() { return DbfTable::DeletedFlag(bytes_); }

Usual DbServer::StoreGet(int index) { return table_->Decode(bytes_, index); }

// The current record's own copy, for a write; the window is dropped, as it no longer holds the
// file's bytes.
std::vector<char>& DbServer::Writable() {
  // Skipped when the record is already in record_, since a vector must not be assigned from its
  // own elements.
  if (bytes_ != record_.data()) record_.assign(bytes_, bytes_ + table_->RecordLength());
  bytes_ = record_.data();
  windowCount_ = 0;
  return record_;
}

void DbServer::StorePut(int index, const Usual& value) {
  table_->WriteField(current_, index, value, Writable());
}

// Table() raises the data error once the server is closed, where table_ itself would be null.
Usual DbServer::StoreCoerce(int index, const Usual& value) { return Table().Stored(index, value); }

void DbServer::StoreSetDeleted(bool deleted) {
  table_->WriteDeleted(current_, deleted, Writable());
}

uint32_t DbServer::StoreAppend() {
  windowCount_ = 0;
  const uint32_t recno = table_->AppendBlank();
  // The new record is read back, so record_ holds what the file holds; it becomes current without
  // a separate StoreLoad.
  if (!table_->ReadRecord(recno, record_)) {
    throw HostError(ErrorKind::Data, table_->Path() + ": the appended record cannot be read",
                    "APPEND", {Usual(recno)});
  }
  bytes_ = record_.data();
  current_ = recno;
  return recno;
}

bool DbServer::StoreReadOnly() { return table_->ReadOnly(); }

void DbServer::StoreClose() {
  table_.reset();
  windowCount_ = 0;
  if (area_ != 0) CloseWorkArea(area_);
  area_ = 0;
}

}  // namespace tabrix
