// The read and write loops of the platform primitives, the same on every target: they move
// whole requests through the target's single transfers.
#include "system.h"
#include "target.h"

namespace platform {

std::int32_t readFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::int32_t got = target::readSome(handle, buffer + total, count - total);
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int32_t>(total);
}

std::int32_t writeFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::int32_t put = target::writeSome(handle, buffer + total, count - total);
    if (put <= 0) return -1;  // an error, or the medium is full
    total += static_cast<std::size_t>(put);
  }
  if (!target::commitFile(handle)) return -1;
  return static_cast<std::int32_t>(total);
}

bool writeAllBytes(FileHandle handle, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    std::int32_t put = target::writeSome(handle, bytes, count);
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace platform
