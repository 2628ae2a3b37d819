// The interrupt vector stage: the software interrupt through which the driver is reached, shown
// and typed in hexadecimal.
#pragma once

#include <cstddef>
#include <cstdint>

namespace adiinstall {

// Lenient reading of an answer of length characters: its first hexadecimal digit and, if it
// directly follows, the next one; everything else (a NUL too) is passed over. Returns false when
// the answer holds no such digit.
bool parseHexByte(const char* answer, std::size_t length, std::uint8_t* value);

// Whether a driver may be reached through this vector: none that the processor, the BIOS or DOS
// own (00h-4Fh, 70h-77h).
bool isUsableVector(std::uint8_t vector);

void editVectorNumber();

}  // namespace adiinstall
