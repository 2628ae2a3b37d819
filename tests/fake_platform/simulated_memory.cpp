// Simulated real-mode memory: 1 MiB of conventional memory with the interrupt vector table at
// linear address 0, addressed by segment and offset as a real-mode processor without the high
// memory area does (segment * 16 + offset, wrapping at 1 MiB).
#include "resident/real_memory.h"

#include <cstring>

#include "fake_platform.h"

namespace harness {

namespace {

std::uint8_t memory[kMemorySize];
std::vector<MemoryWrite> programWrites;
// Addresses touched since the last clear, so that clearing stays cheap for the fuzzer.
std::vector<std::uint32_t> touched;
// Set once an address could not be recorded; the list is then incomplete and memoryClear has to
// wipe the whole array.
bool touchedOverflow = false;
constexpr std::size_t kTouchedLimit = 1u << 16;

// Every change to memory must be announced here, or the byte would survive the next memoryClear.
// Repeated addresses take a place each time, so 65536 writes to one byte fill the list as well.
void touch(std::uint32_t address) {
  if (touched.size() < kTouchedLimit) {
    touched.push_back(address);
  } else {
    touchedOverflow = true;
  }
}

}  // namespace

std::uint32_t linearAddress(std::uint16_t segment, std::uint16_t offset) {
  // The mask works as a wrap because the size is a power of two: FFFF:0010 gives 0xFFFF0 + 0x10 =
  // 0x100000, which becomes 0.
  return (static_cast<std::uint32_t>(segment) * 16 + offset) & (kMemorySize - 1);
}

void memoryClear() {
  if (touchedOverflow) {
    std::memset(memory, 0, sizeof memory);
  } else {
    for (std::uint32_t address : touched) memory[address] = 0;
  }
  touched.clear();
  touchedOverflow = false;
  programWrites.clear();
}

// Sets memory up without an entry in programWrites, so memoryWrites shows just what went through
// writeMemoryByte.
void memoryPoke(std::uint32_t address, std::uint8_t value) {
  address &= kMemorySize - 1;
  touch(address);
  memory[address] = value;
}

std::uint8_t memoryPeek(std::uint32_t address) { return memory[address & (kMemorySize - 1)]; }

// An entry is four bytes, offset first and then segment, each low byte first. Vector 0x61 starts
// at 0x184, so its segment lies at 0x186 and 0x187.
void setVector(std::uint8_t vectorNumber, std::uint16_t segment, std::uint16_t offset) {
  std::uint32_t entry = 4u * vectorNumber;
  memoryPoke(entry + 0, static_cast<std::uint8_t>(offset & 0xFF));
  memoryPoke(entry + 1, static_cast<std::uint8_t>(offset >> 8));
  memoryPoke(entry + 2, static_cast<std::uint8_t>(segment & 0xFF));
  memoryPoke(entry + 3, static_cast<std::uint8_t>(segment >> 8));
}

void placeResidentCopy(std::uint16_t segment, const std::vector<std::uint8_t>& driverBytes) {
  // The copy starts at offset 0x100, so at most 0xFF00 bytes fit before the 16-bit offset would
  // wrap to the segment's start; the rest of a longer driver is dropped.
  std::size_t count = driverBytes.size() < 0x10000 - 0x100 ? driverBytes.size() : 0x10000 - 0x100;
  for (std::size_t x = 0; x < count; ++x) {
    memoryPoke(linearAddress(segment, static_cast<std::uint16_t>(0x100 + x)), driverBytes[x]);
  }
}

std::vector<std::uint8_t> memorySnapshot() {
  return std::vector<std::uint8_t>(memory, memory + kMemorySize);
}

// Refers to the live list, which memoryClear empties; copy it if it is needed after that.
const std::vector<MemoryWrite>& memoryWrites() { return programWrites; }

}  // namespace harness

namespace adiinstall {

using namespace harness;

bool realModeMemoryPresent() { return true; }

std::uint16_t readVectorSegment(std::uint8_t vectorNumber) {
  std::uint32_t entry = 4u * vectorNumber;
  return static_cast<std::uint16_t>(memory[entry + 2] | memory[entry + 3] << 8);
}

// The second byte's offset wraps within the segment: a word at offset 0xFFFF takes its high byte
// from offset 0 of the same segment.
std::uint16_t readMemoryWord(std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint16_t>(
      memory[linearAddress(segment, offset)] |
      memory[linearAddress(segment, static_cast<std::uint16_t>(offset + 1))] << 8);
}

std::uint8_t readMemoryByte(std::uint16_t segment, std::uint16_t offset) {
  return memory[linearAddress(segment, offset)];
}

void writeMemoryByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  std::uint32_t address = linearAddress(segment, offset);
  touch(address);
  // The old value must be logged before the store below replaces it; the first entry for an
  // address thus tells what it held before the run.
  programWrites.push_back(MemoryWrite{address, value, memory[address]});
  memory[address] = value;
}

}  // namespace adiinstall
