// The parts of tgainfo's platform seam that are the same on every target: standard output, the
// image's reads and close, and the program's end, all on the target's platform primitives.
#include "system.h"
#include "tga_platform.h"

namespace tgainfo {

bool platformWrite(const char* text, std::size_t length) {
  return platform::writeOutput(text, length);
}

int platformReadChar() {
  for (;;) {
    int character = platform::readInput();
    if (character != platform::kInputInterrupted) return character;
  }
}

std::int32_t platformReadImage(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  return platform::readFile(handle, buffer, count);
}

void platformCloseImage(FileHandle handle) { platform::closeFile(handle); }

void platformExit(int exitCode) { platform::exitProgram(exitCode); }

}  // namespace tgainfo
