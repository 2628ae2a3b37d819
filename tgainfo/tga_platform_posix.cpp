// The platform seam of tgainfo on a POSIX host. Names are the host's full long names. An image is
// opened for reading only; "\" counts as a folder separator like "/", and a name that does not
// exist as written is matched against the folder entries without regard to letter case, since
// the tool upper-cases every name it is given.
#include <climits>

#include "system.h"
#include "tga_platform.h"

namespace tgainfo {

static_assert(kNoImageFile == platform::kNoFile, "a handle that failed reads alike on every level");

namespace {

// PATH_MAX counts the terminating zero.
constexpr std::size_t kPathRoom = PATH_MAX;

}  // namespace

TgaNameRules platformNameRules() {
  return TgaNameRules{kPathRoom - 1, kPathRoom - 1, kPathRoom - 1};
}

void platformWrite(const char* text, std::size_t length) { platform::writeOutput(text, length); }

int platformReadChar() {
  for (;;) {
    int character = platform::readInput();
    if (character != platform::kInputInterrupted) {
      return character == platform::kEndOfInput ? kEndOfInput : character;
    }
  }
}

int platformOpenImage(const char* name) {
  char given[kPathRoom];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 == kPathRoom) return kNoImageFile;
    given[length] = name[length] == '\\' ? '/' : name[length];
  }
  given[length] = '\0';
  return platform::openExistingFile(given, platform::FileAccess::readOnly);
}

std::int32_t platformReadImage(int handle, std::uint8_t* buffer, std::size_t count) {
  return platform::readFile(handle, buffer, count);
}

void platformCloseImage(int handle) { platform::closeFile(handle); }

void platformExit(int exitCode) { platform::exitProgram(exitCode); }

}  // namespace tgainfo
