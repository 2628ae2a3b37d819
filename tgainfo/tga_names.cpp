// The name split walks the name once for its last separator and once more for the last dot
// after it; the trial names are joined from the parts.
#include "tga_names.h"

namespace tgainfo {

const char* const kTrialExtensions[kTrialExtensionCount] = {".TGA", ".WIN", ".PIX"};

namespace {

std::size_t atMost(std::size_t value, std::size_t limit) { return value < limit ? value : limit; }

bool isDirectorySeparator(char character) { return character == '\\' || character == '/'; }

char* appendPart(char* out, const char* part, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) *out++ = part[i];
  return out;
}

}  // namespace

std::size_t textLength(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

char upperCased(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                                : character;
}

TgaNameParts splitName(const char* name, const NameRules& rules) {
  std::size_t length = textLength(name);
  TgaNameParts parts{};
  parts.driveLength = (length >= 2 && name[1] == ':') ? 2 : 0;

  // The directory runs to the last separator; the file part after it is searched for the dot,
  // so that dots inside directory names ("..\SUNSET") do not count as an extension.
  std::size_t filePartStart = parts.driveLength;
  for (std::size_t i = parts.driveLength; i < length; ++i) {
    if (isDirectorySeparator(name[i])) filePartStart = i + 1;
  }
  parts.directoryStart = parts.driveLength;
  parts.directoryLength = filePartStart - parts.driveLength;

  std::size_t extensionStart = length;
  for (std::size_t i = filePartStart; i < length; ++i) {
    if (name[i] == '.') extensionStart = i;
  }
  parts.extensionStart = extensionStart;
  parts.extensionLength = length - extensionStart;
  parts.baseStart = filePartStart;
  parts.baseLength = atMost(extensionStart - filePartStart, rules.baseNameLimit);
  return parts;
}

bool shortenBaseName(const char* name, std::size_t limit, TgaNameParts* parts) {
  if (parts->baseLength <= limit) return false;
  std::size_t length = limit;
  // A byte 10xxxxxx continues the character before it.
  while (length > 0 && (static_cast<unsigned char>(name[parts->baseStart + length]) & 0xC0) == 0x80) {
    --length;
  }
  if (length == 0) return false;
  parts->baseLength = length;
  return true;
}

void buildCandidateName(const char* name, const TgaNameParts& parts, const char* extension,
                        char* candidate) {
  char* out = appendPart(candidate, name, parts.driveLength);
  out = appendPart(out, name + parts.directoryStart, parts.directoryLength);
  out = appendPart(out, name + parts.baseStart, parts.baseLength);
  out = appendPart(out, extension, textLength(extension));
  *out = '\0';
}

}  // namespace tgainfo
