// Screen output of the DOS console: each character in the current colour over the cell's own
// background, scrolling that carries the background on, the hardware cursor moved when it is
// seen. In the text modes whose memory layout is known (the colour text modes at B800h, the
// monochrome mode 7 at B000h) the characters go straight into the active page's memory, or into
// the shadow buffer a multitasker names for it; in any other mode through the BIOS.
#include "console_dos.h"

namespace platform {

namespace {

constexpr char kTab = 9;
constexpr char kBell = 7;
constexpr std::uint8_t kNormalForeground = 7;  // light grey

std::uint8_t videoPage = 0;
// How a character's attribute is made from its cell's: the bits kept (low byte) and the colour
// put in (high byte). Until the program sets a colour, characters take the cell's own.
std::uint16_t colorMask = 0x00FF;

bool textMode = false;  // the modes whose cells hold a character and an attribute
bool directVideo = false;
bool shadowBuffer = false;  // the multitasker wants to hear of each change (int 10h AH=FFh)
std::uint16_t videoSegment = 0;
std::uint16_t pageOffset = 0;  // of the active page's first cell in videoSegment
std::uint8_t columns = 80;
std::uint8_t lastRow = 24;

// The cursor while a write is under way; the hardware cursor is moved when it ends.
std::uint8_t row = 0;
std::uint8_t column = 0;
// With direct video a write leaves the cursor's new place in the BIOS data area only, where the
// next write and the BIOS (DOS's own output) find it; the hardware cursor follows when the
// program waits for a key or ends (screenShowCursor).
bool cursorMoved = false;

constexpr std::uint16_t kBiosDataSegment = 0x40;

std::uint16_t cursorWordOffset() { return static_cast<std::uint16_t>(0x50 + videoPage * 2); }

std::uint16_t farWord(std::uint16_t segment, std::uint16_t offset) {
  return platform::farRead<std::uint16_t>(segment, offset);
}

void biosSetCursor(std::uint8_t r, std::uint8_t c) {
  InterruptRegisters registers{};
  registers.ax = 0x0200;
  registers.bx = static_cast<std::uint16_t>(videoPage << 8);
  registers.dx = static_cast<std::uint16_t>(r << 8 | c);
  callInterrupt<0x10>(registers);
}

std::uint16_t cellOffset(std::uint8_t r, std::uint8_t c) {
  return static_cast<std::uint16_t>(pageOffset + (r * columns + c) * 2);
}

// A cell as attribute (high byte) and character (low byte).
std::uint16_t readCell(std::uint8_t r, std::uint8_t c) {
  if (directVideo) return farWord(videoSegment, cellOffset(r, c));
  biosSetCursor(r, c);
  InterruptRegisters registers{};
  registers.ax = 0x0800;
  registers.bx = static_cast<std::uint16_t>(videoPage << 8);
  callInterrupt<0x10>(registers);
  return registers.ax;
}

void writeCell(std::uint8_t r, std::uint8_t c, std::uint16_t cell) {
  if (directVideo) {
    platform::farWrite<std::uint16_t>(videoSegment, cellOffset(r, c), cell);
    return;
  }
  biosSetCursor(r, c);
  InterruptRegisters registers{};
  registers.ax = static_cast<std::uint16_t>(0x0900 | (cell & 0xFF));
  registers.bx = static_cast<std::uint16_t>(videoPage << 8 | cell >> 8);
  registers.cx = 1;
  callInterrupt<0x10>(registers);
}

// Moves to the start of the next line. At the bottom the screen scrolls up by one line, and the
// new line takes the background of the line above it, so that the background carries on (the
// BIOS teletype call may fill it with grey on black instead), in text modes with the normal
// foreground: the cursor shows in that colour there, and in mode 7 any other foreground can
// show as an underline.
void newLine() {
  column = 0;
  if (row < lastRow) {
    ++row;
    return;
  }
  std::uint8_t attribute = static_cast<std::uint8_t>(readCell(row, column) >> 8);
  if (textMode) attribute = static_cast<std::uint8_t>((attribute & 0xF0) | kNormalForeground);
  if (directVideo) {
    // The rows move up in one string move, and the last row is filled in one string store,
    // both two cells at a time (and one cell more for an odd count).
    std::uint32_t from = cellOffset(1, 0);
    std::uint32_t to = pageOffset;
    std::uint32_t count = lastRow * columns;
    std::uint32_t blank = attribute << 8 | ' ';
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw %w3, %%ds\n\t"
        "movw %w3, %%es\n\t"
        "shrw $1, %%cx\n\t"
        "rep movsl\n\t"
        "adcw %%cx, %%cx\n\t"
        "rep movsw\n\t"
        "movw %w4, %%cx\n\t"
        "shrw $1, %%cx\n\t"
        "rep stosl\n\t"
        "adcw %%cx, %%cx\n\t"
        "rep stosw\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+S"(from), "+D"(to), "+c"(count)
        : "b"(videoSegment), "d"(static_cast<std::uint32_t>(columns)), "a"(blank << 16 | blank)
        : "memory", "cc");
    return;
  }
  InterruptRegisters registers{};
  registers.ax = 0x0601;
  registers.bx = static_cast<std::uint16_t>(attribute << 8);
  registers.cx = 0;
  registers.dx = static_cast<std::uint16_t>(lastRow << 8 | (columns - 1));
  callInterrupt<0x10>(registers);
}

// Writes c in the current colour over the cell at the cursor, keeping the cell's background,
// then advances, to the next line after the last column.
void putCharacter(char c) {
  std::uint8_t attribute = static_cast<std::uint8_t>(readCell(row, column) >> 8);
  attribute = static_cast<std::uint8_t>((attribute & colorMask) | colorMask >> 8);
  writeCell(row, column, static_cast<std::uint16_t>(attribute << 8 | static_cast<std::uint8_t>(c)));
  if (column + 1 < columns) {
    ++column;
  } else {
    newLine();
  }
}

// Characters from kFirstPlainCharacter on are all printable, so a run of them needs one compare
// a character. Below it lie the controls (BEL, BS, TAB, LF, CR) and a few printable characters,
// which take the slow path.
constexpr unsigned char kFirstPlainCharacter = 14;

// Writes characters from text on, up to end, straight into video memory from the cursor on,
// within its row, each in the current colour over its cell's background; stops before the first
// character below kFirstPlainCharacter. Returns where it stopped. The first character is a
// plain one, so the loop below runs at least once.
const char* writeRun(const char* text, const char* end) {
  std::uint32_t count = static_cast<std::uint32_t>(end - text);
  std::uint32_t room = static_cast<std::uint32_t>(columns - column);
  if (count > room) count = room;
  std::uint32_t from = platform::segmentOffset(text);
  std::uint32_t at = cellOffset(row, column);
  std::uint32_t left = count;
  // One pass: each character is loaded, tested and stored with its attribute; the loop ends
  // at the row's end or before a character below kFirstPlainCharacter, with CX the characters
  // not written.
  asm volatile(
      "pushw %%es\n\t"
      "movw %w3, %%es\n"
      "1:\n\t"
      "lodsb\n\t"
      "cmpb %5, %%al\n\t"
      "jb 2f\n\t"
      "movb %%es:1(%%di), %%ah\n\t"
      "andb %%dl, %%ah\n\t"
      "orb %%dh, %%ah\n\t"
      "stosw\n\t"
      "loop 1b\n"
      "2:\n\t"
      "popw %%es"
      : "+S"(from), "+D"(at), "+c"(left)
      : "b"(videoSegment), "d"(static_cast<std::uint32_t>(colorMask)), "i"(kFirstPlainCharacter)
      : "eax", "memory", "cc");
  std::uint32_t written = count - left;
  column = static_cast<std::uint8_t>(column + written);
  if (column == columns) newLine();
  return text + written;
}

// The cursor of the active page as the BIOS keeps it: column, then row.
void beginWrite() {
  std::uint16_t position = farWord(kBiosDataSegment, cursorWordOffset());
  row = static_cast<std::uint8_t>(position >> 8);
  column = static_cast<std::uint8_t>(position);
  if (row > lastRow) row = lastRow;
  if (column >= columns) column = static_cast<std::uint8_t>(columns - 1);
}

// Tells the multitasker that keeps a shadow buffer that the page changed (int 10h AH=FFh with
// the whole page). Out of line, so that a write without one saves no registers for it.
[[gnu::noinline]] void updateShadowBuffer() {
  std::uint32_t offset = pageOffset;
  std::uint32_t cells = columns * (lastRow + 1);
  // The segment goes in through a register: a memory operand may be addressed from ESP, which
  // the push of ES moves.
  std::uint32_t segment = videoSegment;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w2, %%es\n\t"
      "movb $0xFF, %%ah\n\t"
      "pushl %%ebp\n\t"
      "int $0x10\n\t"
      "popl %%ebp\n\t"
      "popw %%es"
      : "+D"(offset), "+c"(cells), "+b"(segment)
      :
      : "eax", "edx", "esi", "memory", "cc");
}

