// Console device on a POSIX terminal: colours as ANSI SGR sequences when standard output is a
// terminal, Ctrl-C (SIGINT) as the break request, standard input through the platform layer.
// The terminal's modes are never changed: its own echo and line editing stay in effect, so
// nothing that stops, continues or ends the program can leave them wrong. Only the colour is the
// program's; it is put back to the terminal's own before the program stops or ends by a signal,
// where the terminal takes it at once, and set again before the program writes or reads on.
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console_device.h"
#include "output_buffer.h"
#include "posix/control_output.h"
#include "system.h"

namespace platform {

namespace {

volatile std::sig_atomic_t breakRequested = 0;
volatile std::sig_atomic_t breakFromKeyboard = 0;  // sent by the terminal's line discipline
bool colorOutput = false;
volatile std::sig_atomic_t currentColor = -1;  // -1 until the program sets one
// Whether the terminal shows currentColor: a handler that puts the terminal's own colour back
// clears it, and the colour is set again before the program writes or reads on.
volatile std::sig_atomic_t colorShown = 1;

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
constexpr int kTerminalColor = 7;  // the one the terminal's own colour stands for

bool ownColorInEffect() {
  return colorOutput && currentColor >= 0 && currentColor != kTerminalColor;
}

bool inForeground(int descriptor) { return tcgetpgrp(descriptor) == getpgrp(); }

// Whether output may go to the terminal now without stopping the program: in the foreground,
// or from the background where the terminal lets background jobs write (stty -tostop).
bool mayWriteTerminal() {
  if (inForeground(STDOUT_FILENO)) return true;
  struct termios settings;
  return tcgetattr(STDOUT_FILENO, &settings) == 0 && (settings.c_lflag & TOSTOP) == 0;
}

// From a signal handler: writes only what the output takes at once, so that a terminal paused
// with Ctrl-S cannot hold the handler, and nothing that would stop the program instead.
void writeFromHandler(const char* bytes, std::size_t length) {
  if (colorOutput && !mayWriteTerminal()) return;
  while (length > 0) {
    struct pollfd ready = {STDOUT_FILENO, POLLOUT, 0};
    if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) return;
    ssize_t put = write(STDOUT_FILENO, bytes, length);
    if (put <= 0) return;
    bytes += put;
    length -= static_cast<std::size_t>(put);
  }
}

// Before the program stops or ends by a signal: what it wrote goes out, then the terminal's
// own colour.
void leaveTerminal() {
  const char* gathered;
  std::size_t count = takeGatheredOutput(&gathered);
  writeFromHandler(gathered, count);
  if (ownColorInEffect()) writeFromHandler(kRestoreColor, sizeof kRestoreColor - 1);
  colorShown = 0;
}

// After a stop, or a handler that put the terminal's colour back: the colour is set again once
// the program is in the foreground (after bg the shell owns the screen).
void showColorAgain() {
  if (colorShown) return;
  if (!ownColorInEffect()) {
    colorShown = 1;
  } else if (inForeground(STDOUT_FILENO)) {
    const char* sgr = sgrFor(currentColor);
    writeControl(sgr, std::strlen(sgr));
    colorShown = 1;
  }
}

void install(int signalNumber, void (*handler)(int));

// The signal's default action in place, and the signal no longer blocked by its handler.
void restoreDefaultAction(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void onBreak(int, siginfo_t* info, void*) {
  breakRequested = 1;
  stopWaitingForOutput();
  breakFromKeyboard = info != nullptr && info->si_code == SI_KERNEL;
}

// The default action is in place before anything is written, so that a second signal ends the
// program even while a write waits.
void onEnding(int signalNumber) {
  restoreDefaultAction(signalNumber);
  leaveTerminal();
  std::raise(signalNumber);
}

// SIGTTIN and SIGTTOU come when the program reads or writes the terminal from the background;
// brought to the foreground before the handler ran, it has no reason to stop (a stop then would
// need a second fg). Where no stop follows (a process group without a shell, as under script),
// the handler returns at once and the colour is set again all the same.
void onStop(int signalNumber) {
  int savedErrno = errno;
  int descriptor = signalNumber == SIGTTIN ? STDIN_FILENO : STDOUT_FILENO;
  if (signalNumber != SIGTSTP && inForeground(descriptor)) {
    errno = savedErrno;
    return;
  }
  leaveTerminal();
  restoreDefaultAction(signalNumber);
  std::raise(signalNumber);
  install(signalNumber, onStop);  // continued
  errno = savedErrno;
}

// No restart: a signal during a read ends the read, so that the break and the colour are seen
// to at once. A signal ignored when the program started (SIGHUP under nohup, SIGINT in a
// background job of a shell without job control) stays ignored.
void installAction(int signalNumber, struct sigaction* action) {
  sigemptyset(&action->sa_mask);
  struct sigaction previous;
  if (sigaction(signalNumber, action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
    sigaction(signalNumber, &previous, nullptr);
  }
}

void install(int signalNumber, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  installAction(signalNumber, &action);
}

// Every signal whose default action ends the program, but for the faults of the program itself
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT), after which no more of it should run, and
// SIGXFSZ, which startProgram ignores.
const int kEnding[] = {SIGHUP,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,  SIGVTALRM,
                       SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGXCPU, SIGSTKFLT};

// The terminal shows the break key itself ("^C") when the break came from its keyboard and its
// line discipline echoes control characters; it does so on the screen where the dialogue is
// shown, whether the output goes there directly or through a pipe (tee).
bool terminalShowedBreak() {
  if (!breakFromKeyboard) return false;
  struct termios settings;
  int controlling = open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  bool known = controlling >= 0 && tcgetattr(controlling, &settings) == 0;
  if (controlling >= 0) close(controlling);
  if (!known) return false;
  const tcflag_t echoing = ISIG | ECHO | ECHOCTL;
  return (settings.c_lflag & echoing) == echoing;
}

}  // namespace

// The terminal edits its lines itself; their length is not limited here.
void consoleStart(std::size_t) {
  colorOutput = standardOutputIsTerminal();
  struct sigaction brk;
  std::memset(&brk, 0, sizeof brk);
  brk.sa_sigaction = onBreak;
  brk.sa_flags = SA_SIGINFO;
  installAction(SIGINT, &brk);
  for (int signalNumber : kEnding) install(signalNumber, onEnding);
  // Only on a terminal is there a colour to put back at a stop, or a stop to see through from
  // the background; output to a pipe or file is written before every read, so a stop from the
  // keyboard finds nothing pending. The real-time signals end the program too; their handlers
  // serve the colour alone. A scripted run thus needs no more than the handlers above.
  if (!colorOutput) return;
  const int kStopping[] = {SIGTSTP, SIGTTIN, SIGTTOU};
  for (int signalNumber : kStopping) install(signalNumber, onStop);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    install(signalNumber, onEnding);
  }
}

void consoleSetColor(std::uint8_t color) {
  if (!colorOutput || currentColor == color) return;
  currentColor = color;
  colorShown = 1;
  const char* sgr = sgrFor(color);
  writeControl(sgr, std::strlen(sgr));
}

bool consoleWrite(const char* text, std::size_t length) {
  showColorAgain();
  // After the break the program writes only its last words, which begin with "^C".
  if (breakRequested && length >= 2 && text[0] == '^' && text[1] == 'C' && terminalShowedBreak()) {
    text += 2;
    length -= 2;
  }
  return writeOutput(text, length);
}

int consoleReadChar() {
  for (;;) {
    showColorAgain();
    int c = readInput();
    if (c == kInputInterrupted) {
      if (breakRequested) return kConsoleBreak;
      continue;
    }
    return c;
  }
}

bool consoleBreakRequested() { return breakRequested != 0; }

void consoleExit(int exitCode) {
  if (ownColorInEffect()) writeControl(kRestoreColor, sizeof kRestoreColor - 1);
  exitProgram(exitCode);
}

}  // namespace platform
