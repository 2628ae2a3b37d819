// Real-mode memory on a host that runs beside other programs (POSIX, Windows): no interrupt vector table and no conventional memory
// shared with a resident driver. Every word reads as 0, which matches no layout tag, so the
// resident update finds no driver; writes go nowhere.
#include "resident/real_memory.h"

namespace adiinstall {

bool realModeMemoryPresent() { return false; }
std::uint16_t readVectorSegment(std::uint8_t) { return 0; }
std::uint16_t readMemoryWord(std::uint16_t, std::uint16_t) { return 0; }
std::uint8_t readMemoryByte(std::uint16_t, std::uint16_t) { return 0; }
void writeMemoryByte(std::uint16_t, std::uint16_t, std::uint8_t) {}

}  // namespace adiinstall
