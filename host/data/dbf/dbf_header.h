// dbf_header.h: DbfHeader, the parsed and checked header of a DBF file, and the header of a new
// table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"
#include "host/data/dbf/file.h"

namespace tabrix {

// Offsets of the header's fields.
struct DbfLayout {
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kDate = 1;  // year - 1900, month, day
  static constexpr uint32_t kCount = 4;
  static constexpr uint32_t kHeaderLength = 8;
  static constexpr uint32_t kRecordLength = 10;
  static constexpr uint32_t kFlags = 28;  // FoxPro: 0x02 when the table has a memo file
  static constexpr uint32_t kCodePage = 29;
  static constexpr uint32_t kFirstField = 32;
  static constexpr uint32_t kDescriptorSize = 32;
  static constexpr uint32_t kBacklinkSize = 263;  // FoxPro's database backlink after the terminator
  static constexpr char kTerminator = 0x0D;
  static constexpr char kEndOfFile = 0x1A;
};

struct DbfHeader {
  uint8_t version = 0;
  uint8_t codePage = 0;
  uint32_t count = 0;
  uint32_t headerLength = 0;
  uint32_t recordLength = 0;
  std::vector<DbfField> fields;
};

// Reads and checks the header: a known version, the descriptors (names, types, lengths, FoxPro
// offsets), the terminator, header and record lengths that match the descriptors, and a record
// count that the file holds. Throws HostError(ErrorKind::Data) naming the file, the offset and the
// defect.
DbfHeader ReadDbfHeader(File& file);

// The header bytes of an empty table (with fields' offsets computed); throws ErrorKind::Argument
// for fields that no table can hold.
std::vector<char> BuildDbfHeader(std::span<const DbfField> fields, DbfFormat format,
                                 uint8_t codePage, const std::string& path);

// Today's date in the header's three bytes.
void PutHeaderDate(char* bytes);

// The memo file of a table: none for dBASE III without memo, DBT for dBASE, FPT for FoxPro.
bool HasMemoFile(uint8_t version, std::span<const DbfField> fields);
bool IsFoxPro(uint8_t version);

}  // namespace tabrix
