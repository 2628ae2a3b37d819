// The platform seam of tgainfo on a POSIX host. Names are the host's full long names. An image is
// opened for reading only; "\" counts as a directory separator like "/", and a name that does not
// exist as written is matched against the directory entries without regard to letter case, since
// the tool upper-cases every name it is given.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tga_platform.h"

namespace {

// PATH_MAX counts the terminating zero.
constexpr std::size_t kPathRoom = PATH_MAX;

bool exists(const char* path) {
  struct stat status;
  return lstat(path, &status) == 0;
}

// Appends the component to path (length characters so far), taking the directory entry of
// exactly that name, or else the entry that matches it regardless of case; of several such
// entries the first in byte order, so that the choice does not depend on the directory's order.
bool appendComponent(char* path, std::size_t* length, const char* component,
                     std::size_t componentLength) {
  if (*length + componentLength >= kPathRoom) return false;
  std::memcpy(path + *length, component, componentLength);
  path[*length + componentLength] = '\0';
  if (exists(path)) {
    *length += componentLength;
    return true;
  }
  path[*length] = '\0';
  DIR* directory = opendir(*length == 0 ? "." : path);
  if (directory == nullptr) return false;
  char chosen[NAME_MAX + 1] = "";
  while (const struct dirent* entry = readdir(directory)) {
    if (std::strlen(entry->d_name) == componentLength &&
        strncasecmp(entry->d_name, component, componentLength) == 0 &&
        (chosen[0] == '\0' || std::strcmp(entry->d_name, chosen) < 0)) {
      std::memcpy(chosen, entry->d_name, componentLength + 1);
    }
  }
  closedir(directory);
  if (chosen[0] == '\0') return false;
  std::memcpy(path + *length, chosen, componentLength + 1);
  *length += componentLength;
  return true;
}

// Rebuilds name into path component by component, matching each one as appendComponent does.
bool resolveIgnoringCase(const char* name, char* path) {
  std::size_t length = 0;
  path[0] = '\0';
  const char* p = name;
  while (*p != '\0') {
    if (*p == '/') {
      if (length + 1 >= kPathRoom) return false;
      path[length++] = '/';
      path[length] = '\0';
      ++p;
      continue;
    }
    const char* end = p;
    while (*end != '\0' && *end != '/') ++end;
    std::size_t componentLength = static_cast<std::size_t>(end - p);
    if (componentLength > NAME_MAX) return false;
    if (!appendComponent(path, &length, p, componentLength)) return false;
    p = end;
  }
  return true;
}

// Only a plain file is opened; non-blocking, so that a FIFO named by mistake cannot hold the
// program up before it is refused.
int openPlainFile(const char* path) {
  int handle = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return kNoImageFile;
  struct stat status;
  if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(handle);
    return kNoImageFile;
  }
  fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
  return handle;
}

}  // namespace

TgaNameRules platformNameRules() {
  return TgaNameRules{kPathRoom - 1, kPathRoom - 1, kPathRoom - 1};
}

void platformWrite(const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t put = write(STDOUT_FILENO, text, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    text += put;
    length -= static_cast<std::size_t>(put);
  }
}

int platformReadChar() {
  for (;;) {
    unsigned char character;
    ssize_t got = read(STDIN_FILENO, &character, 1);
    if (got == 1) return character;
    if (got < 0 && errno == EINTR) continue;
    return kEndOfInput;
  }
}

int platformOpenImage(const char* name) {
  std::size_t length = std::strlen(name);
  if (length == 0 || length >= kPathRoom) return kNoImageFile;
  char given[kPathRoom];
  for (std::size_t i = 0; i <= length; ++i) given[i] = name[i] == '\\' ? '/' : name[i];

  int handle = openPlainFile(given);
  if (handle != kNoImageFile || exists(given)) return handle;
  char matched[kPathRoom];
  if (!resolveIgnoringCase(given, matched)) return kNoImageFile;
  return openPlainFile(matched);
}

std::int32_t platformReadImage(int handle, std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    ssize_t got = read(handle, buffer + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return total > 0 ? static_cast<std::int32_t>(total) : -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int32_t>(total);
}

void platformCloseImage(int handle) { close(handle); }

void platformExit(int exitCode) { std::exit(exitCode); }
