// The stack protector's guard and the failure handlers of the protected and checked calls, in
// place of libssp's own: libssp seeds its guard from a cryptographic context (ADVAPI32), whose
// loading costs a Windows program about as much again as its whole run. The guard is seeded the
// way Windows' own compilers seed their security cookie, from values that differ between runs
// and processes: the system time, the process and thread ids, the tick count, the performance
// counter and an address on the stack (which address space layout randomisation moves).
// libssp's checked string and memory functions (__memcpy_chk and the others) are still linked
// when fortified code calls them; they reach __chk_fail below.
#include <cstdint>

#include <windows.h>

extern "C" {

// The value that every protected function puts below its locals on entry and compares on
// return; the compiler reads it by this name.
std::uintptr_t __stack_chk_guard;

[[noreturn]] void __stack_chk_fail();
[[noreturn]] void __chk_fail();
int mainCRTStartup();
int startWithStackGuard();

}  // extern "C"

namespace {

// The guard may change only while no protected function is running, since one that was
// entered before would find a different value on return; so neither this nor the entry point
// is protected itself.
__attribute__((no_stack_protector)) void seedStackGuard() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  std::uint64_t seed = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  seed ^= GetCurrentProcessId();
  seed ^= static_cast<std::uint64_t>(GetCurrentThreadId()) << 32;
  seed ^= GetTickCount64();
  seed ^= static_cast<std::uint64_t>(counter.QuadPart) ^
          (static_cast<std::uint64_t>(counter.LowPart) << 32);
  seed ^= reinterpret_cast<std::uintptr_t>(&seed);
  __stack_chk_guard = static_cast<std::uintptr_t>(seed);
}

// A smashed stack or an overflow that a checked call caught: the process ends at once, with the
// status Windows gives a failed security cookie. No message, no handler: what runs now runs on a
// damaged stack. (__fastfail would say the same on Windows, but Wine raises it as an ordinary
// exception, which the unhandled-exception filter and a debugger would see first.)
[[noreturn]] __attribute__((no_stack_protector)) void endAtOnce() {
  TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
  __builtin_trap();
}

}  // namespace

// The programs' entry point (the linker's --entry): it seeds the guard before anything else runs
// and then starts the C runtime, which runs the constructors and main. Seeded here rather than in
// a constructor: the constructors run only from __main, which main calls first, after the whole
// start-up of the C runtime, and in an order between libraries that no priority of ours fixes;
// the entry point comes before all of it, as the Windows compilers' start-up seeds its cookie
// first.
__attribute__((no_stack_protector)) int startWithStackGuard() {
  seedStackGuard();
  return mainCRTStartup();
}

void __stack_chk_fail() { endAtOnce(); }

void __chk_fail() { endAtOnce(); }
