// Files on a POSIX host: only plain files are opened (a name that does not open as written is
// tried upper-cased, then matched regardless of case), a held file is locked against other
// writers, and a whole write is refused where a file size limit would cut it short.
#include "hosted/hosted.h"
#include "names.h"
#include "posix/names_posix.h"
#include "posix/retried.h"
#include "system.h"
#include "target.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform {
namespace {

// A mode that lets no one write makes the file read-only for every user, root included, as
// DOS's read-only attribute does: root, whom the permission bits do not stop, is refused too.
bool writableByAnyone(const struct stat& status) {
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The kernel's own file systems, whose plain files are views of the kernel's state: a read may
// act (a read of /proc/kmsg takes the kernel's log messages away from the system's log reader)
// or wait. Nothing on them is a driver or an image. handle is an open descriptor or AT_FDCWD.
bool onKernelFileSystem(int handle) {
  constexpr unsigned long kKernelFileSystems[] = {
      PROC_SUPER_MAGIC, SYSFS_MAGIC,        DEBUGFS_MAGIC,       TRACEFS_MAGIC,
      SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC,
      SELINUX_MAGIC,    SMACK_MAGIC,        EFIVARFS_MAGIC,      PSTOREFS_MAGIC,
  };
  struct statfs system;
  if (retried([&] {
        return handle == AT_FDCWD ? statfs(".", &system) : fstatfs(handle, &system);
      }) != 0) {
    return true;
  }
  for (unsigned long type : kKernelFileSystems) {
    if (static_cast<unsigned long>(system.f_type) == type) return true;
  }
  return false;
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
// is read as the mount's rules say. A held file is locked (lockHeldFile). A file of the kernel's
// own file systems is not read at all: opened for writing it is refused, opened for reading
// it is given as a descriptor that names it without opening it (O_PATH), on which every read
// fails, so that it is reported as unreadable without a byte being taken from it.
FileHandle openPlainFile(const char* path, FileAccess access) {
  Found found;
  if (!lookUp(path, &found)) return kNoFile;
  bool writing = access != FileAccess::readOnly;
  int handle = -1;
  // The folder tells before anything is opened; the file itself, after its open, where it was
  // mounted into another folder on its own.
  bool kernelFile = S_ISREG(found.status.st_mode) && onKernelFileSystem(found.folder);
  if (!kernelFile && S_ISREG(found.status.st_mode) &&
      (!writing || writableByAnyone(found.status))) {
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
  if (handle >= 0 && onKernelFileSystem(handle)) {
    close(handle);
    handle = -1;
    kernelFile = true;
  }
  if (kernelFile) {
    if (!writing) {
      handle = retried([&] {
        return openat(found.folder, found.leaf, O_PATH | O_NOFOLLOW | O_CLOEXEC);
      });
    }
    closeFolder(found.folder);
    return handle < 0 ? kNoFile : handle;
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

// The last part of the path that opened is the folder entry itself: the part as written, or
// upper-cased, or the entry it matched regardless of case, always of the same length.
void nameAfterFolderEntry(const char* name, const char* found, char* named) {
  const char* nameLeaf = std::strrchr(name, '/');
  const char* foundLeaf = std::strrchr(found, '/');
  std::size_t folderLength = nameLeaf == nullptr ? 0 : static_cast<std::size_t>(nameLeaf - name + 1);
  std::memcpy(named, name, folderLength);
  std::strcpy(named + folderLength, foundLeaf == nullptr ? found : foundLeaf + 1);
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

// By the rules of the held file's own opening, without its locks. Closing this second
// descriptor gives up nothing: the locks are the held descriptor's (flock and an OFD lock),
// which closing another descriptor of the file does not release.
FileHandle openFileToCheck(const char* name) { return openPlainFile(name, FileAccess::readWrite); }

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

}  // namespace platform
