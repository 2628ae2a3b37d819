// The read of a driver file into the image, the test of its layout tag and the whole load.
#include "driver_load.h"

#include "driver_image.h"

namespace adiinstall {

bool isLayoutTag(std::uint16_t word) { return word == kMultiModeTag || word == kSingleModeTag; }

bool readDriverImage(platform::FileHandle file, FileReader read) {
  std::int32_t count = read(file, driverImage.bytes, kImageSize);
  if (count < 0) return false;
  driverImage.bytesRead = static_cast<std::uint16_t>(count);
  // Only the part past a short file is cleared: the installer's image starts all zero, and a
  // program that loads several files must not keep the bytes of the one before.
  for (std::size_t i = driverImage.bytesRead; i < kImageSize; ++i) driverImage.bytes[i] = 0;
  return true;
}

namespace {

// The second read's bytes; only the programs that read again keep this room (on DOS the unused
// sections are dropped from the program).
std::uint8_t bytesReadAgain[kImageSize];

}  // namespace

DriverLoad readImageAgain(platform::FileHandle file, FileReaderAt readAt) {
  std::int32_t count = readAt(file, 0, bytesReadAgain, kImageSize);
  if (count < 0) return DriverLoad::readFailed;
  if (count != static_cast<std::int32_t>(driverImage.bytesRead)) return DriverLoad::changedWhileRead;
  for (std::size_t i = 0; i < driverImage.bytesRead; ++i) {
    if (bytesReadAgain[i] != driverImage.bytes[i]) return DriverLoad::changedWhileRead;
  }
  return DriverLoad::loaded;
}

bool takeLayoutTag() {
  layoutTag = readImageWord(kLayoutTagOffset);
  return isLayoutTag(layoutTag);
}

DriverLoad loadDriver(platform::FileHandle file, FileReader read, FileReaderAt readAgain) {
  if (!readDriverImage(file, read)) return DriverLoad::readFailed;
  if (readAgain != nullptr) {
    DriverLoad again = readImageAgain(file, readAgain);
    if (again != DriverLoad::loaded) return again;
  }
  if (!takeLayoutTag()) return DriverLoad::notADriver;
  if (!locateTableOffsets()) return DriverLoad::tablesBeyondEnd;
  return DriverLoad::loaded;
}

}  // namespace adiinstall
