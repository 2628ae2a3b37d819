// Whole runs of adiinstall in process: one complete dialogue per driver layout with its screen,
// colours and resulting file, the refusal of drivers whose tables lie outside the file, and the
// end of input or a break request at every point of a run.
#include <gtest/gtest.h>

#include <sstream>

#include "expected_texts.h"
#include "fixtures.h"
#include "harness/harness.h"

using namespace tools;


namespace {

using fixtures::bytesOf;
using fixtures::enters;
using fixtures::lines;
using fixtures::promptLine;
using harness::RunResult;
using harness::RunSetup;

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The banner: its third line is the program's own 73 characters, the rest is fixed.
std::string expectedBanner(const RunResult& r) {
  std::vector<std::string> screen = splitLines(r.screen.text);
  EXPECT_GE(screen.size(), 5u);
  std::string third = screen.size() >= 5 ? screen[4] : "";
  EXPECT_EQ(third.size(), 73u);
  return "{7}\n\n"
         "{9}VGA Card - AutoCAD Driver Installation Program Ver 1.7c                  \n"
         "{12}" + std::string(73, ' ') + "\n" + third + "\n";
}

// A byte prompt line after a line of another colour (fixtures::promptLine), and one right after
// the retry message.
std::string retried(const std::string& text, int shown, const std::string& answer) {
  return promptLine(text, shown, answer).substr(3);
}

const char* const kMultiModeColorPrompts[21] = {
    "      Enter Graphics Area Background   ", "      Enter Border Color               ",
    "      Enter Cursor Color               ", "      Enter Grid Dot Color             ",
    "      Enter XOR (dragging) Color       ", "      Enter Screen Menu Highlight Color",
    "      Enter Text Background Color      ", "      Enter Text Foreground Color      ",
    "      Enter Alert Box Background       ", "      Enter Alert Box Foreground       ",
    "      Enter Alert Box Border           ", "      Enter Menu Bar Background        ",
    "      Enter Menu Bar Foreground        ", "      Enter Menu Bar Border            ",
    "      Enter Pop-Up Menu Background     ", "      Enter Pop-Up Menu Foreground     ",
    "      Enter Pop-Up Menu Border         ", "      Enter Dialog Box Background      ",
    "      Enter Dialog Box Foreground      ", "      Enter Dialog Box Border          ",
    "      Enter Dialog Line Drawing Color  "};
const int kMultiModeColorEntries[21] = {6, 9, 1, 2, 3, 0, 7, 8, 10, 11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

const std::vector<std::string> kMultiModeAnswers = {
    "",     // driver name: the default
    "7a",   // interrupt vector
    "4",    // AutoCAD mode 640 x 400 x 256
    "2",    // AutoShade 320 x 200 x 256
    "", "abc", "20", "261",  // configuration, with one retry
    "1", "", "$0F", "", "", "", "", "", "", "", "",  // colours 1 to 11
    "", "", "", "", "", "", "", "", "", "-1",        // colours 12 to 21
};

RunSetup multiModeRun() {
  RunSetup setup;
  setup.fileBytes = bytesOf(fixtures::multiModeDriver());
  setup.answers = lines(kMultiModeAnswers);
  return setup;
}

TEST(Installation, CompleteMultiModeRun) {
  RunSetup setup = multiModeRun();
  // A copy of the driver is resident behind the vector the user types.
  std::vector<std::uint8_t> copy = setup.fileBytes;
  setup.placeMemory = [&copy] {
    harness::setVector(0x7A, 0x3000);
    harness::placeResidentCopy(0x3000, copy);
  };
  RunResult r = harness::runProgram(setup);

  std::string colors = "{7}\n{9}                 Edit Screen Colors\n";
  for (int i = 0; i < 21; ++i) {
    colors += promptLine(kMultiModeColorPrompts[i], 40 + kMultiModeColorEntries[i], kMultiModeAnswers[8 + i]);
  }
  EXPECT_EQ(r.screen.marked(),
            expectedBanner(r) +
                "{7}\nEnter name of driver to be modified [MXDRVR.COM]:{15}\n"
                "{7}\nInput desired interrupt vector no [60]:{15}7a\n"
                "{7}\n{9}                   Resolution Data\n"
                "{7}" +
                expected::multiModeResolutionMenu(
                    "            0. 1024 x 768 by  16 colors (Requires 512K display RAM)\n") +
                "{15}4\n"
                "{7}\n{9}            AutoShade Rendering Display Resolution\n"
                "{7}Current AutoShade Resolution is: (640 x 400) by  16  colors.\n"
                "Available resolutions are:\n"
                "                               1: 640 x 400  by  16  colors.\n" +
                expected::kShadeAnalogOption +
                "Enter selection [ 0]:{15}2\n"
                "{7}\n{9}                 Configuration Data\n" +
                promptLine("Enter desired number of Status Lines          ", 3, "") +
                promptLine("Enter desired number of Screen Menu Characters", 8, "abc") +
                "{7}Invalid data, please retry!\n" +
                retried("Enter desired number of Screen Menu Characters", 8, "20") +
                promptLine("Enter desired number of Command Prompt Lines  ", 4, "261") + colors +
                // The blank line and the success line stay in the white of the last answer.
                "\nAutoCAD ADI driver was successfully modified!\n"
                "{7}\n"
                "\n"
                "There is a driver in memory - attempting to modify parameters.\n"
                "   Configuration data updated.\n"
                "   AutoCAD color resolution updated.\n"
                "   AutoShade color resolution updated.\n"
                "   Color and Background data updated.\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.finalColor, 7);

  using namespace fixtures;
  EXPECT_EQ(harness::changedBytes(setup.fileBytes, r.fileAfter),
            (std::map<std::size_t, int>{{kVectorNumber, 0x7A},
                                        {kAcadModeIndex, 3},
                                        {kShadeMode256, 1},
                                        {kConfig + 1, 20},
                                        {kConfig + 2, 5},
                                        {kEditedColors + 1, 15},
                                        {kEditedColors + 6, 1},
                                        {kEditedColors + 22, 255}}));
  // The resident copy now holds the saved settings, its active colours those of the edited
  // table (a 256-colour mode); its vector number is its own.
  auto resident = [&r](std::uint16_t x) { return r.memoryAfter[0x30000 + 0x100 + x]; };
  for (std::uint16_t x : {kConfig + 1, kConfig + 2, kAcadModeIndex + 0, kShadeMode256 + 0,
                          kEditedColors + 22}) {
    EXPECT_EQ(resident(x), r.fileAfter[x]) << x;
  }
  EXPECT_EQ(resident(kColorRegion + 22), 255);
  EXPECT_EQ(resident(kVectorNumber), 0x60);
}

TEST(Installation, CompleteSingleModeRunOnTheSecondName) {
  RunSetup setup;
  setup.fileName = "VGA.com";
  setup.fileBytes = bytesOf(fixtures::singleModeDriver());
  const std::vector<std::string> answers = {
      "VGA", "", "3",                                 // name, vector, built-in mode 3
      "2", "", "",                                    // configuration
      "", "9", "", "q", "", "5", "", "300", "", "",   // colours, with one retry
  };
  setup.answers = lines(answers);
  RunResult r = harness::runProgram(setup);

  EXPECT_EQ(r.screen.marked(),
            expectedBanner(r) +
                "{7}\nEnter name of driver to be modified [MXDRVR.COM]:{15}VGA\n"
                "{7}\nInput desired interrupt vector no [60]:{15}\n"
                "{7}\n{9}                   Resolution Data\n"
                "{7}" + expected::singleModeResolutionMenu() + "{15}3\n"
                "{7}\n{9}                 Configuration Data\n" +
                promptLine("Enter desired number of Status Lines          ", 3, "2") +
                promptLine("Enter desired number of Screen Menu Characters", 8, "") +
                promptLine("Enter desired number of Command Prompt Lines  ", 4, "") +
                "{7}\n{9}                 Edit Screen Colors\n" +
                promptLine("      Enter Border Color               ", 23, "") +
                promptLine("      Enter Cursor Color               ", 21, "9") +
                promptLine("      Enter Grid Dot Color             ", 22, "") +
                promptLine("      Enter XOR (dragging) Color       ", 24, "q") +
                "{7}Invalid data, please retry!\n" +
                retried("      Enter XOR (dragging) Color       ", 24, "") +
                promptLine("      Enter Screen Menu Highlight Color", 20, "5") +
                promptLine("      Enter Mode Line Color            ", 25, "") +
                promptLine("      Enter Coordinate Line Color      ", 26, "300") +
                promptLine("      Enter Screen Menu Text Color     ", 27, "") +
                promptLine("      Enter Command Prompt Text Color  ", 28, "") +
                "\nAutoCAD ADI driver was successfully modified!\n"
                "{7}\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.finalColor, 7);
  EXPECT_EQ(harness::fileOpenLog(), (std::vector<std::string>{"VGA", "VGA.com"}));
  EXPECT_EQ(harness::fileReopenLog(), (std::vector<std::string>{"VGA.com"}));

  using namespace fixtures;
  std::vector<std::uint8_t> expected = setup.fileBytes;
  const std::uint8_t record3[16] = {0x80, 0x02, 0x5E, 0x01, 0xB0, 0x6D, 0xE0, 0x6D,
                                    0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
  for (int i = 0; i < 16; ++i) expected[kModes + i] = record3[i];
  expected[kConfig + 0] = 2;
  expected[kColorRegion + 1] = 9;
  expected[kColorRegion + 0] = 0x85;
  expected[kColorRegion + 6] = 44;
  EXPECT_EQ(harness::changedBytes(expected, r.fileAfter), (std::map<std::size_t, int>{}));
}

// The file is refused when one of its tables does not lie wholly within the bytes read; a table
// that ends exactly at the end of the data is accepted.
TEST(Installation, DriverWhoseTablesLeaveTheFileIsRefused) {
  const struct {
    DriverDescription driver;
    std::size_t fileSize;
    bool refused;
  } cases[] = {
      {fixtures::multiModeDriver(), fixtures::kColorRegion + 46, false},
      {fixtures::multiModeDriver(), fixtures::kColorRegion + 45, true},
      {fixtures::singleModeDriver(), fixtures::kColorRegion + 9, false},
      {fixtures::singleModeDriver(), fixtures::kColorRegion + 8, true},
  };
  for (const auto& c : cases) {
    RunSetup setup;
    setup.fileBytes = bytesOf(c.driver);
    setup.fileBytes.resize(c.fileSize);
    setup.answers = enters(40);
    RunResult r = harness::runProgram(setup);
    EXPECT_EQ(r.exitCode, c.refused ? 1 : 0) << c.fileSize;
    EXPECT_EQ(r.fileAfter.size(), c.fileSize);
    if (c.refused) {
      EXPECT_EQ(r.fileAfter, setup.fileBytes);
      const std::string tail = "]:\n\nThis is not a current QDX file.\n";
      EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
      EXPECT_EQ(r.openFiles, 0);
    }
  }
  // Each region in turn placed so that it runs past the end of a 3000-byte file.
  auto past = [](std::uint16_t size) { return static_cast<std::uint16_t>(3000 - size + 1 + 0x100); };
  DriverDescription regions[4] = {fixtures::multiModeDriver(), fixtures::multiModeDriver(),
                                  fixtures::multiModeDriver(), fixtures::multiModeDriver()};
  regions[0].paramsPtr = past(6);
  regions[1].modesPtr = past(60);
  regions[2].configPtr = past(3);
  regions[3].colorsPtr = past(46);
  regions[3].colors.clear();
  regions[3].activeColors.clear();
  for (const DriverDescription& d : regions) {
    RunSetup setup;
    setup.fileBytes = bytesOf(d);
    setup.fileBytes.resize(3000);
    setup.answers = enters(40);
    RunResult r = harness::runProgram(setup);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.fileAfter, setup.fileBytes);
  }
}

// Every run starts on an image of zeros: a short file after a full one in the same process shows
// zeros where the full one had its AutoShade modes.
TEST(Installation, ImagePastAShortFileReadsAsZerosAfterAFullRun) {
  DriverDescription d = fixtures::multiModeDriver();
  d.shadeMode256 = 1;
  d.shadeModeIndex = 1;
  RunSetup setup;
  setup.fileBytes = bytesOf(d);
  setup.answers = enters(40);
  const std::string current = "Current AutoShade Resolution is: (";
  EXPECT_NE(harness::runProgram(setup).screen.text.find(current + "360 x 480)"), std::string::npos);
  setup.fileBytes.resize(fixtures::kColorRegion + 46);  // ends before the AutoShade modes
  RunResult r = harness::runProgram(setup);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.screen.text.find(current + "  0 x   0)"), std::string::npos) << r.screen.text;
}

TEST(Installation, EveryByteReadIsWrittenBackAndTheLengthKept) {
  // 3000 bytes: the colours lie in the last, incomplete record and their edit is saved.
  DriverDescription d = fixtures::singleModeDriver();
  d.colorsPtr = 2990 + 0x100;
  d.fileSize = 3000;
  RunSetup setup;
  setup.fileBytes = bytesOf(d);
  setup.answers = lines({"", "", ""}) + enters(3) + lines({"", "77"}) + enters(7);
  RunResult r = harness::runProgram(setup);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(harness::changedBytes(setup.fileBytes, r.fileAfter),
            (std::map<std::size_t, int>{{2990 + 1, 77}}));

  // 100 bytes holding every table: all of it is edited and saved.
  DriverDescription tiny = fixtures::multiModeDriver();
  tiny.fileSize = 100;
  tiny.paramsPtr = 0x100 + 22;
  tiny.configPtr = 0x100 + 28;
  tiny.colorsPtr = 0x100 + 31;
  tiny.modesPtr = 0x100 + 22;  // overlaps the others; no table is checked against the rest
  tiny.acadModes.clear();
  tiny.shadeModesPtr = 0x100 + 22;
  setup.fileBytes = bytesOf(tiny);
  setup.answers = lines({"", "61"}) + enters(40);
  r = harness::runProgram(setup);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(harness::changedBytes(setup.fileBytes, r.fileAfter),
            (std::map<std::size_t, int>{{22, 0x61}}));
}

// However early the input ends, the program ends with exit code 255, a line end as its last
// output, and the file untouched; this includes the end at a retry of a byte prompt.
TEST(Installation, EndOfInputAtAnyPromptLeavesTheFile) {
  RunSetup full = multiModeRun();
  for (std::size_t cut = 0; cut < kMultiModeAnswers.size(); ++cut) {
    RunSetup setup = full;
    setup.snapshotMemory = false;
    setup.answers = lines(std::vector<std::string>(kMultiModeAnswers.begin(),
                                                   kMultiModeAnswers.begin() + cut));
    RunResult r = harness::runProgram(setup);
    SCOPED_TRACE(testing::Message() << "answers: " << cut);
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.fileAfter, full.fileBytes);
    ASSERT_FALSE(r.screen.text.empty());
    EXPECT_EQ(r.screen.text.back(), '\n');
    EXPECT_EQ(r.screen.text.find("successfully"), std::string::npos);
    EXPECT_EQ(r.finalColor, 7);
  }
}

// A break request at every console access of a complete run with a resident copy. Up to the
// save the program writes "^C" and a line end and stops there, having shown exactly what the
// complete run showed up to that point, the file and the copy as they were; a break that is
// pending when the save is about to begin is taken so too. From the start of the save the break
// waits: the file is saved whole and the copy updated as in the complete run, then "^C" and
// exit code 255.
TEST(Installation, BreakAtAnyConsoleAccessStopsAtOnceOrAfterTheWholeUpdate) {
  RunSetup setup = multiModeRun();
  std::vector<std::uint8_t> copy = setup.fileBytes;
  setup.placeMemory = [&copy] {
    harness::setVector(0x7A, 0x3000);
    harness::placeResidentCopy(0x3000, copy);
  };
  RunResult complete = harness::runProgram(setup);
  ASSERT_EQ(complete.exitCode, 0);
  ASSERT_NE(complete.memoryAfter, complete.memoryBefore);
  const std::string& full = complete.screen.text;
  // The screen as it stands when the file is saved: right after the last answer.
  std::size_t savePoint = full.find("-1\n", full.find("Dialog Line Drawing")) + 3;
  bool saved = false;
  long savedRuns = 0;
  for (long access = 0; access < complete.consoleAccesses; ++access) {
    setup.breakAtAccess = access;
    RunResult r = harness::runProgram(setup);
    SCOPED_TRACE(testing::Message() << "break at access " << access);
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.finalColor, 7);
    const std::string& text = r.screen.text;
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), "^C\n");
    std::string shown = text.substr(0, text.size() - 3);
    if (saved || r.fileAfter != setup.fileBytes) {
      // Once a break waits, every later one does.
      saved = true;
      ++savedRuns;
      EXPECT_EQ(shown, full);
      EXPECT_EQ(r.fileAfter, complete.fileAfter);
      EXPECT_EQ(r.memoryAfter, complete.memoryAfter);
    } else {
      EXPECT_LE(shown.size(), savePoint);
      EXPECT_EQ(full.compare(0, shown.size(), shown), 0);
      EXPECT_EQ(r.memoryAfter, r.memoryBefore);
    }
  }
  // The save and the resident update write several lines, each a console access.
  EXPECT_GE(savedRuns, 4);
}

