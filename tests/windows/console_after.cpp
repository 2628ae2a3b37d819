// Runs a program on the console it shares, waits for it, then writes "EXIT=code" and "AFTER"
// through that same console, so that AFTER shows in the console attributes the program left in
// effect. With a colour first, the Command Prompt's "color" sets the console's colours before.
// It takes Ctrl-C itself with a handler that does nothing, so that a break typed at the program
// ends only the program (a handler is not inherited, as ignoring Ctrl-C would be).
//   console_after.exe [--color XY] PROGRAM
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

// Runs command line on this console and returns its exit code, or -1 when it cannot start.
long runAndWait(wchar_t* commandLine) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<long>(code);
}

BOOL WINAPI keepRunning(DWORD) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetConsoleCtrlHandler(keepRunning, TRUE);
  int next = 1;
  wchar_t commandLine[1024];
  if (argc == 4 && std::wcscmp(argv[1], L"--color") == 0) {
    std::swprintf(commandLine, 1024, L"cmd /c color %ls", argv[2]);
    runAndWait(commandLine);
    next = 3;
  }
  if (argc != next + 1) return 2;
  std::swprintf(commandLine, 1024, L"\"%ls\"", argv[next]);
  long code = runAndWait(commandLine);
  char text[64];
  int length = std::snprintf(text, sizeof text, "EXIT=%ld\r\nAFTER\r\n", code);
  DWORD written = 0;
  WriteConsoleA(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(length), &written,
                nullptr);
  return 0;
}
