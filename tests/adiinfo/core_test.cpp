// The adiinfo core on the fake platform: the report's lines for both layouts, what each name
// costs in opens, reads and writes, the messages for names that lead to no driver, and the
// resident line against a simulated real-mode memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adi_info.h"
#include "driver_builder.h"
#include "fake_platform.h"

using namespace tools;

namespace {

using adiinfo::kExitFailure;
using adiinfo::kExitSuccess;

// The sample drivers with a value of its own in every setting, so that a value taken from the
// wrong place shows: vector 6Bh, AutoCAD mode 2 (800 x 600), AutoShade entry 1 with 256 colours,
// configuration 21, 80, 2, edited colour entry i holding 40 + i.
DriverDescription multiDriver() {
  DriverDescription d = sampleMultiModeDriver();
  d.vectorNumber = 0x6B;
  d.acadModeIndex = 1;
  d.shadeModeIndex = 1;
  d.shadeMode256 = 1;
  d.config[0] = 21;
  d.config[1] = 80;
  d.config[2] = 2;
  for (std::size_t i = 0; i < d.colors.size(); ++i) d.colors[i] = static_cast<std::uint8_t>(40 + i);
  return d;
}

// Vector 6Bh, the 752 x 410 mode record, configuration 21, 80, 2, colour entry i holding 20 + i,
// entries 0 and 2 with their flag (bit 7) set.
DriverDescription singleDriver() {
  DriverDescription d = sampleSingleModeDriver();
  d.vectorNumber = 0x6B;
  d.config[0] = 21;
  d.config[1] = 80;
  d.config[2] = 2;
  d.colors = {0x80 | 20, 21, 0x80 | 22, 23, 24, 25, 26, 27, 28};
  return d;
}

const char kMultiReport[] =
    "DRV.COM: multi-mode driver\n"
    "Interrupt vector: 6B\n"
    "AutoCAD Resolution:  800 x 600 by  16 colors\n"
    "AutoShade Resolution: (360 x 480) by  256 colors.\n"
    "Status Lines:  21\n"
    "Screen Menu Characters:  80\n"
    "Command Prompt Lines:   2\n"
    "Graphics Area Background:  46\n"
    "Border Color:  49\n"
    "Cursor Color:  41\n"
    "Grid Dot Color:  42\n"
    "XOR (dragging) Color:  43\n"
    "Screen Menu Highlight Color:  40\n"
    "Text Background Color:  47\n"
    "Text Foreground Color:  48\n"
    "Alert Box Background:  50\n"
    "Alert Box Foreground:  51\n"
    "Alert Box Border:  52\n"
    "Menu Bar Background:  53\n"
    "Menu Bar Foreground:  54\n"
    "Menu Bar Border:  55\n"
    "Pop-Up Menu Background:  56\n"
    "Pop-Up Menu Foreground:  57\n"
    "Pop-Up Menu Border:  58\n"
    "Dialog Box Background:  59\n"
    "Dialog Box Foreground:  60\n"
    "Dialog Box Border:  61\n"
    "Dialog Line Drawing Color:  62\n";

// The grid dot and screen menu highlight colours show without their flag, as their prompts do.
const char kSingleReport[] =
    "DRV.COM: single-mode driver\n"
    "Interrupt vector: 6B\n"
    "AutoCAD Resolution: 752 x 410\n"
    "Status Lines:  21\n"
    "Screen Menu Characters:  80\n"
    "Command Prompt Lines:   2\n"
    "Border Color:  23\n"
    "Cursor Color:  21\n"
    "Grid Dot Color:  22\n"
    "XOR (dragging) Color:  24\n"
    "Screen Menu Highlight Color:  20\n"
    "Mode Line Color:  25\n"
    "Coordinate Line Color:  26\n"
    "Screen Menu Text Color:  27\n"
    "Command Prompt Text Color:  28\n";

constexpr std::uint16_t kSegment = 0x2345;

int runWith(const std::vector<std::string>& names) {
  std::vector<char*> argv = {const_cast<char*>("adiinfo")};
  for (const std::string& name : names) argv.push_back(const_cast<char*>(name.c_str()));
  argv.push_back(nullptr);
  return adiinfo::reportDrivers(static_cast<int>(names.size() + 1), argv.data());
}

void reset() {
  fake::reset(fake::kDosNames);
  harness::memoryClear();
}

void store(const std::string& name, const DriverDescription& driver) {
  fake::platform.files[name] = buildDriver(driver);
}

// The log without the output's pieces: opens, reads, closes and the writes of the gathered
// output ("flush").
std::vector<std::string> fileAndFlushLog() {
  std::vector<std::string> log;
  for (const std::string& entry : fake::platform.log) {
    if (entry.rfind("write ", 0) != 0) log.push_back(entry);
  }
  return log;
}

// The output's last line, where the resident line stands.
std::string lastLine() {
  std::string text = fake::platform.output;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

std::string withoutLastLine(const std::string& text) {
  std::size_t end = text.rfind('\n', text.size() - 2);
  return text.substr(0, end + 1);
}

TEST(AdiInfoCore, ReportsEachSettingAsTheDialogueShowsIt) {
  const struct {
    DriverDescription driver;
    const char* report;
  } cases[] = {{multiDriver(), kMultiReport}, {singleDriver(), kSingleReport}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    reset();
    store("DRV.COM", c.driver);
    EXPECT_EQ(runWith({"DRV.COM"}), kExitSuccess);
    // The fake platform has real-mode memory: the resident line follows the settings.
    EXPECT_EQ(withoutLastLine(fake::platform.output), c.report);
    EXPECT_EQ(lastLine(), "Resident copy on interrupt 6Bh: none");
  }
}

// In a four-colour AutoCAD mode every byte prompt shows its value modulo 4, the configuration
// numbers too; a single-mode driver never does.
TEST(AdiInfoCore, FourColourModeShowsByteValuesModuloFour) {
  DriverDescription driver = multiDriver();
  driver.acadModes[1] = {640, 350, 4};
  reset();
  store("DRV.COM", driver);
  runWith({"DRV.COM"});
  const std::string& output = fake::platform.output;
  for (const char* line : {"AutoCAD Resolution:  640 x 350 by   4 colors\n",
                           "AutoShade Resolution: (360 x 480) by  256 colors.\n",
                           "Status Lines:   1\n", "Screen Menu Characters:   0\n",
                           "Command Prompt Lines:   2\n", "Graphics Area Background:   2\n",
                           "Border Color:   1\n", "Dialog Line Drawing Color:   2\n"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "in:\n" << output;
  }
}

// Each name costs the opens of its lookup, two reads of 4096 bytes (the second from the start,
// to compare), a close and one write of the report; the reports stand apart by a blank line.
TEST(AdiInfoCore, EachNameIsLookedUpAsTheInstallerDoesReadTwiceAndWrittenOnce) {
  reset();
  store("DRV.COM", multiDriver());
  store("SINGLE", singleDriver());
  std::string longest(79, 'L');  // a missing name of 79 characters: its ".com" is not tried
  std::string tooLong(80, 'L');
  EXPECT_EQ(runWith({"drv", "GONE", "SINGLE", longest, tooLong}), kExitFailure);
  EXPECT_EQ(fileAndFlushLog(),
            (std::vector<std::string>{
                "open drv failed", "open drv.com", "read 4096 got 4096", "read 4096 at 0 got 4096",
                "close", "flush",
                "open GONE failed", "open GONE.com failed", "flush",
                "open SINGLE", "read 4096 got 4096", "read 4096 at 0 got 4096", "close", "flush",
                "open " + longest + " failed", "flush",
                "flush"}));
  std::string multi = kMultiReport;
  std::string single = kSingleReport;
  const std::string none = "Resident copy on interrupt 6Bh: none\n";
  EXPECT_EQ(fake::platform.output,
            "DRV.COM" + multi.substr(multi.find(':')) + none + "\n" +
                "GONE: does not exist\n\n" +
                "SINGLE" + single.substr(single.find(':')) + none + "\n" +
                longest + ": does not exist\n\n" +
                tooLong + ": the name is longer than 79 bytes\n");
}

// A file that another program holds without sharing (Windows) is named as in use, not as
// missing; a name that is missing is still missing.
TEST(AdiInfoCore, FileHeldByAnotherProgramIsInUse) {
  reset();
  store("DRV.COM", multiDriver());
  fake::platform.filesInUse = true;
  EXPECT_EQ(runWith({"drv", "GONE"}), kExitFailure);
  EXPECT_EQ(fake::platform.output, "drv: is in use by another program\n\nGONE: does not exist\n");
}

TEST(AdiInfoCore, WithoutANameReportsMxdrvrAndAnEmptyNameStandsForIt) {
  reset();
  store("MXDRVR.COM", multiDriver());
  EXPECT_EQ(runWith({}), kExitSuccess);
  EXPECT_EQ(fake::platform.output.rfind("MXDRVR.COM: multi-mode driver\n", 0), 0u);
  reset();
  EXPECT_EQ(runWith({""}), kExitFailure);
  EXPECT_EQ(fake::platform.output, "MXDRVR.COM: does not exist\n");
}

// A file that is no driver, or whose tables lie beyond its end, gets a message naming it as
// found, and the names after it are still reported.
TEST(AdiInfoCore, FileThatIsNoDriverGetsAMessageAndTheNextNameIsReported) {
  std::vector<std::uint8_t> otherTag = buildDriver(multiDriver());
  otherTag[4] = 0x32;
  DriverDescription cutShort = multiDriver();
  cutShort.fileSize = 0x0B50 - 0x100 + 40;  // the colour region ends 6 bytes later
  const struct {
    std::vector<std::uint8_t> bytes;
    bool failReads;
    const char* message;
  } cases[] = {
      {otherTag, false, "BAD.COM: not a driver of either layout (multi-mode or single-mode)\n"},
      {{0x90, 0x90, 0x90, 0x90, 0x31}, false,
       "BAD.COM: not a driver of either layout (multi-mode or single-mode)\n"},
      {buildDriver(cutShort), false, "BAD.COM: its tables lie beyond the end of the file\n"},
      {buildDriver(multiDriver()), true, "BAD.COM: cannot be read\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    reset();
    fake::platform.files["BAD.COM"] = c.bytes;
    store("DRV.COM", multiDriver());
    fake::platform.failReads = c.failReads;
    EXPECT_EQ(runWith({"BAD", "DRV.COM"}), kExitFailure);
    std::string output = fake::platform.output;
    ASSERT_EQ(output.rfind(std::string(c.message) + "\n", 0), 0u) << output;
    if (!c.failReads) {
      EXPECT_EQ(withoutLastLine(output.substr(std::string(c.message).size() + 1)), kMultiReport);
    }
  }
}

// Another program rewrites the file between the two reads: a report of either version could
// mix them, so the file gets a message of its own unless its start is as it was, and the names
// after it are still reported.
TEST(AdiInfoCore, FileRewrittenWhileItIsReadGetsAMessage) {
  std::vector<std::uint8_t> driver = buildDriver(multiDriver());
  std::vector<std::uint8_t> otherVector = driver;
  otherVector[0x0910] = 0x61;
  std::vector<std::uint8_t> longer = driver;
  longer.push_back(0);  // past the 4096 bytes read: no concern
  const struct {
    const char* what;
    std::vector<std::uint8_t> rewrite;
    bool reported;
  } cases[] = {
      {"another vector", otherVector, false},
      {"cut to 3000 bytes", std::vector<std::uint8_t>(driver.begin(), driver.begin() + 3000), false},
      {"the same bytes", driver, true},
      {"grown past the bytes read", longer, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    fake::platform.files["BAD.COM"] = driver;
    fake::platform.rewrittenAfterRead["BAD.COM"] = c.rewrite;
    store("DRV.COM", multiDriver());
    EXPECT_EQ(runWith({"BAD.COM", "DRV.COM"}), c.reported ? kExitSuccess : kExitFailure);
    const std::string& output = fake::platform.output;
    EXPECT_EQ(output.rfind(c.reported ? "BAD.COM: multi-mode driver\n"
                                      : "BAD.COM: changed while it was read\n\nDRV.COM: multi-mode",
                           0),
              0u)
        << output;
  }
}

// The resident copy is looked for behind the file's vector as the installer's update finds it:
// the layout tag and the table positions must be the file's. Its settings are compared byte for
// byte, also where the dialogue's text would show two values alike.
TEST(AdiInfoCore, ResidentLineTellsWhetherTheCopyHoldsTheFilesSettings) {
  auto changed = [](DriverDescription d, void (*change)(DriverDescription&)) {
    change(d);
    return d;
  };
  DriverDescription multi = multiDriver();
  DriverDescription single = singleDriver();
  const struct {
    const char* what;
    DriverDescription file;
    bool placed;
    DriverDescription copy;
    const char* line;
  } cases[] = {
      {"nothing behind the vector", multi, false, multi, "none"},
      {"the same settings", multi, true, multi, "same settings as the file"},
      {"a busy copy with the same settings", multi, true,
       changed(multi, [](DriverDescription& d) { d.busyWord = 1; }), "same settings as the file"},
      {"settings changed", multi, true,
       changed(multi,
               [](DriverDescription& d) {
                 d.colors[22] = 7;
                 d.config[0] = 4;
                 d.shadeMode256 = 0;
                 d.acadModeIndex = 4;
                 d.colors[6] = 1;
               }),
       "differs in AutoCAD Resolution, AutoShade Resolution, Status Lines, "
       "Graphics Area Background, Dialog Line Drawing Color"},
      {"another AutoShade entry", multi, true,
       changed(multi, [](DriverDescription& d) { d.shadeModeIndex = 0; }),
       "differs in AutoShade Resolution"},
      {"entries that no prompt asks for", multi, true,
       changed(multi,
               [](DriverDescription& d) {
                 d.colors[4] = 0;
                 d.activeColors[0] = 99;
               }),
       "same settings as the file"},
      {"another configuration block", multi, true,
       changed(multi, [](DriverDescription& d) { d.configPtr = 0x0B04; }),
       "another driver, laid out otherwise"},
      {"the other layout", multi, true,
       changed(single, [](DriverDescription& d) { d.shadeModesPtr = 0x0B80; }),
       "another driver, laid out otherwise"},
      {"a single-mode record that shows alike", single, true,
       changed(single, [](DriverDescription& d) { d.modeRecord[12] = 0x12; }),
       "differs in AutoCAD Resolution"},
      {"a flag that the prompt does not show", single, true,
       changed(single, [](DriverDescription& d) { d.colors[2] = 22; }),
       "differs in Grid Dot Color"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    store("DRV.COM", c.file);
    if (c.placed) {
      harness::setVector(0x6B, kSegment);
      harness::placeResidentCopy(kSegment, buildDriver(c.copy));
    }
    EXPECT_EQ(runWith({"DRV.COM"}), kExitSuccess);
    EXPECT_EQ(lastLine(), std::string("Resident copy on interrupt 6Bh: ") + c.line);
    EXPECT_TRUE(harness::memoryWrites().empty());
  }
}

}  // namespace
