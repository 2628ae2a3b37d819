// Program-wide state of adiinstall and its sequence of stages.
#pragma once

#include <cstdint>

#include "image/driver_image.h"
#include "results.h"

namespace adiinstall {

using platform::FileHandle;
using platform::kFileInUse;
using platform::kNoFile;

constexpr std::size_t kInputLineLength = 80;

// With driverImage, layoutTag and tableOffsets (image/driver_image.h):
extern char driverName[kInputLineLength + 1];  // the name the driver file was opened under
extern FileHandle driverFile;                   // file handle, kNoFile while closed
extern std::int16_t colorCount;  // colour bytes that a single-mode resident update copies
extern bool breaksHeld;          // from the save to the end of the resident update (console.h)

// Computes the table offsets; refuses a driver whose tables do not lie within the bytes read
// from its file, so that no edit is silently lost and nothing beyond the image is touched.
void locateTables();

// Runs the whole installation once, from the banner to the resident update, on the program-wide
// state as the program starts with it (the image all zero); returns exit code 0 or does not
// return (a fatal stop or a break request ends the program).
int runInstallation();

// Puts the program-wide state back as the program starts with it, for a further run in the same
// process (the tests run the sequence many times). A program's first run needs no reset: its
// zero-filled data starts cleared, once.
void resetProgramState();

}  // namespace adiinstall
