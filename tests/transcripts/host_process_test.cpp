// adiinstall and tgainfo as started by shells and other programs: closed standard handles, a non-blocking
// standard input, signals that were ignored when it started, and an answers file that the next
// command reads on.
#include <csignal>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver_builder.h"
#include "run_program.h"
#include "scratch_folder.h"

using namespace tools;
using namespace test_support;

namespace {

const char kNamePrompt[] = "Enter name of driver to be modified [MXDRVR.COM]:";
const char kVectorPrompt[] = "Input desired interrupt vector no [60]:";

std::string descriptorTarget(int pid, int descriptor) {
  char path[64], target[256];
  snprintf(path, sizeof path, "/proc/%d/fd/%d", pid, descriptor);
  ssize_t length = readlink(path, target, sizeof target - 1);
  return length < 0 ? "" : std::string(target, static_cast<std::size_t>(length));
}

// An input that never ends a line (/dev/zero) is no answer: both programs end within the 10
// seconds the test gives them, as at the end of their input.
TEST(HostProcess, InputThatNeverEndsALineEndsTheRun) {
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  const struct {
    const char* program;
    int exitCode;
    const char* tail;
  } cases[] = {
      {ADIINSTALL_PATH, 255, "[MXDRVR.COM]:\n"},
      {TGAINFO_PATH, 1, "File name: Error: cannot open file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    ProgramRun run = runProgram("/usr/bin/timeout",
                                {"10", "sh", "-c", "exec \"$0\" < /dev/zero", c.program}, folder, "");
    EXPECT_EQ(run.exitCode, c.exitCode);
    std::string tail = c.tail;
    EXPECT_TRUE(run.output.size() >= tail.size() &&
                run.output.compare(run.output.size() - tail.size(), tail.size(), tail) == 0)
        << run.output;
  }
  rmdir(folder.c_str());
}

TEST(HostProcess, StartedOddlyTheProgramRunsAsUsual) {
  const struct {
    const char* what;
    LiveOptions options;
    int signalAtPrompt;  // sent while the name prompt waits; 0: none
  } cases[] = {
      {"standard error closed", {true, false, {}}, 0},
      {"non-blocking standard input, the answer typed late", {false, true, {}}, 0},
      {"SIGHUP ignored at start (nohup)", {false, false, {SIGHUP}}, SIGHUP},
      {"SIGINT ignored at start (background job without job control)", {false, false, {SIGINT}},
       SIGINT},
  };
  for (const auto& c : cases) [&] {  // an assertion ends this case only
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", buildDriver(sampleMultiModeDriver())));
    LiveRun run = startLive(ADIINSTALL_PATH, {}, folder, c.options);
    ASSERT_TRUE(readUntil(run, kNamePrompt)) << run.screen;
    if (c.signalAtPrompt != 0) kill(run.pid, c.signalAtPrompt);
    usleep(200 * 1000);
    int status;
    ASSERT_EQ(waitpid(run.pid, &status, WNOHANG), 0) << "the program ended at the name prompt";
    ASSERT_TRUE(sendInput(run, "\n"));
    ASSERT_TRUE(readUntil(run, kVectorPrompt)) << run.screen;
    // The driver file is open now; it took no standard handle.
    if (c.options.closeStandardError) {
      EXPECT_EQ(descriptorTarget(run.pid, 2), "/dev/null");
    }
    EXPECT_EQ(finishLive(run), 255);  // the end of input at the vector prompt
    EXPECT_EQ(run.screen.substr(run.screen.size() - 1), "\n");
  }();
}

// Runs the program in folder with standard input on the descriptor, which it shares with the
// test as a shell's commands share a redirected file; returns the exit code.
int runOnSharedInput(const char* program, const std::string& folder, int input) {
  pid_t child = fork();
  if (child == 0) {
    int output = open("/dev/null", O_WRONLY);
    if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        chdir(folder.c_str()) != 0) {
      _exit(126);
    }
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An answers file read by one command after another ({ adiinstall; adiinstall; } < answers):
// each program leaves the offset right after the last byte it used, however it ends, so the
// next one reads on from there.
TEST(HostProcess, SharedAnswersFileIsLeftRightAfterWhatWasUsed) {
  const std::string dialogue = "\n61\n" + std::string(26, '\n');
  const struct {
    const char* what;
    const char* program;
    std::string used;  // what the program reads of the file
    int exitCode;
  } cases[] = {
      {"adiinstall, a complete dialogue", ADIINSTALL_PATH, dialogue, 0},
      {"adiinstall, a missing driver", ADIINSTALL_PATH, "NONE\n", 1},
      {"tgainfo at its prompt", TGAINFO_PATH, "pic.tga\n", 1},
  };
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", buildDriver(sampleMultiModeDriver())));
    const std::string file = c.used + "the next command's input\n";
    ASSERT_TRUE(
        writeFileBytes(folder + "/answers", std::vector<std::uint8_t>(file.begin(), file.end())));
    int input = open((folder + "/answers").c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    EXPECT_EQ(runOnSharedInput(c.program, folder, input), c.exitCode);
    EXPECT_EQ(lseek(input, 0, SEEK_CUR), static_cast<off_t>(c.used.size()));
    close(input);
  }();
}

// tgainfo at its prompt with a non-blocking standard input waits for the name.
TEST(HostProcess, TgaInfoWaitsForANameOnANonBlockingInput) {
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  LiveOptions options;
  options.nonBlockingInput = true;
  LiveRun run = startLive(TGAINFO_PATH, {}, folder, options);
  ASSERT_TRUE(readUntil(run, "File name: "));
  usleep(200 * 1000);
  ASSERT_TRUE(sendInput(run, "missing.tga\n"));
  EXPECT_EQ(finishLive(run), 1);
  EXPECT_EQ(run.screen, "File name: Error: cannot open file MISSING.TGA\n");
}

}  // namespace
