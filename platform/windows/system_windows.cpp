// The platform primitives on Windows. Names are UTF-8 inside and go to the wide calls as UTF-16;
// Windows itself takes "\" and "/" and matches names regardless of letter case. A name that is no
// UTF-8 is refused, and so are device names, before anything is opened. On a console, text goes
// out as UTF-16 with control characters shown in caret notation and lines come from the
// console's own line editing; redirected, both sides are bytes, with CR LF line ends on output.
#include "break_windows.h"
#include "hosted/hosted.h"
#include "hosted/inert_text.h"
#include "names.h"
#include "output_buffer.h"
#include "system.h"
#include "target.h"
#include "utf8.h"
#include "windows/command_line_windows.h"

#include <cstdlib>

#include <windows.h>

namespace platform {
namespace {

// The longest name the wide calls take, in UTF-16 units with the terminating zero.
constexpr int kWideNameRoom = 32768;

HANDLE toHandle(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

bool sameLetters(const wchar_t* text, std::size_t length, const char* upper) {
  for (std::size_t i = 0; i < length; ++i) {
    wchar_t c = text[i];
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (upper[i] == '\0' || c != static_cast<wchar_t>(upper[i])) return false;
  }
  return upper[length] == '\0';
}

// Windows opens a device for CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 (the digits 1 to 3
// also as the superscripts U+00B9, U+00B2 and U+00B3) in any folder and with any extension, and
// CONIN$ and CONOUT$ for the console. Names that start in the device or object namespace (\\.\,
// \\?\, \??\) can reach whole disks. Such names are refused before anything is opened, since
// opening a port may wait. The check reads the name as Windows will open it, in UTF-16.
bool namesDevice(const wchar_t* name) {
  auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (separator(name[0]) && (separator(name[1]) || name[1] == L'?') &&
      (name[2] == L'.' || name[2] == L'?') && separator(name[3])) {
    return true;
  }
  const wchar_t* part = name;
  for (const wchar_t* p = name; *p != L'\0'; ++p) {
    if (separator(*p) || (*p == L':' && p == name + 1)) part = p + 1;
  }
  std::size_t length = 0;
  while (part[length] != L'\0' && part[length] != L'.' && part[length] != L':') ++length;
  while (length > 0 && part[length - 1] == L' ') --length;
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : kDevices) {
    if (sameLetters(part, length, device)) return true;
  }
  if (length != 4 || (!sameLetters(part, 3, "COM") && !sameLetters(part, 3, "LPT"))) return false;
  wchar_t digit = part[3];
  return (digit >= L'1' && digit <= L'9') || digit == 0x00B9 || digit == 0x00B2 || digit == 0x00B3;
}

// The name in UTF-16. A name that is no UTF-8 is refused: read in another code page it would
// name another file than the one typed.
bool toWide(const char* name, wchar_t* wide) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, kWideNameRoom) > 0;
}

bool isConsole(HANDLE handle) {
  DWORD mode;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

// A held file is shared for reading only: no other program can then write, rename or delete
// it. A read-only open shares writing too, so that it can stand beside the held handle. A file
// with the read-only attribute is not opened for writing: Windows lets an administrator (and
// Wine's root) do so all the same. A file that another program holds without sharing what is
// asked gives kFileInUse, for reading too.
FileHandle openExistingFile(const char* name, FileAccess access) {
  static wchar_t wide[kWideNameRoom];
  if (name[0] == '\0' || !toWide(name, wide) || namesDevice(wide)) return kNoFile;
  DWORD wanted = GENERIC_READ;
  DWORD shared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  if (access != FileAccess::readOnly) {
    wanted |= GENERIC_WRITE;
    shared = access == FileAccess::readWriteHeld ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
  HANDLE handle = CreateFileW(wide, wanted, shared, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_SHARING_VIOLATION ? kFileInUse : kNoFile;
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      (access != FileAccess::readOnly &&
       (!GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0))) {
    CloseHandle(handle);
    return kNoFile;
  }
  return reinterpret_cast<FileHandle>(handle);
}

namespace target {

std::int32_t readSome(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  DWORD got = 0;
  DWORD asked = count > 0x10000 ? 0x10000 : static_cast<DWORD>(count);
  if (!ReadFile(toHandle(handle), buffer, asked, &got, nullptr)) {
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;  // a pipe whose writer has ended
  }
  return static_cast<std::int32_t>(got);
}

std::int32_t writeSome(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  DWORD put = 0;
  DWORD asked = count > 0x10000 ? 0x10000 : static_cast<DWORD>(count);
  if (!WriteFile(toHandle(handle), buffer, asked, &put, nullptr)) return -1;
  return static_cast<std::int32_t>(put);
}

bool commitFile(FileHandle handle) { return FlushFileBuffers(toHandle(handle)) != 0; }

}  // namespace target

void closeFile(FileHandle handle) { CloseHandle(toHandle(handle)); }

bool readFileIdentity(FileHandle handle, FileIdentity* identity) {
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(toHandle(handle), &information)) return false;
  identity->volume = information.dwVolumeSerialNumber;
  identity->file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                   information.nFileIndexLow;
  identity->size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                   information.nFileSizeLow;
  return true;
}

// A read with an offset on a handle opened for synchronous use moves its position, so the
// position is put back afterwards.
std::int32_t readFileAt(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                        std::size_t count) {
  LARGE_INTEGER zero = {};
  LARGE_INTEGER position;
  if (!SetFilePointerEx(toHandle(handle), zero, &position, FILE_CURRENT)) return -1;
  std::size_t total = 0;
  bool failed = false;
  while (total < count) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset + total);
    at.OffsetHigh = static_cast<DWORD>((offset + total) >> 32);
    DWORD got = 0;
    DWORD asked = count - total > 0x10000 ? 0x10000 : static_cast<DWORD>(count - total);
    if (!ReadFile(toHandle(handle), buffer + total, asked, &got, &at)) {
      failed = GetLastError() != ERROR_HANDLE_EOF;
      break;
    }
    if (got == 0) break;
    total += got;
  }
  if (!SetFilePointerEx(toHandle(handle), position, nullptr, FILE_BEGIN) || failed) return -1;
  return static_cast<std::int32_t>(total);
}

