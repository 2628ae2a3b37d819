// Calls of BIOS and DOS services from the compiled real-mode code, and the DOS handle queries
// that the programs' own DOS seams share. The services take and return 16-bit registers and may
// change any general register, including the upper halves that real-mode code never promises to
// keep: every register but EBP (saved around the call) is handed over whole to the call.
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

template <int kInterrupt>
inline void callInterrupt(InterruptRegisters& r) {
  asm volatile("pushl %%ebp\n\tint %[number]\n\tpopl %%ebp"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di),
                 "=@ccc"(r.carry), "=@ccz"(r.zero)
               : [number] "i"(kInterrupt)
               : "memory");
}

// Offset of an object of the program in its segment: all of them lie below 64 KiB.
inline std::uint16_t segmentOffset(const void* address) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(address));
}

constexpr std::uint16_t kStandardInput = 0;
constexpr std::uint16_t kStandardOutput = 1;

// Bits of a handle's device information word.
constexpr std::uint16_t kDeviceFlag = 0x80;
constexpr std::uint16_t kConsoleInputFlag = 0x01;
constexpr std::uint16_t kConsoleOutputFlag = 0x02;

// The device information word of a handle (int 21h AX=4400h); 0 when DOS refuses the query.
std::uint16_t deviceInformation(std::uint16_t handle);

// True when the handle is the console itself, for input or for output, not a file or another
// device that it was redirected to.
bool isConsole(std::uint16_t handle, std::uint16_t consoleFlag);

}  // namespace platform
