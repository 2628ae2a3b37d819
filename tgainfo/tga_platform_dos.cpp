// The platform seam of tgainfo on DOS: standard input and output through DOS handles, with CR LF
// line ends on output, and the image opened read-only through DOS. DOS names are 8.3: a base
// name is cut to 8 characters, a path has at most 79 characters and its directory part 65.
#include "tga_platform.h"

#include "interrupt_call.h"

namespace {

constexpr std::uint16_t kStandardInput = 0;
constexpr std::uint16_t kStandardOutput = 1;
constexpr std::uint16_t kDeviceFlag = 0x80;
constexpr std::uint8_t kEndOfText = 0x1A;  // Ctrl-Z ends a DOS text file and console input

std::uint8_t inputBlock[128];
std::uint16_t inputLength = 0;
std::uint16_t inputDelivered = 0;
bool inputEnded = false;

void writeBytes(const char* bytes, std::uint16_t count) {
  if (count == 0) return;  // a write of no bytes would truncate a file
  InterruptRegisters r{};
  r.ax = 0x4000;
  r.bx = kStandardOutput;
  r.cx = count;
  r.dx = segmentOffset(bytes);
  callInterrupt<0x21>(r);
}

void closeHandle(std::uint16_t handle) {
  InterruptRegisters r{};
  r.ax = 0x3E00;
  r.bx = handle;
  callInterrupt<0x21>(r);
}

}  // namespace

TgaNameRules platformNameRules() { return TgaNameRules{79, 65, 8}; }

void platformWrite(const char* text, std::size_t length) {
  char block[130];
  std::uint16_t used = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] == '\n') block[used++] = '\r';
    block[used++] = text[i];
    if (used >= 128) {
      writeBytes(block, used);
      used = 0;
    }
  }
  writeBytes(block, used);
}

int platformReadChar() {
  if (inputEnded) return kEndOfInput;
  if (inputDelivered == inputLength) {
    // From the keyboard DOS delivers a whole edited line, ended by CR LF.
    InterruptRegisters r{};
    r.ax = 0x3F00;
    r.bx = kStandardInput;
    r.cx = sizeof inputBlock;
    r.dx = segmentOffset(inputBlock);
    callInterrupt<0x21>(r);
    if (r.carry || static_cast<std::uint16_t>(r.ax) == 0) {
      inputEnded = true;
      return kEndOfInput;
    }
    inputLength = static_cast<std::uint16_t>(r.ax);
    inputDelivered = 0;
  }
  std::uint8_t character = inputBlock[inputDelivered++];
  if (character == kEndOfText) {
    inputEnded = true;
    return kEndOfInput;
  }
  return character;
}

int platformOpenImage(const char* name) {
  char dosName[128];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 == sizeof dosName) return kNoImageFile;
    dosName[length] = name[length] == '/' ? '\\' : name[length];
  }
  if (length == 0) return kNoImageFile;
  dosName[length] = '\0';

  InterruptRegisters open{};
  open.ax = 0x3D00;  // read only
  open.dx = segmentOffset(dosName);
  callInterrupt<0x21>(open);
  if (open.carry) return kNoImageFile;
  std::uint16_t handle = static_cast<std::uint16_t>(open.ax);

  // A device (CON, NUL, AUX, ...) is not an image.
  InterruptRegisters information{};
  information.ax = 0x4400;
  information.bx = handle;
  callInterrupt<0x21>(information);
  if (information.carry || (information.dx & kDeviceFlag) != 0) {
    closeHandle(handle);
    return kNoImageFile;
  }
  return handle;
}

std::int32_t platformReadImage(int handle, std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::size_t wanted = count - total;
    InterruptRegisters r{};
    r.ax = 0x3F00;
    r.bx = static_cast<std::uint16_t>(handle);
    r.cx = wanted > 0xFFF0 ? 0xFFF0 : wanted;
    r.dx = segmentOffset(buffer + total);
    callInterrupt<0x21>(r);
    if (r.carry) return total > 0 ? static_cast<std::int32_t>(total) : -1;
    std::uint16_t got = static_cast<std::uint16_t>(r.ax);
    if (got == 0) break;
    total += got;
  }
  return static_cast<std::int32_t>(total);
}

void platformCloseImage(int handle) { closeHandle(static_cast<std::uint16_t>(handle)); }

void platformExit(int exitCode) {
  asm volatile("int $0x21" : : "a"(0x4C00u | static_cast<std::uint8_t>(exitCode)) : "memory");
  __builtin_unreachable();
}
