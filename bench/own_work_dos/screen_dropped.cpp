// The screen of the benchmark-only program ADIWORK.COM: every write is dropped. The program does
// all its own work (the driver file, parsing, the break check before each console access, the
// answers read from their file) and paints nothing, so that a timed run of it is the part of a
// screen run that is not painting. Never part of a product build.
#include "terminal_dos.h"

namespace adiinstall {

void screenStart() {}
void screenSetColor(std::uint8_t) {}
void screenWrite(const char*, std::size_t) {}
void screenEraseBack() {}
std::uint8_t screenColumn() { return 0; }
void screenShowCursor() {}

}  // namespace adiinstall
