// dbf_test_support.cpp: temporary folders and file bytes for the DBF tests.
#include "tests/data/dbf/dbf_test_support.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "host/rt/dates.h"
#include "host/rt/usual.h"

namespace tabrix::test {
namespace {
// Gives each test a folder of its own and turns files and values into bytes and text that compare
// directly. TempDir creates the folder when constructed and removes it when destroyed, so tables
// declared after it close their files first, which Windows needs before it can delete them. The
// counter is atomic, so folders made on several threads get different numbers.
std::atomic<int> serial{0};
}

TempDir::TempDir() {
  // The clock and the random number keep test processes apart, the counter keeps folders within
  // one process apart.
  auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("tabrix-dbf-" + std::to_string(stamp) + "-" + std::to_string(random()) + "-" +
           std::to_string(serial++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string Show(const Usual& value) {
  char text[64];
  switch (value.Type()) {
    case UsualType::String:
      return "C:'" + std::string(value.AsText()) + "'";
    case UsualType::Long:
      return "N:" + std::to_string(value.AsLong());
    case UsualType::Float:
      // Fifteen digits hide binary rounding, so 0.001 prints as "0.001".
      std::snprintf(text, sizeof text, "F:%.15g(%d,%d)", value.AsFloat(), value.FloatDigits(),
                    value.FloatDecimals());
      return text;
    case UsualType::Date: {
      // Tested first because an empty date has no calendar day to convert.
      if (value.AsDate().IsEmpty()) return "D:empty";
      CalendarDay day = CalendarDayOf(value.AsDate().julian);
      std::snprintf(text, sizeof text, "D:%04d-%02d-%02d", int(day.year), int(day.month),
                    int(day.day));
      return text;
    }
    case UsualType::Logic:
      return value.AsLogic() ? "L:T" : "L:F";
    default:
      return std::string("?:") + ValType(value);
  }
}

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file must not look like an empty one.
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace tabrix::test
