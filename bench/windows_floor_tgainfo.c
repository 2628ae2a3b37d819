/* The floor for tgainfo.exe under Wine: the same work with KERNEL32 alone and no C runtime. It
   opens the image named after the program's own name (taken as it stands, without quotes),
   reads the 18 header bytes and writes the report that tgainfo.exe writes for that image
   (floor_report.h, made by bench/windows_start_benchmark.sh from a run of tgainfo.exe).
   Built with -nostdlib and floorStart as the entry point. */
#include <windows.h>

#include "floor_report.h"

static const wchar_t* firstArgument(const wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line != 0 && *line++ != L'"') {}
  } else {
    while (*line != 0 && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

void floorStart(void) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  GetFileType(output);
  HANDLE image = CreateFileW(firstArgument(GetCommandLineW()), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  unsigned char header[18];
  DWORD got = 0;
  BOOL read = image != INVALID_HANDLE_VALUE && GetFileType(image) == FILE_TYPE_DISK &&
              ReadFile(image, header, sizeof header, &got, NULL) && got == sizeof header;
  if (image != INVALID_HANDLE_VALUE) CloseHandle(image);
  DWORD put = 0;
  BOOL written = WriteFile(output, floorReport, sizeof floorReport, &put, NULL);
  ExitProcess(read && written ? 0 : 1);
}