void endWrite() {
  if (directVideo) {
    platform::farWrite<std::uint16_t>(kBiosDataSegment, cursorWordOffset(),
                                      static_cast<std::uint16_t>(row << 8 | column));
    cursorMoved = true;
  } else {
    biosSetCursor(row, column);
  }
  if (shadowBuffer) updateShadowBuffer();
}

}  // namespace

void screenStart() {
  InterruptRegisters registers{};
  registers.ax = 0x0F00;
  callInterrupt<0x10>(registers);
  videoPage = static_cast<std::uint8_t>(registers.bx >> 8);
  std::uint8_t mode = static_cast<std::uint8_t>(registers.ax & 0x7F);
  columns = static_cast<std::uint8_t>(farWord(kBiosDataSegment, 0x4A));
  // The BIOS keeps the last row's number from the EGA on; older adapters have 25 rows.
  lastRow = static_cast<std::uint8_t>(farWord(kBiosDataSegment, 0x84));
  if (lastRow == 0) lastRow = 24;
  if (columns == 0) columns = static_cast<std::uint8_t>(registers.ax >> 8);

  textMode = mode <= 3 || mode == 7;
  if (mode <= 3) {
    videoSegment = 0xB800;
  } else if (mode == 7) {
    videoSegment = 0xB000;
  } else {
    return;  // graphics and unknown modes: through the BIOS
  }
  pageOffset = farWord(kBiosDataSegment, 0x4E);
  if (columns * (lastRow + 1) * 2 + pageOffset > 0x8000) return;
  // A multitasker answers int 10h AH=FEh with the address of the screen buffer it keeps for
  // the program instead of the real one.
  // The segment in and out through BX, as in endWrite.
  std::uint32_t segment = videoSegment;
  std::uint32_t offset = pageOffset;
  asm volatile(
      "pushw %%es\n\t"
      "movw %w0, %%es\n\t"
      "movb $0xFE, %%ah\n\t"
      "pushl %%ebp\n\t"
      "int $0x10\n\t"
      "popl %%ebp\n\t"
      "movw %%es, %w0\n\t"
      "popw %%es"
      : "+b"(segment), "+D"(offset)
      :
      : "eax", "ecx", "edx", "esi", "memory", "cc");
  if (static_cast<std::uint16_t>(segment) != videoSegment ||
      static_cast<std::uint16_t>(offset) != pageOffset) {
    shadowBuffer = true;
    videoSegment = static_cast<std::uint16_t>(segment);
    pageOffset = static_cast<std::uint16_t>(offset);
  }
  directVideo = true;
}

