/* The floor for adiinstall.exe under Wine: the same work with KERNEL32 alone and no C runtime.
   It reads the answers from standard input to their end, opens MXDRVR.COM for reading and
   writing (shared for reading only, as adiinstall holds it), reads its first 4096 bytes, writes
   them back at the start and flushes them, and writes the output that adiinstall.exe writes for
   those answers (floor_report.h, made by bench/windows_start_benchmark.sh from a run of
   adiinstall.exe). Built with -nostdlib and floorStart as the entry point. */
#include <windows.h>

#include "floor_report.h"

static unsigned char answers[4096];
static unsigned char image[4096];

void floorStart(void) {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  GetFileType(input);
  GetFileType(output);
  DWORD got = 0;
  while (ReadFile(input, answers, sizeof answers, &got, NULL) && got > 0) {}
  HANDLE driver = CreateFileW(L"MXDRVR.COM", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  BOOL saved = FALSE;
  if (driver != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER start = {0};
    DWORD put = 0;
    saved = GetFileType(driver) == FILE_TYPE_DISK &&
            ReadFile(driver, image, sizeof image, &got, NULL) && got == sizeof image &&
            SetFilePointerEx(driver, start, NULL, FILE_BEGIN) &&
            WriteFile(driver, image, sizeof image, &put, NULL) && put == sizeof image &&
            FlushFileBuffers(driver);
    CloseHandle(driver);
  }
  DWORD put = 0;
  BOOL written = WriteFile(output, floorReport, sizeof floorReport, &put, NULL);
  ExitProcess(saved && written ? 0 : 1);
}
