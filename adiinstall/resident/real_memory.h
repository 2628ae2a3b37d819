// Real-mode memory of the machine: the interrupt vector table and conventional memory addressed
// by segment and 16-bit offset, where a resident copy of the driver lies.
#pragma once

#include <cstdint>

namespace adiinstall {

// True where a resident driver can be found in this memory (DOS); a hosted target has no such
// memory, and the operations below then read 0 and write nothing.
bool realModeMemoryPresent();

// The segment word of interrupt vector n (linear address 4n + 2).
std::uint16_t readVectorSegment(std::uint8_t vectorNumber);

std::uint16_t readMemoryWord(std::uint16_t segment, std::uint16_t offset);
std::uint8_t readMemoryByte(std::uint16_t segment, std::uint16_t offset);
void writeMemoryByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);

}  // namespace adiinstall
