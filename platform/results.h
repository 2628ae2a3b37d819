// File handles and the result values that every layer passes up unchanged: the platform
// primitives, the programs' seams and the test seams that stand in for them.
#pragma once

#include <cstdint>

namespace platform {

// A target's file handle (a DOS or POSIX handle number, a Windows HANDLE). Handles that name a
// file are 0 or more; the results below, which name none, are negative.
using FileHandle = std::intptr_t;

constexpr FileHandle kNoFile = -1;     // missing, not a plain file, or not to be opened so
constexpr FileHandle kFileInUse = -2;  // another program holds the file (FileAccess::readWriteHeld)

// Values of an input read besides the bytes 0 to 255.
constexpr int kEndOfInput = -1;        // no byte can come any more
// Waiting was cut short by an event of the program's own: a signal on POSIX, the break handler
// (another thread) on Windows. The caller looks at what it was told and may read again.
constexpr int kInputInterrupted = -2;

}  // namespace platform
