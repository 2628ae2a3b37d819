// Every text goes to platform::writeOutput as it is made; a number is formed right to left in a
// field of its own.
#include "tga_output.h"

#include "system.h"
#include "tga_names.h"

namespace tgainfo {

void writeText(const char* text) { writeText(text, textLength(text)); }

void writeText(const char* text, std::size_t length) { platform::writeOutput(text, length); }

void writeNumber(std::int32_t value) {
  // Worked on the magnitude as unsigned, so that the most negative value has no overflow.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  char digits[11];
  std::size_t start = sizeof digits;
  do {
    digits[--start] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--start] = '-';
  writeText(digits + start, sizeof digits - start);
}

}  // namespace tgainfo
