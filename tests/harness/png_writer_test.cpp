// png_writer_test.cpp: test artefacts are valid PNG files of the captured size.
#include "tests/support/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace tabrix::test {
namespace {

// A 7 by 3 image goes through WritePng and is read back, so that the signature and the big-endian
// sizes in the header can be compared, and calls with a zero width or null pixels must be refused.
std::uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngWriter, WritesSignatureAndSize) {
  std::vector<std::uint32_t> pixels(7 * 3, 0x00FF8000);
  std::string path = ArtifactFolder() + "/png_writer_test.png";
  ASSERT_TRUE(WritePng(path, 7, 3, pixels.data()));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // The size fields end at byte 24, so stopping here on a short file keeps BigEndian32, which
  // checks no bounds, inside the vector.
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  EXPECT_EQ(BigEndian32(bytes, 16), 7u);  // IHDR width
  EXPECT_EQ(BigEndian32(bytes, 20), 3u);  // IHDR height
  std::remove(path.c_str());
}

TEST(PngWriter, RefusesEmptyImages) {
  std::uint32_t pixel = 0;
  EXPECT_FALSE(WritePng(ArtifactFolder() + "/empty.png", 0, 1, &pixel));
  EXPECT_FALSE(WritePng(ArtifactFolder() + "/empty.png", 1, 1, nullptr));
}

}  // namespace
}  // namespace tabrix::test
