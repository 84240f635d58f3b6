// memo_file.cpp: reading and appending memo blocks of DBT and FPT files.
#include "host/data/dbf/memo_file.h"

#include <algorithm>
#include <vector>

#include "host/data/dbf/byte_order.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

// Stores each memo text as a run of whole blocks and finds it again by the number of its first
// block, for three file layouts. Opening takes the block size from the header; a block's offset is
// its number times that size. A write encodes and pads the text first, then, under the header
// lock, picks the blocks, fills them and moves the next-free pointer. Reading takes no lock.
constexpr char kDbt4Signature[4] = {char(0xFF), char(0xFF), char(0x08), char(0x00)};
constexpr uint32_t kFptBlockSize = 64;  // FoxPro's default
constexpr uint32_t kDbtBlockSize = 512;
constexpr uint32_t kFptText = 1;

// Rounds the 512-byte header up to whole blocks: a size of 64 gives (512 + 63) / 64 = 8, a size of
// 512 gives 1. The result is at least 1, which leaves block 0 free to mean "no memo". blockSize
// must not be 0.
uint32_t FirstDataBlock(uint32_t blockSize) {
  return (MemoFile::kHeaderSize + blockSize - 1) / blockSize;
}

}  // namespace

void MemoFile::Fail(const std::string& defect, uint64_t offset) const {
  throw HostError(ErrorKind::Data, Path() + ": " + defect + " at offset " + std::to_string(offset),
                  "MEMO");
}

std::unique_ptr<MemoFile> MemoFile::Open(const std::string& path, MemoKind kind, FileMode mode) {
  auto file = File::Open(path, mode);
  char header[kHeaderSize];
  size_t got = file->ReadAt(0, header, sizeof header);
  uint32_t blockSize = kDbtBlockSize;
  if (kind == MemoKind::Dbt4) {
    blockSize = GetLE16(header + 20);
    if (blockSize == 0) blockSize = kDbtBlockSize;  // written by dBASE III tools
  } else if (kind == MemoKind::Fpt) {
    blockSize = GetBE16(header + 6);
  }
  // Built before the checks so that Fail can name the path. Truncation is tested first because the
  // missing bytes read as zeros and would pass for a block size of 0 in an FPT file.
  std::unique_ptr<MemoFile> memo(new MemoFile(std::move(file), kind, blockSize));
  if (got < kHeaderSize) {
    memo->Fail("memo header truncated: " + std::to_string(got) + " of 512 bytes", got);
  }
  if (blockSize == 0) memo->Fail("memo block size 0", 6);
  return memo;
}

void MemoFile::Create(const std::string& path, MemoKind kind) {
  auto file = File::Open(path, FileMode{.readOnly = false, .exclusive = true, .create = true});
  char header[kHeaderSize] = {};
  if (kind == MemoKind::Fpt) {
    PutBE32(header, FirstDataBlock(kFptBlockSize));
    PutBE16(header + 6, kFptBlockSize);
  } else {
    PutLE32(header, FirstDataBlock(kDbtBlockSize));
    if (kind == MemoKind::Dbt3) header[16] = 0x03;  // dBASE III's version byte
    if (kind == MemoKind::Dbt4) PutLE16(header + 20, kDbtBlockSize);
  }
  file->WriteAt(0, header, sizeof header);
}

