// Finding a driver file by the name the user gave, the same for the installer and for adiinfo:
// the name itself, then, whatever made that fail, the name with ".com" appended. A name that
// cannot be held or opened whole is never cut to a shorter one, which could open a file that the
// user did not name; nor is one that the file system would cut (a part longer than 8.3 on DOS).
#pragma once

#include <cstddef>

#include "results.h"

namespace adiinstall {

// The longest name held: as long as an answer line of the installer, which the name is.
constexpr std::size_t kDriverNameLength = 80;

// The file system takes names of at most 79 characters.
constexpr std::size_t kOpenNameLength = 79;

// Opens a driver file by a name; returns a handle, kNoFile or kFileInUse.
using DriverOpener = platform::FileHandle (*)(const char* name);

// Copies name, then suffix, into target, which has room for kDriverNameLength characters and the
// terminating zero. Returns false, leaving target unchanged, when the whole does not fit.
bool joinName(char* target, const char* name, const char* suffix);

// Opens name (room for kDriverNameLength characters) with open, and when that gives kNoFile,
// name with ".com" appended; name then becomes the name that opened. A name longer than
// kOpenNameLength, or one that ".com" would make longer, is not tried. Returns the handle, or
// the failure of the last attempt (kNoFile when nothing could be tried).
platform::FileHandle findDriverFile(char* name, DriverOpener open);

}  // namespace adiinstall
