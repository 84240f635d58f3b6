// dbf_bench.cpp: opening a DBF table and reading 50 records from its middle on 10,000 and 1,000,000
// records (the cost must not grow with the table), and a sequential walk of every record with
// ReadRecords + Decode against a plain buffered fread of the same bytes. Tables are generated in a
// temporary folder and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/data/dbf/dbf_table.h"

namespace tabrix {
namespace {

const std::vector<DbfField> kFields = {{"NAME", 'C', 20, 0},
                                       {"AMOUNT", 'N', 10, 2},
                                       {"COUNT", 'N', 6, 0},
                                       {"BORN", 'D', 8, 0},
                                       {"OK", 'L', 1, 0}};

class Tables {
 public:
  Tables() {
    dir_ =
        std::filesystem::temp_directory_path() / ("tabrix-dbf-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~Tables() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // A table of records records, generated once: the header by DbfTable, the records written in
  // bulk.
  const std::string& Get(uint32_t records) {
    auto found = paths_.find(records);
    if (found != paths_.end()) return found->second;
    std::string path = (dir_ / ("t" + std::to_string(records) + ".dbf")).string();
    uint32_t length = DbfTable::Create(path, kFields, DbfFormat::DBase3)->HeaderLength();
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    std::fseek(f, long(length), SEEK_SET);
    std::vector<char> chunk;
    char record[64];
    for (uint32_t i = 0; i < records; ++i) {
      int n = std::snprintf(record, sizeof record, " %-20.20s%10.2f%6u%04u%02u%02u%c",
                            ("name " + std::to_string(i)).c_str(), i * 0.25, i % 1000000,
                            1900 + i % 200, 1 + i % 12, 1 + i % 28, i % 2 ? 'T' : 'F');
      chunk.insert(chunk.end(), record, record + n);
      if (chunk.size() > (1 << 20)) {
        std::fwrite(chunk.data(), 1, chunk.size(), f);
        chunk.clear();
      }
    }
    chunk.push_back(0x1A);
    std::fwrite(chunk.data(), 1, chunk.size(), f);
    unsigned char count[4] = {uint8_t(records), uint8_t(records >> 8), uint8_t(records >> 16),
                              uint8_t(records >> 24)};
    std::fseek(f, 4, SEEK_SET);
    std::fwrite(count, 1, 4, f);
    std::fclose(f);
    return paths_[records] = path;
  }

 private:
  std::filesystem::path dir_;
  std::map<uint32_t, std::string> paths_;
};

Tables& GetTables() {
  static Tables tables;
  return tables;
}

// Open, then read and decode 50 records from the middle.
int64_t OpenAndRead50(const std::string& path) {
  auto t = DbfTable::Open(path, {.readOnly = true});
  uint32_t middle = t->RecordCount() / 2;
  std::vector<char> record;
  int64_t sum = 0;
  for (uint32_t recno = middle; recno < middle + 50; ++recno) {
    t->ReadRecord(recno, record);
    for (int f = 0; f < int(t->Fields().size()); ++f)
      sum += int64_t(t->Decode(record.data(), f).Type());
  }
  return sum;
}

void BM_OpenAndRead50(benchmark::State& state) {
  const std::string& path = GetTables().Get(uint32_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(OpenAndRead50(path));
}
BENCHMARK(BM_OpenAndRead50)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The two sizes timed in turn, so the ratio comes from one run.
void BM_OpenAndRead50Ratio(benchmark::State& state) {
  const std::string& small = GetTables().Get(10000);
  const std::string& large = GetTables().Get(1000000);
  using Clock = std::chrono::steady_clock;
  Clock::duration smallTime{}, largeTime{};
  for (auto _ : state) {
    auto a = Clock::now();
    benchmark::DoNotOptimize(OpenAndRead50(small));
    auto b = Clock::now();
    benchmark::DoNotOptimize(OpenAndRead50(large));
    largeTime += Clock::now() - b;
    smallTime += b - a;
  }
  state.counters["large/small"] = double(largeTime.count()) / double(smallTime.count());
}
BENCHMARK(BM_OpenAndRead50Ratio)->Unit(benchmark::kMicrosecond);

// Every record by ReadRecords in blocks, decoding no field, the first or all fields.
int64_t WalkDecoding(const std::string& path, int fieldsToDecode) {
  auto t = DbfTable::Open(path, {.readOnly = true});
  std::vector<char> block;
  const uint32_t length = t->RecordLength();
  const int fields = std::min(fieldsToDecode, int(t->Fields().size()));
  int64_t sum = 0;
  for (uint32_t recno = 1;;) {
    uint32_t n = t->ReadRecords(recno, 1024, block);
    if (n == 0) break;
    for (uint32_t i = 0; i < n; ++i) {
      const char* record = block.data() + size_t(i) * length;
      sum += DbfTable::DeletedFlag(record);
      for (int f = 0; f < fields; ++f) sum += int64_t(t->Decode(record, f).Type());
    }
    recno += n;
  }
  return sum;
}

// The same bytes through a plain buffered fread.
int64_t WalkFread(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<char> buffer(64 * 1024);
  int64_t sum = 0;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), f)) sum += buffer[n - 1];
  std::fclose(f);
  return sum;
}

void BM_SequentialFread(benchmark::State& state) {
  const std::string& path = GetTables().Get(1000000);
  for (auto _ : state) benchmark::DoNotOptimize(WalkFread(path));
}
BENCHMARK(BM_SequentialFread)->Unit(benchmark::kMillisecond);

void BM_SequentialDecode(benchmark::State& state) {
  const std::string& path = GetTables().Get(1000000);
  for (auto _ : state) benchmark::DoNotOptimize(WalkDecoding(path, int(state.range(0))));
  state.SetLabel(std::to_string(state.range(0)) + " fields decoded");
}
BENCHMARK(BM_SequentialDecode)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One field of one record decoded again and again: the decoder's own cost by type.
void BM_DecodeField(benchmark::State& state) {
  auto t = DbfTable::Open(GetTables().Get(10000), {.readOnly = true});
  std::vector<char> record;
  t->ReadRecord(1234, record);
  const int field = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(t->Decode(record.data(), field).Type());
  const DbfField& f = t->Fields()[size_t(field)];
  state.SetLabel(f.name + " " + f.type + std::to_string(f.length));
}
BENCHMARK(BM_DecodeField)->DenseRange(0, 4);

void BM_SequentialRatio(benchmark::State& state) {
  const std::string& path = GetTables().Get(1000000);
  using Clock = std::chrono::steady_clock;
  Clock::duration freadTime{}, oneTime{}, allTime{};
  for (auto _ : state) {
    auto a = Clock::now();
    benchmark::DoNotOptimize(WalkFread(path));
    auto b = Clock::now();
    benchmark::DoNotOptimize(WalkDecoding(path, 1));
    auto c = Clock::now();
    benchmark::DoNotOptimize(WalkDecoding(path, 5));
    allTime += Clock::now() - c;
    oneTime += c - b;
    freadTime += b - a;
  }
  state.counters["one field/fread"] = double(oneTime.count()) / double(freadTime.count());
  state.counters["all fields/fread"] = double(allTime.count()) / double(freadTime.count());
}
BENCHMARK(BM_SequentialRatio)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabrix
