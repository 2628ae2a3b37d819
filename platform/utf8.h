// UTF-8 text cut at a byte count, for every program and target: the texts that the hosted
// targets take as UTF-8 (names, the console's output) are cut at whole characters.
#pragma once

#include <cstddef>

namespace platform {

// The length of the first length bytes of text without the start of a UTF-8 character that
// they end inside of: what is left of a character cut at a byte count is dropped.
inline std::size_t wholeUtf8Length(const char* text, std::size_t length) {
  std::size_t start = length;
  // Back over the continuation bytes (10xxxxxx) to the first byte of the last character.
  while (start > 0 && length - start < 3 &&
         (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
    --start;
  }
  if (start == 0) return length;
  unsigned char first = static_cast<unsigned char>(text[start - 1]);
  std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return length - (start - 1) >= needed ? length : start - 1;
}

}  // namespace platform
