// The held file where other programs run beside this one (POSIX, Windows), on the platform
// primitives. The file is held from its opening to the end of the run, so that no other program
// can write, replace or delete it, and the one handle opened stays open until the program ends.
// The save asks again what stands under the name the file was found under at the opening (where
// letter case was matched, the name of the entry matched then, so that a file made meanwhile
// under the name as typed is no concern): it must still be that file, one that the opening's
// rules would still open for writing, no shorter than the bytes read from it and with those
// bytes unchanged at its start. The write goes through the one
// handle, whole or not at all (writeFileWhole).
#include "held_file.h"

#include <cstring>

#include "hosted/hosted.h"
#include "system.h"
#include "target_limits.h"

namespace platform {

namespace {

FileHandle heldHandle = kNoFile;
FileIdentity heldIdentity;
char heldName[kNameRoom + 1];  // the name the held file was found under

// What was read from the start of the held file. A run reads no more than kHeldStartRoom;
// more would leave nothing to compare, and the reopen is then refused.
std::uint8_t loadedBytes[kHeldStartRoom];
std::size_t loadedCount = 0;
bool loadedWhole = true;

bool sameStart() {
  std::uint8_t current[kHeldStartRoom];
  return readFileAt(heldHandle, 0, current, loadedCount) ==
             static_cast<std::int32_t>(loadedCount) &&
         std::memcmp(current, loadedBytes, loadedCount) == 0;
}

// A file renamed over the driver, or a link put in its place, is another file; a file cut short
// or rewritten meanwhile no longer holds the bytes that were edited; a file made read-only
// meanwhile would not be opened for writing now.
bool nameLeadsToHeldFile() {
  FileHandle probe = openFileToCheck(heldName);
  if (probe < 0) return false;
  FileIdentity identity;
  bool same = readFileIdentity(probe, &identity) &&
              identity.volume == heldIdentity.volume && identity.file == heldIdentity.file &&
              identity.size >= loadedCount;
  closeFile(probe);
  return same;
}

}  // namespace

FileHandle openHeldFile(const char* name) {
  char found[kNameRoom + 1];
  FileHandle handle = openExistingFileFound(name, FileAccess::readWriteHeld, found);
  if (handle < 0) return handle;
  if (!readFileIdentity(handle, &heldIdentity)) {
    closeFile(handle);
    return kNoFile;
  }
  if (heldHandle != kNoFile) closeFile(heldHandle);
  heldHandle = handle;
  std::memcpy(heldName, found, std::strlen(found) + 1);
  loadedCount = 0;
  loadedWhole = true;
  return handle;
}

// The name found is the one that opened (on POSIX, after letter case was matched), whose last
// part is the folder entry's.
FileHandle openHeldFileNamed(const char* name, char* named) {
  FileHandle handle = openHeldFile(name);
  if (handle >= 0) nameAfterFolderEntry(name, heldName, named);
  return handle;
}

std::int32_t readHeldFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  std::int32_t got = readFile(handle, buffer, count);
  if (handle == heldHandle && got > 0) {
    std::size_t n = static_cast<std::size_t>(got);
    if (loadedCount + n > kHeldStartRoom) {
      loadedWhole = false;
    } else {
      std::memcpy(loadedBytes + loadedCount, buffer, n);
      loadedCount += n;
    }
  }
  return got;
}

FileHandle reopenHeldFile(const char*) {
  if (heldHandle == kNoFile || !loadedWhole || !nameLeadsToHeldFile() || !sameStart() ||
      !rewindFile(heldHandle)) {
    return kNoFile;
  }
  return heldHandle;
}

std::int32_t writeHeldFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  return writeFileWhole(handle, buffer, count);
}

// The held handle is what keeps other programs out, so it stays open until the program ends.
void closeHeldFile(FileHandle handle) {
  if (handle != heldHandle) closeFile(handle);
}

}  // namespace platform
