// png_writer.h: writes 32-bit pixel buffers to PNG files for test artefacts.
#pragma once

#include <cstdint>
#include <string>

namespace tabrix::test {

// Writes width x height pixels, top row first, each 0x00RRGGBB (the layout of a 32-bit DIB section),
// to a PNG file. Answers false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels);

// Folder for test artefacts: $TABRIX_TEST_ARTIFACTS, else "test-artifacts" in the working folder.
std::string ArtifactFolder();

}  // namespace tabrix::test
