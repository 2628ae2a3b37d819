// Console device on DOS. Output to the screen goes into video memory or through the BIOS, in
// colour, keeping each cell's background; keyboard lines are read through the BIOS with DOS's
// line editing keys. When standard input or output is redirected, that side goes through DOS
// handles instead, with CR LF line ends on output. Ctrl-C and Ctrl-Break set a flag that the
// program acts on at its next console access.
#include "dos_services.h"
#include "system.h"
#include "terminal.h"
#include "terminal_dos.h"

// The program's name in the start-up code's refusal of a memory block too small for it.
extern "C" __attribute__((used)) const char dosProgramName[] asm("dos_program_name") =
    "ADIINST.\r\n$";

namespace adiinstall {

// Written by the interrupt handlers below, which reach the program's data through CS only.
volatile std::uint8_t breakKeyPressed = 0;
namespace {
volatile std::uint8_t dosShowedBreak asm("terminal_dos_showed_break") = 0;
}  // namespace

// Ctrl-Break: the BIOS calls int 1Bh. DOS calls int 23h when it has seen Ctrl-C itself during a
// DOS call; it has then written "^C" already. Both handlers only note the request. DOS calls
// int 24h on a device error: the answer "fail" makes the failing call return an error, so the
// user is never asked to retry.
extern "C" __attribute__((naked, used)) void terminalCtrlBreakHandler() {
  asm("movb $1, %cs:terminal_break_key_pressed\n\t"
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
bool screenOutput = false;
bool keyboardInput = false;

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
  setVector(vector, codeSegment, platform::segmentOffset(reinterpret_cast<const void*>(handler)));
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

void terminalStart() {
  screenOutput = platform::isConsole(platform::kStandardOutput, platform::kConsoleOutputFlag);
  keyboardInput = platform::isConsole(platform::kStandardInput, platform::kConsoleInputFlag);
  screenStart();

  // DOS restores the int 23h and int 24h vectors when the program ends; int 1Bh is restored by
  // terminalExit.
  savedCtrlBreakVector = readVector(kCtrlBreakVector);
  setOwnVector(kCtrlBreakVector, terminalCtrlBreakHandler);
  ctrlBreakHooked = true;
  setOwnVector(kDosBreakVector, terminalDosBreakHandler);
  setOwnVector(kCriticalErrorVector, terminalCriticalErrorHandler);
}

void terminalSetColor(std::uint8_t color) { screenSetColor(color); }

bool terminalWrite(const char* text, std::size_t length) {
  if (!screenOutput) return platform::writeOutput(text, length);
  // DOS has written "^C" and a line end itself when it saw the break.
  if (dosShowedBreak) return true;
  screenWrite(text, length);
  return true;
}

int terminalReadChar() {
  if (breakKeyPressed) return kTerminalBreak;
  if (keyboardInput) return readKeyboardCharacter();
  int c = platform::readInput();
  return c < 0 ? platform::kEndOfInput : c;
}

bool terminalBreakRequested() {
  if (!breakKeyPressed) takeWaitingBreakKey();
  return breakKeyPressed != 0;
}

void terminalExit(int exitCode) {
  screenShowCursor();
  restoreCtrlBreakVector();
  platform::exitProgram(exitCode);
}

}  // namespace adiinstall
