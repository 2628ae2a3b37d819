// Host-side TGA writer behind the sample image and the test fixtures: header bytes from named
// fields, and run-length encoding of 24-bit pixel rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "tga_header.h"

namespace tools {

using tgainfo::TgaHeader;

struct RgbPixel {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The 18 header bytes in file order, two-byte fields little-endian.
std::vector<std::uint8_t> encodeTgaHeader(const TgaHeader& header);

// One row of 24-bit pixels as run-length packets (runs of 2 or more repeated pixels as run
// packets, the rest as raw packets, at most 128 pixels a packet), appended to out. Pixels are
// stored blue, green, red.
void appendRunLengthRow(const std::vector<RgbPixel>& row, std::vector<std::uint8_t>* out);

// Header fields with a different value in every field and in both bytes of every word, so that a
// field read from the wrong offset or in the wrong byte order shows in the report.
TgaHeader distinctHeader(std::uint8_t imageType);

// The report's eight value lines for distinctHeader.
extern const char* const kDistinctValueLines;

// An uncompressed RGB header whose fields read otherwise as signed numbers than as unsigned: the
// bytes 200 and 128 and the words 65535, 32768 and 40000, beside the largest positive word.
TgaHeader signedValuesHeader();

// The report's lines for signedValuesHeader, from the image type on.
extern const char* const kSignedValueLines;

}  // namespace tools
