// Program-wide state of adiinstall and its sequence of stages.
#pragma once

#include <cstdint>

#include "image/driver_image.h"
#include "image/file_access.h"

namespace adiinstall {

constexpr std::size_t kInputLineLength = 80;

extern char driverName[kInputLineLength + 1];  // the name the driver file was opened under
extern FileHandle driverFile;                   // file handle, kNoFile while closed
extern DriverImage driverImage;
extern std::uint16_t layoutTag;
extern TableOffsets tableOffsets;
extern std::int16_t colorCount;  // colour bytes that a single-mode resident update copies

// Runs the whole installation once, from the banner to the resident update; returns exit code 0
// or does not return (a fatal stop or a break request ends the program).
int runInstallation();

}  // namespace adiinstall
