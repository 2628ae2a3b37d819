// A probe of the Windows stack protector's guard, built with the programs' flags and the platform
// layer's stack_guard_windows.cpp: without an argument it prints the guard that main sees; with
// "smash" it overruns a local array; with any other argument it copies that into 8 bytes with the
// fortified strcpy. "returned" says that the program went on.
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" std::uintptr_t __stack_chk_guard;

namespace {

__attribute__((noinline)) void overrun(const char* text) {
  char small[8];
  std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length; ++i) reinterpret_cast<volatile char*>(small)[i] = text[i];
  std::printf("%c\n", small[0]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("%016llx\n", static_cast<unsigned long long>(__stack_chk_guard));
    return 0;
  }
  if (std::strcmp(argv[1], "smash") == 0) {
    overrun("sixty-four bytes of text, far more than the eight of the array..");
  } else {
    char small[8];
    std::strcpy(small, argv[1]);
    std::printf("%s\n", small);
  }
  std::printf("returned\n");
  return 0;
}
