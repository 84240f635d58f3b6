// bulk_table.h: a generated DBF table for the Windows benchmarks: the header by DbfTable, the
// records written in bulk, far faster than appending them one by one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"

namespace tabrix {

// Creates path as a dBASE III table of fields with count records; record(i, buffer, size) writes
// the bytes of record i (deletion flag first) into buffer and answers their number.
template <class MakeRecord>
void WriteBulkTable(const std::string& path, const std::vector<DbfField>& fields, uint32_t count,
                    MakeRecord record) {
  const uint32_t header = DbfTable::Create(path, fields, DbfFormat::DBase3)->HeaderLength();
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  std::fseek(f, static_cast<long>(header), SEEK_SET);
  std::vector<char> chunk;
  char bytes[256];
  for (uint32_t i = 1; i <= count; ++i) {
    const int n = record(i, bytes, sizeof bytes);
    chunk.insert(chunk.end(), bytes, bytes + n);
    if (chunk.size() > (1u << 20)) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  chunk.push_back(0x1A);
  std::fwrite(chunk.data(), 1, chunk.size(), f);
  const unsigned char n[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                              static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
  std::fseek(f, 4, SEEK_SET);
  std::fwrite(n, 1, 4, f);
  std::fclose(f);
}

}  // namespace tabrix