// A break typed ahead after the last answer is pending when the save is about to begin: nothing
// is written, the copy stays as it was.
TEST(Installation, BreakTypedAfterTheLastAnswerLeavesFileAndCopy) {
  RunSetup setup = multiModeRun();
  std::vector<std::uint8_t> copy = setup.fileBytes;
  setup.placeMemory = [&copy] {
    harness::setVector(0x7A, 0x3000);
    harness::placeResidentCopy(0x3000, copy);
  };
  setup.breakAfterAnswers = true;
  RunResult r = harness::runProgram(setup);
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.fileAfter, setup.fileBytes);
  EXPECT_EQ(r.memoryAfter, r.memoryBefore);
  EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - 7), ":-1\n^C\n");
}

// A console that can take no output (a closed pipe, a full disk under a redirected log) changes
// nothing else: the run ends as it would have, with the file saved or left as it was.
TEST(Installation, OutputThatCannotBeWrittenEndsTheRunAsItWouldHave) {
  RunSetup complete = multiModeRun();
  complete.snapshotMemory = false;
  RunSetup missing = complete;
  missing.answers = lines({"NONE"});
  const struct {
    const char* what;
    RunSetup setup;
  } cases[] = {{"a complete run", complete}, {"a missing driver", missing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult shown = harness::runProgram(c.setup);
    RunSetup setup = c.setup;
    setup.outputFails = true;
    RunResult r = harness::runProgram(setup);
    EXPECT_EQ(r.exitCode, shown.exitCode);
    EXPECT_EQ(r.fileAfter, shown.fileAfter);
  }
}

}  // namespace
