// Driver file access: open an existing file for reading and writing, transfer bytes from its
// current position, close. Nothing here creates, truncates or extends a file. The programs build
// it on the target's platform primitives; the tests supply an in-memory file system instead.
#pragma once

#include <cstddef>
#include <cstdint>

namespace adiinstall {

constexpr int kNoFile = -1;

// Opens an existing file for reading and writing, positioned at its start. Returns a handle, or
// kNoFile when the file is missing, is not a plain file or cannot be opened for writing.
int fileOpenExisting(const char* name);

// Reads up to count bytes; fewer only at the end of the file. Returns the number read, or -1.
std::int32_t fileRead(int handle, std::uint8_t* buffer, std::size_t count);

// Writes count bytes (count > 0) and makes them durable. Returns the number written, or -1.
std::int32_t fileWrite(int handle, const std::uint8_t* buffer, std::size_t count);

// Closes the file; reports nothing.
void fileClose(int handle);

}  // namespace adiinstall
