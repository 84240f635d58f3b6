// memo_file.h: MemoFile, the DBT (dBASE III, dBASE IV) or FPT (FoxPro) file holding a table's memo
// texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/data/dbf/file.h"

namespace tabrix {

enum class MemoKind : uint8_t {
  Dbt3,  // 512-byte blocks; a text runs to its first 0x1A
  Dbt4,  // block size in the header (little endian); FF FF 08 00 and a length that counts those 8
         // bytes
  Fpt,   // block size in the header (big endian); a type and a length, both big endian
};

// Every memo file starts with a 512-byte header holding the next free block. A write appends new
// blocks (old ones are never reused) under a lock, so writers in several processes do not collide;
// a next free block inside the file (a damaged header) is taken as the end of the file.
// Faults throw HostError(ErrorKind::Data) naming the file, the offset and the defect.
class MemoFile {
 public:
  static constexpr uint32_t kHeaderSize = 512;

  static std::unique_ptr<MemoFile> Open(const std::string& path, MemoKind kind, FileMode mode);
  // Writes an empty memo file (replacing any file of that name).
  static void Create(const std::string& path, MemoKind kind);

  const std::string& Path() const { return file_->Path(); }
  uint32_t BlockSize() const { return blockSize_; }
  // The text starting at block; "" for block 0.
  std::string Read(uint32_t block);
  // Appends text in new blocks and answers the first; 0 (no block) for "".
  uint32_t Write(std::string_view text);

 private:
  MemoFile(std::unique_ptr<File> file, MemoKind kind, uint32_t blockSize)
      : file_(std::move(file)), kind_(kind), blockSize_(blockSize) {}
  [[noreturn]] void Fail(const std::string& defect, uint64_t offset) const;

  std::unique_ptr<File> file_;
  MemoKind kind_;
  uint32_t blockSize_;
};

}  // namespace tabrix
