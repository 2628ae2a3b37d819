// Loading a driver file's start into the image, one way for every program that works on a
// driver: the installer, adiinfo and adiset. The load has three steps, in this order: the read,
// the layout tag, the tables. The installer takes each step at its own point of its sequence
// and stops with its own message; the others take them together with loadDriver.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace adiinstall {

// Reads up to count bytes from an open file; fewer only at its end. Returns the number read,
// or -1. platform::readHeldFile for a file opened with platform::openHeldFile, platform::readFile
// for one opened with platform::openExistingFile.
using FileReader = std::int32_t (*)(platform::FileHandle file, std::uint8_t* buffer,
                                    std::size_t count);

// Reads up to count bytes of an open file from offset, leaving its position; fewer only at its
// end. Returns the number read, or -1. platform::readFileAt.
using FileReaderAt = std::int32_t (*)(platform::FileHandle file, std::uint64_t offset,
                                      std::uint8_t* buffer, std::size_t count);

// True when word is one of the two layout tags (kMultiModeTag, kSingleModeTag).
bool isLayoutTag(std::uint16_t word);

// Step 1: reads the first kImageSize bytes of file with read into driverImage and sets its
// bytesRead; the bytes the file does not supply become 0. False when the read fails.
bool readDriverImage(platform::FileHandle file, FileReader read);

// Step 2: sets layoutTag from the image; false when it is no layout tag.
bool takeLayoutTag();

// Step 3 is locateTableOffsets (driver_image.h).

enum class DriverLoad : std::uint8_t {
  loaded,            // the image, layoutTag and tableOffsets are set
  readFailed,        // the read failed
  changedWhileRead,  // a second read gave other bytes (loadDriver with readAgain)
  notADriver,        // the word at kLayoutTagOffset is no layout tag
  tablesBeyondEnd,   // a table lies beyond the bytes read from the file
};

// After step 1, for a program that reads a file that another program may be writing meanwhile:
// reads the file's start again with readAt and compares. DriverLoad::loaded when it gives the
// bytes of the image, as many as step 1 read (the image is then no mix of two versions of the
// file), readFailed when the read fails, else changedWhileRead.
DriverLoad readImageAgain(platform::FileHandle file, FileReaderAt readAt);

// The three steps in order, stopping at the first that fails; with readAgain, step 1 is checked
// with readImageAgain. The file stays open.
DriverLoad loadDriver(platform::FileHandle file, FileReader read, FileReaderAt readAgain = nullptr);

}  // namespace adiinstall
