// The break handler of every Windows program. It runs on a thread of its own; while the program
// waits for input it ends the wait, and a wait may only begin while no break has been requested.
// The lock keeps the two apart, so that the wait that the handler ends is always a read of
// standard input.
#include "break_windows.h"

#include <atomic>

#include <windows.h>

namespace platform {

namespace {

SRWLOCK inputLock = SRWLOCK_INIT;
bool waitingForInput = false;  // under inputLock
std::atomic<bool> requested{false};
std::atomic<bool> takenAtConsoleAccess{false};
HANDLE mainThread = nullptr;

constexpr UINT kBreakExitCode = 255;

// A console read ends at CancelIoEx, a read of a pipe at CancelSynchronousIo. The wait may not
// have begun yet when the handler first looks, so it looks again until the program is no longer
// waiting; the program then sees the request at its next read.
BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  AcquireSRWLockExclusive(&inputLock);
  requested = true;
  bool endNow = !waitingForInput && !takenAtConsoleAccess;
  ReleaseSRWLockExclusive(&inputLock);
  // No wait can begin any more: the program is stopped where it is.
  if (endNow) ExitProcess(kBreakExitCode);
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

}  // namespace

void startBreakHandling() {
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(onControl, TRUE);
}

void takeBreaksAtConsoleAccess() { takenAtConsoleAccess = true; }

bool breakRequested() { return requested; }

bool beginInputWait() {
  AcquireSRWLockExclusive(&inputLock);
  bool begun = !requested;
  waitingForInput = begun;
  ReleaseSRWLockExclusive(&inputLock);
  return begun;
}

void endInputWait() {
  AcquireSRWLockExclusive(&inputLock);
  waitingForInput = false;
  ReleaseSRWLockExclusive(&inputLock);
}

}  // namespace platform
