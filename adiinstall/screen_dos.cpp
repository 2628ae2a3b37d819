// Screen output of the DOS console through the BIOS: each character in the current colour over
// the cell's own background, the cursor kept by the BIOS, scrolling that carries the
// background on.
#include "terminal_dos.h"

namespace adiinstall {

namespace {

constexpr char kTab = 9;

std::uint8_t videoPage = 0;
int currentColor = -1;  // -1 until the program sets one: characters take the cell's colour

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

}  // namespace

void screenStart() {
  InterruptRegisters r{};
  r.ax = 0x0F00;
  callInterrupt<0x10>(r);
  videoPage = static_cast<std::uint8_t>(r.bx >> 8);
}

void screenSetColor(std::uint8_t color) { currentColor = color & 15; }

// A tab runs to the next multiple of 8.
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

}  // namespace adiinstall
