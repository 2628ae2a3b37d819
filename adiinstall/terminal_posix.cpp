// Console device on a POSIX terminal: colours as ANSI SGR sequences when standard output is a
// terminal, Ctrl-C (SIGINT) as the break request, standard input read one byte at a time.
#include <csignal>
#include <cstring>

#include <termios.h>
#include <unistd.h>

#include "system.h"
#include "terminal.h"

namespace adiinstall {

namespace {

volatile std::sig_atomic_t breakRequested = 0;
bool colorOutput = false;
int currentColor = -1;
bool terminalSettingsSaved = false;
struct termios savedSettings;

// PC text palette to SGR. Light grey and white map to the terminal's own foreground, normal and
// bold, so that text reads well on dark and on light themes alike.
const char* sgrFor(std::uint8_t color) {
  static const char* const kSgr[16] = {
      "\033[22;30m", "\033[22;34m", "\033[22;32m", "\033[22;36m", "\033[22;31m", "\033[22;35m",
      "\033[22;33m", "\033[22;39m", "\033[22;90m", "\033[22;94m", "\033[22;92m", "\033[22;96m",
      "\033[22;91m", "\033[22;95m", "\033[22;93m", "\033[1;39m"};
  return kSgr[color & 15];
}

const char kRestoreColor[] = "\033[22;39m";

// Leaves the terminal as it was found: its own foreground colour and its echo settings.
void restoreTerminal() {
  if (colorOutput && currentColor != 7) platform::writeOutput(kRestoreColor, sizeof kRestoreColor - 1);
  if (terminalSettingsSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedSettings);
}

void onBreak(int) { breakRequested = 1; }

void onTermination(int signalNumber) {
  restoreTerminal();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

void installHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a Ctrl-C during a read ends the read at once
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void terminalStart() {
  colorOutput = isatty(STDOUT_FILENO) == 1;
  std::signal(SIGPIPE, SIG_IGN);
  installHandler(SIGINT, onBreak);
  installHandler(SIGTERM, onTermination);
  installHandler(SIGHUP, onTermination);
  // The program writes "^C" itself; the terminal's own echo of it would show it twice.
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedSettings) == 0) {
    terminalSettingsSaved = true;
    struct termios settings = savedSettings;
    settings.c_lflag &= static_cast<tcflag_t>(~ECHOCTL);
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  }
}

void terminalSetColor(std::uint8_t color) {
  if (!colorOutput || currentColor == color) return;
  currentColor = color;
  const char* sgr = sgrFor(color);
  platform::writeOutput(sgr, std::strlen(sgr));
}

bool terminalWrite(const char* text, std::size_t length) {
  return platform::writeOutput(text, length);
}

int terminalReadChar() {
  for (;;) {
    int c = platform::readInput();
    if (c == platform::kInputInterrupted) {
      if (breakRequested) return kTerminalBreak;
      continue;
    }
    return c == platform::kEndOfInput ? kTerminalEndOfInput : c;
  }
}

bool terminalBreakRequested() { return breakRequested != 0; }

void terminalExit(int exitCode) {
  restoreTerminal();
  platform::exitProgram(exitCode);
}

}  // namespace adiinstall
