// Driver file access on DOS, on the platform primitives: only an existing plain file is opened,
// for reading and writing. One program runs at a time, so the file cannot change between the
// load and the save and the reopen is a plain open.
#include "file_access.h"

#include "system.h"

namespace adiinstall {

static_assert(kNoFile == platform::kNoFile, "a handle that failed reads alike on every level");

int fileOpenExisting(const char* name) {
  return platform::openExistingFile(name, platform::FileAccess::readWrite);
}

std::int32_t fileRead(int handle, std::uint8_t* buffer, std::size_t count) {
  return platform::readFile(handle, buffer, count);
}

int fileReopen(const char* name) { return fileOpenExisting(name); }

std::int32_t fileWrite(int handle, const std::uint8_t* buffer, std::size_t count) {
  return platform::writeFile(handle, buffer, count);
}

void fileClose(int handle) { platform::closeFile(handle); }

}  // namespace adiinstall
