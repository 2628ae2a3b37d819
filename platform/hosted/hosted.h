// Primitives that only the hosted targets (POSIX, Windows) supply, where other programs run
// beside this one: what a file is, going back to its start, the name a
// file was found under and a write made whole; and, written once for both in this folder
// (byte_order_mark.cpp), the start of standard input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"
#include "system.h"

namespace platform {

// Which file a handle names, and how long it is now: two handles of one file give the same
// volume and file numbers.
struct FileIdentity {
  std::uint64_t volume;
  std::uint64_t file;
  std::uint64_t size;
};

bool readFileIdentity(FileHandle handle, FileIdentity* identity);

// Moves the handle's position to the start of the file.
bool rewindFile(FileHandle handle);

// openExistingFile, leaving in found (kNameRoom + 1 bytes) the name under which the file was
// found: the name as given, or the one that matching letter case led to where the target matches
// it itself (POSIX). A name longer than kNameRoom is not opened.
FileHandle openExistingFileFound(const char* name, FileAccess access, char* found);

// For a name that opened as found (openExistingFileFound): named (kNameRoom + 1 bytes) as
// openExistingFileNamed gives it, the folder part as given and the last part as the file's
// folder entry gives it, or the name as given where the entry cannot be read.
void nameAfterFolderEntry(const char* name, const char* found, char* named);

// Opens the file under name again for the save's look at what stands there now, to be closed
// after. Where the rules by which a file is opened for writing can come to refuse a file that is
// held already (POSIX: the user's permission, and for root a mode that lets someone write), the
// file is opened by those rules, so that a file made read-only meanwhile is refused, as a fresh
// open for writing would be; elsewhere it is opened for reading. Returns a handle, or kNoFile.
FileHandle openFileToCheck(const char* name);

// Writes count bytes (count > 0) at the handle's position and makes them durable, as one step
// that the program's own limits and signals cannot cut into: a write that a limit would cut
// short is refused before anything is written, and a break or ending signal that arrives
// meanwhile takes effect after the flush. Returns count, or -1.
std::int32_t writeFileWhole(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

// A target's read of standard input (target::readStandardInput without the rule below).
using InputRead = std::int32_t (*)(std::uint8_t* buffer, std::size_t count);

// How far the start of standard input has been read, for readSkippingByteOrderMark; {} before
// the first read.
struct InputStart {
  bool known;             // the start has been read: the mark left out, or there was none
  std::size_t markBytes;  // the bytes of the mark's start read while that is not yet known
};

// Reads standard input through read, leaving out a UTF-8 byte-order mark (EF BB BF) at its very
// start, which an editor may put before the first line of an answers file: it is no part of any
// answer. Bytes that may be the start of the mark wait, across reads, until they are known to be
// the mark or not. count is at least 3; returns as target::readStandardInput does.
std::int32_t readSkippingByteOrderMark(InputStart* start, InputRead read, std::uint8_t* buffer,
                                       std::size_t count);

}  // namespace platform
