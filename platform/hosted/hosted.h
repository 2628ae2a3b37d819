// Primitives that only the hosted targets (POSIX, Windows) supply, where other programs run
// beside this one: what a file is, reading it at an offset, and going back to its start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace platform {

// Which file a handle names, and how long it is now: two handles of one file give the same
// volume and file numbers.
struct FileIdentity {
  std::uint64_t volume;
  std::uint64_t file;
  std::uint64_t size;
};

bool readFileIdentity(FileHandle handle, FileIdentity* identity);

// Reads up to count bytes from offset, leaving the handle's position as it was. Fewer only at
// the end of the file; -1 on an error.
std::int32_t readFileAt(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                        std::size_t count);

// Moves the handle's position to the start of the file.
bool rewindFile(FileHandle handle);

}  // namespace platform
