// The held file on DOS: only an existing plain file is opened, for reading and writing. One
// program runs at a time, so the file cannot change between the load and the save, and the save
// opens the name again as the load did.
#include "held_file.h"
#include "system.h"

namespace platform {

FileHandle openHeldFile(const char* name) { return openExistingFile(name, FileAccess::readWrite); }

std::int32_t readHeldFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  return readFile(handle, buffer, count);
}

FileHandle reopenHeldFile(const char* name) { return openHeldFile(name); }

std::int32_t writeHeldFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  return writeFile(handle, buffer, count);
}

void closeHeldFile(FileHandle handle) { closeFile(handle); }

}  // namespace platform
