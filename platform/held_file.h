// The file a program edits in place: opened as an existing file for reading and writing, its
// start read, then written back over that start. Nothing here creates, truncates or extends a
// file. Where other programs run beside this one (POSIX, Windows) the file is held from its
// opening to the end of the run, and the save makes sure that it still stands under its name
// unchanged (platform/hosted/held_file_hosted.cpp). On DOS one program runs at a time, but a
// folder may be shared with another system: the save opens the name again and finds the start
// of the file unchanged before it writes (platform/dos/held_file_dos.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace platform {

// The most of a held file's start that a run reads and writes back.
constexpr std::size_t kHeldStartRoom = 4096;

// Opens an existing file for reading and writing, positioned at its start, and holds it for the
// rest of the run where other programs run beside this one: no other run of the program can
// open it until this one ends. Returns a handle; kNoFile when the file is missing, is not a
// plain file or cannot be opened for writing (on DOS and Windows also when it has the read-only
// attribute, on DOS when it is on a CD-ROM drive); kFileInUse when another program holds it.
FileHandle openHeldFile(const char* name);

// openHeldFile, and when the file opens, named (kNameRoom + 1 bytes, target_limits.h) holds the
// name as openExistingFileNamed (system.h) gives it: its last part as the file's folder entry
// gives it, so that a program's messages name the file as a report of adiinfo does.
FileHandle openHeldFileNamed(const char* name, char* named);

// Reads up to count bytes; fewer only at the end of the file. Returns the number read, or -1.
std::int32_t readHeldFile(FileHandle handle, std::uint8_t* buffer, std::size_t count);

// Opens the file that openHeldFile opened again under name, positioned at its start, to write
// back over the bytes read from its start. Where other programs may have changed the folder or
// the file meanwhile, what stands under the name must still be that file (where letter case was
// matched, under the name of the entry found at the opening), no shorter than the bytes read
// from it and with those bytes unchanged. Returns a handle, or kNoFile.
FileHandle reopenHeldFile(const char* name);

// Writes count bytes (count > 0) and makes them durable. Returns the number written, or -1.
// Where other programs run beside this one, a write that the process's limits would cut short
// is refused before anything is written, and nothing of the program's own (a break, an ending
// signal) acts between the start of the write and the end of the flush.
std::int32_t writeHeldFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

// Closes the file; reports nothing.
void closeHeldFile(FileHandle handle);

}  // namespace platform
