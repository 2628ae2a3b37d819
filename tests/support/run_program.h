// Runs a program as a user would from a shell: in a given folder, standard input from a text,
// standard output (and, when asked, standard error) captured with the exit code. A Windows
// program (".exe") runs under Wine, its output read with LF line ends (windows_program.h).
#pragma once

#include <string>
#include <vector>

namespace test_support {

struct ProgramCall {
  std::string program;
  std::vector<std::string> arguments;
  std::string folder;  // the working folder; empty: the test's own
  std::string input;   // standard input, ended after these bytes
  // Standard input and output on pipes; otherwise on files in a scratch folder, as a shell's
  // redirections give them. With pipes the test ignores SIGPIPE from then on, so that a program
  // that ends without reading its input cannot end the test; its programs inherit that.
  bool pipes = false;
  bool captureErrors = false;  // standard error into ProgramRun::errors; otherwise the test's
  bool asNobody = false;  // through setpriv as user and group 65534, when the tests run as root
};

struct ProgramRun {
  int exitCode;  // the exit status, or minus the signal that ended the program
  std::string output;
  std::string errors;  // empty unless captured
};

ProgramRun runProgram(const ProgramCall& call);

// The program with its arguments in the folder, standard input and output on files.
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

}  // namespace test_support
