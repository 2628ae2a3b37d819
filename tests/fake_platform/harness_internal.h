// Plumbing shared by the fake platform's seam implementations.
#pragma once

namespace harness {

// Leaves the current guarded run with this exit code (longjmp back into runGuarded).
[[noreturn]] void leaveRun(int exitCode);

// Brings each seam back to its empty state before a run.
void terminalReset();

}  // namespace harness

namespace fake {

// Closes every handle of the file store (both views share them).
void forgetOpenFiles();

}  // namespace fake
