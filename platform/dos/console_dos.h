// The parts of the console on DOS: the screen written into video memory or through the BIOS,
// the keyboard line read through the BIOS, and the break flag the interrupt handlers set.
// system_dos.cpp joins the screen and the keyboard with redirected standard output and input
// into the standard streams; console_dos.cpp adds colours and the break handlers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dos_services.h"
#include "results.h"

namespace platform {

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
// Reads one keyboard line, edited and echoed until Enter, into buffer: its characters and "\n".
// Returns their count, or kInputInterrupted when a break key ends the line (or count has no
// room for the longest line).
std::int32_t readKeyboardLine(std::uint8_t* buffer, std::size_t count);
// A keyboard line holds at most room characters (127 at the most, as DOS's own line input).
void setKeyboardLineRoom(std::size_t room);
// The room of a keyboard line: the program's answer room, or DOS's own 127 characters.
std::size_t keyboardLineRoom();
// Takes a break key waiting at the front of the keyboard buffer and notes the request.
void takeWaitingBreakKey();

// Whether standard output is the screen and standard input the keyboard (known from the start).
bool screenIsOutput();
bool keyboardIsInput();

}  // namespace platform
