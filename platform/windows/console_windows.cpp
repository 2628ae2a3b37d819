// Console device on a Windows console: the PC colours as console attributes, Ctrl-C and
// Ctrl-Break as the break request, standard input through the platform layer. The console's
// modes are never changed, so its own line editing and template keys stay in effect; only the
// text attributes are the program's, and the console's own are put back when it ends.
#include <atomic>

#include <windows.h>

#include "system.h"
#include "console_device.h"

namespace platform {

namespace {

HANDLE output = INVALID_HANDLE_VALUE;
bool colorOutput = false;
WORD ownAttributes = 0;  // the console's, at the start
int currentColor = -1;   // -1 until the program sets one

// The break handler runs on a thread of its own. While the program waits for input it ends the
// wait; a wait may only begin while no break has been requested. The lock keeps the two apart,
// so that the wait that the handler ends is always a read of standard input.
SRWLOCK inputLock = SRWLOCK_INIT;
bool waitingForInput = false;  // under inputLock
std::atomic<bool> breakRequested{false};
HANDLE mainThread = nullptr;

// A console read ends at CancelIoEx, a read of a pipe at CancelSynchronousIo. The wait may not
// have begun yet when the handler first looks, so it looks again until the program is no longer
// waiting; the program then sees the request at its next console access.
BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  AcquireSRWLockExclusive(&inputLock);
  breakRequested = true;
  ReleaseSRWLockExclusive(&inputLock);
  for (;;) {
    AcquireSRWLockExclusive(&inputLock);
    bool waiting = waitingForInput;
    if (waiting) {
      CancelIoEx(GetStdHandle(STD_INPUT_HANDLE), nullptr);
      CancelSynchronousIo(mainThread);
    }
    ReleaseSRWLockExclusive(&inputLock);
    if (!waiting) return TRUE;
    Sleep(10);
  }
}

bool beginWait() {
  AcquireSRWLockExclusive(&inputLock);
  bool begun = !breakRequested;
  waitingForInput = begun;
  ReleaseSRWLockExclusive(&inputLock);
  return begun;
}

void endWait() {
  AcquireSRWLockExclusive(&inputLock);
  waitingForInput = false;
  ReleaseSRWLockExclusive(&inputLock);
}

}  // namespace

// The console edits its lines itself; their length is not limited here.
void consoleStart(std::size_t) {
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO screen;
  colorOutput = GetConsoleScreenBufferInfo(output, &screen) != 0;
  if (colorOutput) ownAttributes = screen.wAttributes;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(onControl, TRUE);
}

// The foreground bits of a console attribute are the PC palette's (blue 1, green 2, red 4,
// bright 8); the background and the other bits stay the console's.
void consoleSetColor(std::uint8_t color) {
  if (!colorOutput || currentColor == color) return;
  currentColor = color;
  SetConsoleTextAttribute(output, static_cast<WORD>((ownAttributes & ~0x0F) | (color & 0x0F)));
}

// Nothing echoes Ctrl-C on a Windows console, so the program's own "^C" is the only one.
bool consoleWrite(const char* text, std::size_t length) {
  return platform::writeOutput(text, length);
}

int consoleReadChar() {
  for (;;) {
    if (!beginWait()) return kConsoleBreak;
    int c = platform::readInput();
    endWait();
    // A read ended by the handler may report an error or the end instead of the interruption.
    if (c < 0 && breakRequested) return kConsoleBreak;
    if (c != platform::kInputInterrupted) return c;
  }
}

bool consoleBreakRequested() { return breakRequested; }

void consoleExit(int exitCode) {
  if (colorOutput && currentColor >= 0) SetConsoleTextAttribute(output, ownAttributes);
  platform::exitProgram(exitCode);
}

}  // namespace platform
