// Fuzz target: parseNumber and parseHexByte against plain reference readers written here from
// the number rules, with strtoull doing the arithmetic.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stages/prompts.h"
#include "stages/vector_number.h"

using namespace adiinstall;

namespace {

// Blanks, at most one sign, "$" for hexadecimal, then nothing but digits of that base; decimal
// up to 2147483647, hexadecimal up to 32 bits, negated as a 32-bit pattern.
bool referenceNumber(const std::string& text, std::int32_t* value) {
  *value = 0;
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  std::string digits = text.substr(i);
  if (digits.empty()) return false;
  for (char c : digits) {
    unsigned char u = static_cast<unsigned char>(c);
    if (base == 16 ? !std::isxdigit(u) : !std::isdigit(u)) return false;
  }
  errno = 0;
  unsigned long long number = std::strtoull(digits.c_str(), nullptr, base);
  if (errno == ERANGE) return false;
  if (number > (base == 10 ? 2147483647ull : 0xFFFFFFFFull)) return false;
  std::uint32_t bits = static_cast<std::uint32_t>(number);
  if (negative) bits = 0u - bits;
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

int hexDigit(char c) {
  static const char kDigits[] = "0123456789abcdef0123456789ABCDEF";
  if (c == '\0') return -1;
  const char* found = std::strchr(kDigits, c);
  return found == nullptr ? -1 : static_cast<int>((found - kDigits) % 16);
}

// The first hexadecimal digit anywhere, and the character right after it if that is one too.
bool referenceHexByte(const std::string& text, std::uint8_t* value) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    int first = hexDigit(text[i]);
    if (first < 0) continue;
    int second = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
    *value = static_cast<std::uint8_t>(second < 0 ? first : first * 16 + second);
    return true;
  }
  return false;
}

[[noreturn]] void mismatch(const char* routine, const std::string& text) {
  std::fprintf(stderr, "%s differs from the reference for \"%s\"\n", routine, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An answer is at most 80 characters, any of them a NUL; longer texts are read the same way.
  std::string text(reinterpret_cast<const char*>(data), size < 120 ? size : 120);

  std::int32_t value = 77;
  std::int32_t expected = 0;
  bool ok = parseNumber(text.data(), text.size(), &value);
  if (ok != referenceNumber(text, &expected) || value != expected) mismatch("parseNumber", text);

  std::uint8_t hex = 0;
  std::uint8_t expectedHex = 0;
  bool hexOk = parseHexByte(text.data(), text.size(), &hex);
  bool expectedOk = referenceHexByte(text, &expectedHex);
  if (hexOk != expectedOk || (hexOk && hex != expectedHex)) mismatch("parseHexByte", text);
  return 0;
}
