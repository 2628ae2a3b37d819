// The console device of the target: foreground colour, output, keyboard input one character at
// a time, and the break request. adiinstall's console operations are built on these alone. Each
// target supplies them in its folder (console_<target>.cpp); on DOS the screen and the line
// editor behind them serve standard output and input of every program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace platform {

// Values of consoleReadChar besides the characters 0 to 255: kEndOfInput when no answer can come
// any more, and this one.
constexpr int kConsoleBreak = -3;  // the break key was pressed while waiting

// Prepares the console before the first output (break handling, colour support). A line typed
// at the keyboard holds at most lineRoom characters where the target edits lines itself.
void consoleStart(std::size_t lineRoom);

// Text written and input echoed from now on are shown in this foreground colour (0 to 15); the
// background stays as the console had it.
void consoleSetColor(std::uint8_t color);

// Writes the characters at the cursor; "\n" is a line end. They are visible by the time the
// program waits for input or ends. Returns false when the console could not take them; they are
// then dropped.
bool consoleWrite(const char* text, std::size_t length);

// Reads the next character of keyboard input, echoed in the current colour. A line ends with
// "\n" (Enter); a "\r" before it is delivered as typed.
int consoleReadChar();

// True once the break key has been pressed.
bool consoleBreakRequested();

// Ends the program with this exit code, leaving the console as it was found.
[[noreturn]] void consoleExit(int exitCode);

}  // namespace platform
