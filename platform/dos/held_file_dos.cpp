// The held file on DOS: only an existing plain file is opened, for reading and writing, and only
// one that DOS lets the program change: not one with the read-only attribute, not one on a
// CD-ROM drive. One program runs at a time, but a folder that DOS shares with another system
// (DOSBox's folders of the host, a network drive) can be changed from there while the dialogue
// waits. So the save opens the name again as the load did and reads its start again through
// that handle: the file must be no shorter than the bytes read at the load, and those bytes
// must be unchanged, else nothing is written.
#include "dos_services.h"
#include "held_file.h"
#include "system.h"

namespace platform {

namespace {

constexpr std::uint16_t kReadOnlyAttribute = 0x01;

// What was read from the start of the held file. A run reads no more than kHeldStartRoom;
// more would leave nothing to compare, and the reopen is then refused.
std::uint8_t loadedBytes[kHeldStartRoom];
std::size_t loadedCount = 0;
bool loadedWhole = true;
FileHandle loadedHandle = kNoFile;

// Moves the handle's position (int 21h AH=42h: from the start, AL=0, or the end, AL=2); the new
// position in *position. False when DOS refuses.
bool seekFile(FileHandle handle, std::uint8_t from, std::uint32_t* position) {
  InterruptRegisters r{};
  r.ax = static_cast<std::uint16_t>(0x4200 | from);
  r.bx = static_cast<std::uint16_t>(handle);
  callInterrupt<0x21>(r);
  *position = static_cast<std::uint32_t>(r.dx) << 16 | r.ax;
  return !r.carry;
}

// A drive that DOS's CD-ROM extensions serve (int 2Fh AX=150Bh: BX=ADADh when they are
// installed, AX not zero for one of their drives). The drive is the name's, else the current.
bool onCdRomDrive(const char* name) {
  std::uint16_t drive;
  char letter = name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 'a' + 'A') : name[0];
  if (name[1] == ':' && letter >= 'A' && letter <= 'Z') {
    drive = static_cast<std::uint16_t>(letter - 'A');
  } else {
    InterruptRegisters current{};
    current.ax = 0x1900;
    callInterrupt<0x21>(current);
    drive = current.ax & 0xFF;
  }
  InterruptRegisters r{};
  r.ax = 0x150B;
  r.cx = drive;
  callInterrupt<0x2F>(r);
  return r.bx == 0xADAD && r.ax != 0;
}

// The read-only attribute (int 21h AX=4300h). Some DOS versions let a program open such a
// file for writing all the same; a name DOS cannot look up is left to the open.
bool isReadOnly(const char* name) {
  InterruptRegisters r{};
  r.ax = 0x4300;
  r.dx = segmentOffset(name);
  callInterrupt<0x21>(r);
  return !r.carry && (r.cx & kReadOnlyAttribute) != 0;
}

// The file under the handle starts with the bytes loaded and is no shorter; the handle is left
// at the file's start.
bool holdsLoadedStart(FileHandle handle) {
  std::uint32_t size;
  if (!seekFile(handle, 2, &size) || size < loadedCount || !seekFile(handle, 0, &size)) {
    return false;
  }
  // Kept off the stack, whose reserve is measured for the deepest dialogue path.
  static std::uint8_t current[128];
  for (std::size_t at = 0; at < loadedCount;) {
    std::size_t count = loadedCount - at < sizeof current ? loadedCount - at : sizeof current;
    if (readFile(handle, current, count) != static_cast<std::int32_t>(count) ||
        __builtin_memcmp(current, loadedBytes + at, count) != 0) {
      return false;
    }
    at += count;
  }
  return seekFile(handle, 0, &size);
}

}  // namespace

FileHandle openHeldFile(const char* name) {
  if (name[0] == '\0' || isReadOnly(name) || onCdRomDrive(name)) return kNoFile;
  FileHandle handle = openExistingFile(name, FileAccess::readWrite);
  loadedHandle = handle;
  loadedCount = 0;
  loadedWhole = true;
  return handle;
}

FileHandle openHeldFileNamed(const char* name, char* named) {
  FileHandle handle = openHeldFile(name);
  if (handle >= 0) nameAfterFolderEntry(name, named);
  return handle;
}

std::int32_t readHeldFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  std::int32_t got = readFile(handle, buffer, count);
  if (handle == loadedHandle && got > 0) {
    std::size_t n = static_cast<std::size_t>(got);
    if (loadedCount + n > kHeldStartRoom) {
      loadedWhole = false;
    } else {
      __builtin_memcpy(loadedBytes + loadedCount, buffer, n);
      loadedCount += n;
    }
  }
  return got;
}

FileHandle reopenHeldFile(const char* name) {
  if (!loadedWhole || isReadOnly(name)) return kNoFile;
  FileHandle handle = openExistingFile(name, FileAccess::readWrite);
  if (handle == kNoFile) return kNoFile;
  if (!holdsLoadedStart(handle)) {
    closeFile(handle);
    return kNoFile;
  }
  return handle;
}

std::int32_t writeHeldFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  return writeFile(handle, buffer, count);
}

void closeHeldFile(FileHandle handle) { closeFile(handle); }

}  // namespace platform
