// The break request on Windows (Ctrl-C, Ctrl-Break), for every program: the handler is installed
// at start, notes the request and ends a wait for standard input that is under way, so that the
// read gives kInputInterrupted. A program that takes breaks at its own console accesses
// (adiinstall, through its console device) is stopped nowhere else; any other program that is
// not waiting for input ends at once with exit code 255, as a break ends it on the other targets.
#pragma once

namespace platform {

// Installs the handler; called by startProgram.
void startBreakHandling();

// From now on a break outside a wait for input is left to the program: it looks for it at its
// next console access.
void takeBreaksAtConsoleAccess();

// True once the break key has been pressed.
bool breakRequested();

// A read of standard input runs between these two, so that the handler can end it. Returns
// false, and begins no wait, when a break has been requested already.
bool beginInputWait();
void endInputWait();

}  // namespace platform
