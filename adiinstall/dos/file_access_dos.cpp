// Driver file access on DOS, on the platform primitives: only an existing plain file is opened,
// for reading and writing. One program runs at a time, so the file cannot change between the
// load and the save and the reopen is a plain open.
#include "image/file_access.h"

#include "system.h"

namespace adiinstall {

FileHandle fileOpenExisting(const char* name) {
  return platform::openExistingFile(name, platform::FileAccess::readWrite);
}

std::int32_t fileRead(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  return platform::readFile(handle, buffer, count);
}

FileHandle fileReopen(const char* name) { return fileOpenExisting(name); }

std::int32_t fileWrite(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  return platform::writeFile(handle, buffer, count);
}

void fileClose(FileHandle handle) { platform::closeFile(handle); }

}  // namespace adiinstall
