// Console device on DOS. Output to the screen goes through the BIOS, in colour, keeping each
// cell's background; keyboard lines are read through the BIOS with a small line editor. When
// standard input or output is redirected, that side goes through DOS handles instead, with CR LF
// line ends on output. Ctrl-C and Ctrl-Break set a flag that the program acts on at its next
// console access.
#include "terminal.h"

#include "interrupt_call.h"

namespace {

constexpr std::uint16_t kStandardInput = 0;
constexpr std::uint16_t kStandardOutput = 1;

constexpr std::uint16_t kDeviceFlag = 0x80;
constexpr std::uint16_t kConsoleInputFlag = 0x01;
constexpr std::uint16_t kConsoleOutputFlag = 0x02;

constexpr std::uint8_t kCtrlBreakVector = 0x1B;
constexpr std::uint8_t kDosBreakVector = 0x23;
constexpr std::uint8_t kCriticalErrorVector = 0x24;

constexpr char kCtrlC = 3;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kEnter = 13;
constexpr char kEscape = 27;

// Written by the interrupt handlers below, which reach the program's data through CS only.
volatile std::uint8_t breakKeyPressed asm("terminal_break_key_pressed") = 0;
volatile std::uint8_t dosShowedBreak asm("terminal_dos_showed_break") = 0;

std::uint32_t savedCtrlBreakVector;
bool ctrlBreakHooked = false;
bool screenOutput = false;
bool keyboardInput = false;
std::uint8_t videoPage = 0;
int currentColor = -1;  // -1 until the program sets one: characters take the cell's colour

// The keyboard line being delivered, and the width each character took on the screen.
constexpr std::uint16_t kLineCapacity = 127;
char lineText[kLineCapacity];
std::uint8_t lineWidths[kLineCapacity];
std::uint16_t lineLength = 0;
std::uint16_t lineDelivered = 0;
bool lineComplete = false;

// Redirected standard input, read ahead in blocks.
std::uint8_t inputBlock[128];
std::uint16_t inputLength = 0;
std::uint16_t inputDelivered = 0;
bool inputEnded = false;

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

std::uint16_t deviceInformation(std::uint16_t handle) {
  InterruptRegisters r{};
  r.ax = 0x4400;
  r.bx = handle;
  callInterrupt<0x21>(r);
  return r.carry ? 0 : static_cast<std::uint16_t>(r.dx);
}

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

// Screen output through the BIOS.

struct CursorPosition {
  std::uint8_t row;
  std::uint8_t column;
};

CursorPosition cursorPosition() {
  InterruptRegisters r{};
  r.ax = 0x0300;
  r.bx = static_cast<std::uint32_t>(videoPage) << 8;
  callInterrupt<0x10>(r);
  return {static_cast<std::uint8_t>(r.dx >> 8), static_cast<std::uint8_t>(r.dx)};
}

void setCursorPosition(CursorPosition position) {
  InterruptRegisters r{};
  r.ax = 0x0200;
  r.bx = static_cast<std::uint32_t>(videoPage) << 8;
  r.dx = static_cast<std::uint32_t>(position.row) << 8 | position.column;
  callInterrupt<0x10>(r);
}

void teletype(char c) {
  InterruptRegisters r{};
  r.ax = 0x0E00 | static_cast<std::uint8_t>(c);
  r.bx = static_cast<std::uint32_t>(videoPage) << 8;
  callInterrupt<0x10>(r);
}

std::uint8_t biosDataByte(std::uint16_t offset) {
  std::uint8_t value;
  asm volatile(
      "movw $0x40, %%ax\n\t"
      "movw %%ax, %%fs\n\t"
      "movb %%fs:(%1), %0"
      : "=q"(value)
      : "r"(static_cast<std::uint32_t>(offset))
      : "eax", "memory");
  return value;
}

std::uint8_t screenColumns() { return biosDataByte(0x4A); }

// The BIOS keeps the last row's number from the EGA on; older adapters have 25 rows.
std::uint8_t screenLastRow() {
  std::uint8_t lastRow = biosDataByte(0x84);
  return lastRow == 0 ? 24 : lastRow;
}

std::uint8_t attributeAtCursor() {
  InterruptRegisters r{};
  r.ax = 0x0800;
  r.bx = static_cast<std::uint32_t>(videoPage) << 8;
  callInterrupt<0x10>(r);
  return static_cast<std::uint8_t>(r.ax >> 8);
}

// Moves the cursor to the start of the next line. At the bottom the screen scrolls up by one
// line, and the new line takes the attribute of the cell at the cursor, so that the background
// carries on (the BIOS teletype call may fill it with grey on black instead).
void screenNewLine() {
  CursorPosition position = cursorPosition();
  std::uint8_t lastRow = screenLastRow();
  if (position.row < lastRow) {
    setCursorPosition({static_cast<std::uint8_t>(position.row + 1), 0});
    return;
  }
  InterruptRegisters r{};
  r.ax = 0x0601;
  r.bx = static_cast<std::uint32_t>(attributeAtCursor()) << 8;
  r.cx = 0;
  r.dx = static_cast<std::uint32_t>(lastRow) << 8 | static_cast<std::uint8_t>(screenColumns() - 1);
  callInterrupt<0x10>(r);
  setCursorPosition({lastRow, 0});
}

// Writes c in the current colour over the cell at the cursor, keeping the cell's background,
// then advances the cursor, to the next line after the last column.
void screenPutCharacter(char c) {
  std::uint8_t attribute = attributeAtCursor();
  if (currentColor >= 0) attribute = static_cast<std::uint8_t>((attribute & 0xF0) | currentColor);
  InterruptRegisters r{};
  r.ax = 0x0900 | static_cast<std::uint8_t>(c);
  r.bx = static_cast<std::uint32_t>(videoPage) << 8 | attribute;
  r.cx = 1;
  callInterrupt<0x10>(r);
  CursorPosition position = cursorPosition();
  if (position.column + 1 < screenColumns()) {
    setCursorPosition({position.row, static_cast<std::uint8_t>(position.column + 1)});
  } else {
    screenNewLine();
  }
}

// Returns the number of cells the character took (a tab runs to the next multiple of 8).
std::uint8_t screenWriteCharacter(char c) {
  switch (c) {
    case '\n':
      screenNewLine();
      return 0;
    case '\r':
    case '\a':
    case kBackspace:
      teletype(c);
      return 0;
    case kTab: {
      std::uint8_t width = static_cast<std::uint8_t>(8 - cursorPosition().column % 8);
      for (std::uint8_t i = 0; i < width; ++i) screenPutCharacter(' ');
      return width;
    }
    default:
      screenPutCharacter(c);
      return 1;
  }
}

// Clears the cell before the cursor and moves the cursor there, also from the start of a
// wrapped line back to the end of the line above.
void screenEraseBack() {
  CursorPosition position = cursorPosition();
  if (position.column > 0) {
    --position.column;
  } else if (position.row > 0) {
    --position.row;
    position.column = static_cast<std::uint8_t>(screenColumns() - 1);
  } else {
    return;
  }
  setCursorPosition(position);
  InterruptRegisters r{};
  r.ax = 0x0A00 | ' ';
  r.bx = static_cast<std::uint32_t>(videoPage) << 8;
  r.cx = 1;
  callInterrupt<0x10>(r);
}

// Output through a DOS handle, with CR LF line ends.

bool handleWriteBytes(const char* bytes, std::uint16_t count) {
  if (count == 0) return true;  // a write of no bytes would truncate a file
  InterruptRegisters r{};
  r.ax = 0x4000;
  r.bx = kStandardOutput;
  r.cx = count;
  r.dx = segmentOffset(bytes);
  callInterrupt<0x21>(r);
  return !r.carry && static_cast<std::uint16_t>(r.ax) == count;
}

bool handleWrite(const char* text, std::size_t length) {
  char block[130];
  std::uint16_t used = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == '\n') block[used++] = '\r';
    block[used++] = text[i];
    if (used >= 128) {
      if (!handleWriteBytes(block, used)) return false;
      used = 0;
    }
  }
  return handleWriteBytes(block, used);
}

