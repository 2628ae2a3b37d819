// Names on a POSIX host: the host's full long names, each looked up part by part by the program
// itself (links followed only where no other user can have planted them), and, where a name
// does not open as written, matched part by part against the folder entries regardless of case.
#include "names.h"
#include "posix/names_posix.h"
#include "posix/retried.h"
#include "target.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The kernel's limit on the links followed in one name.
constexpr int kLinkLimit = 40;

}  // namespace

void closeFolder(int folder) {
  if (folder != AT_FDCWD) close(folder);
}

namespace {

// In a folder that every user may write and that has its sticky bit set (/tmp), a link is
// followed only when it belongs to the user or to the folder's owner: the rule that the kernel
// applies with fs.protected_symlinks = 1, applied here whatever the machine's setting, so that
// no other user can plant a link where the user's own file is looked for.
bool mayFollow(int folder, const struct stat& link) {
  if (link.st_uid == geteuid()) return true;
  struct stat status;
  if (retried([&] { return fstatat(folder, ".", &status, 0); }) != 0) return false;
  const mode_t shared = S_ISVTX | S_IWOTH;
  return (status.st_mode & shared) != shared || link.st_uid == status.st_uid;
}

}  // namespace

// Looks name up part by part as the kernel would, each folder held open while the next part is
// looked up in it, each link followed only as mayFollow allows. A name that ends in "/" must
// lead to a folder.
bool lookUp(const char* name, Found* found) {
  char pending[kPathRoom];  // the part being looked up and what follows it
  std::size_t length = std::strlen(name);
  if (length == 0 || length >= kPathRoom) return false;
  std::memcpy(pending, name, length + 1);
  int folder = AT_FDCWD;
  int linksFollowed = 0;
  std::size_t at = 0;
  for (;;) {
    if (pending[at] == '/' && at == 0) {
      closeFolder(folder);
      folder = retried([] { return open("/", O_PATH | O_DIRECTORY | O_CLOEXEC); });
      if (folder < 0) return false;
    }
    while (pending[at] == '/') ++at;
    std::size_t end = at;
    while (pending[end] != '\0' && pending[end] != '/') ++end;
    std::size_t partLength = end - at;
    std::size_t after = end;
    while (pending[after] == '/') ++after;
    bool last = pending[after] == '\0';
    char part[NAME_MAX + 1];
    struct stat status;
    if (partLength == 0 || partLength > NAME_MAX) break;
    std::memcpy(part, pending + at, partLength);
    part[partLength] = '\0';
    if (retried([&] { return fstatat(folder, part, &status, AT_SYMLINK_NOFOLLOW); }) != 0) break;
    if (S_ISLNK(status.st_mode)) {
      if (++linksFollowed > kLinkLimit || !mayFollow(folder, status)) break;
      char target[kPathRoom];
      ssize_t targetLength = readlinkat(folder, part, target, sizeof target);
      std::size_t restLength = length - end;
      if (targetLength <= 0 || static_cast<std::size_t>(targetLength) + restLength >= kPathRoom) {
        break;
      }
      // The link's target takes the link's place in what is left to look up.
      std::memmove(pending + targetLength, pending + end, restLength + 1);
      std::memcpy(pending, target, static_cast<std::size_t>(targetLength));
      length = static_cast<std::size_t>(targetLength) + restLength;
      at = 0;
      continue;
    }
    if (last) {
      if (end != after && !S_ISDIR(status.st_mode)) break;
      found->folder = folder;
      std::memcpy(found->leaf, part, partLength + 1);
      found->status = status;
      return true;
    }
    int next = retried(
        [&] { return openat(folder, part, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); });
    if (next < 0) break;
    closeFolder(folder);
    folder = next;
    at = end;
  }
  closeFolder(folder);
  return false;
}

