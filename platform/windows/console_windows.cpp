// Console device on a Windows console: the PC colours as console attributes, Ctrl-C and
// Ctrl-Break as the break request (break_windows.cpp), standard input through the platform
// layer. The console's modes are never changed, so its own line editing and template keys stay
// in effect; only the text attributes are the program's, and the console's own are put back when
// it ends.
#include <windows.h>

#include "break_windows.h"
#include "console_device.h"
#include "system.h"

namespace platform {

namespace {

HANDLE output = INVALID_HANDLE_VALUE;
bool colorOutput = false;
WORD ownAttributes = 0;  // the console's, at the start
int currentColor = -1;   // -1 until the program sets one

constexpr WORD kForeground = 0x0F;
constexpr WORD kBright = 0x08;

// The foreground for a PC colour on this console. Light grey stands for the console's own text
// colour and white for its bright form, as a terminal's own foreground does on Linux, so that
// text stays readable on a light background (color 70, color F0) as on a dark one. A colour
// that is the background's own would vanish into it and is shown in the console's text colour.
WORD foregroundFor(std::uint8_t color) {
  WORD own = ownAttributes & kForeground;
  WORD background = (ownAttributes >> 4) & kForeground;
  WORD foreground = color == 7 ? own : color == 15 ? (own | kBright) : (color & kForeground);
  return foreground == background ? own : foreground;
}

}  // namespace

// The console edits its lines itself; their length is not limited here. A break is acted on at
// the program's next console access.
void consoleStart(std::size_t) {
  takeBreaksAtConsoleAccess();
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  colorOutput = GetConsoleScreenBufferInfo(output, &screen) != 0;
  if (colorOutput) ownAttributes = screen.wAttributes;
}

// The foreground bits of a console attribute are the PC palette's (blue 1, green 2, red 4,
// bright 8); the background and the other bits stay the console's.
void consoleSetColor(std::uint8_t color) {
  if (!colorOutput || currentColor == color) return;
  currentColor = color;
  SetConsoleTextAttribute(output, static_cast<WORD>((ownAttributes & ~kForeground) |
                                                    foregroundFor(color)));
}

// Nothing echoes Ctrl-C on a Windows console, so the program's own "^C" is the only one.
bool consoleWrite(const char* text, std::size_t length) {
  return platform::writeOutput(text, length);
}

int consoleReadChar() {
  for (;;) {
    if (breakRequested()) return kConsoleBreak;
    int c = platform::readInput();
    // A read ended by the handler may report an error or the end instead of the interruption.
    if (c < 0 && breakRequested()) return kConsoleBreak;
    if (c != platform::kInputInterrupted) return c;
  }
}

bool consoleBreakRequested() { return breakRequested(); }

void consoleExit(int exitCode) {
  if (colorOutput && currentColor >= 0) SetConsoleTextAttribute(output, ownAttributes);
  platform::exitProgram(exitCode);
}

}  // namespace platform
