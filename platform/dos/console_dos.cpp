// Console device on DOS, over the standard streams of system_dos.cpp (the screen in colour,
// keeping each cell's background, and the keyboard line with DOS's editing keys, or the
// redirected handles). Ctrl-C and Ctrl-Break set a flag that the program acts on at its next
// console access.
#include "console_device.h"
#include "console_dos.h"
#include "dos_services.h"
#include "output_buffer.h"
#include "system.h"

namespace platform {

namespace {
volatile std::uint8_t dosShowedBreak asm("terminal_dos_showed_break") = 0;
}  // namespace

// Ctrl-Break: the BIOS sets the break flag in its data area, buffers the key 0000h and calls
// int 1Bh. The handler takes the break over: it clears the flag, which some DOS kernels
// (FreeDOS) check at their next call to write "^C" and call int 23h themselves, and notes the
// request; the program writes the one "^C". DOS calls int 23h when it has seen Ctrl-C itself
// during a DOS call; it has then written "^C" already. Both handlers only note the request. DOS
// calls int 24h on a device error: the answer "fail" makes the failing call return an error, so
// the user is never asked to retry.
extern "C" __attribute__((naked, used)) void terminalCtrlBreakHandler() {
  asm("pushw %ds\n\t"
      "pushw $0x40\n\t"
      "popw %ds\n\t"
      "andb $0x7F, 0x71\n\t"
      "popw %ds\n\t"
      "movb $1, %cs:terminal_break_key_pressed\n\t"
      "iretw");
}

extern "C" __attribute__((naked, used)) void terminalDosBreakHandler() {
  asm("movb $1, %cs:terminal_break_key_pressed\n\t"
      "movb $1, %cs:terminal_dos_showed_break\n\t"
      "iretw");
}

extern "C" __attribute__((naked, used)) void terminalCriticalErrorHandler() {
  asm("movb $3, %al\n\t"
      "iretw");
}

namespace {

constexpr std::uint8_t kCtrlBreakVector = 0x1B;
constexpr std::uint8_t kDosBreakVector = 0x23;
constexpr std::uint8_t kCriticalErrorVector = 0x24;

std::uint32_t savedCtrlBreakVector;
bool ctrlBreakHooked = false;

void setVector(std::uint8_t vector, std::uint16_t segment, std::uint16_t offset) {
  asm volatile(
      "pushw %%ds\n\t"
      "movw %w1, %%ds\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      :
      : "a"(0x2500u | vector), "r"(segment), "d"(offset)
      : "memory", "cc");
}

void setOwnVector(std::uint8_t vector, void (*handler)()) {
  std::uint16_t codeSegment;
  asm("movw %%cs, %0" : "=r"(codeSegment));
  setVector(vector, codeSegment, segmentOffset(reinterpret_cast<const void*>(handler)));
}

std::uint32_t readVector(std::uint8_t vector) {
  std::uint32_t value;
  asm volatile(
      "xorw %%ax, %%ax\n\t"
      "movw %%ax, %%fs\n\t"
      "movl %%fs:(%1), %0"
      : "=r"(value)
      : "r"(static_cast<std::uint32_t>(vector) * 4)
      : "eax", "memory");
  return value;
}

void restoreCtrlBreakVector() {
  if (!ctrlBreakHooked) return;
  setVector(kCtrlBreakVector, static_cast<std::uint16_t>(savedCtrlBreakVector >> 16),
            static_cast<std::uint16_t>(savedCtrlBreakVector));
}

}  // namespace

void consoleStart(std::size_t lineRoom) {
  setKeyboardLineRoom(lineRoom);
  // DOS restores the int 23h and int 24h vectors when the program ends; int 1Bh is restored by
  // consoleExit.
  savedCtrlBreakVector = readVector(kCtrlBreakVector);
  setOwnVector(kCtrlBreakVector, terminalCtrlBreakHandler);
  ctrlBreakHooked = true;
  setOwnVector(kDosBreakVector, terminalDosBreakHandler);
  setOwnVector(kCriticalErrorVector, terminalCriticalErrorHandler);
}

// What is gathered for the screen is painted in the colour it was written in.
void consoleSetColor(std::uint8_t color) {
  flushOutput();
  screenSetColor(color);
}

bool consoleWrite(const char* text, std::size_t length) {
  // DOS has written "^C" and a line end itself when it saw the break; the program's last words
  // after a break begin with "^C". What the program writes while it lets a break wait (the
  // save's messages) is still shown.
  if (dosShowedBreak && screenIsOutput() && length >= 2 && text[0] == '^' && text[1] == 'C') {
    return true;
  }
  return writeOutput(text, length);
}

int consoleReadChar() {
  if (breakKeyPressed) return kConsoleBreak;
  int c = readInput();
  if (c == kInputInterrupted && keyboardIsInput()) return kConsoleBreak;
  return c < 0 ? kEndOfInput : c;
}

bool consoleBreakRequested() {
  if (!breakKeyPressed) takeWaitingBreakKey();
  return breakKeyPressed != 0;
}

void consoleExit(int exitCode) {
  restoreCtrlBreakVector();
  exitProgram(exitCode);
}

}  // namespace platform