// Keyboard input through the BIOS.

bool isBreakKey(std::uint16_t key) {
  // Ctrl-Break leaves the key word 0000h in the buffer; Ctrl-C is character 03h.
  return key == 0 || static_cast<char>(key & 0xFF) == kCtrlC;
}

std::uint16_t waitForKey() {
  InterruptRegisters r{};
  r.ax = 0x0000;
  callInterrupt<0x16>(r);
  return static_cast<std::uint16_t>(r.ax);
}

// Takes a break key waiting at the front of the keyboard buffer, so that a Ctrl-C pressed while
// the program writes is acted on at its next console access.
void takeWaitingBreakKey() {
  InterruptRegisters r{};
  r.ax = 0x0100;
  callInterrupt<0x16>(r);
  if (r.zero || !isBreakKey(static_cast<std::uint16_t>(r.ax))) return;
  waitForKey();
  breakKeyPressed = 1;
}

// Reads one line from the keyboard, echoed in the current colour, with Backspace to correct.
// Returns false when a break key ends the line.
bool editKeyboardLine() {
  lineLength = 0;
  lineDelivered = 0;
  for (;;) {
    if (breakKeyPressed) return false;
    std::uint16_t key = waitForKey();
    char c = static_cast<char>(key & 0xFF);
    if (breakKeyPressed || isBreakKey(key)) {
      breakKeyPressed = 1;
      return false;
    }
    if (c == kEnter) {
      screenWriteCharacter('\n');
      lineComplete = true;
      return true;
    }
    if (c == kBackspace) {
      if (lineLength > 0) {
        --lineLength;
        for (std::uint8_t i = 0; i < lineWidths[lineLength]; ++i) screenEraseBack();
      }
      continue;
    }
    // Extended keys (character 0) and Escape edit nothing; a full line takes no more.
    if (c == 0 || c == kEscape || lineLength == kLineCapacity) continue;
    lineText[lineLength] = c;
    lineWidths[lineLength] = screenWriteCharacter(c);
    ++lineLength;
  }
}

