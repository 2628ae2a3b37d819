// Standard output of tgainfo: text and signed decimal numbers gathered in a small buffer and
// handed to the platform in few writes.
#include "tga_output.h"

#include <cstddef>

#include "tga_platform.h"

namespace tgainfo {

namespace {

constexpr std::size_t kOutputBufferSize = 256;

char outputBuffer[kOutputBufferSize];
std::size_t outputLength = 0;
bool writeFailed = false;

void writeChar(char character) {
  if (outputLength == kOutputBufferSize) flushOutput();
  outputBuffer[outputLength++] = character;
}

}  // namespace

void writeText(const char* text) {
  for (; *text != '\0'; ++text) writeChar(*text);
}

void writeNumber(std::int32_t value) {
  // Worked on the magnitude as unsigned, so that the most negative value has no overflow.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    writeChar('-');
    magnitude = 0u - magnitude;
  }
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) writeChar(digits[--count]);
}

void flushOutput() {
  if (outputLength == 0) return;
  if (!platformWrite(outputBuffer, outputLength)) writeFailed = true;
  outputLength = 0;
}

bool outputFailed() { return writeFailed; }

}  // namespace tgainfo
