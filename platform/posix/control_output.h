// Standard output on a POSIX host for the programs' own terminal control sequences (colours),
// which go out byte for byte, unlike text written through writeOutput, and in order with it.
#pragma once

#include <cstddef>

namespace platform {

// Whether standard output is a terminal (asked once).
bool standardOutputIsTerminal();

// Adds the bytes unchanged to standard output's block, after the text written before them.
// Returns false when standard output can take no more.
bool writeControl(const char* bytes, std::size_t length);

// Called by the break handler: from now on a write of standard output that cannot go out at once
// (a terminal paused with Ctrl-S) is dropped, not waited for. Safe in a signal handler.
void stopWaitingForOutput();

}  // namespace platform
