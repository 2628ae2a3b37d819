// The target's rules for file names, for a program that splits a name into its parts and tries
// it with other extensions. Lengths are in characters, none counting the terminating zero.
#pragma once

#include <cstddef>

#include "results.h"
#include "target_limits.h"

namespace platform {

struct NameRules {
  // A longer name, or one whose folder part is longer, names no file the target can open.
  std::size_t nameLimit;
  std::size_t directoryLimit;
  // A base name is cut to this many characters when other extensions are tried.
  std::size_t baseNameLimit;
  // Where the base name as given opens with no extension tried, it is tried once more cut to
  // this many characters, as a DOS program would have named the file (0: not tried again).
  std::size_t shortBaseNameLimit = 0;
};

// The rules of the target's file system; each limit at most kNameRoom (target_limits.h).
NameRules nameRules();

// False for a name that the target's file system would cut to another name before opening it
// (on DOS, a part of its path longer than 8.3), which may be the name of another file; true
// where names are taken as written.
bool nameKeptWhole(const char* name);

// Opens an existing plain file for reading only, positioned at its start, by a name whose
// folder separators may be "\" or "/" on every target; how letter case is matched is the
// target's rule (on DOS the name is upper-cased, as DOS itself does). Returns a handle or
// kNoFile.
FileHandle openFileForReading(const char* name);

}  // namespace platform
