// Scripted terminal: the console device of adiinstall for tests. Input comes from a script,
// output and echoed input are recorded with the colour in effect, and consoleExit returns to the
// harness instead of ending the process.
#include "console_device.h"

#include "fake_platform.h"
#include "harness_internal.h"

namespace harness {

namespace {

std::string script;
std::size_t scriptPosition = 0;
long readsAfterEnd = 0;
long breakAt = -1;
long accesses = 0;
bool breakPressed = false;
bool breakAfterScript = false;
bool outputFails = false;
std::uint8_t color = kConsoleStartColor;
Screen screen;

// A correct program asks no more after the end of input; a few further reads are tolerated so
// that the bound only catches a prompt that would ask forever.
constexpr long kReadsAfterEndAllowed = 16;
constexpr std::size_t kScreenLimit = 1u << 22;

void record(char c) {
  screen.text.push_back(c);
  screen.colors.push_back(color);
  if (screen.text.size() > kScreenLimit) leaveRun(kOutputWithoutEnd);
}

// True when the break key is pressed during this access.
bool countAccess() {
  ++accesses;
  if (breakAt >= 0 && accesses >= breakAt) breakPressed = true;
  return breakPressed;
}

}  // namespace

std::string Screen::marked() const {
  std::string out;
  int previous = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (colors[i] != previous) {
      previous = colors[i];
      out += "{" + std::to_string(previous) + "}";
    }
    out.push_back(text[i]);
  }
  return out;
}

void terminalReset() {
  script.clear();
  scriptPosition = 0;
  readsAfterEnd = 0;
  breakAt = -1;
  accesses = 0;
  breakPressed = false;
  breakAfterScript = false;
  outputFails = false;
  color = kConsoleStartColor;
  screen = Screen{};
}

void terminalScript(const std::string& text) {
  script = text;
  scriptPosition = 0;
}

void terminalBreakAt(long access) {
  breakAt = access;
  if (breakAt == 0) breakPressed = true;
}

void terminalBreakAfterScript(bool typed) { breakAfterScript = typed; }

void terminalOutputFails(bool fails) { outputFails = fails; }

const Screen& terminalScreen() { return screen; }
std::uint8_t terminalColor() { return color; }
long terminalAccesses() { return accesses; }

}  // namespace harness

namespace platform {

using namespace harness;

void consoleStart(std::size_t) {}

void consoleSetColor(std::uint8_t newColor) { color = newColor & 15; }

bool consoleWrite(const char* text, std::size_t length) {
  countAccess();
  if (outputFails) return false;
  for (std::size_t i = 0; i < length; ++i) record(text[i]);
  return true;
}

int consoleReadChar() {
  // A break while the program waits for a key ends the wait.
  if (breakPressed || countAccess()) return kConsoleBreak;
  if (scriptPosition >= script.size()) {
    if (++readsAfterEnd > kReadsAfterEndAllowed) leaveRun(kAskedForever);
    return platform::kEndOfInput;
  }
  char c = script[scriptPosition++];
  record(c);  // the console echoes what is typed in the colour in effect
  if (breakAfterScript && scriptPosition == script.size()) breakPressed = true;
  return static_cast<unsigned char>(c);
}

bool consoleBreakRequested() { return breakPressed; }

void consoleExit(int exitCode) { leaveRun(exitCode); }

}  // namespace platform
