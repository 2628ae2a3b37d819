// Cases that only the Windows programs have, run under Wine: answers with CR LF line ends, names
// with letters beyond ASCII, device names, the trailing dots and blanks that Windows drops, and
// a held driver file that other Windows programs try to change.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver_builder.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "tga_writer.h"
#include "transcript_cases.h"

using namespace tools;
using namespace test_support;
using namespace transcripts;

namespace {

const std::string kNamePrompt = "[MXDRVR.COM]:";
const std::string kNoFileTail = " does not exist!\nPlease re-run this program with a different driver name.\n";

std::string withCrLf(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += '\r';
    lines += text[i];
  }
  return lines;
}

// An answer file written on Windows ends its lines in CR LF: every transcript gives the same
// screen and driver file as with LF alone.
TEST(WindowsAnswers, CrLfLineEndsGiveTheTranscriptsOfLf) {
  for (const TranscriptCase& c : transcriptCases()) {
    SCOPED_TRACE(c.id);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    if (!c.driverName.empty()) {
      ASSERT_TRUE(writeFileBytes(folder + "/" + c.driverName, c.driver));
    }
    ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, withCrLf(c.answers));
    EXPECT_EQ(run.output, c.expectedScreen);
    EXPECT_EQ(run.exitCode, c.expectedExitCode);
    if (!c.driverName.empty()) {
      EXPECT_EQ(readFileBytes(folder + "/" + c.driverName), c.driverAfter);
    }
  }
}

struct NameCase {
  const char* fileOnDisk;  // holds the sample driver
  const char* typed;
  bool opens;              // false: "File <typed> does not exist!"
};

// Names reach the wide calls as UTF-8 converted; Windows drops trailing dots and blanks; device
// names are refused like a missing file even where a file of that name stands in the folder. A
// name that is no UTF-8 is refused, never read in the ANSI code page as the file beside it
// (COM\xB9 as COM¹, which Windows takes for a device; 40 "é" cut inside the last one).
TEST(WindowsNames, DriverNameTypedAtThePrompt) {
  std::string fortyE, cutInAnsi;
  for (int i = 0; i < 40; ++i) fortyE += "é";
  for (int i = 0; i < 39; ++i) cutInAnsi += "Ã©";
  cutInAnsi += "Ã";
  const NameCase cases[] = {
      {"pilote-été.com", "pilote-été", true},
      {"ÉTÉ.COM", "été.com", true},
      {"MXDRVR.COM", "naïve.com", false},
      {"MXDRVR.COM", "mxdrvr.com.", true},
      {"MXDRVR.COM", "MXDRVR.COM  ", true},
      {"NUL", "NUL", false},
      {"con", "con", false},
      {"aux.com", "aux", false},
      {"Com1", "Com1", false},
      {"lpt9.txt", "lpt9.txt", false},
      {"CONOUT$", "CONOUT$", false},
      {"COM¹", "COM¹", false},
      {"COM¹", "COM\xB9", false},
      {"lpt³.com", "lpt\xB3", false},
      {cutInAnsi.c_str(), fortyE.c_str(), false},
  };
  const std::vector<std::uint8_t> driver = buildDriver(sampleMultiModeDriver());
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    ASSERT_TRUE(writeFileBytes(folder + "/" + c.fileOnDisk, driver));
    ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, answersNaming(c.typed));
    EXPECT_EQ(run.exitCode, c.opens ? 0 : 1);
    EXPECT_TRUE(endsWith(run.output, c.opens ? kSuccessTail
                                             : kNamePrompt + "\nFile " + c.typed + kNoFileTail))
        << run.output;
    EXPECT_EQ(readFileBytes(folder + "/" + c.fileOnDisk), c.opens ? withVector61(driver) : driver);
  }
}

struct ImageCase {
  const char* fileOnDisk;
  std::vector<std::string> arguments;
  const char* typed;      // standard input
  const char* firstLine;  // of the output
};

