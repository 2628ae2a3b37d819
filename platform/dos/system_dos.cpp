// The platform primitives on DOS: files through DOS handles, never created or truncated;
// devices (CON, NUL, PRN, ...) refused like a missing file. Standard output is painted on the
// screen when it is the console, else gathered with CR LF line ends; standard input is read
// from the keyboard a line at a time with DOS's editing keys, else in blocks, where a Ctrl-Z
// ends a DOS text file; input from NUL, or a device read that brings no line end, is the end.
#include "console_dos.h"
#include "dos_services.h"
#include "names.h"
#include "output_buffer.h"
#include "system.h"
#include "target.h"

// The command tail: a length byte, then up to 127 characters ended by CR (placed by com.ld).
extern "C" const unsigned char pspCommandTail[128];

namespace platform {
namespace {

constexpr std::uint8_t kEndOfText = 0x1A;

// The most that one DOS read or write is asked to move.
constexpr std::uint16_t kLargestTransfer = 0xFFF0;

bool screenOutput = false;
bool keyboardInput = false;
bool deviceInput = false;  // a device: the keyboard, NUL or another (AUX, COM1, ...)
bool inputEnded = false;   // a Ctrl-Z came, DOS reported the end, or the input is NUL

void closeHandle(std::uint16_t handle) {
  InterruptRegisters r{};
  r.ax = 0x3E00;
  r.bx = handle;
  callInterrupt<0x21>(r);
}

// One DOS read (AH=3Fh) or write (AH=40h); returns the bytes moved, or -1 when DOS failed.
std::int32_t transfer(std::uint16_t function, std::uint16_t handle, const void* buffer,
                      std::uint16_t count) {
  InterruptRegisters r{};
  r.ax = static_cast<std::uint32_t>(function) << 8;
  r.bx = handle;
  r.cx = count;
  r.dx = segmentOffset(buffer);
  callInterrupt<0x21>(r);
  return r.carry ? -1 : static_cast<std::uint16_t>(r.ax);
}

}  // namespace

std::uint16_t deviceInformation(std::uint16_t handle) {
  InterruptRegisters r{};
  r.ax = 0x4400;
  r.bx = handle;
  callInterrupt<0x21>(r);
  return r.carry ? 0 : static_cast<std::uint16_t>(r.dx);
}

bool isConsole(std::uint16_t handle, std::uint16_t consoleFlag) {
  std::uint16_t information = deviceInformation(handle);
  return (information & kDeviceFlag) != 0 && (information & consoleFlag) != 0;
}

FileHandle openExistingFile(const char* name, FileAccess access) {
  if (name[0] == '\0') return kNoFile;
  InterruptRegisters open{};
  // Compatibility sharing, reading only or reading and writing: one program runs at a time, so
  // a held file needs nothing more.
  open.ax = access == FileAccess::readOnly ? 0x3D00 : 0x3D02;
  open.dx = segmentOffset(name);
  callInterrupt<0x21>(open);
  if (open.carry) return kNoFile;
  std::uint16_t handle = static_cast<std::uint16_t>(open.ax);
  if ((deviceInformation(handle) & kDeviceFlag) != 0) {
    closeHandle(handle);
    return kNoFile;
  }
  return handle;
}

// Find first (int 21h AH=4Eh) leaves the folder entry it found in the disk transfer area, its
// name (at most 12 characters and a zero) at offset 1Eh.
constexpr std::size_t kFoundNameOffset = 0x1E;
constexpr std::size_t kFoundNameRoom = 13;

// The entry's 8.3 name from find first on the name that opened, with read-only, hidden and
// system files included. The transfer area is this program's own: DOS's default one lies in the
// program segment prefix, over the command tail that the arguments are read from.
void nameAfterFolderEntry(const char* name, char* named) {
  static char entry[kFoundNameOffset + kFoundNameRoom];
  char* leaf = named;
  for (std::size_t i = 0;; ++i) {
    char c = named[i] = name[i];
    if (c == '\0') break;
    if (c == '\\' || c == '/' || c == ':') leaf = named + i + 1;
  }
  InterruptRegisters find{};
  find.ax = 0x1A00;
  find.dx = segmentOffset(entry);
  callInterrupt<0x21>(find);
  find.ax = 0x4E00;
  find.cx = 0x07;
  find.dx = segmentOffset(name);
  callInterrupt<0x21>(find);
  if (find.carry || leaf + kFoundNameRoom > named + kNameRoom + 1) return;
  for (const char* from = entry + kFoundNameOffset; (*leaf++ = *from++) != '\0';) {
  }
}

FileHandle openExistingFileNamed(const char* name, FileAccess access, char* named) {
  if (__builtin_strlen(name) > kNameRoom) return kNoFile;
  FileHandle handle = openExistingFile(name, access);
  if (handle >= 0) nameAfterFolderEntry(name, named);
  return handle;
}

namespace target {

std::int32_t readSome(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  return transfer(0x3F, static_cast<std::uint16_t>(handle), buffer,
                  count > kLargestTransfer ? kLargestTransfer : count);
}

// Never asked for nothing, which would cut the file at the position.
std::int32_t writeSome(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  return transfer(0x40, static_cast<std::uint16_t>(handle), buffer,
                  count > kLargestTransfer ? kLargestTransfer : count);
}

// Commits the file to the disk (DOS 3.3 and later; earlier versions refuse the call, and
// closing the file at the end of the program writes it out, so a refusal is no failure).
bool commitFile(FileHandle handle) {
  InterruptRegisters commit{};
  commit.ax = 0x6800;
  commit.bx = static_cast<std::uint16_t>(handle);
  callInterrupt<0x21>(commit);
  return true;
}

}  // namespace target

namespace {

// Moves the handle's position (int 21h AH=42h: method 0 from the start, 1 from the position);
// the new position, or -1.
std::int32_t seekHandle(FileHandle handle, std::uint8_t method, std::uint32_t distance) {
  InterruptRegisters seek{};
  seek.ax = static_cast<std::uint16_t>(0x4200 | method);
  seek.bx = static_cast<std::uint16_t>(handle);
  seek.cx = static_cast<std::uint16_t>(distance >> 16);
  seek.dx = static_cast<std::uint16_t>(distance);
  callInterrupt<0x21>(seek);
  if (seek.carry) return -1;
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(seek.dx) << 16) | seek.ax);
}

}  // namespace

