// The primitives that both programs take from their target: plain files opened by name, read
// and written in loops, standard input and output, and the program's end. Each target supplies
// one implementation (posix/, dos/); the programs' own seams are built on these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr int kNoFile = -1;

// Values of readInput besides the bytes 0 to 255.
constexpr int kEndOfInput = -1;        // no byte can come any more
constexpr int kInputInterrupted = -2;  // a signal arrived while waiting; the caller may retry

enum class FileAccess : std::uint8_t { readOnly, readWrite };

// Opens an existing plain file, positioned at its start; never creates or truncates one.
// Devices, folders and other non-plain files are refused. On a host whose names are case
// sensitive, a name that does not exist as written is matched against the folder entries
// without regard to letter case, as a DOS user expects. Returns a handle or kNoFile.
int openExistingFile(const char* name, FileAccess access);

// Reads up to count bytes; fewer only at the end of the file. Returns the number read, or -1
// on a read error.
std::int32_t readFile(int handle, std::uint8_t* buffer, std::size_t count);

// Writes count bytes (count > 0) and makes them durable. Returns the number written, or -1.
std::int32_t writeFile(int handle, const std::uint8_t* buffer, std::size_t count);

void closeFile(int handle);

// Called first by every program, before anything else: prepares the standard handles.
void startProgram();

// Writes to standard output; "\n" is a line end (CR LF where the target's text files want it).
// Where standard output is a terminal that control characters would act on, the other control
// characters are shown in caret notation. Returns false when standard output can take no more.
bool writeOutput(const char* text, std::size_t length);

// The next byte of standard input, kEndOfInput or kInputInterrupted. An input that has no byte
// yet is waited for.
int readInput();

[[noreturn]] void exitProgram(int exitCode);

}  // namespace platform
