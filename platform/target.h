// What each target supplies beneath the platform code that is written once for all targets
// (transfer.cpp, standard_streams.cpp): single transfers of a file handle, committing a file to
// its disk, and the standard streams' own reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace platform {
namespace target {

// One transfer of at most count bytes (count > 0). Returns the bytes moved, which may be fewer;
// 0 from a read at the end of the file, 0 from a write when the medium is full; -1 on an error.
std::int32_t readSome(FileHandle handle, std::uint8_t* buffer, std::size_t count);
std::int32_t writeSome(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

// Makes what was written durable; false when the target reports that it could not.
bool commitFile(FileHandle handle);

// Writes every byte to standard output, or returns false.
bool writeStandardOutput(const char* bytes, std::size_t length);

// Writes out all the output given so far (the gathered block, and the start of a character
// that a text left incomplete), before the program waits for input or ends.
void finishOutput();

// Reads what standard input has next, waiting for it: the number of bytes (1 to count), 0 at
// the end of input, or kInputInterrupted.
std::int32_t readStandardInput(std::uint8_t* buffer, std::size_t count);

// Ends the process with this exit code; the output is finished already.
[[noreturn]] void endProgram(int exitCode);

}  // namespace target

// Writes every byte through target::writeSome, without committing them (for the standard
// streams, which are no files to keep); written once in transfer.cpp.
bool writeAllBytes(FileHandle handle, const std::uint8_t* bytes, std::size_t count);

// Counts all output as dropped, for a target whose standard output was closed when the program
// started: what it writes goes nowhere, so outputComplete is false from the start. Written once
// in standard_streams.cpp.
void dropAllOutput();

// The bytes of standard input read ahead and not delivered, for a target that gives them back to
// a seekable input when the program ends; written once in standard_streams.cpp.
std::size_t unusedInput();

}  // namespace platform
