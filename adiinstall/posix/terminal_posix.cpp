// Console device on a POSIX terminal: colours as ANSI SGR sequences when standard output is a
// terminal, Ctrl-C (SIGINT) as the break request, standard input through the platform layer.
// The terminal's modes are never changed: its own echo and line editing stay in effect, so
// nothing that stops, continues or ends the program can leave them wrong. Only the colour is the
// program's; it is put back to the terminal's own before the program stops or ends by a signal
// and set again when the program continues in the foreground.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <termios.h>
#include <unistd.h>

#include "posix/control_output.h"
#include "system.h"
#include "terminal.h"

namespace adiinstall {

namespace {

volatile std::sig_atomic_t breakRequested = 0;
bool colorOutput = false;
volatile std::sig_atomic_t currentColor = -1;  // -1 until the program sets one

// PC text palette to SGR. Light grey and white map to the terminal's own foreground, normal and
// bold, so that text reads well on dark and on light themes alike.
const char* sgrFor(int color) {
  static const char* const kSgr[16] = {
      "\033[22;30m", "\033[22;34m", "\033[22;32m", "\033[22;36m", "\033[22;31m", "\033[22;35m",
      "\033[22;33m", "\033[22;39m", "\033[22;90m", "\033[22;94m", "\033[22;92m", "\033[22;96m",
      "\033[22;91m", "\033[22;95m", "\033[22;93m", "\033[1;39m"};
  return kSgr[color & 15];
}

const char kRestoreColor[] = "\033[22;39m";

bool ownColorInEffect() { return colorOutput && currentColor >= 0 && currentColor != 7; }

// These two run in signal handlers too: they only write.
void restoreColor() {
  if (ownColorInEffect()) platform::writeControl(kRestoreColor, sizeof kRestoreColor - 1);
}

void reapplyColor() {
  if (ownColorInEffect()) {
    const char* sgr = sgrFor(currentColor);
    platform::writeControl(sgr, std::strlen(sgr));
  }
}

void installHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a Ctrl-C during a read ends the read at once
  sigaction(signalNumber, &action, nullptr);
}

// Lets the signal take its default action now: ends or stops the program.
void takeDefaultAction(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signalNumber);
}

void onBreak(int) { breakRequested = 1; }

void onTermination(int signalNumber) {
  restoreColor();
  takeDefaultAction(signalNumber);
}

void onStop(int signalNumber) {
  int savedErrno = errno;
  restoreColor();
  takeDefaultAction(signalNumber);
  installHandler(signalNumber, onStop);  // continued
  errno = savedErrno;
}

// Continued in the foreground (fg): the colour of the text being written or typed is set again.
// In the background (bg) the shell owns the screen; the colour waits for the next fg.
void onContinue(int) {
  int savedErrno = errno;
  if (tcgetpgrp(STDOUT_FILENO) == getpgrp()) reapplyColor();
  errno = savedErrno;
}

// A signal ignored when the program started (SIGHUP under nohup, SIGINT in a background job of
// a shell without job control) stays ignored.
void handleUnlessIgnored(int signalNumber, void (*handler)(int)) {
  struct sigaction found;
  if (sigaction(signalNumber, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
  installHandler(signalNumber, handler);
}

// The terminal has shown the break key itself ("^C") when its line discipline echoes control
// characters and it is also where the program writes.
bool terminalShowedBreak() {
  struct termios settings;
  if (!colorOutput || tcgetattr(STDIN_FILENO, &settings) != 0) return false;
  const tcflag_t echoing = ISIG | ECHO | ECHOCTL;
  return (settings.c_lflag & echoing) == echoing;
}

}  // namespace

void terminalStart() {
  colorOutput = isatty(STDOUT_FILENO) == 1;
  std::signal(SIGPIPE, SIG_IGN);
  handleUnlessIgnored(SIGINT, onBreak);
  const int kEnding[] = {SIGTERM, SIGHUP, SIGQUIT};
  for (int signalNumber : kEnding) handleUnlessIgnored(signalNumber, onTermination);
  const int kStopping[] = {SIGTSTP, SIGTTIN, SIGTTOU};
  for (int signalNumber : kStopping) handleUnlessIgnored(signalNumber, onStop);
  installHandler(SIGCONT, onContinue);
}

void terminalSetColor(std::uint8_t color) {
  if (!colorOutput || currentColor == color) return;
  currentColor = color;
  const char* sgr = sgrFor(color);
  platform::writeControl(sgr, std::strlen(sgr));
}

bool terminalWrite(const char* text, std::size_t length) {
  // After the break the program writes only its last words, which begin with "^C".
  if (breakRequested && length >= 2 && text[0] == '^' && text[1] == 'C' && terminalShowedBreak()) {
    text += 2;
    length -= 2;
  }
  return platform::writeOutput(text, length);
}

int terminalReadChar() {
  for (;;) {
    int c = platform::readInput();
    if (c == platform::kInputInterrupted) {
      if (breakRequested) return kTerminalBreak;
      continue;
    }
    return c;
  }
}

bool terminalBreakRequested() { return breakRequested != 0; }

void terminalExit(int exitCode) {
  restoreColor();
  platform::exitProgram(exitCode);
}

}  // namespace adiinstall
