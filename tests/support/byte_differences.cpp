// Where two byte strings differ.
#include "byte_differences.h"

#include <cstdio>

namespace test_support {

std::string byteDifferences(const std::vector<std::uint8_t>& actual,
                            const std::vector<std::uint8_t>& expected) {
  std::string text;
  if (actual.size() != expected.size()) {
    text += "size " + std::to_string(actual.size()) + " instead of " +
            std::to_string(expected.size()) + "; ";
  }
  int shown = 0;
  for (std::size_t i = 0; i < actual.size() && i < expected.size() && shown < 8; ++i) {
    if (actual[i] == expected[i]) continue;
    char line[64];
    std::snprintf(line, sizeof line, "offset 0x%04zX: %02X instead of %02X; ", i, actual[i],
                  expected[i]);
    text += line;
    ++shown;
  }
  return text;
}

}  // namespace test_support
