// The platform primitives on DOS: files through DOS handles, never created or truncated;
// devices (CON, NUL, PRN, ...) refused like a missing file; standard output with CR LF line
// ends; standard input read ahead in blocks, where a Ctrl-Z ends a DOS text file and console
// input alike.
#include "dos_services.h"
#include "system.h"
#include "target.h"

// The command tail: a length byte, then up to 127 characters ended by CR (placed by com.ld).
extern "C" const unsigned char pspCommandTail[128];

namespace platform {
namespace {

constexpr std::uint8_t kEndOfText = 0x1A;

// The most that one DOS read or write is asked to move.
constexpr std::uint16_t kLargestTransfer = 0xFFF0;

std::uint8_t inputBlock[128];
std::uint16_t inputLength = 0;
std::uint16_t inputDelivered = 0;
bool inputEnded = false;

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

bool writeBytes(const char* bytes, std::uint16_t count) {
  if (count == 0) return true;  // a write of no bytes would cut a file at its position
  return transfer(0x40, kStandardOutput, bytes, count) == count;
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

void closeFile(FileHandle handle) { closeHandle(static_cast<std::uint16_t>(handle)); }

bool writeOutput(const char* text, std::size_t length) {
  char block[130];
  std::uint16_t used = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == '\n') block[used++] = '\r';
    block[used++] = text[i];
    if (used >= 128) {
      if (!writeBytes(block, used)) return false;
      used = 0;
    }
  }
  return writeBytes(block, used);
}

int readInput() {
  if (inputEnded) return kEndOfInput;
  if (inputDelivered == inputLength) {
    // From the keyboard DOS delivers a whole edited line, ended by CR LF.
    std::int32_t got = transfer(0x3F, kStandardInput, inputBlock, sizeof inputBlock);
    if (got <= 0) {
      inputEnded = true;
      return kEndOfInput;
    }
    inputLength = static_cast<std::uint16_t>(got);
    inputDelivered = 0;
  }
  std::uint8_t byte = inputBlock[inputDelivered++];
  if (byte == kEndOfText) {
    inputEnded = true;
    return kEndOfInput;
  }
  return byte;
}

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

void exitProgram(int exitCode) {
  asm volatile("int $0x21" : : "a"(0x4C00u | static_cast<std::uint8_t>(exitCode)) : "memory");
  __builtin_unreachable();
}

}  // namespace platform
