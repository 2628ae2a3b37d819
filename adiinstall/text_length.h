// The length of a text, for the installer and adiinfo alike: the characters before its
// terminating zero, counted by the target's own strlen (on DOS one string instruction,
// platform/dos/runtime.cpp), which the dialogue's many texts make worth having.
#pragma once

#include <cstddef>

namespace adiinstall {

inline std::size_t textLength(const char* text) { return __builtin_strlen(text); }

// The length of the first length bytes of text without a UTF-8 character that they end inside
// of: where a text was cut at a byte count, what is left of the last character is dropped.
inline std::size_t wholeCharactersLength(const char* text, std::size_t length) {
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

}  // namespace adiinstall
