// dbf_table.h: DbfTable, one DBF table file (dBASE III/IV, FoxPro) with its DBT or FPT memo file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/data/dbf/dbf_codec.h"
#include "host/data/dbf/dbf_field.h"
#include "host/rt/usual.h"

namespace tabrix {

class File;
class MemoFile;

// The version byte at offset 0 of the header.
enum class DbfFormat : uint8_t {
  DBase3 = 0x03,      // dBASE III, no memo
  DBase3Memo = 0x83,  // dBASE III with a DBT memo file (text blocks ended by 0x1A)
  DBase4Memo = 0x8B,  // dBASE IV with a DBT memo file (blocks with a length header)
  FoxPro = 0x30,      // FoxPro with the 263-byte backlink; an FPT memo file when it has M fields
  FoxProMemo = 0xF5,  // FoxPro 2 with an FPT memo file
};

struct DbfOpenOptions {
  bool readOnly = false;
  bool shared = true;  // false: exclusive; the open fails while another opener holds the file
};

// A table file read and written through to the disk: no record is cached across calls, every write
// reaches the file at once, and appends take a lock of the header (a byte far past the data, see
// kLockOffset), so several DbfTable objects, in one process or in several, can share a file and
// lose nothing. One object serves one thread at a time.
//
// Faults of the file throw HostError(ErrorKind::Data) naming the file, the offset and the defect,
// and a file that fails to open is never written:
// - on opening: a header shorter than 32 bytes or than its header length; an unknown version; a
// field
//   descriptor with an empty or unprintable name, a duplicate name, an unknown type, a length the
//   type cannot have (C 1-255, N and F 1-20 with decimals below the length, D 8, L 1, I 4, M 10 or
//   4), decimals on a non-numeric field, or (FoxPro) a record offset other than the field's place;
//   no field terminator; a header length other than the descriptors need (FoxPro 0x30: plus the
//   263-byte backlink; 0xF5: with or without it); a record length other than the fields' sum; a
//   record count the file does not hold (an error, not a shorter table: the missing records would
//   be lost unseen); an M field in a 0x03 table; a missing or damaged memo file.
// - on reading: a record the file no longer holds; an M field holding no block number, or a block
//   inside the memo header, past its end, or whose length runs past it.
// - on a memo write: a next-free block outside the memo file.
// Field contents are read as the host reads them: unreadable numbers as 0, malformed dates as the
// empty date. Writing to a read-only table throws ErrorKind::Data. A number too wide for its field
// throws ErrorKind::ConversionOverflow and writes nothing (dBASE would store asterisks, losing the
// value). A dBASE III memo (0x83) cannot hold the byte 0x1A, which ends its text:
// ErrorKind::Argument.
class DbfTable {
 public:
  // Opens the table and, when it has M fields, its memo file (same name, .dbt or .fpt). Reads only
  // the header: opening costs the same for any number of records.
  static std::unique_ptr<DbfTable> Open(const std::string& path, DbfOpenOptions options = {});
  // Creates (or replaces) an empty table and its memo file, then opens it shared and read-write.
  // Offsets are computed; D, L, M and I take their fixed lengths. Bad fields throw
  // ErrorKind::Argument.
  static std::unique_ptr<DbfTable> Create(const std::string& path, std::span<const DbfField> fields,
                                          DbfFormat format, uint8_t codePage = 0x03);
  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  const std::string& Path() const { return path_; }
  bool ReadOnly() const { return readOnly_; }
  uint8_t Version() const { return version_; }
  uint8_t CodePage() const { return codePage_; }
  const std::vector<DbfField>& Fields() const { return fields_; }
  // 0-based, case-insensitive; -1 when unknown.
  int FieldIndex(std::string_view name) const;
  uint32_t RecordLength() const { return recordLength_; }
  uint32_t HeaderLength() const { return headerLength_; }
  // The header's record count, read from the file on each call (appends by others are seen).
  uint32_t RecordCount();

  // Reads record recno (1-based) into record (resized to RecordLength()); false when recno is
  // outside 1..RecordCount().
  bool ReadRecord(uint32_t recno, std::vector<char>& record);
  // Reads up to count records from first into one buffer (read-ahead for sequential walks); answers
  // how many were read (0 when first is outside 1..RecordCount()).
  uint32_t ReadRecords(uint32_t first, uint32_t count, std::vector<char>& records);
  static bool DeletedFlag(const char* record) { return record[0] == '*'; }
  // A blank record of RecordLength() bytes: blanks, with zeros in I fields and 4-byte memo
  // references, so that every field decodes to its empty value.
  std::vector<char> BlankRecord() const;

  // The value of field (0-based) in a record of RecordLength() bytes; M reads the memo file.
  // A field index out of range throws ErrorKind::Bound.
  Usual Decode(const char* record, int field) {
    if (field < 0 || size_t(field) >= fields_.size()) NoFieldError(field, "FIELDGET");
    const DbfField& f = fields_[size_t(field)];
    if (f.type != 'M') return DecodeValue(f, record + f.offset);
    return DecodeMemo(f, record + f.offset);
  }
  // Encodes value into record's bytes of that field and writes them through to record recno of the
  // file. A value of the wrong type throws ErrorKind::TypeMismatch and changes nothing; a text
  // longer than the field is cut. An M field gets a new memo block (or none for "").
  void WriteField(uint32_t recno, int field, const Usual& value, std::vector<char>& record);
  // The value field would decode to after WriteField(value), raising what WriteField raises for
  // the value itself; writes nothing.
  Usual Stored(int field, const Usual& value) const;
  void WriteDeleted(uint32_t recno, bool deleted, std::vector<char>& record);
  // Under the header lock: re-reads the count, writes a blank record after the last, updates the
  // count and the header date; answers the new record number.
  uint32_t AppendBlank();

 private:
  DbfTable() = default;
  uint64_t RecordOffset(uint32_t recno) const {
    return headerLength_ + uint64_t(recno - 1) * recordLength_;
  }
  [[noreturn]] void NoFieldError(int field, const char* operation) const;
  Usual DecodeMemo(const DbfField& field, const char* bytes);
  void CheckWritable(uint32_t recno, const std::vector<char>& record, const char* operation);
  void ReadCount();

  std::string path_;
  bool readOnly_ = false;
  uint8_t version_ = 0;
  uint8_t codePage_ = 0;
  uint32_t headerLength_ = 0;
  uint32_t recordLength_ = 0;
  uint32_t count_ = 0;  // the last count read; records never disappear, so it only grows
  std::vector<DbfField> fields_;
  std::unique_ptr<File> file_;
  std::unique_ptr<MemoFile> memo_;
};

}  // namespace tabrix
