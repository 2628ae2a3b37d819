// Runs a program as a user would from a shell: in a given folder, standard input from a text,
// standard output captured. A Windows program (".exe") runs under Wine, its output read with LF
// line ends (tests/windows/windows_program.h).
#pragma once

#include <string>
#include <vector>

namespace transcripts {

struct ProgramRun {
  int exitCode;  // -1 when the program did not end normally
  std::string output;
};

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input);

// A program running in a folder with its standard input and output on pipes, for tests that
// act while it runs.
struct LiveRun {
  int pid = -1;
  int input = -1;   // the program's standard input
  int output = -1;  // the program's standard output
  std::string screen;  // what it has written so far
  std::string written;  // the same as the program wrote it, CR LF line ends and all
  bool windowsProgram = false;
};

struct LiveOptions {
  bool closeStandardError = false;
  bool nonBlockingInput = false;
  std::vector<int> ignoredSignals;  // ignored when the program starts
};

LiveRun startLive(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder, const LiveOptions& options = LiveOptions{});
bool sendInput(LiveRun& run, const std::string& text);
// Reads the output until it ends with the text (true) or ends, or 10 seconds pass (false).
bool readUntil(LiveRun& run, const std::string& text);
// Closes the input, reads the rest of the output and waits for the end: the exit code, or 128
// plus the signal that ended the program.
int finishLive(LiveRun& run);

// A fresh empty folder below the system's temporary folder.
std::string makeScratchFolder();

std::vector<std::string> folderEntries(const std::string& folder);

}  // namespace transcripts
