// Runs the real tgainfo binary for the tests and captures what it prints.
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_bytes.h"
#include "windows_program.h"

namespace tgainfo_tests {

using namespace tools;

namespace {

// Close-on-exec drops the pipe ends at exec, while the copies made by dup2 stay open. Without it
// the program would hold the write end of its own standard input and never see the end of input.
void makePipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
}

// Runs in the forked child and leaves only through exec or _exit, so the test's own exit handlers
// and buffers are not run a second time. Exit code 126 means the directory could not be entered,
// 127 that the exec failed.
[[noreturn]] void startChild(const ToolRun& run, int input, int output, int errors) {
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(errors, STDERR_FILENO);
  if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) _exit(126);
  std::vector<std::string> words;
  // setpriv goes in front of the command and then executes it; when the tests do not run as root,
  // asNobody changes nothing.
  if (run.asNobody && geteuid() == 0) {
    words = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  for (const std::string& word : windows_tests::programCommand(run.binary, run.arguments)) {
    words.push_back(word);
  }
  // The pointers refer to the strings in words, which must not change from here to the exec.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Searches PATH for names without a slash, which setpriv and a binary such as "timeout" need.
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

// Feeds the input, collects both streams until they end, then reaps the child. Failures to set up
// or poll throw. SIGPIPE stays ignored in the test process afterwards, and the child inherits that
// through exec.
ToolResult runTool(const ToolRun& run) {
  // The program may end without reading its input; that must not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  int input[2], output[2], errors[2];
  makePipe(input);
  makePipe(output);
  makePipe(errors);
  pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::strerror(errno));
  if (child == 0) startChild(run, input[0], output[1], errors[1]);
  // The parent must give up the child's ends: a read reports the end of a stream only when no
  // write end is left open.
  close(input[0]);
  close(output[1]);
  close(errors[1]);

  std::size_t written = 0;
  while (written < run.input.size()) {
    ssize_t put = write(input[1], run.input.data() + written, run.input.size() - written);
    if (put < 0 && errno == EINTR) continue;
    // Any other error, such as EPIPE when the program has stopped reading, ends the feeding but
    // not the run.
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  close(input[1]);

  ToolResult result;
  // Both streams are watched together, so a program filling one pipe is not stuck while the other
  // is awaited.
  pollfd streams[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
  std::string* texts[2] = {&result.output, &result.errors};
  int open = 2;
  while (open > 0) {
    if (poll(streams, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::strerror(errno));
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up without data also sets revents; the read then returns 0 and closes the stream.
      // poll skips entries whose descriptor is -1.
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
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Exit status 1 gives 1; an end by SIGKILL (9) gives -9.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  if (windows_tests::isWindowsProgram(run.binary)) {
    result.output = windows_tests::unixLineEnds(result.output);
  }
  // A non-fatal failure, so the caller still gets the result to check.
  if (!run.errorsExpected && !result.errors.empty()) {
    ADD_FAILURE() << run.binary << " wrote to standard error:\n" << result.errors;
  }
  return result;
}

// mkdtemp replaces the X's in pattern itself and creates the directory with mode 0700, hence the
// wider permissions for user 65534.
ScratchDirectory::ScratchDirectory(const std::filesystem::path& parent) {
  std::string pattern = (parent / "tgainfo-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(std::strerror(errno));
  path_ = pattern;
  std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

ScratchDirectory::~ScratchDirectory() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Throws on failure, so a test does not go on without its input file.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (!writeFileBytes(path.string(), bytes)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tgainfo_tests
