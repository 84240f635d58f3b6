// dbf_table.cpp: DbfTable, opening, reading and writing through to a DBF file and its memo file.
#include "host/data/dbf/dbf_table.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/data/dbf/byte_order.h"
#include "host/data/dbf/dbf_codec.h"
#include "host/data/dbf/dbf_header.h"
#include "host/data/dbf/file.h"
#include "host/data/dbf/memo_file.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// The memo file beside path: the extension replaced, in the case of the table's own extension.
std::string MemoPath(const std::string& path, uint8_t version) {
  // A dot counts only after the last slash: "data.v1/orders" has no extension and becomes
  // "data.v1/orders.dbt". The case follows the first letter of the extension, so "A.DBF" gives
  // "A.DBT".
  bool fox = IsFoxPro(version);
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of("/\\");
  bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string base = hasExtension ? path.substr(0, dot) : path;
  bool upper = hasExtension && dot + 1 < path.size() &&
               std::isupper(static_cast<unsigned char>(path[dot + 1]));
  return base + (fox ? (upper ? ".FPT" : ".fpt") : (upper ? ".DBT" : ".dbt"));
}

// Both FoxPro versions use FPT. What is left after dBASE IV falls to the dBASE III kind.
MemoKind KindOf(uint8_t version) {
  if (IsFoxPro(version)) return MemoKind::Fpt;
  return version == uint8_t(DbfFormat::DBase4Memo) ? MemoKind::Dbt4 : MemoKind::Dbt3;
}

}  // namespace

DbfTable::~DbfTable() = default;

// The header is read and checked in full before its values are copied, so a table is handed out
// only when its lengths, fields and count agree. A throw on the way frees the half-built table.
std::unique_ptr<DbfTable> DbfTable::Open(const std::string& path, DbfOpenOptions options) {
  FileMode mode{.readOnly = options.readOnly, .exclusive = !options.shared, .create = false};
  std::unique_ptr<DbfTable> t(new DbfTable());
  t->file_ = File::Open(path, mode);
  DbfHeader h = ReadDbfHeader(*t->file_);
  t->path_ = path;
  t->readOnly_ = options.readOnly;
  t->version_ = h.version;
  t->codePage_ = h.codePage;
  t->headerLength_ = h.headerLength;
  t->recordLength_ = h.recordLength;
  t->count_ = h.count;
  t->fields_ = std::move(h.fields);
  // The fields decide here, not the version byte: a table marked as having memos but without an M
  // field opens without its memo file.
  bool hasMemoField = std::any_of(t->fields_.begin(), t->fields_.end(),
                                  [](const DbfField& f) { return f.type == 'M'; });
  if (hasMemoField)
    t->memo_ = MemoFile::Open(MemoPath(path, t->version_), KindOf(t->version_), mode);
  return t;
}

std::unique_ptr<DbfTable> DbfTable::Create(const std::string& path,
                                           std::span<const DbfField> fields, DbfFormat format,
                                           uint8_t codePage) {
  // Built before the file is opened, so fields that no table can hold throw without touching the
  // disk.
  std::vector<char> header = BuildDbfHeader(fields, format, codePage, path);
  header.push_back(DbfLayout::kEndOfFile);
  {
    // The inner scope closes this exclusive handle before Open takes its own at the end.
    auto file = File::Open(path, FileMode{.readOnly = false, .exclusive = true, .create = true});
    file->WriteAt(0, header.data(), header.size());
  }
  if (HasMemoFile(uint8_t(format), fields))
    MemoFile::Create(MemoPath(path, uint8_t(format)), KindOf(uint8_t(format)));
  return Open(path);
}

// Ignores case and answers an index from 0, or -1 for an unknown name; the errors show the same
// index counted from 1.
int DbfTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const std::string& n = fields_[i].name;
    if (std::equal(n.begin(), n.end(), name.begin(), name.end(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) ==
                 std::toupper(static_cast<unsigned char>(b));
        })) {
      return int(i);
    }
  }
  return -1;
}