// DOS files end below 2 GiB; the position is put back after the read.
std::int32_t readFileAt(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                        std::size_t count) {
  std::int32_t position = seekHandle(handle, 1, 0);
  if (position < 0 || offset > 0x7FFFFFFF ||
      seekHandle(handle, 0, static_cast<std::uint32_t>(offset)) < 0) {
    return -1;
  }
  std::int32_t got = readFile(handle, buffer, count);
  if (seekHandle(handle, 0, static_cast<std::uint32_t>(position)) < 0) return -1;
  return got;
}

void closeFile(FileHandle handle) { closeHandle(static_cast<std::uint16_t>(handle)); }

bool screenIsOutput() { return screenOutput; }
bool keyboardIsInput() { return keyboardInput; }

// Input from the NUL device has ended before it begins: DOS may answer every read from it with
// a full count of bytes that no line end ever ends.
void startProgram() {
  screenOutput = isConsole(kStandardOutput, kConsoleOutputFlag);
  std::uint16_t input = deviceInformation(kStandardInput);
  deviceInput = (input & kDeviceFlag) != 0;
  keyboardInput = deviceInput && (input & kConsoleInputFlag) != 0;
  inputEnded = deviceInput && (input & kNullDeviceFlag) != 0;
  if (screenOutput) screenStart();
}

// Text for the screen is gathered too, and painted a block at a time: before a wait, at the
// end, and before the colour changes (console_dos.cpp), so that each piece of a dialogue costs
// no call of the screen of its own.
bool writeOutput(const char* text, std::size_t length) {
  return screenOutput ? bufferOutput(text, length) : bufferOutputLines(text, length);
}

// 8.3 names: a path of at most 79 characters, a folder part of at most 65, a base name of 8.
NameRules nameRules() { return NameRules{79, 65, 8}; }

