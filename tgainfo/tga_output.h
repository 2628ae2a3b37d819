// Standard output of tgainfo: text and signed decimal numbers, handed to the platform, which
// gathers them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tgainfo {

void writeText(const char* text);

// Decimal, a "-" before negative values, no padding.
void writeNumber(std::int32_t value);

// The text as far as length goes.
void writeText(const char* text, std::size_t length);

}  // namespace tgainfo
