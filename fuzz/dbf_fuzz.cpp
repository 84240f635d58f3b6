// dbf_fuzz.cpp: a fuzzed table and memo file opened, every record and field decoded, then one
// append and one memo write. Input: a 2-byte little-endian length of the table's bytes, the table,
// and the rest as its memo file (written under both memo names). Every fault must be a HostError.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"
#include "host/rt/host_error.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

// A folder of this process for the fuzzed files, removed at exit.
struct Folder {
  Folder()
      : path(std::filesystem::temp_directory_path() /
             ("tabrix-dbf-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void Put(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxInput) return 0;
  size_t tableSize = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
  const uint8_t* table = data + 2;
  const uint8_t* memo = table + tableSize;
  size_t memoSize = size - 2 - tableSize;
  static const Folder files;
  const std::filesystem::path& folder = files.path;
  Put(folder / "f.dbf", table, tableSize);
  Put(folder / "f.dbt", memo, memoSize);
  Put(folder / "f.fpt", memo, memoSize);
  try {
    auto t = tabrix::DbfTable::Open((folder / "f.dbf").string());
    std::vector<char> record;
    uint32_t count = t->RecordCount();
    for (uint32_t recno = 1; recno <= count; ++recno) {
      if (!t->ReadRecord(recno, record)) break;
      for (size_t f = 0; f < t->Fields().size(); ++f) {
        try {
          t->Decode(record.data(), int(f));
        } catch (const tabrix::HostError&) {
        }
      }
    }
    uint32_t recno = t->AppendBlank();
    t->ReadRecord(recno, record);
    for (size_t f = 0; f < t->Fields().size(); ++f) {
      const char type = t->Fields()[f].type;
      try {
        t->WriteField(recno, int(f),
                      type == 'C' || type == 'M' ? tabrix::Usual("fuzz") : tabrix::Usual(1),
                      record);
        t->Decode(record.data(), int(f));
      } catch (const tabrix::HostError&) {
      }
    }
  } catch (const tabrix::HostError&) {
  }
  return 0;
}
