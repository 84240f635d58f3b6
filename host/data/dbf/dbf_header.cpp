// dbf_header.cpp: reading, checking and building DBF headers and field descriptors.
#include "host/data/dbf/dbf_header.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "host/data/dbf/byte_order.h"
#include "host/rt/dates.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Ten characters and a closing NUL fill the 11 bytes that a descriptor has before its type byte at
// 11.
constexpr size_t kMaxName = 10;

// No default case: a byte that matches no enumerator falls out of the switch to the return below.
bool KnownVersion(uint8_t v) {
  switch (static_cast<DbfFormat>(v)) {
    case DbfFormat::DBase3:
    case DbfFormat::DBase3Memo:
    case DbfFormat::DBase4Memo:
    case DbfFormat::FoxPro:
    case DbfFormat::FoxProMemo:
      return true;
  }
  return false;
}

// Masked to one byte, so the text is at most "0xFF" and fits the buffer with its NUL.
std::string Hex(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", v & 0xFF);
  return text;
}

// The four-iterator form of equal also compares the lengths, so "AB" and "ABC" differ. The casts
// keep toupper defined for bytes above 0x7F.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// What is wrong with a field's name, type, length and decimals; "" when nothing.
std::string FieldDefect(const DbfField& f) {
  if (f.name.empty()) return "empty field name";
  if (f.name.size() > kMaxName) return "field name " + f.name + " longer than 10 characters";
  // Only printable ASCII without the blank passes. Bytes from 0x80 up fail either way: as negative
  // numbers where char is signed, as values above '~' where it is not.
  for (char c : f.name) {
    if (c <= ' ' || c > '~') return "field name with the byte " + Hex(uint8_t(c));
  }
  std::string which = "field " + f.name + " ";
  // Empty when the length is the one the type demands, else the finished message.
  auto fixed = [&](int length) {
    return f.length == length ? std::string()
                              : which + "of type " + f.type + " has length " +
                                    std::to_string(f.length) + ", not " + std::to_string(length);
  };
  switch (f.type) {
    case 'C':
      // 255 is the most the descriptor's length byte holds, and DbfTable's 256-byte field buffers
      // rely on it.
      if (f.length < 1 || f.length > 255) return which + "has length " + std::to_string(f.length);
      break;
    case 'N':
    case 'F':
      if (f.length < 1 || f.length > 20) return which + "has length " + std::to_string(f.length);
      // The point needs a byte of its own: N 3,2 is allowed and can hold ".25", N 3,3 is refused.
      if (f.decimals < 0 || (f.decimals > 0 && f.decimals >= f.length)) {
        return which + "has " + std::to_string(f.decimals) + " decimals in " +
               std::to_string(f.length);
      }
      // Leaves before the check after the switch, which refuses decimals for every other type.
      return {};
    case 'D':
      if (auto d = fixed(8); !d.empty()) return d;
      break;
    case 'L':
      if (auto d = fixed(1); !d.empty()) return d;
      break;
    case 'I':
      if (auto d = fixed(4); !d.empty()) return d;
      break;
    case 'M':
      // Both forms of the block number are accepted, 10 digits or 4 binary bytes. The call to
      // fixed only words the message for other lengths.
      if (f.length != 10 && f.length != 4) return fixed(10);
      break;
    default:
      return which + "has the unknown type " + Hex(uint8_t(f.type));
  }
  // Clipper keeps the high byte of long C fields here: not read, so refused.
  if (f.decimals != 0) return which + "of type " + f.type + " has decimals";
  return {};
}

// Does not return, so the code after each check may rely on what was checked.
[[noreturn]] void Damaged(File& file, uint64_t offset, const std::string& defect) {
  throw HostError(ErrorKind::Data,
                  file.Path() + ": " + defect + " at offset " + std::to_string(offset), "DBF OPEN");
}

}  // namespace

bool IsFoxPro(uint8_t version) {
  return version == uint8_t(DbfFormat::FoxPro) || version == uint8_t(DbfFormat::FoxProMemo);
}

// The versions with memo in their number settle it without looking at the fields. The plain FoxPro
// version is used with and without memos, so there an M field decides.
bool HasMemoFile(uint8_t version, std::span<const DbfField> fields) {
  if (version == uint8_t(DbfFormat::DBase3Memo) || version == uint8_t(DbfFormat::DBase4Memo) ||
      version == uint8_t(DbfFormat::FoxProMemo)) {
    return true;
  }
  return version == uint8_t(DbfFormat::FoxPro) &&
         std::any_of(fields.begin(), fields.end(), [](const DbfField& f) { return f.type == 'M'; });
}

