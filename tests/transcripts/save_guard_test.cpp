// The save beside other programs: the real adiinstall is held at its last prompt while another
// program changes the driver file or its folder, or runs adiinstall on the same file; the save
// must then write nothing, and a second run must stop at once.
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver_builder.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "transcript_cases.h"

using namespace tools;
using namespace test_support;
using namespace transcripts;

namespace {

TEST(SaveGuard, FileChangedBetweenLoadAndSaveIsNotWritten) {
  const std::vector<std::uint8_t> driver = buildDriver(sampleMultiModeDriver());
  std::vector<std::uint8_t> other = driver;
  other[0x0910] = 0x33;  // the vector byte: another driver's content
  std::vector<std::uint8_t> edited = driver;
  edited[0x0910] = 0x61;
  const std::vector<std::uint8_t> cut(driver.begin(), driver.begin() + 3000);

  const struct {
    const char* what;
    void (*change)(const std::string& folder, const std::vector<std::uint8_t>& other);
    const std::vector<std::uint8_t>* nameHoldsAfter;  // what stands under the driver's name
  } cases[] = {
      {"nothing changes", [](const std::string&, const std::vector<std::uint8_t>&) {}, &edited},
      {"cut to 3000 bytes",
       [](const std::string& folder, const std::vector<std::uint8_t>&) {
         ASSERT_EQ(truncate((folder + "/MXDRVR.COM").c_str(), 3000), 0);
       },
       &cut},
      {"rewritten in place",
       [](const std::string& folder, const std::vector<std::uint8_t>& bytes) {
         int handle = open((folder + "/MXDRVR.COM").c_str(), O_WRONLY);
         ASSERT_EQ(pwrite(handle, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
         close(handle);
       },
       &other},
      {"another file renamed over it",
       [](const std::string& folder, const std::vector<std::uint8_t>& bytes) {
         ASSERT_TRUE(writeFileBytes(folder + "/NEW", bytes));
         ASSERT_EQ(rename((folder + "/NEW").c_str(), (folder + "/MXDRVR.COM").c_str()), 0);
       },
       &other},
      {"a link to another file put in its place",
       [](const std::string& folder, const std::vector<std::uint8_t>& bytes) {
         ASSERT_TRUE(writeFileBytes(folder + "/TARGET", bytes));
         ASSERT_EQ(rename((folder + "/MXDRVR.COM").c_str(), (folder + "/OLD").c_str()), 0);
         ASSERT_EQ(symlink("TARGET", (folder + "/MXDRVR.COM").c_str()), 0);
       },
       &other},
  };
  for (const auto& c : cases) [&] {  // an assertion ends this case only
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", driver));
    LiveRun run = startLive(ADIINSTALL_PATH, {}, folder);
    ASSERT_TRUE(sendInput(run, answersUpToLastPrompt()));
    ASSERT_TRUE(readUntil(run, kLastPrompt)) << run.screen;
    c.change(folder, other);
    ASSERT_TRUE(sendInput(run, "\n"));
    int exitCode = finishLive(run);
    bool unchanged = c.nameHoldsAfter != &edited;
    EXPECT_EQ(exitCode, unchanged ? 1 : 0);
    const std::string tail = unchanged ? std::string(kLastPrompt) + "\nI/O error\n"
                                       : "successfully modified!\n\n";
    ASSERT_GE(run.screen.size(), tail.size());
    EXPECT_EQ(run.screen.substr(run.screen.size() - tail.size()), tail);
    EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), *c.nameHoldsAfter);
  }();
}

TEST(SaveGuard, SecondRunOnTheSameFileStopsAtOnce) {
  const std::vector<std::uint8_t> driver = buildDriver(sampleMultiModeDriver());
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", driver));
  LiveRun first = startLive(ADIINSTALL_PATH, {}, folder);
  ASSERT_TRUE(sendInput(first, answersUpToLastPrompt()));
  ASSERT_TRUE(readUntil(first, kLastPrompt)) << first.screen;

  // The second run is typed the same answers; it must not get past the name.
  ProgramRun second = runProgram(ADIINSTALL_PATH, {}, folder, answersUpToLastPrompt() + "\n");
  EXPECT_EQ(second.exitCode, 1);
  const std::string tail = "[MXDRVR.COM]:\nFile MXDRVR.COM is in use by another program.\n";
  ASSERT_GE(second.output.size(), tail.size());
  EXPECT_EQ(second.output.substr(second.output.size() - tail.size()), tail);
  EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), driver);

  ASSERT_TRUE(sendInput(first, "\n"));
  EXPECT_EQ(finishLive(first), 0);
  std::vector<std::uint8_t> edited = driver;
  edited[0x0910] = 0x61;
  EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), edited);

  // Once the first run has ended the file is free again.
  ProgramRun third = runProgram(ADIINSTALL_PATH, {}, folder, answersUpToLastPrompt() + "\n");
  EXPECT_EQ(third.exitCode, 0);
}

}  // namespace
