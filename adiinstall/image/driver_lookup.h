// Finding a driver file by the name the user gave, the same for the installer and for adiinfo:
// the name itself, then, whatever made that fail, the name with ".com" appended.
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

// Appends text to target, cutting the whole at limit characters (target holds limit + 1).
void appendCut(char* target, const char* text, std::size_t limit = kDriverNameLength);

// Opens name (room for kDriverNameLength characters) with open, and when that gives kNoFile,
// name with ".com" appended, cut to kDriverNameLength; name then becomes the name that opened.
// Returns the handle, or the failure of the last attempt.
platform::FileHandle findDriverFile(char* name, DriverOpener open);

}  // namespace adiinstall
