// Standard output of tgainfo: text and signed decimal numbers gathered in a small buffer and
// handed to the platform in few writes.
#pragma once

#include <cstdint>

namespace tgainfo {

void writeText(const char* text);

// Decimal, a "-" before negative values, no padding.
void writeNumber(std::int32_t value);

// Hands everything gathered so far to the platform; done before input is awaited and at the end.
void flushOutput();

// True once the platform could not write some of the output: the report is then incomplete.
bool outputFailed();

}  // namespace tgainfo