std::string MemoFile::Read(uint32_t block) {
  if (block == 0) return {};
  uint64_t offset = uint64_t(block) * blockSize_;
  uint64_t size = file_->Size();
  if (block < FirstDataBlock(blockSize_))
    Fail("memo block " + std::to_string(block) + " inside the header", offset);
  if (offset >= size) {
    Fail("memo block " + std::to_string(block) + " past the end (" + std::to_string(size) +
             " bytes)",
         offset);
  }
  uint64_t available = size - offset;
  std::string text;
  if (kind_ == MemoKind::Dbt3) {
    // The text runs to its first 0x1A (dBASE writes two); a last text may end with the file.
    char chunk[kDbtBlockSize];
    for (uint64_t at = offset; at < size; at += sizeof chunk) {
      // got leaves out the zeros that pad a short read, so they never enter the text.
      size_t got = file_->ReadAt(at, chunk, sizeof chunk);
      const char* end = std::find(chunk, chunk + got, '\x1A');
      text.append(chunk, size_t(end - chunk));
      if (end != chunk + got || got < sizeof chunk) break;
    }
    return text;
  }
  char head[8];
  if (available < sizeof head)
    Fail("memo block " + std::to_string(block) + " header truncated", offset);
  file_->ReadAt(offset, head, sizeof head);
  uint64_t length;
  if (kind_ == MemoKind::Dbt4) {
    if (!std::equal(head, head + 4, kDbt4Signature)) {
      Fail("memo block " + std::to_string(block) + " lacks the FF FF 08 00 signature", offset);
    }
    length = GetLE32(head + 4);
    // This length includes the 8-byte head: 108 means 100 bytes of text, and 8 an empty text.
    // Anything smaller would wrap around in the subtraction below.
    if (length < sizeof head)
      Fail("memo length " + std::to_string(length) + " below 8", offset + 4);
    length -= sizeof head;
  } else {
    length = GetBE32(head + 4);
  }
  // available is at least 8 here, so the subtraction cannot wrap. Testing before the resize keeps
  // a damaged length from causing a huge allocation.
  if (length > available - sizeof head) {
    Fail("memo length " + std::to_string(length) + " past the end of the file", offset + 4);
  }
  text.resize(length);
  file_->ReadAt(offset + sizeof head, text.data(), length);
  return text;
}

uint32_t MemoFile::Write(std::string_view text) {
  if (text.empty()) return 0;
  if (kind_ == MemoKind::Dbt3 && text.find('\x1A') != std::string_view::npos) {
    // The byte ends a dBASE III memo: the rest of the text would be lost on reading.
    throw HostError(ErrorKind::Argument, Path() + ": a dBASE III memo cannot hold the byte 0x1A",
                    "MEMO");
  }
  if (text.size() > 0x7FFFFFF0u) {
    throw HostError(ErrorKind::Argument, Path() + ": memo text too long", "MEMO");
  }
  std::vector<char> data;
  if (kind_ == MemoKind::Dbt3) {
    data.assign(text.begin(), text.end());
    data.insert(data.end(), {'\x1A', '\x1A'});
  } else {
    data.resize(8);
    if (kind_ == MemoKind::Dbt4) {
      std::copy(kDbt4Signature, kDbt4Signature + 4, data.begin());
      PutLE32(data.data() + 4, uint32_t(text.size() + 8));
    } else {
      PutBE32(data.data(), kFptText);
      PutBE32(data.data() + 4, uint32_t(text.size()));
    }
    data.insert(data.end(), text.begin(), text.end());
  }
  // An FPT text of 100 bytes makes 108 with its head, so (108 + 63) / 64 = 2 blocks, padded to 128
  // bytes.
  uint64_t blocks = (data.size() + blockSize_ - 1) / blockSize_;
  data.resize(blocks * blockSize_, kind_ == MemoKind::Dbt3 ? '\x1A' : '\0');

  // The file size must be read under the lock: it decides where the text goes, and two writers
  // seeing the same size would pick the same blocks.
  FileLock lock(*file_, kLockOffset, 1);
  char head[4];
  file_->ReadAt(0, head, sizeof head);
  uint32_t next = kind_ == MemoKind::Fpt ? GetBE32(head) : GetLE32(head);
  uint64_t size = file_->Size();
  uint64_t end = (size + blockSize_ - 1) / blockSize_;  // the first block wholly past the data
  if (next > end) {
    Fail("next free block " + std::to_string(next) + " outside the file (" + std::to_string(size) +
             " bytes)",
         0);
  }
  // A damaged pointer into the header or the written texts: new texts go after all of them.
  const uint64_t first = std::max<uint64_t>(end, FirstDataBlock(blockSize_));
  if (first + blocks > UINT32_MAX) Fail("memo file full", 0);
  // The text goes out before the pointer, so a failed write leaves the header unchanged, still a
  // value that the next write accepts.
  file_->WriteAt(first * blockSize_, data.data(), data.size());
  char updated[4];
  uint32_t after = uint32_t(first + blocks);
  kind_ == MemoKind::Fpt ? PutBE32(updated, after) : PutLE32(updated, after);
  file_->WriteAt(0, updated, sizeof updated);
  return uint32_t(first);
}

}  // namespace tabrix
