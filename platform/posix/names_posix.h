// The look-up of names on a POSIX host (names_posix.cpp), through which the files are opened
// (files_posix.cpp).
#pragma once

#include <climits>
#include <cstddef>

#include <sys/stat.h>

namespace platform {

// PATH_MAX counts the terminating zero.
constexpr std::size_t kPathRoom = PATH_MAX;

// Where a name leads: the folder that holds its last part (an open descriptor, or AT_FDCWD),
// that part, and what it is. Every link on the way has been followed.
struct Found {
  int folder;
  char leaf[NAME_MAX + 1];
  struct stat status;
};

// Closes a folder that lookUp left open (one that is not AT_FDCWD).
void closeFolder(int folder);

// Looks name up part by part as the kernel would, each folder held open while the next part is
// looked up in it, each link followed only where no other user can have planted it. A name that
// ends in "/" must lead to a folder.
bool lookUp(const char* name, Found* found);

// Rebuilds name into path (kPathRoom characters) component by component, taking for each the
// folder entry of exactly that name, or else the first in byte order that matches it regardless
// of case.
bool resolveIgnoringCase(const char* name, char* path);

}  // namespace platform
