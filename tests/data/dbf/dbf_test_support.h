// dbf_test_support.h: temporary folders and file bytes for the DBF tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tabrix {
class Usual;
}

namespace tabrix::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// "C:'Ann  '", "N:42", "F:12.5(8,2)", "D:2001-02-03", "D:empty", "L:T": a value and its type,
// readable in a failed expectation.
std::string Show(const Usual& value);

std::vector<char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<char>& bytes);

}  // namespace tabrix::test
