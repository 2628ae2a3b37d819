// adiinstall and tgainfo as started by shells and other programs: closed standard handles, a non-blocking
// standard input, and signals that were ignored when it started.
#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver_builder.h"
#include "run_program.h"

using namespace tools;
using namespace transcripts;

namespace {

const char kNamePrompt[] = "Enter name of driver to be modified [MXDRVR.COM]:";
const char kVectorPrompt[] = "Input desired interrupt vector no [60]:";

std::string descriptorTarget(int pid, int descriptor) {
  char path[64], target[256];
  snprintf(path, sizeof path, "/proc/%d/fd/%d", pid, descriptor);
  ssize_t length = readlink(path, target, sizeof target - 1);
  return length < 0 ? "" : std::string(target, static_cast<std::size_t>(length));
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
    std::string folder = makeScratchFolder();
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
    std::remove((folder + "/MXDRVR.COM").c_str());
    rmdir(folder.c_str());
  }();
}

// tgainfo at its prompt with a non-blocking standard input waits for the name.
TEST(HostProcess, TgaInfoWaitsForANameOnANonBlockingInput) {
  std::string folder = makeScratchFolder();
  LiveOptions options;
  options.nonBlockingInput = true;
  LiveRun run = startLive(TGAINFO_PATH, {}, folder, options);
  ASSERT_TRUE(readUntil(run, "File name: "));
  usleep(200 * 1000);
  ASSERT_TRUE(sendInput(run, "missing.tga\n"));
  EXPECT_EQ(finishLive(run), 1);
  EXPECT_EQ(run.screen, "File name: Error: cannot open file MISSING.TGA\n");
  rmdir(folder.c_str());
}

}  // namespace
