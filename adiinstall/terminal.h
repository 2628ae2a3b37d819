// Console device of the target: foreground colour, output, keyboard input one character at a
// time, and the break request. The console operations of adiinstall are built on these alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace adiinstall {

// Values of terminalReadChar besides the characters 0 to 255: platform::kEndOfInput when no
// answer can come any more, and this one.
constexpr int kTerminalBreak = -3;  // the break key was pressed while waiting

// Prepares the console before the first output (break handling, colour support).
void terminalStart();

// Text written and input echoed from now on are shown in this foreground colour (0 to 15); the
// background stays as the console had it.
void terminalSetColor(std::uint8_t color);

// Writes the characters at the cursor; "\n" is a line end. They are visible by the time the
// program waits for input or ends.
// Returns false when the console can no longer take output.
bool terminalWrite(const char* text, std::size_t length);

// Reads the next character of keyboard input, echoed in the current colour. A line ends with
// "\n" (Enter); a "\r" before it is delivered as typed.
int terminalReadChar();

// True once the break key has been pressed.
bool terminalBreakRequested();

// Ends the program with this exit code, leaving the console as it was found.
[[noreturn]] void terminalExit(int exitCode);

}  // namespace adiinstall
