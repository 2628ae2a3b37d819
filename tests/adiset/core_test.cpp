// The adiset core on the fake platform: the held file's refusals and save failures with the
// installer's messages, a break at any point (exit code 255, the file either as it was or
// wholly saved), the settings from standard input, and the resident copy updated with the
// installer's lines, also when only the copy differs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adi_set.h"
#include "console_device.h"
#include "driver_builder.h"
#include "fake_platform.h"
#include "harness/harness.h"
#include "harness_internal.h"

using namespace tools;

namespace {

struct SetRun {
  int exitCode;
  std::string screen;
  std::vector<std::uint8_t> fileAfter;
  long accesses;
};

struct SetSetup {
  std::vector<std::uint8_t> fileBytes = buildDriver(sampleMultiModeDriver());
  std::vector<std::string> arguments;  // after the driver's name
  std::string input;
  harness::FileFaults faults;
  long breakAt = -1;
  std::vector<std::uint8_t> residentBytes;  // a copy resident behind vector 60h, if any
};

SetRun runSet(const SetSetup& setup) {
  harness::terminalReset();
  harness::filesClear();
  harness::memoryClear();
  harness::fileStore("DRV.COM", setup.fileBytes);
  harness::fileFaults() = setup.faults;
  harness::terminalScript(setup.input);
  harness::terminalBreakAt(setup.breakAt);
  if (!setup.residentBytes.empty()) {
    harness::setVector(0x60, 0x2000);
    harness::placeResidentCopy(0x2000, setup.residentBytes);
  }
  std::vector<std::string> words = {"adiset", "DRV.COM"};
  words.insert(words.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  adiset::resetSetState();
  SetRun run;
  run.exitCode = harness::runGuarded([&argv] {
    platform::consoleExit(adiset::setDriver(static_cast<int>(argv.size()), argv.data()));
  });
  run.screen = harness::terminalScreen().text;
  run.fileAfter = harness::fileContents("DRV.COM");
  run.accesses = harness::terminalAccesses();
  return run;
}

TEST(AdiSetCore, SaveFailuresAndHeldFilesEndWithTheInstallersMessages) {
  std::vector<std::uint8_t> bytes = buildDriver(sampleMultiModeDriver());
  harness::FileFaults inUse, reopen, write, read;
  inUse.inUse = true;
  reopen.failReopen = true;
  write.failWrite = true;
  read.failRead = true;
  const struct {
    harness::FileFaults faults;
    std::string screen;
  } cases[] = {
      {inUse, "DRV.COM: is in use by another program\n"},
      {read, "DRV.COM: cannot be read\n"},
      {reopen, "\nI/O error\n"},
      {write, "\nDisk file I/O error, could not write file.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    SetSetup setup;
    setup.arguments = {"Cursor Color: 3"};
    setup.faults = c.faults;
    SetRun run = runSet(setup);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.screen, c.screen);
    if (!c.faults.failWrite) {
      EXPECT_EQ(run.fileAfter, bytes);
    }
    EXPECT_EQ(harness::openFileCount(), 0);
  }
}

// The break key at every console access of a run from standard input: exit code 255, and the
// file either as it was or saved whole.
TEST(AdiSetCore, BreakAtAnyPointLeavesTheFileAsItWasOrSavedWhole) {
  SetSetup setup;
  setup.input = "Cursor Color: 3\nBorder Color: 4\n";
  SetRun whole = runSet(setup);
  ASSERT_EQ(whole.exitCode, 0) << whole.screen;
  ASSERT_NE(whole.fileAfter, setup.fileBytes);
  // A break during the last access is seen by no access after it.
  for (long access = 0; access < whole.accesses; ++access) {
    SCOPED_TRACE(access);
    setup.breakAt = access;
    SetRun run = runSet(setup);
    EXPECT_EQ(run.exitCode, 255) << run.screen;
    EXPECT_TRUE(run.fileAfter == setup.fileBytes || run.fileAfter == whole.fileAfter);
    EXPECT_EQ(run.screen.substr(run.screen.size() - 3), "^C\n");
  }
}

// The resident copy gets the installer's lines and bytes after a save; with the file unchanged
// a copy that differs is updated still, and one that holds the file's settings is left alone.
TEST(AdiSetCore, ResidentCopyIsUpdatedAsTheInstallerUpdatesIt) {
  const std::string kUpdate =
      "\nThere is a driver in memory - attempting to modify parameters.\n"
      "   Configuration data updated.\n"
      "   AutoCAD color resolution updated.\n"
      "   AutoShade color resolution updated.\n"
      "   Color and Background data updated.\n";
  const std::string kNoChange = "DRV.COM: no setting changes, the file is left as it was\n";
  // The edited cursor colour (entry 1 after the 23 active entries) in the file and in the copy.
  std::uint16_t colorsPtr = sampleMultiModeDriver().colorsPtr;
  std::size_t cursorInFile = colorsPtr - 0x100u + 23 + 1;
  std::uint32_t cursorInCopy = harness::linearAddress(0x2000, static_cast<std::uint16_t>(colorsPtr + 24));
  SetSetup setup;
  std::vector<std::uint8_t> olderCopy = setup.fileBytes;
  olderCopy[cursorInFile] = 9;
  const struct {
    const char* what;
    std::string cursor;
    std::vector<std::uint8_t> copy;
    std::string screen;
    std::uint8_t cursorInCopy;
  } cases[] = {
      {"a new value", "3", setup.fileBytes, "Cursor Color: 7 -> 3\n" + kUpdate, 3},
      {"the file's value, an older copy", "7", olderCopy, kNoChange + kUpdate, 7},
      {"the file's value, the same copy", "7", setup.fileBytes, kNoChange, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup.arguments = {"Cursor Color: " + c.cursor};
    setup.residentBytes = c.copy;
    SetRun run = runSet(setup);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.screen, c.screen);
    EXPECT_EQ(run.fileAfter[cursorInFile], c.cursorInCopy);
    EXPECT_EQ(harness::memoryPeek(cursorInCopy), c.cursorInCopy);
    if (c.screen == kNoChange) {
      EXPECT_TRUE(harness::memoryWrites().empty());
    }
  }
}

}  // namespace