bool rewindFile(FileHandle handle) {
  LARGE_INTEGER zero = {};
  return SetFilePointerEx(toHandle(handle), zero, nullptr, FILE_BEGIN) != 0;
}

// Windows matches letter case itself, so the file is found under the name as given.
FileHandle openExistingFileFound(const char* name, FileAccess access, char* found) {
  std::size_t length = 0;
  while (name[length] != '\0') ++length;
  if (length > kNameRoom) return kNoFile;
  for (std::size_t i = 0; i <= length; ++i) found[i] = name[i];
  return openExistingFile(name, access);
}

// The held handle shares no writing, so a second open for writing would be refused by the
// program's own handle: the check opens the file for reading.
FileHandle openFileToCheck(const char* name) {
  FileHandle handle = openExistingFile(name, FileAccess::readOnly);
  return handle < 0 ? kNoFile : handle;
}

// The entry's name from FindFirstFileW on the name that opened (a long name where a short one
// was given); the folder part stays as given, up to its last "\\", "/" or drive's ":". Windows
// matches letter case itself, so the name found is the name as given.
void nameAfterFolderEntry(const char* name, const char*, char* named) {
  std::size_t length = 0;
  std::size_t folderLength = 0;
  for (; name[length] != '\0'; ++length) {
    if (name[length] == '\\' || name[length] == '/' || name[length] == ':') folderLength = length + 1;
  }
  for (std::size_t i = 0; i <= length; ++i) named[i] = name[i];
  static wchar_t wide[kWideNameRoom];
  WIN32_FIND_DATAW entry;
  if (!toWide(name, wide)) return;
  HANDLE search = FindFirstFileW(wide, &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  FindClose(search);
  char leaf[3 * MAX_PATH];
  int leafBytes = WideCharToMultiByte(CP_UTF8, 0, entry.cFileName, -1, leaf, sizeof leaf,
                                      nullptr, nullptr);
  if (leafBytes <= 0 || folderLength + static_cast<std::size_t>(leafBytes) - 1 > kNameRoom) return;
  for (int i = 0; i < leafBytes; ++i) named[folderLength + i] = leaf[i];
}

// Windows sets a process no limit on the size of the files it writes, and the break handler
// only notes the break (console_windows.cpp), so the write and the flush are made as they are.
std::int32_t writeFileWhole(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  return writeFile(handle, buffer, count);
}

// main's narrow arguments are in the ANSI code page, which cannot hold every name; the wide
// command line can. A command line holds at most 32767 units, so any argument fits.
const char* argument(int, char**, int index) {
  static wchar_t wide[kWideNameRoom];
  static char argument[3 * kWideNameRoom];
  if (commandLineArgument(GetCommandLineW(), index, wide, kWideNameRoom) < 0) return nullptr;
  return WideCharToMultiByte(CP_UTF8, 0, wide, -1, argument, sizeof argument, nullptr, nullptr) > 0
             ? argument
             : nullptr;
}

namespace {

HANDLE standardOutput() {
  static HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle;
}

// UTF-8 to the console as UTF-16. A character split between two pieces waits in pending for the
// rest of its bytes.
char pending[4];
std::size_t pendingLength = 0;

bool writeConsoleUnits(const wchar_t* units, std::size_t count) {
  while (count > 0) {
    DWORD put = 0;
    if (!WriteConsoleW(standardOutput(), units, static_cast<DWORD>(count), &put, nullptr) ||
        put == 0) {
      return false;
    }
    units += put;
    count -= put;
  }
  return true;
}

bool writeConsoleBytes(const char* bytes, std::size_t length) {
  wchar_t units[sizeof pending + 512];
  int count = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(length), units,
                                  static_cast<int>(sizeof units / sizeof units[0]));
  return count > 0 && writeConsoleUnits(units, static_cast<std::size_t>(count));
}

bool writeConsoleText(const char* text, std::size_t length) {
  while (length > 0) {
    char joined[sizeof pending + 512];
    std::size_t taken = length < 512 ? length : 512;
    for (std::size_t i = 0; i < pendingLength; ++i) joined[i] = pending[i];
    for (std::size_t i = 0; i < taken; ++i) joined[pendingLength + i] = text[i];
    std::size_t total = pendingLength + taken;
    std::size_t whole = wholeUtf8Length(joined, total);
    pendingLength = total - whole;
    for (std::size_t i = 0; i < pendingLength; ++i) pending[i] = joined[whole + i];
    if (whole > 0 && !writeConsoleBytes(joined, whole)) return false;
    text += taken;
    length -= taken;
  }
  return true;
}

// A character still incomplete at the end of a text is written as it stands.
bool writeConsolePending() {
  std::size_t length = pendingLength;
  pendingLength = 0;
  return length == 0 || writeConsoleBytes(pending, length);
}

}  // namespace

