// Standard output gathered in one block (platform/standard_streams.cpp), for the targets'
// writeOutput: the block is written when it is full and whenever the program waits for input,
// stops or ends, so that what it has written is always visible while it waits.
#pragma once

#include <cstddef>

namespace platform {

// Adds the bytes to the block, writing the block out whenever it is full. Returns false when a
// write of the block failed.
bool bufferOutput(const char* bytes, std::size_t length);

// The same with each "\n" gathered as CR LF, for targets whose text files want it.
bool bufferOutputLines(const char* text, std::size_t length);

// Writes out what the block holds. Returns false when it could not all be written.
bool flushOutput();

// For a handler of a signal that stops or ends the program, which writes them itself: the bytes
// gathered and not yet written, taken out of the block. None while the block is being written
// (its bytes are then on their way already). Safe in a signal handler.
std::size_t takeGatheredOutput(const char** bytes);

}  // namespace platform
