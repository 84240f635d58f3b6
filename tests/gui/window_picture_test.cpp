// window_picture_test.cpp: WriteWindowPng writes the whole painted window, frame included, as a
// PNG file, and answers FALSE for a window that is gone or a file that cannot be written.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/gui/window.h"
#include "host/gui/window_picture.h"

namespace tabrix::test {
namespace {

// A real window is written to a PNG in a temporary folder, and the test then checks the file's raw
// bytes without decoding the image. ReadFile loads the whole file, and BigEndian picks the size
// fields out of its header. The failing calls come last because they reuse the same folder and
// window, and the final one needs the window destroyed.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian(const std::vector<unsigned char>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

TEST(WindowPicture, WritesTheWholeWindowAsAPngOfItsSize) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tabrix-window-picture";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "window.png").string();
  // A picture left by an earlier run must not be what the checks below read.
  std::filesystem::remove(path);

  auto window = MakeRef<Window>();
  ASSERT_TRUE(window->Handle());
  SetWindowPos(window->Handle(), nullptr, 10, 10, 301, 203, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window->Handle(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(WriteWindowPng(window->Handle(), path));

  const std::vector<unsigned char> png = ReadFile(path);
  // The signature takes 8 bytes and the IHDR chunk 25, so a longer file makes the unchecked
  // indexing below stay in range.
  ASSERT_GT(png.size(), 33u);
  const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 301u) << "the width of the window, frame included";
  EXPECT_EQ(BigEndian(png, 20), 203u);

  EXPECT_FALSE(WriteWindowPng(window->Handle(), (folder / "no-such-folder" / "x.png").string()));
  // The handle value is kept for the call made after Destroy.
  HWND gone = window->Handle();
  window->Destroy();
  EXPECT_FALSE(WriteWindowPng(gone, path));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tabrix::test
