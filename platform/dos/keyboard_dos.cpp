// Keyboard input of the DOS console: one answer line read through the BIOS and echoed on the
// screen, edited with the keys of DOS's own line editor over a template, the previous line typed
// in this run; Ctrl-C and Ctrl-Break end it as a break request.
#include "console_dos.h"

namespace platform {

// Written by the break handlers of console_dos.cpp, which reach the program's data through CS
// only; a break key read here sets it too.
volatile std::uint8_t breakKeyPressed = 0;

namespace {

constexpr char kCtrlC = 3;
constexpr char kBell = 7;
constexpr char kEnter = 13;
constexpr char kCtrlZ = 26;
constexpr char kEscape = 27;
constexpr char kDelete = 127;

// Scan codes of the extended keys that edit; the BIOS gives them with character 0 (or E0h from
// the separate cursor keys of an enhanced keyboard).
constexpr std::uint8_t kF1Scan = 0x3B;
constexpr std::uint8_t kF2Scan = 0x3C;
constexpr std::uint8_t kF3Scan = 0x3D;
constexpr std::uint8_t kF4Scan = 0x3E;
constexpr std::uint8_t kF5Scan = 0x3F;
constexpr std::uint8_t kF6Scan = 0x40;
constexpr std::uint8_t kLeftScan = 0x4B;
constexpr std::uint8_t kRightScan = 0x4D;
constexpr std::uint8_t kInsScan = 0x52;
constexpr std::uint8_t kDelScan = 0x53;

// The keyboard line, at most as long as the program keeps a line (so that the screen shows
// exactly the line taken) and never longer than DOS's own line input takes; the template and
// the position in it.
constexpr std::uint16_t kLineCapacity = 127;
std::uint16_t lineRoom = kLineCapacity;
char lineText[kLineCapacity];
std::uint16_t lineLength = 0;
char templateText[kLineCapacity];
std::uint16_t templateLength = 0;
std::uint16_t templatePosition = 0;
// In insert mode typed characters leave the template position where it is.
bool insertMode = false;
// The screen column at which the line began; a line begun again with F5 starts there too.
std::uint8_t lineStartColumn = 0;

bool isBreakKey(std::uint16_t key) {
  // Ctrl-Break leaves the key word 0000h in the buffer; Ctrl-C is character 03h.
  return key == 0 || static_cast<char>(key & 0xFF) == kCtrlC;
}

// Ctrl-Break also sets the BIOS's break flag (bit 7 of the byte at 0040:0071h), which a DOS
// kernel may check at its next call and then write "^C" and call int 23h itself (FreeDOS does,
// the program's own "^C" already shown): taking a break key clears it. The program's int 1Bh
// handler clears it too, where it has one.
[[gnu::noinline]] void takeBiosBreakFlag() {
  asm volatile(
      "pushw %%ds\n\t"
      "pushw $0x40\n\t"
      "popw %%ds\n\t"
      "andb $0x7F, 0x71\n\t"
      "popw %%ds"
      :
      :
      : "memory", "cc");
}

std::uint16_t waitForKey() {
  InterruptRegisters r{};
  r.ax = 0x0000;
  callInterrupt<0x16>(r);
  return r.ax;
}

// Waits for the next key. Returns false when it is a break key, or a break came while waiting.
bool readKey(std::uint16_t* key) {
  if (breakKeyPressed) return false;
  screenShowCursor();
  *key = waitForKey();
  if (breakKeyPressed || isBreakKey(*key)) {
    takeBiosBreakFlag();
    breakKeyPressed = 1;
    return false;
  }
  return true;
}

// Extended keys come with character 0, or E0h and a scan code from the separate cursor keys of
// an enhanced keyboard.
bool isExtendedKey(std::uint16_t key) {
  std::uint8_t c = static_cast<std::uint8_t>(key & 0xFF);
  return c == 0 || (c == 0xE0 && (key >> 8) != 0);
}

// Adds c to the line and shows it, a Ctrl-Z as "^Z" as DOS's own line input shows it; a full
// line takes nothing and beeps.
bool addCharacter(char c) {
  if (lineLength == lineRoom) {
    screenWrite(&kBell, 1);
    return false;
  }
  lineText[lineLength++] = c;
  if (c == kCtrlZ) {
    screenWrite("^Z", 2);
  } else {
    screenWrite(&c, 1);
  }
  return true;
}

// A character typed onto the line moves on in the template, except in insert mode.
void typeCharacter(char c) {
  if (addCharacter(c) && !insertMode) ++templatePosition;
}

// Takes the template's next character onto the line.
bool copyFromTemplate() {
  if (templatePosition >= templateLength) return false;
  if (!addCharacter(templateText[templatePosition])) return false;
  ++templatePosition;
  return true;
}

void eraseLastCharacter() {
  if (lineLength == 0) return;
  --lineLength;
  if (templatePosition > 0) --templatePosition;
  screenEraseBack();
  if (lineText[lineLength] == kCtrlZ) screenEraseBack();  // both cells of "^Z"
}

// F2 and F4 take the next key as the character to look for in the template, from the
// character after the template position on. Returns its position, or 0 when it is not there or
// the key is an extended key (which is then used up).
std::uint16_t findInTemplate(std::uint16_t key) {
  if (isExtendedKey(key)) return 0;
  for (std::uint16_t at = templatePosition + 1; at < templateLength; ++at) {
    if (templateText[at] == static_cast<char>(key & 0xFF)) return at;
  }
  return 0;
}

void keepLineAsTemplate() {
  for (std::uint16_t i = 0; i < lineLength; ++i) templateText[i] = lineText[i];
  templateLength = lineLength;
}

// F5: the line typed so far becomes the template, marked "@" where it ends, and the line is
// begun again on the next screen line, below the column where it began.
void restartWithLineAsTemplate() {
  screenWrite("@\n", 2);
  keepLineAsTemplate();
  lineLength = 0;
  templatePosition = 0;
  insertMode = false;
  for (std::uint8_t i = 0; i < lineStartColumn; ++i) screenWrite(" ", 1);
}

// Returns false when a break key ends the line.
bool editWithExtendedKey(std::uint8_t scan) {
  std::uint16_t key;
  std::uint16_t found;
  switch (scan) {
    case kLeftScan:
      eraseLastCharacter();
      break;
    case kF1Scan:
    case kRightScan:
      copyFromTemplate();
      break;
    case kF3Scan:
      while (copyFromTemplate()) {
      }
      break;
    case kDelScan:
      if (templatePosition < templateLength) ++templatePosition;
      break;
    case kF2Scan:
      if (!readKey(&key)) return false;
      found = findInTemplate(key);
      while (templatePosition < found && copyFromTemplate()) {
      }
      break;
    case kF4Scan:
      if (!readKey(&key)) return false;
      found = findInTemplate(key);
      if (found != 0) templatePosition = found;
      break;
    case kF5Scan:
      restartWithLineAsTemplate();
      break;
    case kF6Scan:
      typeCharacter(kCtrlZ);  // F6 types a Ctrl-Z, as in DOS's own line input
      break;
    case kInsScan:
      insertMode = !insertMode;
      break;
    default:
      break;  // Home, End, the other cursor and function keys edit nothing
  }
  return true;
}

// Reads one line from the keyboard, echoed in the current colour. Returns false when a break
// key ends the line.
bool editKeyboardLine() {
  lineLength = 0;
  templatePosition = 0;
  insertMode = false;
  lineStartColumn = screenColumn();
  for (;;) {
    std::uint16_t key;
    if (!readKey(&key)) return false;
    char c = static_cast<char>(key & 0xFF);
    if (isExtendedKey(key)) {
      if (!editWithExtendedKey(static_cast<std::uint8_t>(key >> 8))) return false;
    } else if (c == kEnter) {
      screenWrite("\n", 1);
      keepLineAsTemplate();
      return true;
    } else if (c == kBackspace) {
      eraseLastCharacter();
    } else if (c == kEscape) {
      while (lineLength > 0) eraseLastCharacter();
      templatePosition = 0;
      insertMode = false;
    } else if ((static_cast<std::uint8_t>(c) >= ' ' && c != kDelete) || c == kCtrlZ) {
      typeCharacter(c);
    }
    // Other control characters are not part of an answer. A Ctrl-Z is a character of the line
    // here: the keyboard has no end of input.
  }
}

}  // namespace

// A Ctrl-C pressed while the program writes is acted on at its next console access. This look
// at the keyboard buffer (int 16h AH=01h, ZF set when it is empty) comes before every console
// write and read, so it calls the BIOS in place rather than through a register record; the
// BIOS may change any register but EBP, which is kept here, and the flags carry the answer.
void takeWaitingBreakKey() {
  std::uint32_t key = 0x0100;
  bool empty;
  asm volatile(
      "pushl %%ebp\n\t"
      "int $0x16\n\t"
      "popl %%ebp"
      : "+a"(key), "=@ccz"(empty)
      :
      : "ebx", "ecx", "edx", "esi", "edi", "memory");
  if (empty || !isBreakKey(static_cast<std::uint16_t>(key))) return;
  waitForKey();
  takeBiosBreakFlag();
  breakKeyPressed = 1;
}

void setKeyboardLineRoom(std::size_t room) {
  lineRoom = static_cast<std::uint16_t>(room < kLineCapacity ? room : kLineCapacity);
}

std::size_t keyboardLineRoom() { return lineRoom; }

std::int32_t readKeyboardLine(std::uint8_t* buffer, std::size_t count) {
  if (count <= lineRoom || !editKeyboardLine()) return kInputInterrupted;
  for (std::uint16_t i = 0; i < lineLength; ++i) buffer[i] = static_cast<std::uint8_t>(lineText[i]);
  buffer[lineLength] = '\n';
  return lineLength + 1;
}

}  // namespace platform
