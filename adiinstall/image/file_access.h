// Driver file access: open an existing file for reading and writing, transfer bytes from its
// current position, open it again for the save, close. Nothing here creates, truncates or
// extends a file. Each target supplies an implementation; the tests supply an in-memory file
// system instead.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace adiinstall {

using platform::FileHandle;
using platform::kFileInUse;
using platform::kNoFile;

// Opens an existing file for reading and writing, positioned at its start, and holds it for the
// rest of the run where other programs run beside this one: no other run of the program can
// open it until this one ends. Returns a handle; kNoFile when the file is missing, is not a
// plain file or cannot be opened for writing; kFileInUse when another program holds it.
FileHandle fileOpenExisting(const char* name);

// Reads up to count bytes; fewer only at the end of the file. Returns the number read, or -1.
std::int32_t fileRead(FileHandle handle, std::uint8_t* buffer, std::size_t count);

// Opens the file that fileOpenExisting opened again under name, positioned at its start, to
// write back over the bytes read from its start. Where other programs may have changed the
// folder or the file meanwhile, what stands under the name must still be that file, no shorter
// than the bytes read from it and with those bytes unchanged. Returns a handle, or kNoFile.
FileHandle fileReopen(const char* name);

// Writes count bytes (count > 0) and makes them durable. Returns the number written, or -1.
std::int32_t fileWrite(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

// Closes the file; reports nothing.
void fileClose(FileHandle handle);

}  // namespace adiinstall
