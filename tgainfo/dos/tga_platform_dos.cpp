// The file names of tgainfo on DOS: 8.3 names, a base name cut to 8 characters, a path of at
// most 79 characters and a folder part of at most 65; "/" is passed to DOS as "\", and the
// letters a to z upper-cased.
#include "system.h"
#include "tga_platform.h"

namespace tgainfo {

TgaNameRules platformNameRules() { return TgaNameRules{79, 65, 8}; }

FileHandle platformOpenImage(const char* name) {
  char dosName[128];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 == sizeof dosName) return kNoFile;
    char c = name[length];
    dosName[length] = c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  dosName[length] = '\0';
  return platform::openExistingFile(dosName, platform::FileAccess::readOnly);
}

}  // namespace tgainfo
