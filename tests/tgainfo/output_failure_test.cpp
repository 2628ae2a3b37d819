// tgainfo whose standard output cannot take the report: the run is a failure, exit code 1, also
// where a closed pipe would send SIGPIPE and where standard output was closed.
#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tga_writer.h"
#include "tool_runner.h"
#include "windows_program.h"

using namespace tools;
using namespace tgainfo_tests;

namespace {

// Runs tgainfo on the image with standard output on the given descriptor (-1: closed); returns
// the exit code.
int runWithOutput(const std::filesystem::path& image, int output, bool ignorePipeSignal) {
  pid_t child = fork();
  if (child == 0) {
    if (output < 0) {
      close(STDOUT_FILENO);
    } else {
      dup2(output, STDOUT_FILENO);
    }
    signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
    std::vector<std::string> words = windows_tests::programCommand(TGAINFO_BINARY, {image.string()});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(TgaInfoOutput, ReportThatCannotBeWrittenIsAFailure) {
  ScratchFolder scratch;
  std::filesystem::path image = scratch.path() / "PIC.TGA";
  writeBytes(image, tools::encodeTgaHeader(tools::distinctHeader(2)));

  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(runWithOutput(image, full, false), 1) << "output to /dev/full";
  close(full);

  // Whether the shell ignores SIGPIPE or leaves it at its default action, which would end the
  // program by the signal: the program ignores it itself.
  for (bool ignored : {true, false}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    EXPECT_EQ(runWithOutput(image, ends[1], ignored), 1)
        << "output to a pipe nobody reads, SIGPIPE " << (ignored ? "ignored" : "at its default");
    close(ends[1]);
  }

  // A closed standard output takes nothing: the report went nowhere.
  EXPECT_EQ(runWithOutput(image, -1, false), 1) << "standard output closed";

  int null = open("/dev/null", O_WRONLY);
  EXPECT_EQ(runWithOutput(image, null, false), 0) << "output taken whole";
  close(null);
}

}  // namespace
