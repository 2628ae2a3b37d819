// Holds a file as a program that shares nothing with others does, for the Wine tests: opens the
// file its argument names for reading and writing with no sharing, writes "held" and keeps the
// file until a line (or the end) comes on standard input.
#include <cstdio>

#include <windows.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::puts("held");
  std::fflush(stdout);
  std::getchar();
  CloseHandle(file);
  return 0;
}
