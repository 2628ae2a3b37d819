// The report texts: the image type line and the eight header values as signed numbers.
#pragma once

#include <cstdint>

#include "tga_header.h"

namespace tgainfo {

constexpr std::uint8_t kNoImageDataType = 0;

// The line, "\n" included, for an image type; null for a type that has none.
const char* imageTypeLine(std::uint8_t imageType);

// One-byte fields print as signed 8-bit numbers, two-byte fields as signed 16-bit numbers.
std::int32_t signedByteValue(std::uint8_t value);
std::int32_t signedWordValue(std::uint16_t value);

// The eight value lines, from "Color map origin" to "Image pixel size".
void writeHeaderValues(const TgaHeader& header);

}  // namespace tgainfo
