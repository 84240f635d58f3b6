// data_bench.cpp: the table server's costs: a sequential walk against a plain buffered read of the
// same bytes, building an order on 1,000,000 records, and open plus 50 reads from the middle of a
// large table against a small one. Tables are generated in a temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/data/db_server.h"

namespace tabrix {
namespace {

namespace fs = std::filesystem;

// A folder removed with its tables when the benchmark exits.
class BenchDir {
 public:
  BenchDir() : path_(fs::temp_directory_path() / ("tabrix-data-bench-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

BenchDir& Dir() {
  static BenchDir dir;
  return dir;
}

// NAME C 20, CITY C 20, AGE N 3, SOLD D 8, PRICE N 8.2: 60 bytes a record.
const std::vector<FieldDef>& Fields() {
  static const std::vector<FieldDef> fields{{"NAME", "C", 20, 0}, {"CITY", "C", 20, 0}, {"AGE", "N", 3, 0},
                                            {"SOLD", "D", 8, 0}, {"PRICE", "N", 8, 2}};
  return fields;
}

void Put(char* at, const char* text, std::size_t width) {
  std::memset(at, ' ', width);
  std::memcpy(at, text, std::min(width, std::strlen(text)));
}

// A table of count records, made once: the header by the table layer, the records written in bulk.
std::string Table(uint32_t count) {
  const std::string path = Dir().File("t" + std::to_string(count) + ".dbf");
  if (fs::exists(path)) return path;
  DbServer::Create(path, Fields())->Close();
  std::vector<char> header(32);
  FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f || std::fread(header.data(), 1, header.size(), f) != header.size()) std::abort();
  const uint32_t headerLength = uint8_t(header[8]) | uint32_t(uint8_t(header[9])) << 8;
  const uint32_t recordLength = uint8_t(header[10]) | uint32_t(uint8_t(header[11])) << 8;
  std::fseek(f, long(headerLength), SEEK_SET);
  std::vector<char> chunk;
  char text[32];
  for (uint32_t r = 1; r <= count; ++r) {
    const std::size_t at = chunk.size();
    chunk.resize(at + recordLength, ' ');
    char* rec = chunk.data() + at;
    std::snprintf(text, sizeof text, "Name%07u", (r * 7919u) % count);
    Put(rec + 1, text, 20);
    std::snprintf(text, sizeof text, "City%03u", r % 500);
    Put(rec + 21, text, 20);
    std::snprintf(text, sizeof text, "%3u", r % 100);
    Put(rec + 41, text, 3);
    Put(rec + 44, "20010203", 8);
    std::snprintf(text, sizeof text, "%8.2f", (r % 10000) / 4.0);
    Put(rec + 52, text, 8);
    if (chunk.size() >= (1 << 20) || r == count) {
      std::fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  std::fputc(0x1A, f);
  const unsigned char n[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
  std::fseek(f, 4, SEEK_SET);
  std::fwrite(n, 1, 4, f);
  std::fclose(f);
  return path;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The same bytes through fread in 64 KB blocks, one byte of each block looked at.
uint64_t PlainRead(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<char> buffer(64 * 1024);
  uint64_t sum = 0;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f)) sum += uint8_t(buffer[n - 1]);
  std::fclose(f);
  return sum;
}

// The same bytes record by record through the stream's buffer, one byte of each record looked at.
uint64_t PlainReadByRecord(const std::string& path, uint32_t headerLength, uint32_t recordLength) {
  FILE* f = std::fopen(path.c_str(), "rb");
  std::fseek(f, long(headerLength), SEEK_SET);
  std::vector<char> record(recordLength);
  uint64_t sum = 0;
  while (std::fread(record.data(), 1, recordLength, f) == recordLength) sum += uint8_t(record[41]);
  std::fclose(f);
  return sum;
}

// Sequential SKIP + FIELDGET over 200,000 records against plain buffered reads of the file.
void BM_SequentialSkipFieldGetVersusPlainRead(benchmark::State& state) {
  const uint32_t count = 200000;
  const std::string path = Table(count);
  auto server = MakeRef<DbServer>(path);
  const uint32_t headerLength = server->Table().HeaderLength();
  const uint32_t recordLength = server->Table().RecordLength();
  double plain = 0, byRecord = 0, walk = 0;
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    benchmark::DoNotOptimize(PlainRead(path));
    plain += Seconds(t0);
    t0 = Clock::now();
    benchmark::DoNotOptimize(PlainReadByRecord(path, headerLength, recordLength));
    byRecord += Seconds(t0);
    t0 = Clock::now();
    int64_t sum = 0;
    for (server->GoTop(); !server->Eof(); server->Skip(1)) sum += server->FieldGet(3).AsLong();
    benchmark::DoNotOptimize(sum);
    walk += Seconds(t0);
  }
  const double n = double(state.iterations()) * count;
  state.counters["fread_ns_per_record"] = plain / n * 1e9;
  state.counters["fread_by_record_ns_per_record"] = byRecord / n * 1e9;
  state.counters["server_ns_per_record"] = walk / n * 1e9;
  state.counters["ratio"] = walk / plain;
  state.counters["ratio_by_record"] = walk / byRecord;
}
BENCHMARK(BM_SequentialSkipFieldGetVersusPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// The calling thread's processor time (user and system) in seconds: steadier than the clock on a
// loaded machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Sequential SKIP + FIELDGET of every field over 200,000 records against 64 KB block reads of the
// same file, both in the thread's processor time.
void BM_SequentialSkipEveryFieldGetVersusPlainRead(benchmark::State& state) {
  const uint32_t count = 200000;
  const std::string path = Table(count);
  auto server = MakeRef<DbServer>(path);
  const int32_t fields = server->FCount();
  double plain = 0, walk = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    benchmark::DoNotOptimize(PlainRead(path));
    plain += ThreadSeconds() - t0;
    t0 = ThreadSeconds();
    int64_t sum = 0;
    for (server->GoTop(); !server->Eof(); server->Skip(1)) {
      for (int32_t f = 1; f <= fields; ++f) sum += server->FieldGet(f).IsNil() ? 0 : 1;
    }
    benchmark::DoNotOptimize(sum);
    walk += ThreadSeconds() - t0;
  }
  const double n = double(state.iterations()) * count;
  state.counters["fread_ns_per_record"] = plain / n * 1e9;
  state.counters["server_ns_per_record"] = walk / n * 1e9;
  state.counters["ratio"] = walk / plain;
}
BENCHMARK(BM_SequentialSkipEveryFieldGetVersusPlainRead)->Unit(benchmark::kMillisecond)->Iterations(7);

// The walk alone, without reading a field: what the server adds to the decoder's cost.
void BM_SequentialSkipOnly(benchmark::State& state) {
  const uint32_t count = 200000;
  auto server = MakeRef<DbServer>(Table(count));
  for (auto _ : state) {
    int64_t n = 0;
    for (server->GoTop(); !server->Eof(); server->Skip(1)) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.counters["ns_per_record"] =
      benchmark::Counter(double(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequentialSkipOnly)->Unit(benchmark::kMillisecond);

// Building an order on 1,000,000 records: by NAME (a text key, 0) or by AGE (a number, 1).
void BM_CreateOrderOn1MRecords(benchmark::State& state) {
  const std::string path = Table(1000000);
  auto server = MakeRef<DbServer>(path);
  const char* key = state.range(0) == 0 ? "NAME" : "AGE";
  for (auto _ : state) {
    server->CreateOrder("KEYS", key);
    benchmark::DoNotOptimize(server->OrderKeyCount());
  }
  state.SetLabel(std::string("key ") + key);
}
BENCHMARK(BM_CreateOrderOn1MRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the table (as USE does) and reading 50 records from its middle.
double OpenAndRead50(const std::string& path, uint32_t count) {
  const Clock::time_point t0 = Clock::now();
  auto server = MakeRef<DbServer>(path);
  int64_t sum = 0;
  for (int i = 0; i < 50; ++i) {
    server->GoTo(int32_t(count / 2 + uint32_t(i) * 37));
    sum += server->FieldGet(3).AsLong() + int64_t(server->FieldGet(1).AsText().size());
  }
  benchmark::DoNotOptimize(sum);
  server->Close();
  return Seconds(t0);
}

void BM_OpenAndRead50FromTheMiddle(benchmark::State& state) {
  const std::string small = Table(10000), large = Table(1000000);
  double smallTime = 0, largeTime = 0;
  for (auto _ : state) {
    smallTime += OpenAndRead50(small, 10000);
    largeTime += OpenAndRead50(large, 1000000);
  }
  state.counters["us_10k"] = smallTime / double(state.iterations()) * 1e6;
  state.counters["us_1m"] = largeTime / double(state.iterations()) * 1e6;
  state.counters["ratio"] = largeTime / smallTime;
}
BENCHMARK(BM_OpenAndRead50FromTheMiddle)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace tabrix
