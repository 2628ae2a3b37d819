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

// What becomes of an answer to the vector prompt: taken into the image (Enter, length 0, keeps
// the stored number), or refused as holding no hexadecimal digit or as naming a vector that the
// machine owns; a refused answer leaves the image as it was.
enum class VectorAnswer : std::uint8_t { taken, unreadable, ownedByMachine };
VectorAnswer takeVectorAnswer(const char* answer, std::size_t length);

void editVectorNumber();

}  // namespace adiinstall
