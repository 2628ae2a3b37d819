// Faults of the driver file injected through the file seam: each ends the program with its
// message and exit code 1, and leaves the file as far as it was written.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/harness.h"

using namespace tools;


namespace {

using fixtures::kConfig;
using fixtures::kVectorNumber;
using harness::FileFaults;
using harness::RunResult;
using harness::RunSetup;

FileFaults faults(bool failRead, bool failReopen, long writeBudget, bool failWrite) {
  FileFaults f;
  f.failRead = failRead;
  f.failReopen = failReopen;
  f.writeBudget = writeBudget;
  f.failWrite = failWrite;
  return f;
}

TEST(FileFaults, EachFaultGivesItsMessageAndLeavesWhatWasWritten) {
  const std::vector<std::uint8_t> original = fixtures::bytesOf(fixtures::multiModeDriver());
  // The image as saved: the vector edited before byte 2400, the first configuration byte after.
  std::vector<std::uint8_t> saved = original;
  saved[kVectorNumber] = 0x7A;
  saved[kConfig] = 9;
  ASSERT_LT(kVectorNumber, 2400);
  ASSERT_GT(kConfig, 2400);
  std::vector<std::uint8_t> partly = original;
  partly[kVectorNumber] = 0x7A;

  const struct {
    const char* what;
    FileFaults faults;
    std::string message;
    const std::vector<std::uint8_t>* fileAfter;
  } cases[] = {
      {"read fails", faults(true, false, -1, false),
       "Disk file I/O error, could no read driver file.", &original},
      {"reopen fails", faults(false, true, -1, false), "I/O error", &original},
      {"write fails", faults(false, false, 0, true),
       "Disk file I/O error, could not write file.", &original},
      {"write fails after 2400 bytes", faults(false, false, 2400, true),
       "Disk file I/O error, could not write file.", &partly},
      {"write stops after 2400 bytes", faults(false, false, 2400, false),
       "Disk file I/O error, could not write file.", &partly},
      // The last byte of the image is no edited one: the file holds every edit and still the
      // short write is reported.
      {"write one byte short", faults(false, false, 4095, false),
       "Disk file I/O error, could not write file.", &saved},
      {"no fault", faults(false, false, -1, false), "", &saved},
  };
  for (const auto& c : cases) {
    RunSetup setup;
    setup.fileBytes = original;
    setup.answers = fixtures::lines({"", "7A", "", "", "9"}) + fixtures::enters(2 + 21);
    setup.faults = c.faults;
    RunResult r = harness::runProgram(setup);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(harness::changedBytes(*c.fileAfter, r.fileAfter), (std::map<std::size_t, int>{}));
    EXPECT_EQ(r.finalColor, 7);
    if (c.message.empty()) {
      EXPECT_EQ(r.exitCode, 0);
      continue;
    }
    EXPECT_EQ(r.exitCode, 1);
    const std::string tail = "\n\n" + c.message + "\n";
    ASSERT_GE(r.screen.text.size(), tail.size());
    EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
    EXPECT_EQ(r.screen.text.find("successfully"), std::string::npos);
    EXPECT_EQ(r.openFiles, 0) << "the driver file is closed by the fatal stop";
  }
}

TEST(FileFaults, ReadOnlyOrMissingFileIsReportedAsNotExisting) {
  for (bool present : {true, false}) {
    RunSetup setup;
    setup.fileName = present ? "MXDRVR.COM" : "OTHER.COM";
    setup.fileBytes = fixtures::bytesOf(fixtures::multiModeDriver());
    setup.fileReadOnly = present;
    setup.answers = fixtures::enters(40);
    RunResult r = harness::runProgram(setup);
    EXPECT_EQ(r.exitCode, 1);
    const std::string tail =
        "]:\n\nFile MXDRVR.COM does not exist!\n"
        "Please re-run this program with a different driver name.\n";
    EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
    EXPECT_EQ(r.fileAfter, setup.fileBytes);
    EXPECT_EQ(harness::fileOpenLog(), (std::vector<std::string>{"MXDRVR.COM", "MXDRVR.COM.com"}));
  }
}

// No file name holds a NUL: an answer with one names no file, even when the part before it does.
TEST(FileFaults, NameHoldingNulNamesNoFile) {
  RunSetup setup;
  setup.fileBytes = fixtures::bytesOf(fixtures::multiModeDriver());
  const std::string name("MXDRVR.COM\0x", 12);
  setup.answers = name + "\n" + fixtures::enters(40);
  RunResult r = harness::runProgram(setup);
  EXPECT_EQ(r.exitCode, 1);
  const std::string tail = "]:" + name + "\n\nFile " + name +
                           " does not exist!\nPlease re-run this program with a different driver name.\n";
  ASSERT_GE(r.screen.text.size(), tail.size());
  EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
  EXPECT_EQ(harness::fileOpenLog(), std::vector<std::string>{});
  EXPECT_EQ(r.fileAfter, setup.fileBytes);
}

// A file held by another program stops the run at once, named as the user named it, also when
// it is the name with ".com" that was held; nothing is tried after it and nothing is written.
TEST(FileFaults, FileInUseStopsAtOnceNamedAsGiven) {
  const struct {
    std::string storedName;
    std::string answer;
    std::vector<std::string> opened;
    std::string named;
  } cases[] = {
      {"MXDRVR.COM", "", {"MXDRVR.COM"}, "MXDRVR.COM"},
      {"VGA.com", "VGA", {"VGA", "VGA.com"}, "VGA"},
  };
  for (const auto& c : cases) {
    RunSetup setup;
    setup.fileName = c.storedName;
    setup.fileBytes = fixtures::bytesOf(fixtures::multiModeDriver());
    setup.answers = fixtures::lines({c.answer}) + fixtures::enters(40);
    setup.faults.inUse = true;
    RunResult r = harness::runProgram(setup);
    SCOPED_TRACE(c.storedName);
    EXPECT_EQ(r.exitCode, 1);
    const std::string tail = "]:" + c.answer + "\n\nFile " + c.named + " is in use by another program.\n";
    ASSERT_GE(r.screen.text.size(), tail.size());
    EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
    EXPECT_EQ(harness::fileOpenLog(), c.opened);
    EXPECT_EQ(r.fileAfter, setup.fileBytes);
    EXPECT_EQ(r.openFiles, 0);
  }
}

}  // namespace