void screenSetColor(std::uint8_t color) {
  colorMask = static_cast<std::uint16_t>((color & 15) << 8 | 0xF0);
}

// A tab runs to the next multiple of 8; a bell sounds through the BIOS.
void screenWrite(const char* text, std::size_t length) {
  beginWrite();
  for (const char* end = text + length; text != end;) {
    if (directVideo && static_cast<unsigned char>(*text) >= kFirstPlainCharacter) {
      text = writeRun(text, end);
      continue;
    }
    char c = *text++;
    switch (c) {
      case '\n':
        newLine();
        break;
      case '\r':
        column = 0;
        break;
      case kBackspace:
        if (column > 0) --column;
        break;
      case kBell: {
        InterruptRegisters registers{};
        registers.ax = 0x0E00 | kBell;
        registers.bx = static_cast<std::uint16_t>(videoPage << 8);
        callInterrupt<0x10>(registers);
        break;
      }
      case kTab:
        do {
          putCharacter(' ');
        } while (column % 8 != 0);
        break;
      default:
        putCharacter(c);
        break;
    }
  }
  endWrite();
}

void screenShowCursor() {
  if (!cursorMoved) return;
  cursorMoved = false;
  beginWrite();
  biosSetCursor(row, column);
}

std::uint8_t screenColumn() {
  beginWrite();
  return column;
}

void screenEraseBack() {
  beginWrite();
  if (column > 0) {
    --column;
  } else if (row > 0) {
    --row;
    column = static_cast<std::uint8_t>(columns - 1);
  } else {
    return;
  }
  writeCell(row, column, static_cast<std::uint16_t>((readCell(row, column) & 0xFF00) | ' '));
  endWrite();
}

}  // namespace platform
