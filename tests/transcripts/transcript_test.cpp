// Runs every transcript case against the real adiinstall binary: the screen byte for byte, the
// exit code, the driver file afterwards, and no file created or left behind.
#include <cstdio>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver_builder.h"
#include "expected_texts.h"
#include "byte_differences.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "tga_writer.h"
#include "transcript_cases.h"

using namespace tools;
using namespace test_support;
using namespace transcripts;

// Cases are named by their id in test names and messages. GoogleTest finds this printer only
// beside the type, in its namespace.
namespace transcripts {
void PrintTo(const TranscriptCase& c, std::ostream* out) { *out << c.id; }
}  // namespace transcripts

namespace {

class Transcript : public testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcript, ScreenExitCodeAndDriverFile) {
  const TranscriptCase& c = GetParam();
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  std::vector<std::string> before;
  if (!c.driverName.empty()) {
    ASSERT_TRUE(writeFileBytes(folder + "/" + c.driverName, c.driver));
    before.push_back(c.driverName);
  }

  ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, c.answers);

  EXPECT_EQ(run.output, c.expectedScreen) << c.title;
  EXPECT_EQ(run.exitCode, c.expectedExitCode) << c.title;
  EXPECT_EQ(folderEntries(folder), before) << "files in the folder after the run";
  if (!c.driverName.empty()) {
    std::vector<std::uint8_t> after = readFileBytes(folder + "/" + c.driverName);
    EXPECT_EQ(byteDifferences(after, c.driverAfter), "") << c.title;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Transcript, testing::ValuesIn(transcriptCases()),
                         [](const testing::TestParamInfo<TranscriptCase>& info) {
                           return info.param.id;
                         });

// An answers file saved by an editor that begins UTF-8 text with a byte-order mark: the mark is
// no part of the first answer, of either program.
TEST(StandardInput, ByteOrderMarkAtTheStartIsLeftOut) {
  const std::string mark = "\xEF\xBB\xBF";
  TranscriptCase c = transcriptCases().front();  // Enter at every prompt: the default name
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_TRUE(writeFileBytes(folder + "/" + c.driverName, c.driver));
  ASSERT_TRUE(writeFileBytes(folder + "/PIC.TGA", encodeTgaHeader(distinctHeader(2))));
  ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, mark + c.answers);
  EXPECT_EQ(run.output, c.expectedScreen);
  EXPECT_EQ(run.exitCode, 0);
  ProgramRun report = runProgram(TGAINFO_PATH, {}, folder, mark + "pic.tga\n");
  EXPECT_EQ(report.output, std::string("File name: Header information for PIC.TGA\n") +
                               "Image type: Uncompressed, RGB\n" + kDistinctValueLines);
  EXPECT_EQ(report.exitCode, 0);
}

// A line of 1 MiB is still read as an answer (cut as any long answer is); a line one byte longer
// is no answer: adiinstall ends as at the end of its input, before the name is taken, and
// tgainfo takes it as an empty name.
TEST(StandardInput, LineLongerThanAnyTypedOneEndsTheInput) {
  constexpr std::size_t kLongest = 1 << 20;
  const std::string namePrompt = "Enter name of driver to be modified [MXDRVR.COM]:";
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  const struct {
    std::size_t length;
    const char* tgainfoStart;  // the name kept is as long as the target's room for a name
    int adiinstallExitCode;
    const char* adiinstallTail;
  } cases[] = {
      {kLongest, "File name: Error: cannot open file AAAA", 1, " does not exist!\nPlease re-run this program with a different driver name.\n"},
      {kLongest + 1, "File name: Error: cannot open file\n", 255, "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::string line(c.length, 'A');
    ProgramRun install = runProgram(ADIINSTALL_PATH, {}, folder, line + "\n\n");
    EXPECT_EQ(install.exitCode, c.adiinstallExitCode);
    std::string tail = c.adiinstallExitCode == 255 ? namePrompt + c.adiinstallTail
                                                   : line.substr(0, 80) + c.adiinstallTail;
    ASSERT_GE(install.output.size(), tail.size());
    EXPECT_EQ(install.output.substr(install.output.size() - tail.size()), tail);
    ProgramRun report = runProgram(TGAINFO_PATH, {}, folder, line + "\nSUNSET\n");
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_EQ(report.output.rfind(c.tgainfoStart, 0), 0u) << report.output.substr(0, 80);
  }
  rmdir(folder.c_str());
}

// A reader of the output that goes away before the program writes (| head -c 0): the output is
// dropped and adiinstall ends as it would have, with the file saved; tgainfo, whose report is
// its work, fails.
TEST(StandardOutput, ReaderThatGoesAwayChangesOnlyTgainfosEnding) {
  TranscriptCase c = transcriptCases()[1];  // edits the driver
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_TRUE(writeFileBytes(folder + "/" + c.driverName, c.driver));
  ASSERT_TRUE(writeFileBytes(folder + "/PIC.TGA", encodeTgaHeader(distinctHeader(2))));
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    std::string input;
    int exitCode;
  } cases[] = {{ADIINSTALL_PATH, {}, c.answers, 0}, {TGAINFO_PATH, {"PIC.TGA"}, "", 1}};
  for (const auto& run : cases) {
    SCOPED_TRACE(run.program);
    LiveRun live = startLive(run.program, run.arguments, folder);
    close(live.output);
    EXPECT_TRUE(sendInput(live, run.input));
    close(live.input);
    int status = 0;
    waitpid(live.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == run.exitCode) << "status " << status;
  }
  EXPECT_EQ(readFileBytes(folder + "/" + c.driverName), c.driverAfter);
}

// The arguments of the command line change nothing.
TEST(CommandLine, ArgumentsAreIgnored) {
  TranscriptCase c = transcriptCases().front();
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_TRUE(writeFileBytes(folder + "/" + c.driverName, c.driver));
  ProgramRun run = runProgram(ADIINSTALL_PATH, {"OTHER.COM", "/x"}, folder, c.answers);
  EXPECT_EQ(run.output, c.expectedScreen);
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace

namespace {

// Only a plain file is a driver: a folder or a FIFO of the name fails like a missing file, and
// the program never waits on a FIFO.
TEST(DriverName, FolderOrFifoIsNoDriver) {
  const std::string screen =
      expected::kBanner +
      "\nEnter name of driver to be modified [MXDRVR.COM]:"
      "\nFile PIPE does not exist!\n"
      "Please re-run this program with a different driver name.\n";
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_EQ(mkfifo((folder + "/PIPE").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((folder + "/PIPE.com").c_str(), 0700), 0);
  ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, "PIPE\n");
  EXPECT_EQ(run.output, screen);
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
