// The parts of the console device on DOS: the screen written into video memory or through the
// BIOS, the keyboard line read through the BIOS, and the break flag the interrupt handlers set.
// terminal_dos.cpp joins them with redirected standard input and output into the console device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos_services.h"

namespace adiinstall {

using platform::callInterrupt;
using platform::InterruptRegisters;

constexpr char kBackspace = 8;

// Set by the Ctrl-Break and DOS break handlers, which reach the program's data through CS only.
extern volatile std::uint8_t breakKeyPressed asm("terminal_break_key_pressed");

// Screen output (screen_dos.cpp).
void screenStart();
void screenSetColor(std::uint8_t color);
// Writes the text at the cursor in the current colour, keeping each cell's background; "\n"
// moves to the next line, scrolling at the bottom.
void screenWrite(const char* text, std::size_t length);
// Clears the cell before the cursor and moves the cursor there, across line starts too.
void screenEraseBack();
// The cursor's column.
std::uint8_t screenColumn();
// Moves the hardware cursor to where the writes left the cursor; called before the program waits
// for a key and before it ends.
void screenShowCursor();

// Keyboard input (keyboard_dos.cpp).
// The next character of the keyboard line, edited and echoed until Enter; "\n" ends it.
// Returns kTerminalBreak when a break key ends the line.
int readKeyboardCharacter();
// Takes a break key waiting at the front of the keyboard buffer and notes the request.
void takeWaitingBreakKey();

}  // namespace adiinstall