int readKeyboardCharacter() {
  if (!lineComplete && !editKeyboardLine()) return kTerminalBreak;
  if (lineDelivered < lineLength) return static_cast<unsigned char>(lineText[lineDelivered++]);
  lineComplete = false;
  return '\n';
}

// Redirected input through a DOS handle. A Ctrl-Z ends a DOS text file.
int readRedirectedCharacter() {
  if (inputEnded) return kTerminalEndOfInput;
  if (inputDelivered == inputLength) {
    InterruptRegisters r{};
    r.ax = 0x3F00;
    r.bx = kStandardInput;
    r.cx = sizeof inputBlock;
    r.dx = segmentOffset(inputBlock);
    callInterrupt<0x21>(r);
    if (r.carry || static_cast<std::uint16_t>(r.ax) == 0) {
      inputEnded = true;
      return kTerminalEndOfInput;
    }
    inputLength = static_cast<std::uint16_t>(r.ax);
    inputDelivered = 0;
  }
  std::uint8_t c = inputBlock[inputDelivered++];
  if (c == 0x1A) {
    inputEnded = true;
    return kTerminalEndOfInput;
  }
  return c;
}

}  // namespace

void terminalStart() {
  std::uint16_t output = deviceInformation(kStandardOutput);
  std::uint16_t input = deviceInformation(kStandardInput);
  screenOutput = (output & kDeviceFlag) != 0 && (output & kConsoleOutputFlag) != 0;
  keyboardInput = (input & kDeviceFlag) != 0 && (input & kConsoleInputFlag) != 0;

  InterruptRegisters r{};
  r.ax = 0x0F00;
  callInterrupt<0x10>(r);
  videoPage = static_cast<std::uint8_t>(r.bx >> 8);

  // DOS restores the int 23h and int 24h vectors when the program ends; int 1Bh is restored by
  // terminalExit.
  savedCtrlBreakVector = readVector(kCtrlBreakVector);
  setOwnVector(kCtrlBreakVector, terminalCtrlBreakHandler);
  ctrlBreakHooked = true;
  setOwnVector(kDosBreakVector, terminalDosBreakHandler);
  setOwnVector(kCriticalErrorVector, terminalCriticalErrorHandler);
}

void terminalSetColor(std::uint8_t color) { currentColor = color & 15; }

bool terminalWrite(const char* text, std::size_t length) {
  if (!screenOutput) return handleWrite(text, length);
  // DOS has written "^C" and a line end itself when it saw the break.
  if (dosShowedBreak) return true;
  for (std::size_t i = 0; i < length; ++i) screenWriteCharacter(text[i]);
  return true;
}

int terminalReadChar() {
  if (breakKeyPressed) return kTerminalBreak;
  return keyboardInput ? readKeyboardCharacter() : readRedirectedCharacter();
}

bool terminalBreakRequested() {
  if (!breakKeyPressed) takeWaitingBreakKey();
  return breakKeyPressed != 0;
}

void terminalExit(int exitCode) {
  restoreCtrlBreakVector();
  asm volatile("int $0x21" : : "a"(0x4C00u | static_cast<std::uint8_t>(exitCode)) : "memory");
  __builtin_unreachable();
}
