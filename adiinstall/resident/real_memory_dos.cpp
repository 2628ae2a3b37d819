// Real-mode memory on DOS, reached through the FS segment register, which the compiled code
// never uses itself. Offsets stay 16-bit: a word is read as two bytes, so one at offset FFFFh
// takes its high byte from offset 0 of the same segment, as the 16-bit arithmetic of the
// caller expects.
#include "real_memory.h"

namespace adiinstall {

std::uint8_t readMemoryByte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value;
  asm volatile(
      "movw %w1, %%fs\n\t"
      "movb %%fs:(%2), %0"
      : "=q"(value)
      : "r"(segment), "r"(static_cast<std::uint32_t>(offset))
      : "memory");
  return value;
}

void writeMemoryByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  asm volatile(
      "movw %w0, %%fs\n\t"
      "movb %2, %%fs:(%1)"
      :
      : "r"(segment), "r"(static_cast<std::uint32_t>(offset)), "q"(value)
      : "memory");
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
