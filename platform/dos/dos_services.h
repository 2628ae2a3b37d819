// Calls of BIOS and DOS services from the compiled real-mode code, and the DOS handle queries
// that the programs' own DOS seams share. The services take and return 16-bit registers and may
// change any general register, including the upper halves that real-mode code never promises to
// keep: the calls in interrupt_call.S keep EBX, ESI, EDI and EBP whole for the compiled code.
#pragma once

#include <cstdint>

namespace platform {

struct InterruptRegisters {
  std::uint16_t ax;
  std::uint16_t bx;
  std::uint16_t cx;
  std::uint16_t dx;
  std::uint16_t si;
  std::uint16_t di;
  bool carry;  // set by DOS on failure, AX then holds the error code
  bool zero;
};

// The service calls in interrupt_call.S: the registers loaded from r, the interrupt run, the
// registers and flags stored back into r.
[[gnu::regparm(1)]] void videoInterrupt(InterruptRegisters& r) asm("platform_interrupt_10h");
[[gnu::regparm(1)]] void keyboardInterrupt(InterruptRegisters& r) asm("platform_interrupt_16h");
[[gnu::regparm(1)]] void dosInterrupt(InterruptRegisters& r) asm("platform_interrupt_21h");
[[gnu::regparm(1)]] void multiplexInterrupt(InterruptRegisters& r) asm("platform_interrupt_2fh");

template <int kInterrupt>
inline void callInterrupt(InterruptRegisters& r) {
  static_assert(kInterrupt == 0x10 || kInterrupt == 0x16 || kInterrupt == 0x21 ||
                    kInterrupt == 0x2F,
                "interrupt_call.S has no entry for this interrupt");
  if constexpr (kInterrupt == 0x10) {
    videoInterrupt(r);
  } else if constexpr (kInterrupt == 0x16) {
    keyboardInterrupt(r);
  } else if constexpr (kInterrupt == 0x21) {
    dosInterrupt(r);
  } else {
    multiplexInterrupt(r);
  }
}

// Offset of an object of the program in its segment: all of them lie below 64 KiB.
inline std::uint16_t segmentOffset(const void* address) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(address));
}

// Far memory: a byte or word (T) at segment:offset, reached through FS, which the compiled code
// never uses itself. The offset stays 16-bit.
template <typename T>
inline T farRead(std::uint16_t segment, std::uint16_t offset) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2, "a byte or a word");
  T value;
  asm volatile("movw %w1, %%fs\n\tmov %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "r"(static_cast<std::uint32_t>(offset))
               : "memory");
  return value;
}

template <typename T>
inline void farWrite(std::uint16_t segment, std::uint16_t offset, T value) {
  static_assert(sizeof(T) == 1 || sizeof(T) == 2, "a byte or a word");
  asm volatile("movw %w0, %%fs\n\tmov %2, %%fs:(%1)"
               :
               : "r"(segment), "r"(static_cast<std::uint32_t>(offset)), "q"(value)
               : "memory");
}

constexpr std::uint16_t kStandardInput = 0;
constexpr std::uint16_t kStandardOutput = 1;

// Bits of a handle's device information word.
constexpr std::uint16_t kDeviceFlag = 0x80;
constexpr std::uint16_t kConsoleInputFlag = 0x01;
constexpr std::uint16_t kConsoleOutputFlag = 0x02;
constexpr std::uint16_t kNullDeviceFlag = 0x04;

// The device information word of a handle (int 21h AX=4400h); 0 when DOS refuses the query.
std::uint16_t deviceInformation(std::uint16_t handle);

// True when the handle is the console itself, for input or for output, not a file or another
// device that it was redirected to.
bool isConsole(std::uint16_t handle, std::uint16_t consoleFlag);

// For a name (at most kNameRoom characters) that opened just now: named (kNameRoom + 1 bytes)
// holds it with its last part as find first (int 21h AH=4Eh) gives the file's folder entry, its
// 8.3 name in capitals, or the name as given where the entry cannot be read.
void nameAfterFolderEntry(const char* name, char* named);

}  // namespace platform