// Refreshes count_ from the file, as others may have appended to a shared table since the last
// look.
void DbfTable::ReadCount() {
  char bytes[4];
  if (file_->ReadAt(DbfLayout::kCount, bytes, sizeof bytes) < sizeof bytes) {
    throw HostError(ErrorKind::Data, path_ + ": header truncated at offset 4", "DBF READ");
  }
  count_ = GetLE32(bytes);
}

uint32_t DbfTable::RecordCount() {
  ReadCount();
  return count_;
}

bool DbfTable::ReadRecord(uint32_t recno, std::vector<char>& record) {
  return ReadRecords(recno, 1, record) == 1;
}

// Answers how many records were read, which is fewer than asked for at the end of the table and 0
// past it. On 0 the buffer is left as it was.
uint32_t DbfTable::ReadRecords(uint32_t first, uint32_t count, std::vector<char>& records) {
  if (first == 0 || count == 0) return 0;
  // A count read earlier still holds (records only get added); past it, look at the header again.
  if (uint64_t(first) + count - 1 > count_) ReadCount();
  if (first > count_) return 0;
  // With 10 records, first 8 and count 5, this gives 3. first is between 1 and count_ here, so the
  // subtraction cannot wrap.
  uint32_t n = std::min<uint32_t>(count, count_ - first + 1);
  size_t bytes = size_t(n) * recordLength_;
  records.resize(bytes);
  size_t got = file_->ReadAt(RecordOffset(first), records.data(), bytes);
  if (got < bytes) {
    // Names the first record not read whole: with records of 20 bytes, first 5 and 50 bytes read,
    // that is 5 + 2 = 7.
    uint32_t recno = first + uint32_t(got / recordLength_);
    throw HostError(ErrorKind::Data,
                    path_ + ": record " + std::to_string(recno) +
                        " truncated: the file ends at offset " +
                        std::to_string(RecordOffset(first) + got),
                    "DBF READ");
  }
  return n;
}

void DbfTable::NoFieldError(int field, const char* operation) const {
  throw HostError(ErrorKind::Bound, path_ + ": no field " + std::to_string(field + 1), operation,
                  {field + 1});
}

// The record holds only a block number; the text is fetched from the memo file.
Usual DbfTable::DecodeMemo(const DbfField& f, const char* bytes) {
  uint32_t block = 0;
  if (!DecodeMemoBlock(f, bytes, block)) {
    throw HostError(ErrorKind::Data,
                    path_ + ": memo field " + f.name + " holds no block number (" +
                        std::string(bytes, size_t(f.length)) + ") at record offset " +
                        std::to_string(f.offset),
                    "FIELDGET");
  }
  return Usual(memo_->Read(block));
}

// Shared by the writers of existing records. The buffer must have the record's length because they
// copy into it at field offsets.
void DbfTable::CheckWritable(uint32_t recno, const std::vector<char>& record,
                             const char* operation) {
  if (readOnly_)
    throw HostError(ErrorKind::Data, path_ + ": the table is open read-only", operation);
  if (record.size() != recordLength_) {
    throw HostError(ErrorKind::Argument,
                    path_ + ": record buffer of " + std::to_string(record.size()) + " bytes, not " +
                        std::to_string(recordLength_),
                    operation);
  }
  // Asks the file again before refusing, as the record may have been appended by someone else
  // since count_ was read.
  if (recno == 0 || recno > count_) ReadCount();
  if (recno == 0 || recno > count_) {
    throw HostError(ErrorKind::Argument, path_ + ": no record " + std::to_string(recno), operation,
                    {int64_t(recno)});
  }
}

