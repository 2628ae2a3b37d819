// Driver file access through DOS: an existing file is opened for reading and writing, never
// created or truncated; devices (CON, NUL, PRN, ...) are refused like a missing file.
#include "file_access.h"

#include "interrupt_call.h"

namespace {

constexpr std::uint16_t kDeviceFlag = 0x80;

void closeHandle(std::uint16_t handle) {
  InterruptRegisters r{};
  r.ax = 0x3E00;
  r.bx = handle;
  callInterrupt<0x21>(r);
}

}  // namespace

int fileOpenExisting(const char* name) {
  if (name[0] == '\0') return kNoFile;
  InterruptRegisters open{};
  open.ax = 0x3D02;  // read and write, compatibility sharing
  open.dx = segmentOffset(name);
  callInterrupt<0x21>(open);
  if (open.carry) return kNoFile;
  std::uint16_t handle = static_cast<std::uint16_t>(open.ax);

  InterruptRegisters information{};
  information.ax = 0x4400;
  information.bx = handle;
  callInterrupt<0x21>(information);
  if (information.carry || (information.dx & kDeviceFlag) != 0) {
    closeHandle(handle);
    return kNoFile;
  }
  return handle;
}

std::int32_t fileRead(int handle, std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::size_t wanted = count - total;
    InterruptRegisters r{};
    r.ax = 0x3F00;
    r.bx = static_cast<std::uint16_t>(handle);
    r.cx = wanted > 0xFFF0 ? 0xFFF0 : wanted;
    r.dx = segmentOffset(buffer + total);
    callInterrupt<0x21>(r);
    if (r.carry) return -1;
    std::uint16_t got = static_cast<std::uint16_t>(r.ax);
    if (got == 0) break;
    total += got;
  }
  return static_cast<std::int32_t>(total);
}

std::int32_t fileWrite(int handle, const std::uint8_t* buffer, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::size_t remaining = count - total;
    InterruptRegisters r{};
    r.ax = 0x4000;  // never issued with CX = 0, which would cut the file at the position
    r.bx = static_cast<std::uint16_t>(handle);
    r.cx = remaining > 0xFFF0 ? 0xFFF0 : remaining;
    r.dx = segmentOffset(buffer + total);
    callInterrupt<0x21>(r);
    if (r.carry) return -1;
    std::uint16_t put = static_cast<std::uint16_t>(r.ax);
    if (put == 0) return -1;  // the disk is full
    total += put;
  }
  // Commit the file to the disk (DOS 3.3 and later; earlier versions refuse the call, and
  // closing the file at the end of the program writes it out).
  InterruptRegisters commit{};
  commit.ax = 0x6800;
  commit.bx = static_cast<std::uint16_t>(handle);
  callInterrupt<0x21>(commit);
  return static_cast<std::int32_t>(total);
}

void fileClose(int handle) { closeHandle(static_cast<std::uint16_t>(handle)); }
