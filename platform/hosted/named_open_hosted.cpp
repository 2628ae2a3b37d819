// The open that gives the name of the file's folder entry, alike where other programs run beside
// this one (POSIX, Windows): the file found as openExistingFileFound finds it, its name as the
// target reads the entry (nameAfterFolderEntry).
#include "hosted/hosted.h"
#include "system.h"
#include "target_limits.h"

namespace platform {

FileHandle openExistingFileNamed(const char* name, FileAccess access, char* named) {
  char found[kNameRoom + 1];
  FileHandle handle = openExistingFileFound(name, access, found);
  if (handle >= 0) nameAfterFolderEntry(name, found, named);
  return handle;
}

}  // namespace platform