namespace {

// Whether path leads to a folder, or to a plain file for the name's last part.
bool isKind(const char* path, bool folder) {
  Found found;
  if (!lookUp(path, &found)) return false;
  closeFolder(found.folder);
  return folder ? S_ISDIR(found.status.st_mode) : S_ISREG(found.status.st_mode);
}

// Opens a folder for reading its entries, so that reading them leaves its access time alone
// where the kernel allows that (O_NOATIME: the user's own folders, and any folder for root);
// another user's folder, or root without the capability to keep it, is read as the mount's
// rules say.
int openFolderEntries(int folder, const char* leaf, const struct stat& status) {
  int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  uid_t user = geteuid();
  if (status.st_uid == user || user == 0) {
    int handle = retried([&] { return openat(folder, leaf, flags | O_NOATIME); });
    if (handle >= 0 || errno != EPERM) return handle;
  }
  return retried([&] { return openat(folder, leaf, flags); });
}

// Opens the folder that path names ("" is the current one) for reading its entries.
int openFolder(const char* path) {
  bool root = path[0] != '\0' && std::strspn(path, "/") == std::strlen(path);
  if (path[0] == '\0' || root) {
    struct stat status;
    const char* leaf = root ? "/" : ".";
    if (retried([&] { return fstatat(AT_FDCWD, leaf, &status, 0); }) != 0) return -1;
    return openFolderEntries(AT_FDCWD, leaf, status);
  }
  Found found;
  if (!lookUp(path, &found)) return -1;
  int handle = -1;
  if (S_ISDIR(found.status.st_mode)) handle = openFolderEntries(found.folder, found.leaf, found.status);
  closeFolder(found.folder);
  return handle;
}

// The entries of the folder read last, kept so that the names tried one after another (tgainfo's
// trial extensions) read a large folder once: the names one after another, each with its
// terminating zero. They are read again when the folder has changed since.
struct FolderNames {
  dev_t volume;
  ino_t file;
  struct timespec changed;
  struct timespec modified;
  char* names;
  std::size_t length;
  bool valid;
};
FolderNames folderNames = {};

bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool keepName(const char* name, std::size_t* room) {
  std::size_t length = std::strlen(name) + 1;
  if (folderNames.length + length > *room) {
    std::size_t larger = (*room + length) * 2;
    char* grown = static_cast<char*>(std::realloc(folderNames.names, larger));
    if (grown == nullptr) return false;
    folderNames.names = grown;
    *room = larger;
  }
  std::memcpy(folderNames.names + folderNames.length, name, length);
  folderNames.length += length;
  return true;
}

// The entries of the folder that path names, from the kept ones where they are still its own.
bool readFolderNames(const char* path) {
  int handle = openFolder(path);
  if (handle < 0) return false;
  struct stat status;
  if (retried([&] { return fstat(handle, &status); }) != 0) {
    close(handle);
    return false;
  }
  if (folderNames.valid && folderNames.volume == status.st_dev && folderNames.file == status.st_ino &&
      sameTime(folderNames.changed, status.st_ctim) && sameTime(folderNames.modified, status.st_mtim)) {
    close(handle);
    return true;
  }
  folderNames.valid = false;
  folderNames.length = 0;
  DIR* directory = fdopendir(handle);
  if (directory == nullptr) {
    close(handle);
    return false;
  }
  static std::size_t room = 0;
  bool whole = true;
  errno = 0;
  while (const struct dirent* entry = readdir(directory)) {
    if (!keepName(entry->d_name, &room)) {
      whole = false;
      break;
    }
  }
  whole = whole && errno == 0;
  closedir(directory);
  if (!whole) return false;
  folderNames = {status.st_dev, status.st_ino, status.st_ctim, status.st_mtim, folderNames.names,
                 folderNames.length, true};
  return true;
}

// Appends the component to path (length characters so far), taking the folder entry of exactly
// that name, or else the entry that matches it regardless of case; of several such entries the
// first in byte order, so that the choice does not depend on the folder's order. Only an entry of
// the right kind counts (a folder, or for the last part a plain file), so that a folder PIC.TGA
// or a link that is not followed does not hide the file pic.tga.
bool appendComponent(char* path, std::size_t* length, const char* component,
                     std::size_t componentLength, bool folder) {
  if (*length + componentLength >= kPathRoom) return false;
  std::memcpy(path + *length, component, componentLength);
  path[*length + componentLength] = '\0';
  if (isKind(path, folder)) {
    *length += componentLength;
    return true;
  }
  path[*length] = '\0';
  if (!readFolderNames(path)) return false;
  char chosen[NAME_MAX + 1] = "";
  for (std::size_t at = 0; at < folderNames.length;) {
    const char* name = folderNames.names + at;
    std::size_t nameLength = std::strlen(name);
    at += nameLength + 1;
    if (nameLength != componentLength || strncasecmp(name, component, componentLength) != 0 ||
        (chosen[0] != '\0' && std::strcmp(name, chosen) >= 0)) {
      continue;
    }
    std::memcpy(path + *length, name, componentLength + 1);
    if (isKind(path, folder)) std::memcpy(chosen, name, componentLength + 1);
  }
  if (chosen[0] == '\0') return false;
  std::memcpy(path + *length, chosen, componentLength + 1);
  *length += componentLength;
  return true;
}

}  // namespace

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
    if (!appendComponent(path, &length, p, componentLength, *end == '/')) return false;
    p = end;
  }
  return length > 0;
}

NameRules nameRules() { return NameRules{kNameRoom, kNameRoom, kNameRoom, 8}; }

bool nameKeptWhole(const char*) { return true; }

}  // namespace platform
