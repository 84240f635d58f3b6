// png_writer.cpp: PNG output through stb_image_write.
#include "tests/support/png_writer.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FILENAME_CONVERSION
#include <stb_image_write.h>

namespace tabrix::test {

// Writes 32-bit pixels as an RGB PNG file, creating its folder when needed, and chooses the folder
// for test output.
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return false;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    // Red sits in bits 16 to 23, so 0x00FF8000 becomes the bytes 255, 128, 0; the top byte is
    // dropped.
    rgb[i * 3 + 0] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
  }
  std::error_code ignored;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error is ignored because a missing folder makes the write below fail.
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

std::string ArtifactFolder() {
  const char* env = std::getenv("TABRIX_TEST_ARTIFACTS");
  // An empty variable counts as unset.
  return env && *env ? env : "test-artifacts";
}

}  // namespace tabrix::test
