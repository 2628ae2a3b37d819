// Running a program under test with redirected standard input and output.
#include "run_program.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scratch_folder.h"
#include "windows_program.h"

namespace test_support {

using windows_tests::isWindowsProgram;

namespace {

// In a forked child: replaces it with the program, behind setpriv when asked and the tests run
// as root; exit code 127 when that fails.
[[noreturn]] void execProgram(const std::string& program, const std::vector<std::string>& arguments,
                              bool asNobody = false) {
  std::vector<std::string> words;
  if (asNobody && geteuid() == 0) {
    words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  for (const std::string& word : windows_tests::programCommand(program, arguments)) {
    words.push_back(word);
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// In a forked child: standard input and output on these descriptors (126 when one could not be
// opened), standard error too unless it is negative, the working folder, then the program.
[[noreturn]] void startChild(const ProgramCall& call, int input, int output, int errors) {
  if (input < 0 || output < 0) _exit(126);
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  if (errors >= 0) dup2(errors, STDERR_FILENO);
  if (!call.folder.empty() && chdir(call.folder.c_str()) != 0) _exit(126);
  execProgram(call.program, call.arguments, call.asNobody);
}

void makePipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
}

void writeAll(int descriptor, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t put = write(descriptor, text.data() + written, text.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
}

// Reads the descriptors (negative: none) to their ends, into the texts.
void readToEnd(int output, std::string& outputText, int errors, std::string& errorsText) {
  pollfd streams[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
  std::string* texts[2] = {&outputText, &errorsText};
  int open = (output >= 0 ? 1 : 0) + (errors >= 0 ? 1 : 0);
  while (open > 0) {
    if (poll(streams, 2, -1) < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char chunk[4096];
      ssize_t got = read(streams[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        texts[i]->append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
}

int waitForEnd(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProgramRun runProgram(const ProgramCall& call) {
  ProgramRun run;
  int errors[2] = {-1, -1};
  if (call.captureErrors) makePipe(errors);
  if (call.pipes) {
    std::signal(SIGPIPE, SIG_IGN);
    int input[2], output[2];
    makePipe(input);
    makePipe(output);
    pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) startChild(call, input[0], output[1], errors[1]);
    close(input[0]);
    close(output[1]);
    if (errors[1] >= 0) close(errors[1]);
    writeAll(input[1], call.input);
    close(input[1]);
    readToEnd(output[0], run.output, errors[0], run.errors);
    run.exitCode = waitForEnd(child);
  } else {
    ScratchFolder io;
    const std::string inputPath = io.path().string() + "/input";
    const std::string outputPath = io.path().string() + "/output";
    std::ofstream(inputPath, std::ios::binary) << call.input;
    pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
      startChild(call, open(inputPath.c_str(), O_RDONLY),
                 open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), errors[1]);
    }
    if (errors[1] >= 0) close(errors[1]);
    std::string unused;
    readToEnd(-1, unused, errors[0], run.errors);
    run.exitCode = waitForEnd(child);
    run.output = readText(outputPath);
  }
  if (isWindowsProgram(call.program)) run.output = windows_tests::unixLineEnds(run.output);
  return run;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input) {
  return runProgram(ProgramCall{program, arguments, folder, input});
}

LiveRun startLive(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder, const LiveOptions& options) {
  LiveRun run;
  run.windowsProgram = isWindowsProgram(program);
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return run;
  run.pid = fork();
  if (run.pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    if (options.nonBlockingInput) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    if (options.closeStandardError) close(STDERR_FILENO);
    for (int signalNumber : options.ignoredSignals) signal(signalNumber, SIG_IGN);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execProgram(program, arguments);
  }
  close(in[0]);
  close(out[1]);
  run.input = in[1];
  run.output = out[0];
  return run;
}

bool sendInput(LiveRun& run, const std::string& text) {
  return write(run.input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool readUntil(LiveRun& run, const std::string& text) {
  for (int waited = 0; waited < 10000;) {
    if (run.screen.size() >= text.size() &&
        run.screen.compare(run.screen.size() - text.size(), text.size(), text) == 0) {
      return true;
    }
    pollfd p{run.output, POLLIN, 0};
    if (poll(&p, 1, 100) == 0) {
      waited += 100;
      continue;
    }
    char block[4096];
    ssize_t got = read(run.output, block, sizeof block);
    if (got <= 0) return false;
    run.written.append(block, static_cast<std::size_t>(got));
    run.screen = run.windowsProgram ? windows_tests::unixLineEnds(run.written) : run.written;
  }
  return false;
}

int finishLive(LiveRun& run) {
  close(run.input);
  readUntil(run, std::string(1, '\0'));  // the whole output: no output ends in a NUL
  close(run.output);
  int status = 0;
  waitpid(run.pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