// Works from the outside in: the 32 fixed bytes, then the descriptors up to the terminator, then
// the lengths and the count against what the descriptors add up to. Each step uses only values
// that the steps before it have bounded, and the first defect throws.
DbfHeader ReadDbfHeader(File& file) {
  char fixed[DbfLayout::kFirstField];
  size_t got = file.ReadAt(0, fixed, sizeof fixed);
  if (got < sizeof fixed)
    Damaged(file, got, "header truncated: " + std::to_string(got) + " of 32 bytes");
  DbfHeader h;
  h.version = uint8_t(fixed[DbfLayout::kVersion]);
  if (!KnownVersion(h.version))
    Damaged(file, DbfLayout::kVersion, "unknown version byte " + Hex(h.version));
  h.codePage = uint8_t(fixed[DbfLayout::kCodePage]);
  h.count = GetLE32(fixed + DbfLayout::kCount);
  h.headerLength = GetLE16(fixed + DbfLayout::kHeaderLength);
  h.recordLength = GetLE16(fixed + DbfLayout::kRecordLength);
  // The smallest length is 33: the fixed part and the terminator.
  if (h.headerLength < DbfLayout::kFirstField + 1) {
    Damaged(file, DbfLayout::kHeaderLength,
            "header length " + std::to_string(h.headerLength) + " too small");
  }
  // The size is taken after the count: an appender writes its record before the count, so a size
  // read later covers every record counted.
  const uint64_t size = file.Size();
  // Checked before the buffer is allocated and filled, so the header bytes parsed below are bytes
  // the file has.
  if (h.headerLength > size) {
    Damaged(file, DbfLayout::kHeaderLength,
            "header truncated: header length " + std::to_string(h.headerLength) + ", file has " +
                std::to_string(size) + " bytes");
  }

  std::vector<char> header(h.headerLength);
  file.ReadAt(0, header.data(), header.size());
  uint32_t pos = DbfLayout::kFirstField;
  uint32_t offset = 1;  // byte 0 of a record is the deleted flag
  // Each round takes one 32-byte descriptor. pos walks the header while offset adds up the field
  // lengths as places in the record.
  while (pos < h.headerLength && header[pos] != DbfLayout::kTerminator) {
    // After this all 32 bytes at pos are inside the buffer. With a header length of 65, the
    // descriptor at 32 ends at 64 and passes; without a terminator at 64, the next one would end
    // at 96 and is refused.
    if (pos + DbfLayout::kDescriptorSize > h.headerLength) {
      Damaged(file, pos,
              "field terminator missing (header length " + std::to_string(h.headerLength) + ")");
    }
    const char* d = header.data() + pos;
    // Looks for a NUL in the 11 name bytes; without one the assign below would read on into the
    // type and beyond.
    if (std::find(d, d + kMaxName + 1, '\0') == d + kMaxName + 1)
      Damaged(file, pos, "field name not terminated");
    DbfField f;
    f.name.assign(d);
    f.type = d[11];
    f.length = uint8_t(d[16]);
    f.decimals = uint8_t(d[17]);
    f.offset = offset;
    // The message counts fields from 1; this one is not in h.fields yet, hence the + 1.
    if (std::string defect = FieldDefect(f); !defect.empty()) {
      Damaged(file, pos, defect + " (field " + std::to_string(h.fields.size() + 1) + ")");
    }
    for (const DbfField& other : h.fields) {
      if (SameName(other.name, f.name)) Damaged(file, pos, "duplicate field name " + f.name);
    }
    // FoxPro keeps each field's place in the record; dBASE keeps a memory address there.
    if (IsFoxPro(h.version) && GetLE32(d + 12) != offset) {
      Damaged(file, pos + 12,
              "field " + f.name + " at record offset " + std::to_string(GetLE32(d + 12)) +
                  ", expected " + std::to_string(offset));
    }
    // Version 0x03 promises that there is no memo file, so the block numbers would lead nowhere.
    if (f.type == 'M' && h.version == uint8_t(DbfFormat::DBase3)) {
      Damaged(file, pos + 11,
              "memo field " + f.name + " in a table without memo file (version 0x03)");
    }
    offset += uint32_t(f.length);
    h.fields.push_back(std::move(f));
    pos += DbfLayout::kDescriptorSize;
  }
  // The loop also ends when the descriptors fill the header exactly: length 64 with one field
  // stops at pos 64, where no terminator is left.
  if (pos >= h.headerLength) {
    Damaged(file, pos,
            "field terminator missing (header length " + std::to_string(h.headerLength) + ")");
  }
  if (h.fields.empty()) Damaged(file, pos, "no field descriptors");

  // FoxPro tables carry the backlink; FoxPro 2 tables may or may not.
  uint32_t bare = pos + 1, linked = bare + DbfLayout::kBacklinkSize;
  // With one field the terminator is at 64, so bare is 65 and linked 328. The FoxPro version must
  // have 328, FoxPro with memo may have either, and the dBASE versions must have 65.
  bool lengthOk = h.version == uint8_t(DbfFormat::FoxPro) ? h.headerLength == linked
                  : h.version == uint8_t(DbfFormat::FoxProMemo)
                      ? h.headerLength == bare || h.headerLength == linked
                      : h.headerLength == bare;
  if (!lengthOk) {
    Damaged(file, DbfLayout::kHeaderLength,
            "header length " + std::to_string(h.headerLength) + " does not match " +
                std::to_string(h.fields.size()) + " field descriptors");
  }
  // offset started at 1 for the deleted flag and has grown by each field, so it is now the full
  // record length.
  if (h.recordLength != offset) {
    Damaged(file, DbfLayout::kRecordLength,
            "record length " + std::to_string(h.recordLength) + " does not match the fields' " +
                std::to_string(offset));
  }
  // Multiplied in 64 bits, as the count alone may take 32. Only a file that is too short is
  // refused; bytes after the last counted record, such as the end-of-file byte, are accepted.
  uint64_t end = h.headerLength + uint64_t(h.count) * h.recordLength;
  if (end > size) {
    Damaged(file, DbfLayout::kCount,
            "record count " + std::to_string(h.count) + " needs " + std::to_string(end) +
                " bytes, the file has " + std::to_string(size));
  }
  return h;
}

