// The screen of the benchmark-only program ADIWORK.COM: every write is dropped. The program does
// all its own work (the driver file, parsing, the break check before each console access, the
// answers read from their file) and paints nothing, so that a timed run of it is the part of a
// screen run that is not painting. Never part of a product build. The screen's header and
// namespace are those of the tree it is built from: console_dos.h in namespace platform since
// each target has one folder, terminal_dos.h in namespace adiinstall before.
#if __has_include("console_dos.h")
#include "console_dos.h"
#define SCREEN_NAMESPACE platform
#else
#include "terminal_dos.h"
#define SCREEN_NAMESPACE adiinstall
#endif

namespace SCREEN_NAMESPACE {

void screenStart() {}
void screenSetColor(std::uint8_t) {}
void screenWrite(const char*, std::size_t) {}
void screenEraseBack() {}
std::uint8_t screenColumn() { return 0; }
void screenShowCursor() {}

}  // namespace SCREEN_NAMESPACE
