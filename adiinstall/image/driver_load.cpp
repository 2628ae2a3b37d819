// The read of a driver file into the image, the test of its layout tag and the whole load.
#include "driver_load.h"

#include "driver_image.h"
#include "target_limits.h"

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

// The piece is kept out of the stack, whose room on DOS is measured without it.
DriverLoad readImageAgain(platform::FileHandle file, FileReaderAt readAt) {
  static std::uint8_t piece[platform::kRereadBlockSize];
  std::size_t offset = 0;
  while (offset < kImageSize) {
    std::size_t asked = kImageSize - offset < sizeof piece ? kImageSize - offset : sizeof piece;
    std::int32_t got = readAt(file, offset, piece, asked);
    if (got < 0) return DriverLoad::readFailed;
    for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
      if (offset + i >= driverImage.bytesRead || piece[i] != driverImage.bytes[offset + i]) {
        return DriverLoad::changedWhileRead;
      }
    }
    offset += static_cast<std::size_t>(got);
    if (static_cast<std::size_t>(got) < asked) break;  // the end of the file
  }
  return offset == driverImage.bytesRead ? DriverLoad::loaded : DriverLoad::changedWhileRead;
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
