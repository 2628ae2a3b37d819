// Driver file access on a POSIX host, on the platform primitives. Other programs run beside this
// one, so the file is held by an advisory lock from its opening to the end of the run, and the
// save's reopen checks that the name still leads to the file that was loaded, as it was loaded.
#include "file_access.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver_image.h"
#include "system.h"

namespace adiinstall {

static_assert(kNoFile == platform::kNoFile, "a handle that failed reads alike on every level");

namespace {

// A second descriptor of the opened file keeps its lock while the program closes and reopens
// the file by name for the save; it is closed when the program ends.
int lockHolder = kNoFile;
int openedHandle = kNoFile;
dev_t openedDevice;
ino_t openedInode;

// What was read from the start of the opened file. The program reads no more than its image;
// more would leave nothing to compare, and the reopen is then refused.
std::uint8_t loadedBytes[kImageSize];
std::size_t loadedCount = 0;
bool loadedWhole = true;

bool sameStart(int handle) {
  std::uint8_t current[kImageSize];
  ssize_t got;
  do {
    got = pread(handle, current, loadedCount, 0);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(loadedCount) &&
         std::memcmp(current, loadedBytes, loadedCount) == 0;
}

}  // namespace

int fileOpenExisting(const char* name) {
  int handle = platform::openExistingFile(name, platform::FileAccess::readWrite);
  if (handle == kNoFile) return kNoFile;
  // A file system without such locks leaves the file usable; only a lock held elsewhere stops.
  if (flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    platform::closeFile(handle);
    return kFileInUse;
  }
  struct stat status;
  if (fstat(handle, &status) != 0) {
    platform::closeFile(handle);
    return kNoFile;
  }
  if (lockHolder != kNoFile) close(lockHolder);
  lockHolder = fcntl(handle, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  openedHandle = handle;
  openedDevice = status.st_dev;
  openedInode = status.st_ino;
  loadedCount = 0;
  loadedWhole = true;
  return handle;
}

std::int32_t fileRead(int handle, std::uint8_t* buffer, std::size_t count) {
  std::int32_t got = platform::readFile(handle, buffer, count);
  if (handle == openedHandle && got > 0) {
    std::size_t n = static_cast<std::size_t>(got);
    if (loadedCount + n > kImageSize) {
      loadedWhole = false;
    } else {
      std::memcpy(loadedBytes + loadedCount, buffer, n);
      loadedCount += n;
    }
  }
  return got;
}

int fileReopen(const char* name) {
  int handle = platform::openExistingFile(name, platform::FileAccess::readWrite);
  if (handle == kNoFile) return kNoFile;
  // A file renamed over the driver, or a link put in its place, is another inode; a file cut
  // short or rewritten meanwhile no longer holds the bytes that were edited.
  struct stat status;
  bool same = loadedWhole && fstat(handle, &status) == 0 && status.st_dev == openedDevice &&
              status.st_ino == openedInode &&
              status.st_size >= static_cast<off_t>(loadedCount) && sameStart(handle);
  if (!same) {
    platform::closeFile(handle);
    return kNoFile;
  }
  openedHandle = handle;
  return handle;
}

std::int32_t fileWrite(int handle, const std::uint8_t* buffer, std::size_t count) {
  return platform::writeFile(handle, buffer, count);
}

void fileClose(int handle) {
  if (handle == openedHandle) openedHandle = kNoFile;
  platform::closeFile(handle);
}

}  // namespace adiinstall
