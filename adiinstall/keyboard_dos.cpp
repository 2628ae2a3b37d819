// Keyboard input of the DOS console: one answer line read through the BIOS and echoed on the
// screen, with Backspace to correct it; Ctrl-C and Ctrl-Break end it as a break request.
#include "terminal.h"
#include "terminal_dos.h"

namespace adiinstall {

namespace {

constexpr char kCtrlC = 3;
constexpr char kEnter = 13;
constexpr char kEscape = 27;

// The keyboard line being delivered, and the width each character took on the screen.
constexpr std::uint16_t kLineCapacity = 127;
char lineText[kLineCapacity];
std::uint8_t lineWidths[kLineCapacity];
std::uint16_t lineLength = 0;
std::uint16_t lineDelivered = 0;
bool lineComplete = false;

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

}  // namespace

// A Ctrl-C pressed while the program writes is acted on at its next console access.
void takeWaitingBreakKey() {
  InterruptRegisters r{};
  r.ax = 0x0100;
  callInterrupt<0x16>(r);
  if (r.zero || !isBreakKey(static_cast<std::uint16_t>(r.ax))) return;
  waitForKey();
  breakKeyPressed = 1;
}

int readKeyboardCharacter() {
  if (!lineComplete && !editKeyboardLine()) return kTerminalBreak;
  if (lineDelivered < lineLength) return static_cast<unsigned char>(lineText[lineDelivered++]);
  lineComplete = false;
  return '\n';
}

}  // namespace adiinstall