TEST(WindowsNames, ImageNamedAsArgumentOrTyped) {
  const ImageCase cases[] = {
      {"été.tga", {"été"}, "", "Header information for éTé.TGA"},
      {"été.tga", {}, "été\n", "File name: Header information for éTé.TGA"},
      {"été.tga", {}, "été\r\n", "File name: Header information for éTé.TGA"},
      {"été.tga", {}, "\xE9t\xE9\n", "File name: Error: cannot open file"},
      {"Ärger.pix", {"ärger"}, "", "Header information for äRGER.PIX"},
      {"sunset.tga", {"sunset.tga. "}, "", "Header information for SUNSET.TGA. "},
      {"nul.tga", {"nul"}, "", "Error: cannot open file"},
      {"con.tga", {"con.tga"}, "", "Error: cannot open file CON.TGA"},
      {"sub/prn.win", {"sub\\prn.win"}, "", "Error: cannot open file SUB\\PRN.WIN"},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.fileOnDisk);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    mkdir((folder + "/sub").c_str(), 0700);
    ASSERT_TRUE(writeFileBytes(folder + "/" + c.fileOnDisk, encodeTgaHeader(distinctHeader(2))));
    ProgramRun run = runProgram(TGAINFO_PATH, c.arguments, folder, c.typed);
    std::string expected = std::string(c.firstLine) + "\n";
    EXPECT_EQ(run.output.substr(0, expected.size()), expected);
    EXPECT_EQ(run.exitCode, std::string(c.firstLine).find("Error:") != std::string::npos ? 1 : 0);
  }
}

// While adiinstall waits at its last prompt, the driver file is held: other Windows programs
// (the Command Prompt's own commands here) may read it but not write, delete, rename or replace
// it. The save then writes the edit.
TEST(WindowsHeldFile, OtherProgramsMayReadButNotChangeIt) {
  const std::vector<std::uint8_t> driver = buildDriver(sampleMultiModeDriver());
  std::vector<std::uint8_t> other = driver;
  other[0x0910] = 0x33;
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", driver));
  ASSERT_TRUE(writeFileBytes(folder + "/OTHER.COM", other));
  LiveRun run = startLive(ADIINSTALL_PATH, {}, folder);
  ASSERT_TRUE(sendInput(run, answersUpToLastPrompt()));
  ASSERT_TRUE(readUntil(run, kLastPrompt)) << run.screen;

  // Each refusal goes to the captured output with the command's own. The Command Prompt sets
  // up redirections from left to right and reports the one that fails on the error output as
  // it stands then, so for echo that output is sent along first.
  const char* const refused[] = {
      "echo other 2>&1 > MXDRVR.COM",
      "del MXDRVR.COM 2>&1",
      "ren MXDRVR.COM OLD.COM 2>&1",
      "move /y OTHER.COM MXDRVR.COM 2>&1",
      "copy /y OTHER.COM MXDRVR.COM 2>&1",
  };
  for (const char* command : refused) {
    SCOPED_TRACE(command);
    ProgramRun refusal = runProgram("cmd.exe", {"/c", command}, folder, "");
    EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), driver) << refusal.output;
  }
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"MXDRVR.COM", "OTHER.COM"}));
  ProgramRun copy = runProgram("cmd.exe", {"/c", "copy MXDRVR.COM COPY.COM"}, folder, "");
  EXPECT_EQ(readFileBytes(folder + "/COPY.COM"), driver) << copy.output;

  ASSERT_TRUE(sendInput(run, "\n"));
  EXPECT_EQ(finishLive(run), 0);
  EXPECT_TRUE(endsWith(run.screen, kSuccessTail)) << run.screen;
  EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), withVector61(driver));
}

// A file with the read-only attribute is refused at the name as a missing file, also where
// Windows would let the run open it for writing (Wine's root): the whole dialogue's answers
// change nothing. adiinfo still reads it.
TEST(WindowsHeldFile, ReadOnlyAttributeIsRefusedAtTheName) {
  const std::vector<std::uint8_t> driver = buildDriver(sampleMultiModeDriver());
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", driver));
  ProgramRun attrib = runProgram("cmd.exe", {"/c", "attrib +r MXDRVR.COM"}, folder, "");
  ASSERT_EQ(attrib.exitCode, 0) << attrib.output;
  ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, answersNaming(""));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(endsWith(run.output, kNamePrompt + "\nFile MXDRVR.COM" + kNoFileTail)) << run.output;
  EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), driver);
  ProgramRun info = runProgram(ADIINFO_PATH, {"MXDRVR.COM"}, folder, "");
  EXPECT_EQ(info.exitCode, 0) << info.output;
  runProgram("cmd.exe", {"/c", "attrib -r MXDRVR.COM"}, folder, "");
}

}  // namespace
