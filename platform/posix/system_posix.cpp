// The platform primitives on a POSIX host. Names are the host's full long names; a name that
// does not open as written is tried upper-cased, then matched, part by part, against the folder
// entries without regard to letter case. Standard input is read in blocks; standard output is
// gathered in a block (standard_streams.cpp), and text written to a terminal shows control
// characters inert.
#include "hosted/hosted.h"
#include "hosted/inert_text.h"
#include "names.h"
#include "output_buffer.h"
#include "posix/control_output.h"
#include "system.h"
#include "target.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// PATH_MAX counts the terminating zero.
constexpr std::size_t kPathRoom = PATH_MAX;

// A call that a signal interrupted is made again.
template <typename Call>
auto retried(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// The kernel's limit on the links followed in one name.
constexpr int kLinkLimit = 40;

// Where a name leads: the folder that holds its last part (an open descriptor, or AT_FDCWD),
// that part, and what it is. Every link on the way has been followed.
struct Found {
  int folder;
  char leaf[NAME_MAX + 1];
  struct stat status;
};

void closeFolder(int folder) {
  if (folder != AT_FDCWD) close(folder);
}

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

// Whether path leads to a folder, or to a plain file for the name's last part.
bool isKind(const char* path, bool folder) {
  Found found;
  if (!lookUp(path, &found)) return false;
  closeFolder(found.folder);
  return folder ? S_ISDIR(found.status.st_mode) : S_ISREG(found.status.st_mode);
}

// Opens the folder that path names ("" is the current one) for reading its entries.
int openFolder(const char* path) {
  if (path[0] == '\0') {
    return retried([] { return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  }
  if (std::strspn(path, "/") == std::strlen(path)) {
    return retried([] { return open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  }
  Found found;
  if (!lookUp(path, &found)) return -1;
  int handle = -1;
  if (S_ISDIR(found.status.st_mode)) {
    handle = retried([&] {
      return openat(found.folder, found.leaf, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
  }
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

// A mode that lets no one write makes the file read-only for every user, root included, as
// DOS's read-only attribute does: root, whom the permission bits do not stop, is refused too.
bool writableByAnyone(const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A lock call that fails because the file system has no such locks.
bool locksUnsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// Locks a held file against other writers: flock, which other runs of the programs take, and a
// write lock on the whole file owned by the open file (an OFD lock, on the read-write descriptor
// itself), which conflicts with every POSIX record lock and OFD lock of another process. Only a
// file system without such locks (or a kernel without OFD locks, EINVAL) leaves the file usable
// unlocked; a lock held elsewhere gives kFileInUse, one that cannot be taken kNoFile.
FileHandle lockHeldFile(int handle) {
  if (retried([&] { return flock(handle, LOCK_EX | LOCK_NB); }) != 0 && !locksUnsupported(errno)) {
    return errno == EWOULDBLOCK ? kFileInUse : kNoFile;
  }
  struct flock whole;
  std::memset(&whole, 0, sizeof whole);
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, l_len 0: to any end the file may have
  if (retried([&] { return fcntl(handle, F_OFD_SETLK, &whole); }) != 0 &&
      !locksUnsupported(errno) && errno != EINVAL) {
    return errno == EAGAIN || errno == EACCES ? kFileInUse : kNoFile;
  }
  return handle;
}

// Only a plain file is opened, and for writing only one that someone may write. It is looked at
// before it is opened, so that a FIFO or device named by mistake is never opened (opening a FIFO
// would release a program waiting at its other end); the open follows no link and does not
// block, and what it opened must be the file looked at, so that nothing put in its place
// meanwhile is taken. A file opened for reading stays non-blocking, so that a plain file whose
// reads would wait (/proc/kmsg) gives a read error instead; on other plain files the flag does
// nothing. It takes no lock, and its reads leave its access time as it was where the kernel
// allows that (O_NOATIME: the user's own files, and any file for root); a file of another user
// is read as the mount's rules say. A held file is locked (lockHeldFile).
FileHandle openPlainFile(const char* path, FileAccess access) {
  Found found;
  if (!lookUp(path, &found)) return kNoFile;
  bool writing = access != FileAccess::readOnly;
  int handle = -1;
  if (S_ISREG(found.status.st_mode) && (!writing || writableByAnyone(found.status))) {
    int flags = (writing ? O_RDWR : O_RDONLY) | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    uid_t user = geteuid();
    bool keepAccessTime = !writing && (found.status.st_uid == user || user == 0);
    handle = retried([&] {
      return openat(found.folder, found.leaf, keepAccessTime ? flags | O_NOATIME : flags);
    });
    // Root without the capability to keep it (in a container, say) reads as anyone else.
    if (handle < 0 && keepAccessTime && errno == EPERM) {
      handle = retried([&] { return openat(found.folder, found.leaf, flags); });
    }
  }
  closeFolder(found.folder);
  if (handle < 0) return kNoFile;
  struct stat status;
  // F_SETFL sets every status flag it can change: 0 clears O_NONBLOCK and sets no other (a
  // file opened for writing never has O_NOATIME).
  if (retried([&] { return fstat(handle, &status); }) != 0 ||
      status.st_dev != found.status.st_dev || status.st_ino != found.status.st_ino ||
      !S_ISREG(status.st_mode) ||
      (writing && (!writableByAnyone(status) ||
                   retried([&] { return fcntl(handle, F_SETFL, 0); }) != 0))) {
    close(handle);
    return kNoFile;
  }
  FileHandle locked = access == FileAccess::readWriteHeld ? lockHeldFile(handle) : handle;
  if (locked < 0) close(handle);
  return locked;
}

}  // namespace

// Each try that opens leaves its path in found.
FileHandle openExistingFileFound(const char* name, FileAccess access, char* found) {
  std::size_t length = std::strlen(name);
  if (length == 0 || length >= kPathRoom) return kNoFile;
  std::memcpy(found, name, length + 1);
  FileHandle handle = openPlainFile(found, access);
  if (handle != kNoFile) return handle;
  bool changed = false;
  for (std::size_t i = 0; i <= length; ++i) {
    char c = name[i];
    found[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    changed = changed || found[i] != c;
  }
  if (changed) {
    handle = openPlainFile(found, access);
    if (handle != kNoFile) return handle;
  }
  if (!resolveIgnoringCase(name, found)) return kNoFile;
  return openPlainFile(found, access);
}

FileHandle openExistingFile(const char* name, FileAccess access) {
  char found[kPathRoom];
  return openExistingFileFound(name, access, found);
}

namespace target {

std::int32_t readSome(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  ssize_t got = retried([&] { return read(static_cast<int>(handle), buffer, count); });
  return got < 0 ? -1 : static_cast<std::int32_t>(got);
}

std::int32_t writeSome(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  ssize_t put = retried([&] { return write(static_cast<int>(handle), buffer, count); });
  return put < 0 ? -1 : static_cast<std::int32_t>(put);
}

bool commitFile(FileHandle handle) {
  return retried([&] { return fsync(static_cast<int>(handle)); }) == 0;
}

}  // namespace target

void closeFile(FileHandle handle) { close(static_cast<int>(handle)); }

bool readFileIdentity(FileHandle handle, FileIdentity* identity) {
  struct stat status;
  if (retried([&] { return fstat(static_cast<int>(handle), &status); }) != 0) return false;
  identity->volume = static_cast<std::uint64_t>(status.st_dev);
  identity->file = static_cast<std::uint64_t>(status.st_ino);
  identity->size = static_cast<std::uint64_t>(status.st_size);
  return true;
}

std::int32_t readFileAt(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                        std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    ssize_t got = retried([&] {
      return pread(static_cast<int>(handle), buffer + total, count - total,
                   static_cast<off_t>(offset + total));
    });
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int32_t>(total);
}

bool rewindFile(FileHandle handle) { return lseek(static_cast<int>(handle), 0, SEEK_SET) == 0; }

// A file size limit (ulimit -f, prlimit --fsize) cuts a write short at the limit, whatever the
// file's length, so a write that would pass it is refused whole; SIGXFSZ is ignored
// (startProgram), so a limit lowered meanwhile fails the write instead of ending the run. Every
// signal that can be held waits from the start of the write to the end of the flush, so that a
// break or an ending signal acts on the complete edit. The faults of the program itself stay
// unblocked: one that comes while it is blocked has no defined outcome.
std::int32_t writeFileWhole(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  int descriptor = static_cast<int>(handle);
  off_t at = lseek(descriptor, 0, SEEK_CUR);
  struct rlimit limit;
  if (at < 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0) return -1;
  rlim_t start = static_cast<rlim_t>(at);
  bool fits = limit.rlim_cur == RLIM_INFINITY ||
              (start <= limit.rlim_cur && count <= limit.rlim_cur - start);
  if (!fits) return -1;
  sigset_t held;
  sigset_t previous;
  sigfillset(&held);
  const int kFaults[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
  for (int fault : kFaults) sigdelset(&held, fault);
  if (sigprocmask(SIG_BLOCK, &held, &previous) != 0) return -1;
  std::int32_t written = writeFile(handle, buffer, count);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return written;
}

const char* argument(int argc, char** argv, int index) {
  return index >= 0 && index + 1 < argc ? argv[index + 1] : nullptr;
}

namespace {

// Set by the break handler (stopWaitingForOutput).
volatile std::sig_atomic_t outputWaitsEnded = 0;

// Whether standard output takes bytes at once.
bool outputReady() {
  struct pollfd ready = {STDOUT_FILENO, POLLOUT, 0};
  return poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0;
}

// Standard input as it comes: a non-blocking input that has nothing yet is waited for.
std::int32_t readInputBlock(std::uint8_t* buffer, std::size_t count) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, count);
    if (got >= 0) return static_cast<std::int32_t>(got);
    if (errno == EINTR) return kInputInterrupted;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    struct pollfd waitFor = {STDIN_FILENO, POLLIN, 0};
    if (poll(&waitFor, 1, -1) < 0) return errno == EINTR ? kInputInterrupted : 0;
  }
}

// What was read ahead of standard input and not used goes back where the input is a plain file,
// whose offset the next reader shares ({ adiinstall; cat; } < answers): it starts right after
// the last byte this program used.
void giveBackUnusedInput() {
  std::size_t unused = unusedInput();
  struct stat status;
  if (unused == 0 || fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return;
  lseek(STDIN_FILENO, -static_cast<off_t>(unused), SEEK_CUR);
}

}  // namespace

void stopWaitingForOutput() { outputWaitsEnded = 1; }

namespace target {

// A non-blocking output that is full (a terminal left non-blocking by a parent, then paused with
// Ctrl-S or slow to read) is waited for with poll, and a write or wait that a signal cut short
// goes on; but once a break has been requested, output that does not go out at once is dropped,
// so that a break ends a wait on output as it ends one on input.
bool writeStandardOutput(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (outputWaitsEnded && !outputReady()) return false;
    ssize_t put = write(STDOUT_FILENO, bytes, length);
    if (put > 0) {
      bytes += put;
      length -= static_cast<std::size_t>(put);
      continue;
    }
    if (put == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    if (errno == EINTR) continue;
    struct pollfd waitFor = {STDOUT_FILENO, POLLOUT, 0};
    if (poll(&waitFor, 1, -1) < 0 && errno != EINTR) return false;
  }
  return true;
}

void finishOutput() {
  finishInert(bufferOutput);
  flushOutput();
}

std::int32_t readStandardInput(std::uint8_t* buffer, std::size_t count) {
  static InputStart start = {};
  return readSkippingByteOrderMark(&start, readInputBlock, buffer, count);
}

void endProgram(int exitCode) {
  giveBackUnusedInput();
  std::exit(exitCode);
}

}  // namespace target

NameRules nameRules() { return NameRules{kNameRoom, kNameRoom, kNameRoom}; }

// "\" is taken as a folder separator like "/".
FileHandle openFileForReading(const char* name) {
  char path[kPathRoom];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 == kPathRoom) return kNoFile;
    path[length] = name[length] == '\\' ? '/' : name[length];
  }
  path[length] = '\0';
  return openExistingFile(path, FileAccess::readOnly);
}

bool standardOutputIsTerminal() {
  static int toTerminal = -1;
  if (toTerminal < 0) toTerminal = isatty(STDOUT_FILENO) == 1 ? 1 : 0;
  return toTerminal == 1;
}

bool writeControl(const char* bytes, std::size_t length) {
  return finishInert(bufferOutput) && bufferOutput(bytes, length);
}

// On a terminal, a control character in a text (a name the user typed, for instance) would act
// on the terminal: ESC could set its title or colours, the byte 0x9B start a command. Other
// output goes out byte for byte.
bool writeOutput(const char* text, std::size_t length) {
  if (!standardOutputIsTerminal()) return bufferOutput(text, length);
  return writeInert(text, length, bufferOutput);
}

// A descriptor 0, 1 or 2 closed at start would be taken by the next file opened (the driver
// file as standard input, for instance); each gets /dev/null instead. Where that cannot be
// done, the program ends at once, before it opens anything. A reader of standard output that
// goes away makes writes fail rather than end the program.
void startProgram() {
  // One poll tells which are closed (POLLNVAL).
  struct pollfd standard[3] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  bool polled = retried([&] { return poll(standard, 3, 0); }) >= 0;
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    bool closed = polled ? (standard[descriptor].revents & POLLNVAL) != 0
                         : fcntl(descriptor, F_GETFD) < 0 && errno == EBADF;
    if (!closed) continue;
    int opened = retried([] { return open("/dev/null", O_RDWR | O_NOCTTY); });
    if (opened == descriptor) continue;
    if (opened < 0 || retried([&] { return dup2(opened, descriptor); }) != descriptor) _exit(1);
    close(opened);
  }
  signal(SIGPIPE, SIG_IGN);
  // A file size limit is found before the save writes (writeFileWhole); the signal that passing
  // it sends would end the run with the file half written.
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