namespace target {

bool writeStandardOutput(const char* bytes, std::size_t length) {
  return writeAllBytes(reinterpret_cast<FileHandle>(standardOutput()),
                       reinterpret_cast<const std::uint8_t*>(bytes), length);
}

// Console text goes out whole at each writeOutput; only redirected output is gathered.
void finishOutput() { flushOutput(); }

}  // namespace target

// Redirected output is gathered in the block, with CR LF line ends, so that a dialogue goes out
// in a few writes.
bool writeOutput(const char* text, std::size_t length) {
  static int toConsole = -1;
  if (toConsole < 0) toConsole = isConsole(standardOutput()) ? 1 : 0;
  if (toConsole == 0) return bufferOutputLines(text, length);
  // Each text goes out whole before the call returns, the start of a character it leaves
  // incomplete too, as it stands.
  bool written = writeInert(text, length, writeConsoleText) && finishInert(writeConsoleText);
  return writeConsolePending() && written;
}

namespace {

// A console line arrives as UTF-16 and is delivered as UTF-8, with its CR LF as the console
// gives it.
constexpr int kConsoleUnits = kInputBlockSize / 3;

std::int32_t readConsoleLine(HANDLE input, std::uint8_t* buffer, std::size_t count) {
  wchar_t units[kConsoleUnits];
  DWORD got = 0;
  if (!ReadConsoleW(input, units, kConsoleUnits, &got, nullptr)) {
    return GetLastError() == ERROR_OPERATION_ABORTED ? kInputInterrupted : 0;
  }
  if (got == 0) return kInputInterrupted;  // Ctrl-C ends the read without a character
  // A Ctrl-Z typed at the keyboard is a character of the line, as in DOS's own line input: the
  // keyboard has no end of input.
  int length = WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(got),
                                   reinterpret_cast<char*>(buffer), static_cast<int>(count),
                                   nullptr, nullptr);
  return length <= 0 ? 0 : length;
}

std::int32_t readRedirected(HANDLE input, std::uint8_t* buffer, std::size_t count) {
  DWORD got = 0;
  if (!ReadFile(input, buffer, static_cast<DWORD>(count), &got, nullptr)) {
    return GetLastError() == ERROR_OPERATION_ABORTED ? kInputInterrupted : 0;
  }
  return static_cast<std::int32_t>(got);
}

// The break handler ends the wait; the read then gives kInputInterrupted, and so does every read
// after a break, for every program.
std::int32_t readInputBlock(std::uint8_t* buffer, std::size_t count) {
  static HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  static bool fromConsole = isConsole(input);
  if (!beginInputWait()) return kInputInterrupted;
  std::int32_t got =
      fromConsole ? readConsoleLine(input, buffer, count) : readRedirected(input, buffer, count);
  endInputWait();
  // A read ended by the handler may report an error or the end instead of the interruption.
  return got <= 0 && breakRequested() ? kInputInterrupted : got;
}

}  // namespace

namespace target {

std::int32_t readStandardInput(std::uint8_t* buffer, std::size_t count) {
  static InputStart start = {};
  return readSkippingByteOrderMark(&start, readInputBlock, buffer, count);
}

void endProgram(int exitCode) { std::exit(exitCode); }

}  // namespace target

NameRules nameRules() { return NameRules{kNameRoom, kNameRoom, kNameRoom, 8}; }

bool nameKeptWhole(const char*) { return true; }

// Windows takes "\" and "/" and matches letter case by itself. A file held by another program
// is one that cannot be opened, for tgainfo's message.
FileHandle openFileForReading(const char* name) {
  FileHandle handle = openExistingFile(name, FileAccess::readOnly);
  return handle < 0 ? kNoFile : handle;
}

// A name on a drive without its medium fails like any missing file instead of asking the user
// in a message box. Ctrl-C and Ctrl-Break are the program's to act on (break_windows.cpp).
// A process started without a standard output (closed by its parent) writes its output
// nowhere: all of it counts as dropped.
void startProgram() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HANDLE output = standardOutput();
  if (output == nullptr || output == INVALID_HANDLE_VALUE) dropAllOutput();
  startBreakHandling();
}

}  // namespace platform
