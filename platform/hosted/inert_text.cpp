// Control characters in text for a terminal or console, shown inert.
#include "hosted/inert_text.h"

namespace platform {

bool writeInert(const char* text, std::size_t length, bool (*write)(const char*, std::size_t)) {
  char shown[512];
  std::size_t used = 0;
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (used + 2 > sizeof shown) {
      if (!write(shown, used)) return false;
      used = 0;
    }
    if ((c < 32 && c != '\n') || c == 127) {
      shown[used++] = '^';
      shown[used++] = static_cast<char>(c ^ 0x40);
    } else {
      shown[used++] = static_cast<char>(c);
    }
  }
  return write(shown, used);
}

}  // namespace platform
