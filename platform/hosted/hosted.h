// Primitives that only the hosted targets (POSIX, Windows) supply, where other programs run
// beside this one: what a file is, reading it at an offset, going back to its start, the name a
// file was found under and a write made whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"
#include "system.h"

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

// openExistingFile, leaving in found (kNameRoom + 1 bytes) the name under which the file was
// found: the name as given, or the one that matching letter case led to where the target matches
// it itself (POSIX). A name longer than kNameRoom is not opened.
FileHandle openExistingFileFound(const char* name, FileAccess access, char* found);

// Writes count bytes (count > 0) at the handle's position and makes them durable, as one step
// that the program's own limits and signals cannot cut into: a write that a limit would cut
// short is refused before anything is written, and a break or ending signal that arrives
// meanwhile takes effect after the flush. Returns count, or -1.
std::int32_t writeFileWhole(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

}  // namespace platform
