// The primitives that both programs take from their target: plain files opened by name, read
// and written in loops, standard input and output, and the program's end. Each target supplies
// one implementation (posix/, dos/, windows/); the programs' own seams are built on these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace platform {

enum class FileAccess : std::uint8_t {
  // Reading only: no lock is taken, so a program holding the file (readWriteHeld) is not
  // stopped, and where the target lets a reader keep it the access time stays as it was.
  readOnly,
  readWrite,
  // Reading and writing, and held until the handle is closed: meanwhile no other program that
  // respects the target's rules can write, replace or delete the file, and a second such open
  // gives kFileInUse. Where one program runs at a time (DOS) it is readWrite.
  readWriteHeld,
};

// Opens an existing plain file, positioned at its start; never creates or truncates one.
// Devices, folders and other non-plain files are refused. On a host whose names are case
// sensitive, a name that does not exist as written is matched against the folder entries
// without regard to letter case, as a DOS user expects. Names are UTF-8 where the target takes
// more than bytes. Returns a handle, kNoFile or kFileInUse (another program holds the file: a
// readWriteHeld open, or on Windows any open that the other program's sharing excludes).
FileHandle openExistingFile(const char* name, FileAccess access);

// openExistingFile, and when the file opens, named (kNameRoom + 1 bytes, target_limits.h) holds
// the name with its last part as the opened file's folder entry gives it: in the letter case
// the entry was made with (on DOS its 8.3 name, in capitals), so that a report names the file
// as a folder listing does. Where the entry cannot be read, or that name would not fit, named
// is the name as given. A name longer than kNameRoom is not opened.
FileHandle openExistingFileNamed(const char* name, FileAccess access, char* named);

// Reads up to count bytes; fewer only at the end of the file. Returns the number read, or -1
// on a read error.
std::int32_t readFile(FileHandle handle, std::uint8_t* buffer, std::size_t count);

// Writes count bytes (count > 0) and makes them durable. Returns the number written, or -1.
std::int32_t writeFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

// Reads up to count bytes from offset, leaving the handle's position as it was. Fewer only at
// the end of the file; -1 on an error.
std::int32_t readFileAt(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                        std::size_t count);

void closeFile(FileHandle handle);

// Called first by every program, before anything else: prepares the standard handles (on DOS
// the screen too).
void startProgram();

// The program's argument at index (0 is the first after the program's name), as UTF-8, or
// nullptr past the last. argc and argv are main's, where the target passes them; a target that
// keeps its command line elsewhere (the DOS program segment prefix, the Windows wide command
// line) reads it from there. The text stays valid until the next call.
const char* argument(int argc, char** argv, int index);

// Writes to standard output; "\n" is a line end (CR LF where the target's text files want it).
// Where standard output is a terminal that control characters would act on, the other control
// characters are shown inert; on DOS the screen is painted directly. The output may be gathered
// and written in blocks, but all of it is written before readInput waits and at exitProgram.
// Output that cannot be written is dropped: returns false then, and the run goes on.
bool writeOutput(const char* text, std::size_t length);

// Writes out the output gathered so far. Returns true when every byte of output reached
// standard output, false when some was dropped, now or before.
bool outputComplete();

// A line of standard input longer than this is no answer that anyone typed or scripted (an
// input such as /dev/zero, which never ends a line): the programs take it as the end of their
// input rather than read on for ever.
constexpr std::size_t kLongestInputLine = std::size_t{1} << 20;

// The next byte of standard input, kEndOfInput or kInputInterrupted. An input that has no byte
// yet is waited for, after the output written so far. On DOS a keyboard line is edited with
// DOS's line editing keys and delivered when Enter ends it.
int readInput();

// Ends the program with this exit code, after writing what output is pending.
[[noreturn]] void exitProgram(int exitCode);

}  // namespace platform