// Works on copies of the fields, brings them to the form that ReadDbfHeader accepts, and only then
// lays out the bytes. The record count stays 0, and the end-of-file byte is left to the caller.
std::vector<char> BuildDbfHeader(std::span<const DbfField> fields, DbfFormat format,
                                 uint8_t codePage, const std::string& path) {
  auto refuse = [&](const std::string& defect) {
    throw HostError(ErrorKind::Argument, path + ": " + defect, "DBF CREATE");
  };
  const uint8_t version = uint8_t(format);
  if (!KnownVersion(version)) refuse("unknown table format " + Hex(version));
  if (fields.empty()) refuse("a table needs a field");
  // Keeps the header length within its 16 bits: 1000 fields take 32 + 32000 + 1 + 263 = 32296
  // bytes at most.
  if (fields.size() > 1000) refuse("more than 1000 fields");

  std::vector<DbfField> laid;
  uint32_t offset = 1;
  for (const DbfField& given : fields) {
    DbfField f = given;
    f.type = char(std::toupper(static_cast<unsigned char>(f.type)));
    std::transform(f.name.begin(), f.name.end(), f.name.begin(),
                   [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
    // These types have one possible length, so whatever the caller gave is replaced. C, N and F
    // keep theirs and are judged by FieldDefect.
    switch (f.type) {
      case 'D':
        f.length = 8;
        break;
      case 'L':
        f.length = 1;
        break;
      case 'I':
        f.length = 4;
        break;
      case 'M':
        // Plain FoxPro tables get the 4-byte binary block number; the other formats, FoxPro with
        // memo included, get 10 digits.
        f.length = version == uint8_t(DbfFormat::FoxPro) ? 4 : 10;
        break;
      default:
        break;
    }
    // C is left out on purpose of this reset: decimals given for a text field are refused below
    // instead of dropped.
    if (f.type == 'D' || f.type == 'L' || f.type == 'I' || f.type == 'M') f.decimals = 0;
    if (std::string defect = FieldDefect(f); !defect.empty()) refuse(defect);
    if (f.type == 'M' && format == DbfFormat::DBase3)
      refuse("memo field " + f.name + " needs a format with memo");
    if (f.type == 'I' && !IsFoxPro(version))
      refuse("integer field " + f.name + " needs a FoxPro format");
    for (const DbfField& other : laid) {
      if (SameName(other.name, f.name)) refuse("duplicate field name " + f.name);
    }
    f.offset = offset;
    offset += uint32_t(f.length);
    laid.push_back(std::move(f));
  }
  // offset is the record length by now, deleted flag included, and the header has 16 bits for it.
  if (offset > 0xFFFF) refuse("record longer than 65535 bytes");

  uint32_t headerLength =
      DbfLayout::kFirstField + DbfLayout::kDescriptorSize * uint32_t(laid.size()) + 1;
  if (format == DbfFormat::FoxPro) headerLength += DbfLayout::kBacklinkSize;
  // The zero fill is relied on: it gives the record count, the NULs after each name and the empty
  // backlink.
  std::vector<char> h(headerLength, '\0');
  h[DbfLayout::kVersion] = char(version);
  PutHeaderDate(h.data() + DbfLayout::kDate);
  PutLE16(h.data() + DbfLayout::kHeaderLength, headerLength);
  PutLE16(h.data() + DbfLayout::kRecordLength, offset);
  if (format == DbfFormat::FoxPro && HasMemoFile(version, laid)) h[DbfLayout::kFlags] = 0x02;
  h[DbfLayout::kCodePage] = char(codePage);
  char* d = h.data() + DbfLayout::kFirstField;
  for (const DbfField& f : laid) {
    // At most 10 characters, so byte 10 of the descriptor stays zero and ends the name.
    std::copy(f.name.begin(), f.name.end(), d);
    d[11] = f.type;
    // FoxPro reads this as the field's place in the record; dBASE ignores it.
    PutLE32(d + 12, f.offset);
    d[16] = char(f.length);
    d[17] = char(f.decimals);
    d += DbfLayout::kDescriptorSize;
  }
  *d = DbfLayout::kTerminator;
  return h;
}

// Writes exactly three bytes. The year is one byte, which reaches to 2155.
void PutHeaderDate(char* bytes) {
  const CalendarDay today = CalendarDayOf(Today().julian);
  bytes[0] = char(today.year - 1900);  // years since 1900; 2024 is 124
  bytes[1] = char(today.month);
  bytes[2] = char(today.day);
}

}  // namespace tabrix
