// Real-mode memory on DOS, reached through the platform's far memory access. Offsets stay
// 16-bit: a word is read as two bytes, so one at offset FFFFh takes its high byte from offset 0
// of the same segment, as the 16-bit arithmetic of the caller expects.
#include "dos_services.h"
#include "resident/real_memory.h"

namespace adiinstall {

bool realModeMemoryPresent() { return true; }

std::uint8_t readMemoryByte(std::uint16_t segment, std::uint16_t offset) {
  return platform::farRead<std::uint8_t>(segment, offset);
}

void writeMemoryByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  platform::farWrite(segment, offset, value);
}

std::uint16_t readMemoryWord(std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint16_t>(
      readMemoryByte(segment, offset) |
      readMemoryByte(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

std::uint16_t readVectorSegment(std::uint8_t vectorNumber) {
  return readMemoryWord(0, static_cast<std::uint16_t>(vectorNumber * 4 + 2));
}

}  // namespace adiinstall