void DbfTable::WriteField(uint32_t recno, int field, const Usual& value,
                          std::vector<char>& record) {
  if (field < 0 || size_t(field) >= fields_.size()) NoFieldError(field, "FIELDPUT");
  CheckWritable(recno, record, "FIELDPUT");
  const DbfField& f = fields_[size_t(field)];
  // Enough for any field, as the header check allows 255 bytes at most.
  char bytes[256];
  if (f.type == 'M') {
    if (!value.IsString()) {
      throw HostError(ErrorKind::TypeMismatch,
                      path_ + ": memo field " + f.name + " takes a text, not " + ValType(value),
                      "FIELDPUT", {value});
    }
    // The memo text is written first, so if that throws, the record still holds its old block
    // number.
    EncodeMemoBlock(f, memo_->Write(value.AsText()), bytes);
  } else {
    EncodeValue(f, value, bytes, path_);
  }
  // The file comes before the caller's buffer: if the write throws, the buffer is unchanged.
  file_->WriteAt(RecordOffset(recno) + f.offset, bytes, size_t(f.length));
  std::memcpy(record.data() + f.offset, bytes, size_t(f.length));
}

// What a later read would give back for value, found by encoding and decoding it without touching
// the file. In a C field of length 4, "abcdef" comes back as "abcd" and "ab" with two blanks
// added. Memo texts have no fixed width and come back as given.
Usual DbfTable::Stored(int field, const Usual& value) const {
  if (field < 0 || size_t(field) >= fields_.size()) NoFieldError(field, "FIELDPUT");
  const DbfField& f = fields_[size_t(field)];
  if (f.type == 'M') {
    if (!value.IsString()) {
      throw HostError(ErrorKind::TypeMismatch,
                      path_ + ": memo field " + f.name + " takes a text, not " + ValType(value),
                      "FIELDPUT", {value});
    }
    return value;
  }
  char bytes[256];
  EncodeValue(f, value, bytes, path_);
  return DecodeValue(f, bytes);
}

// The flag is byte 0 of the record, before the first field; the field bytes stay, so a recall
// brings the record back whole.
void DbfTable::WriteDeleted(uint32_t recno, bool deleted, std::vector<char>& record) {
  CheckWritable(recno, record, deleted ? "DELETE" : "RECALL");
  char flag = deleted ? '*' : ' ';
  file_->WriteAt(RecordOffset(recno), &flag, 1);
  record[0] = flag;
}

// Blanks serve the deleted flag (not deleted) and the fields kept as text.
std::vector<char> DbfTable::BlankRecord() const {
  std::vector<char> blank(recordLength_, ' ');
  for (const DbfField& f : fields_) {
    // Integers and binary memo references are blank as zeros.
    if (f.type == 'I' || (f.type == 'M' && f.length == 4))
      std::memset(blank.data() + f.offset, 0, size_t(f.length));
  }
  return blank;
}

uint32_t DbfTable::AppendBlank() {
  if (readOnly_)
    throw HostError(ErrorKind::Data, path_ + ": the table is open read-only", "APPEND");
  // Taken before the count is read: two appenders that saw the same count would write to the same
  // place.
  FileLock lock(*file_, kLockOffset, 1);
  ReadCount();
  // Record numbers have 32 bits; one more would wrap to 0, which is no record.
  if (count_ == UINT32_MAX)
    throw HostError(ErrorKind::Data, path_ + ": the table is full", "APPEND");
  std::vector<char> blank = BlankRecord();
  // Written together with the record, over the old end-of-file byte, so the file ends properly
  // after the new one.
  blank.push_back(DbfLayout::kEndOfFile);
  // The record first, then the count: a reader never counts a record that is not yet there.
  file_->WriteAt(RecordOffset(count_ + 1), blank.data(), blank.size());
  // Three date bytes at offset 1 and the four count bytes at offset 4 adjoin, so one write updates
  // both.
  char head[7];
  PutHeaderDate(head);
  PutLE32(head + 3, count_ + 1);
  file_->WriteAt(DbfLayout::kDate, head, sizeof head);
  // Raised only after both writes, and the new count is also the new record's number.
  return ++count_;
}

}  // namespace tabrix
