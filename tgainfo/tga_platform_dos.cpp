// The platform seam of tgainfo on DOS: standard input and output through DOS handles, with CR LF
// line ends on output, and the image opened read-only through DOS. DOS names are 8.3: a base
// name is cut to 8 characters, a path has at most 79 characters and its folder part 65.
#include "system.h"
#include "tga_platform.h"

namespace tgainfo {

static_assert(kNoImageFile == platform::kNoFile, "a handle that failed reads alike on every level");

TgaNameRules platformNameRules() { return TgaNameRules{79, 65, 8}; }

void platformWrite(const char* text, std::size_t length) { platform::writeOutput(text, length); }

int platformReadChar() {
  int character = platform::readInput();
  return character < 0 ? kEndOfInput : character;
}

int platformOpenImage(const char* name) {
  char dosName[128];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 == sizeof dosName) return kNoImageFile;
    dosName[length] = name[length] == '/' ? '\\' : name[length];
  }
  dosName[length] = '\0';
  return platform::openExistingFile(dosName, platform::FileAccess::readOnly);
}

std::int32_t platformReadImage(int handle, std::uint8_t* buffer, std::size_t count) {
  return platform::readFile(handle, buffer, count);
}

void platformCloseImage(int handle) { platform::closeFile(handle); }

void platformExit(int exitCode) { platform::exitProgram(exitCode); }

}  // namespace tgainfo
