// grid_use_bench.cpp: USE of a grid on a DBF table of 1,000,000 records against one of 1,000.
// Binding reads the record bounds and only the window of rows around the current record, so
// both must cost about the same: the goal is within 2x. A Windows program (the grid needs a
// window), built by the Windows build and run by hand under Wine; it exits with 1 when the goal
// is missed. The tables are generated in the temporary folder and removed at the end.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bulk_table.h"
#include "grid/tabrix.h"
#include "host/data/db_server.h"
#include "host/data/dbf/dbf_table.h"
#include "host/gui/window.h"

namespace {

using namespace tabrix;

const std::vector<DbfField> kFields = {{"ID", 'N', 8, 0}, {"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2}};

// A table of `records` records, written in bulk.
std::string MakeTable(const std::string& folder, uint32_t records) {
  const std::string path = folder + "tabrix_use_bench_" + std::to_string(records) + ".dbf";
  WriteBulkTable(path, kFields, records, [](uint32_t i, char* record, std::size_t size) {
    return std::snprintf(record, size, " %8u%-20.20s%10.2f", i, ("name " + std::to_string(i)).c_str(), i * 0.25);
  });
  return path;
}

// The median time of one USE of the open table, in microseconds; the server stands on `start`.
double MedianUse(Tabrix& grid, DbServer& server, int32_t start, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    server.GoTo(start);
    const auto begin = std::chrono::steady_clock::now();
    grid.Use(Usual(Ref<Object>(&server)));
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    grid.Use(Usual());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  auto owner = MakeRef<Window>();
  auto grid = MakeRef<Tabrix>(owner, Usual(100), Point(0, 0), Dimension(600, 400));
  bool met = true;
  struct Table {
    uint32_t records;
    std::string path;
  };
  std::vector<Table> tables = {{1000, {}}, {1000000, {}}};
  for (Table& t : tables) t.path = MakeTable(folder, t.records);
  for (const char* where : {"first", "middle", "last"}) {
    double micros[2] = {};
    for (int i = 0; i < 2; ++i) {
      auto server = MakeRef<DbServer>(tables[i].path);
      const int32_t records = static_cast<int32_t>(tables[i].records);
      const int32_t start = where[0] == 'f' ? 1 : where[0] == 'm' ? records / 2 : records;
      MedianUse(*grid, *server, start, 5);  // warm the file cache
      micros[i] = MedianUse(*grid, *server, start, 51);
      server->Close();
    }
    const double ratio = micros[1] / micros[0];
    std::printf("USE at the %-6s record: %9.1f us on 1,000 records, %9.1f us on 1,000,000: %.2fx\n", where,
                micros[0], micros[1], ratio);
    met = met && ratio <= 2.0;
  }
  grid->Destroy();
  owner->Destroy();
  for (const Table& t : tables) std::remove(t.path.c_str());
  std::printf(met ? "goal met: within 2x\n" : "goal MISSED: more than 2x\n");
  return met ? 0 : 1;
}
