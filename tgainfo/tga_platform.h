// Platform seam of tgainfo: standard output, standard input one character at a time, the image
// file opened for reading, the file-name limits of the target's file system, and the program's
// end. The portable core calls nothing else; each target supplies one implementation file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace tgainfo {

using platform::FileHandle;
using platform::kEndOfInput;  // platformReadChar: no character can come any more
using platform::kNoFile;      // platformOpenImage: no file could be opened

// Lengths in characters, none counting the terminating zero. A name longer than nameLimit, or one
// whose directory part is longer than directoryLimit, names no file the target can open: it is
// refused like a file that is not there, without asking the platform. The base name is cut to
// baseNameLimit characters when the extensions are tried.
struct TgaNameRules {
  std::size_t nameLimit;
  std::size_t directoryLimit;
  std::size_t baseNameLimit;
};

// The limits of the target's file system. The core clamps them to the room it has for a name.
TgaNameRules platformNameRules();

// Writes the characters to standard output; they are visible by the time the program waits for
// input or ends, so a prompt is seen before input is awaited. Returns false when they could not
// all be written.
bool platformWrite(const char* text, std::size_t length);

// Reads the next character of standard input (0 to 255), or kEndOfInput. A line ends with "\n".
int platformReadChar();

// Opens an existing plain file by name for reading only, positioned at its start. The name is
// as the user wrote it; how its letter case is matched is the target's rule. Directory
// separators may be "\" or "/". Returns a handle of 0 or more, or kNoFile.
FileHandle platformOpenImage(const char* name);

// Reads up to count bytes (count > 0); fewer only at the end of the file. Returns the number
// read, 0 at the end of the file, or -1 on a read error.
std::int32_t platformReadImage(FileHandle handle, std::uint8_t* buffer, std::size_t count);

// Closes a handle that platformOpenImage returned.
void platformCloseImage(FileHandle handle);

// Ends the program with this exit code.
[[noreturn]] void platformExit(int exitCode);

}  // namespace tgainfo