namespace {

// A file or folder name of DOS: at most 8 characters, then at most a dot and 3 more; "." and
// ".." name folders.
bool fitsEightThree(const char* part, std::size_t length) {
  if ((length == 1 && part[0] == '.') || (length == 2 && part[0] == '.' && part[1] == '.')) {
    return true;
  }
  std::size_t dot = 0;
  while (dot < length && part[dot] != '.') ++dot;
  if (dot > 8) return false;
  for (std::size_t i = dot + 1; i < length; ++i) {
    if (part[i] == '.') return false;
  }
  return dot == length || length - dot - 1 <= 3;
}

}  // namespace

// DOS cuts each part of a path to 8.3 where it is longer, and drops blanks and dots at the end
// of the name.
bool nameKeptWhole(const char* name) {
  std::size_t end = 0;
  while (name[end] != '\0') ++end;
  while (end > 0 && (name[end - 1] == ' ' || name[end - 1] == '.')) --end;
  std::size_t start = end >= 2 && name[1] == ':' ? 2 : 0;
  for (std::size_t i = start; i <= end; ++i) {
    if (i < end && name[i] != '\\' && name[i] != '/') continue;
    if (!fitsEightThree(name + start, i - start)) return false;
    start = i + 1;
  }
  return true;
}

// "/" is passed to DOS as "\", and the letters a to z upper-cased.
FileHandle openFileForReading(const char* name) {
  char dosName[kNameRoom + 1];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length == kNameRoom) return kNoFile;
    char c = name[length];
    dosName[length] = c == '/' ? '\\' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  dosName[length] = '\0';
  return openExistingFile(dosName, FileAccess::readOnly);
}

namespace target {

// A write of no bytes would cut a file at its position, so none is made.
bool writeStandardOutput(const char* bytes, std::size_t length) {
  if (screenOutput) {
    screenWrite(bytes, length);
    return true;
  }
  return writeAllBytes(kStandardOutput, reinterpret_cast<const std::uint8_t*>(bytes), length);
}

void finishOutput() {
  flushOutput();
  if (screenOutput) screenShowCursor();
}

namespace {

// Whether a read from a device brought a line end within the room of an answer line (its
// characters and the line end); a read shorter than that may bring the rest later.
bool bringsLines(const std::uint8_t* bytes, std::int32_t count) {
  std::int32_t room = static_cast<std::int32_t>(keyboardLineRoom()) + 1;
  if (count < room) return true;
  for (std::int32_t i = 0; i < room; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') return true;
  }
  return false;
}

}  // namespace

// A device read that brings no line end where an answer's line must have ended brings no
// answers: a device that fills every read (a port with nothing behind it) would else feed the
// program for ever.
std::int32_t readStandardInput(std::uint8_t* buffer, std::size_t count) {
  if (keyboardInput) return readKeyboardLine(buffer, count);
  if (inputEnded) return 0;
  std::int32_t got = transfer(0x3F, kStandardInput, buffer, static_cast<std::uint16_t>(count));
  if (got <= 0 || (deviceInput && !bringsLines(buffer, got))) {
    inputEnded = true;
    return 0;
  }
  for (std::int32_t i = 0; i < got; ++i) {
    if (buffer[i] != kEndOfText) continue;
    inputEnded = true;
    return i;
  }
  return got;
}

void endProgram(int exitCode) {
  asm volatile("int $0x21" : : "a"(0x4C00u | static_cast<std::uint8_t>(exitCode)) : "memory");
  __builtin_unreachable();
}

}  // namespace target

// A word of the command tail in the program segment prefix, words parted by blanks and tabs;
// main's arguments are unused.
const char* argument(int, char**, int index) {
  static char word[128];
  unsigned length = pspCommandTail[0] < 127 ? pspCommandTail[0] : 127;
  const unsigned char* tail = pspCommandTail + 1;
  auto isBlank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  unsigned at = 0;
  for (;;) {
    while (at < length && isBlank(tail[at])) ++at;
    unsigned used = 0;
    while (at < length && !isBlank(tail[at]) && tail[at] != '\r') {
      word[used++] = static_cast<char>(tail[at++]);
    }
    word[used] = '\0';
    if (used == 0) return nullptr;
    if (index-- == 0) return word;
  }
}

}  // namespace platform
