// Driver file access on a POSIX file system. Only an existing plain file is opened; a name that
// does not exist as written is matched against the directory entries without regard to letter
// case, as a DOS user expects.
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_access.h"

namespace {

constexpr std::size_t kPathCapacity = 4096;

bool exists(const char* path) {
  struct stat status;
  return lstat(path, &status) == 0;
}

// Appends component to path (holding length characters), choosing the directory entry whose
// name matches it regardless of case when no entry has exactly that name.
bool appendComponent(char* path, std::size_t* length, const char* component,
                     std::size_t componentLength) {
  if (*length + componentLength + 1 >= kPathCapacity) return false;
  std::memcpy(path + *length, component, componentLength);
  path[*length + componentLength] = '\0';
  if (exists(path)) {
    *length += componentLength;
    return true;
  }
  path[*length] = '\0';
  DIR* directory = opendir(*length == 0 ? "." : path);
  if (directory == nullptr) return false;
  char best[256] = "";
  while (struct dirent* entry = readdir(directory)) {
    if (std::strlen(entry->d_name) != componentLength ||
        strncasecmp(entry->d_name, component, componentLength) != 0) {
      continue;
    }
    if (best[0] == '\0' || std::strcmp(entry->d_name, best) < 0) {
      std::strncpy(best, entry->d_name, sizeof best - 1);
    }
  }
  closedir(directory);
  if (best[0] == '\0') return false;
  std::memcpy(path + *length, best, componentLength);
  *length += componentLength;
  path[*length] = '\0';
  return true;
}

bool resolveIgnoringCase(const char* name, char* path) {
  std::size_t length = 0;
  path[0] = '\0';
  const char* p = name;
  while (*p != '\0') {
    if (*p == '/') {
      if (length + 2 >= kPathCapacity) return false;
      path[length++] = '/';
      path[length] = '\0';
      ++p;
      continue;
    }
    const char* end = p;
    while (*end != '\0' && *end != '/') ++end;
    if (!appendComponent(path, &length, p, static_cast<std::size_t>(end - p))) return false;
    p = end;
  }
  return length > 0;
}

int openPlainFile(const char* path) {
  // Non-blocking, so that a FIFO or device named by mistake cannot hold the program up.
  int handle = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return kNoFile;
  struct stat status;
  if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(handle);
    return kNoFile;
  }
  fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  return handle;
}

}  // namespace

int fileOpenExisting(const char* name) {
  if (name[0] == '\0') return kNoFile;
  int handle = openPlainFile(name);
  if (handle != kNoFile || exists(name)) return handle;
  char path[kPathCapacity];
  if (!resolveIgnoringCase(name, path)) return kNoFile;
  return openPlainFile(path);
}

std::int32_t fileRead(int handle, std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    ssize_t got = read(handle, buffer + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int32_t>(total);
}

std::int32_t fileWrite(int handle, const std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    ssize_t put = write(handle, buffer + total, count - total);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return -1;
    total += static_cast<std::size_t>(put);
  }
  if (fsync(handle) != 0) return -1;
  return static_cast<std::int32_t>(total);
}

void fileClose(int handle) { close(handle); }
