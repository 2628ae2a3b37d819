// The real adiinfo binary beside the real installer: its report against what the installer's
// next dialogue shows in its brackets, for both layouts and for drivers the installer edited with
// random answers; a read-only file and a file of another user, whose bytes and times stay as
// they were; several names with some that lead to no driver; and a report of a driver that a
// running installer holds. Built for the host and, against the .exe files, for Wine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "driver_builder.h"
#include "file_bytes.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "windows_program.h"

using namespace tools;
using test_support::ProgramRun;
using test_support::runProgram;
using test_support::ScratchFolder;

namespace {

const std::string kAdiInfo = ADIINFO_PATH;
const std::string kAdiInstall = ADIINSTALL_PATH;
const bool kUnderWine = windows_tests::isWindowsProgram(kAdiInfo);

using Bytes = std::vector<std::uint8_t>;

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What the installer's dialogue shows of a driver, read from a run that keeps every value: the
// report that adiinfo must print, made from the dialogue's own brackets and current lines.
// The answers come from a pipe and are not echoed, so the prompts of a stage run on in a line.
std::string reportFromDialogue(const std::string& dialogue, const std::string& name, bool multi) {
  std::vector<std::string> lines = {name + (multi ? ": multi-mode" : ": single-mode") + " driver"};
  std::smatch match;
  auto find = [&](const std::string& pattern) {
    if (!std::regex_search(dialogue, match, std::regex(pattern))) {
      ADD_FAILURE() << "the dialogue shows no " << pattern << " in:\n" << dialogue;
      return std::string("?");
    }
    return match[1].str();
  };
  lines.push_back("Interrupt vector: " + find(R"(Input desired interrupt vector no \[(..)\]:)"));
  lines.push_back("AutoCAD Resolution: " +
                  find(multi ? R"(Current Resolution is:\n\n {12}0\. ([^\n]*)\n)"
                             : R"(Current Resolution is: {8}0: ([^\n]*)\n)"));
  if (multi) {
    lines.push_back("AutoShade Resolution: " +
                    find(R"(Current AutoShade Resolution is: ([^\n]*)\n)"));
  }
  std::regex prompt(R"((?:Enter desired number of | {6}Enter )(.*?) *\[(.{3})\]:)");
  for (std::sregex_iterator it(dialogue.begin(), dialogue.end(), prompt), end; it != end; ++it) {
    lines.push_back((*it)[1].str() + ": " + (*it)[2].str());
  }
  EXPECT_EQ(lines.size(), multi ? 28u : 15u) << dialogue;
  return joinLines(lines);
}

// Enter at every prompt of the dialogue, the name given.
std::string keepEverything(bool multi) {
  return "DRV.COM\n" + std::string(multi ? 27 : 14, '\n');
}

// A complete set of answers, each valid, chosen at random: the vector in the forms the lenient
// reading takes, menu selections in and out of range, bytes as decimal, "$" hexadecimal, signed
// or out of the byte's range, and Enter anywhere.
std::string randomAnswers(std::mt19937& random, bool multi) {
  auto pick = [&random](int count) { return static_cast<int>(random() % count); };
  std::string answers = "DRV.COM\n";
  const char* vectors[] = {"", "61", "7f", "$A0", "int 6A", "beef", "7FF"};
  answers += std::string(vectors[pick(7)]) + "\n";
  int menus = multi ? 2 : 1;
  for (int i = 0; i < menus; ++i) {
    answers += pick(4) == 0 ? "\n" : std::to_string(pick(8) - 1) + "\n";
  }
  int bytes = multi ? 24 : 12;
  for (int i = 0; i < bytes; ++i) {
    int value = pick(320);
    switch (pick(5)) {
      case 0: answers += "\n"; break;
      case 1: answers += "$" + std::string(1, "0123456789ABCDEF"[value % 16]) + "\n"; break;
      case 2: answers += "-" + std::to_string(value) + "\n"; break;
      default: answers += std::to_string(value) + "\n"; break;
    }
  }
  return answers;
}

// The report of the driver in folder/DRV.COM, and the one the next dialogue asks for, made on a
// copy (the dialogue writes the file back).
void expectReportIsTheDialogues(const std::string& folder, bool multi) {
  ProgramRun report = runProgram(kAdiInfo, {"DRV.COM"}, folder, "");
  EXPECT_EQ(report.exitCode, 0);
  ScratchFolder look;
  writeFileBytes(look.text() + "/DRV.COM", readFileBytes(folder + "/DRV.COM"));
  ProgramRun dialogue = runProgram(kAdiInstall, {}, look.text(), keepEverything(multi));
  ASSERT_EQ(dialogue.exitCode, 0) << dialogue.output;
  EXPECT_EQ(report.output, reportFromDialogue(dialogue.output, "DRV.COM", multi));
}

TEST(AdiInfoTool, ReportIsWhatTheNextDialogueShowsInItsBrackets) {
  const struct {
    const char* what;
    DriverDescription driver;
  } cases[] = {{"multi-mode", sampleMultiModeDriver()},
               {"single-mode", sampleSingleModeDriver()},
               {"multi-mode with four-colour modes", fourColourMultiModeDriver()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    writeFileBytes(folder.text() + "/DRV.COM", buildDriver(c.driver));
    expectReportIsTheDialogues(folder.text(), c.driver.layoutTag == 0x4031);
  }
}

// The installer edits the driver with random answers, then the report must show what the next
// dialogue shows. Under Wine every run costs a Wine start, so fewer rounds run there.
TEST(AdiInfoTool, ReportAfterRandomEditsIsWhatTheNextDialogueShows) {
  std::mt19937 random(20261225);
  int rounds = kUnderWine ? 3 : 12;
  for (const DriverDescription& driver :
       {fourColourMultiModeDriver(), sampleSingleModeDriver(), sampleMultiModeDriver()}) {
    bool multi = driver.layoutTag == 0x4031;
    for (int round = 0; round < rounds; ++round) {
      std::string answers = randomAnswers(random, multi);
      SCOPED_TRACE(answers);
      ScratchFolder folder;
      writeFileBytes(folder.text() + "/DRV.COM", buildDriver(driver));
      ProgramRun edit = runProgram(kAdiInstall, {}, folder.text(), answers);
      ASSERT_EQ(edit.exitCode, 0) << edit.output;
      expectReportIsTheDialogues(folder.text(), multi);
    }
  }
}

struct Times {
  struct timespec accessed, modified, changed;
};

Times timesOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return {status.st_atim, status.st_mtim, status.st_ctim};
}

bool same(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file is read-only, and its access time and its folder's lie before their modification,
// so that a read that counts as an access would move them (the relatime rule). The second name
// matches the file neither as typed nor upper-cased, so the folder's entries are read.
TEST(AdiInfoTool, ReadOnlyFileIsReportedAndKeepsItsBytesAndTimes) {
  const struct {
    const char* onDisk;
    const char* name;
  } cases[] = {{"DRV.COM", "DRV.COM"}, {"Drv.com", "drv.com"}};
  for (const auto& [onDisk, name] : cases) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    std::string path = folder.text() + "/" + onDisk;
    Bytes bytes = buildDriver(sampleMultiModeDriver());
    writeFileBytes(path, bytes);
    struct timespec times[2] = {{1000000000, 0}, {1100000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, folder.text().c_str(), times, 0), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.text().c_str(), 0555), 0);  // nothing can be made beside it either
    Times before = timesOf(path);
    Times folderBefore = timesOf(folder.text());

    ProgramRun run = runProgram(kAdiInfo, {name}, folder.text(), "");
    Times folderAfter = timesOf(folder.text());
    chmod(folder.text().c_str(), 0700);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind(std::string(onDisk) + ": multi-mode driver\nInterrupt vector: 60\n", 0),
              0u)
        << run.output;
    Times after = timesOf(path);
    EXPECT_TRUE(same(before.modified, after.modified));
    EXPECT_TRUE(same(before.changed, after.changed));
    // Wine reads through the host's read(), which the host's mount rules date.
    if (!kUnderWine) {
      EXPECT_TRUE(same(before.accessed, after.accessed)) << "the access time moved";
      EXPECT_TRUE(same(folderBefore.accessed, folderAfter.accessed))
          << "the folder's access time moved";
    }
    EXPECT_EQ(readFileBytes(path), bytes);
    EXPECT_EQ(test_support::folderEntries(folder.text()), std::vector<std::string>{onDisk});
  }
}

// As root the test runs adiinfo as another user (65534), who may read the file but not write it.
TEST(AdiInfoTool, FileOfAnotherUserThatMayBeReadIsReported) {
  if (geteuid() != 0 || kUnderWine) GTEST_SKIP() << "needs root to run as another user";
  ScratchFolder folder;
  chmod(folder.text().c_str(), 0755);
  std::string program = folder.text() + "/adiinfo";
  writeFileBytes(program, readFileBytes(kAdiInfo));
  chmod(program.c_str(), 0755);
  std::string path = folder.text() + "/DRV.COM";
  Bytes bytes = buildDriver(sampleSingleModeDriver());
  writeFileBytes(path, bytes);
  chmod(path.c_str(), 0644);
  Times before = timesOf(path);
  test_support::ProgramCall call{program, {"drv.com"}, folder.text(), ""};
  call.asNobody = true;
  ProgramRun run = runProgram(call);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.rfind("DRV.COM: single-mode driver\n", 0), 0u) << run.output;
  EXPECT_EQ(readFileBytes(path), bytes);
  EXPECT_TRUE(same(before.modified, timesOf(path).modified));
  EXPECT_TRUE(same(before.changed, timesOf(path).changed));
}

// Each name gets its report or its message, a blank line between them; one that leads to no
// driver makes the exit code 1 and the names after it are still reported.
TEST(AdiInfoTool, SeveralNamesWithOneMissingReportTheOthersAndEndWithOne) {
  ScratchFolder folder;
  writeFileBytes(folder.text() + "/DRV.COM", buildDriver(sampleMultiModeDriver()));
  writeFileBytes(folder.text() + "/SINGLE.COM", buildDriver(sampleSingleModeDriver()));
  writeFileBytes(folder.text() + "/NOTES.TXT", Bytes(5000, 'x'));
  ProgramRun run =
      runProgram(kAdiInfo, {"drv", "GONE", "NOTES.TXT", "SINGLE.COM"}, folder.text(), "");
  EXPECT_EQ(run.exitCode, 1);
  std::vector<std::string> reports;
  for (std::size_t start = 0; start < run.output.size();) {
    std::size_t end = run.output.find("\n\n", start);
    if (end == std::string::npos) end = run.output.size() - 1;
    reports.push_back(run.output.substr(start, end + 1 - start));
    start = end + 2;
  }
  ASSERT_EQ(reports.size(), 4u) << run.output;
  EXPECT_EQ(reports[0].rfind("DRV.COM: multi-mode driver\n", 0), 0u) << reports[0];
  EXPECT_EQ(reports[1], "GONE: does not exist\n");
  EXPECT_EQ(reports[2], "NOTES.TXT: not a driver of either layout (multi-mode or single-mode)\n");
  EXPECT_EQ(reports[3].rfind("SINGLE.COM: single-mode driver\n", 0), 0u) << reports[3];
  EXPECT_EQ(std::count(reports[3].begin(), reports[3].end(), '\n'), 15);
  // Where there is no real-mode memory there is no resident line.
  EXPECT_EQ(run.output.find("Resident"), std::string::npos);
}

// A plain file of the kernel's own file systems is refused before anything is read from it (a
// read of /proc/kmsg would take the kernel's log messages from the system's log reader).
TEST(AdiInfoTool, FileOfTheKernelsOwnFileSystemsIsNotRead) {
  if (kUnderWine) GTEST_SKIP() << "Linux names";
  ScratchFolder folder;
  ProgramRun run =
      runProgram(kAdiInfo, {"/proc/self/status", "/sys/kernel/notes"}, folder.text(), "");
  EXPECT_EQ(run.output, "/proc/self/status: cannot be read\n\n/sys/kernel/notes: cannot be read\n");
  EXPECT_EQ(run.exitCode, 1);
}

// A report that reaches no one is a failure: standard output closed or full. The shell runs the
// program with its output so redirected.
TEST(AdiInfoTool, ReportThatCannotBeWrittenEndsWithOne) {
  ScratchFolder folder;
  writeFileBytes(folder.text() + "/MXDRVR.COM", buildDriver(sampleMultiModeDriver()));
  const struct {
    const char* redirection;
    int exitCode;
  } cases[] = {{">&-", 1}, {">/dev/full", 1}, {">/dev/null", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirection);
    std::vector<std::string> words = {"-c", std::string("exec \"$@\" ") + c.redirection, "sh"};
    for (const std::string& word : windows_tests::programCommand(kAdiInfo, {"MXDRVR.COM"})) {
      words.push_back(word);
    }
    EXPECT_EQ(runProgram("/bin/sh", words, folder.text(), "").exitCode, c.exitCode);
  }
}

// A report names the file as its folder entry does, whatever the letter case of the name given
// and whether ".com" was appended; a folder part stays as given.
TEST(AdiInfoTool, FileIsNamedAsItsFolderEntryNamesIt) {
  ScratchFolder folder;
  std::string sub = folder.text() + "/Sub";
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  Bytes driver = buildDriver(sampleMultiModeDriver());
  for (const char* name : {"MXDRVR.COM", "lower.com", "Mixed.Com", "Sub/UPPER.COM"}) {
    writeFileBytes(folder.text() + "/" + name, driver);
  }
  const struct {
    const char* given;
    const char* reported;
  } cases[] = {{"mxdrvr", "MXDRVR.COM"}, {"MXDRVR.COM", "MXDRVR.COM"}, {"LOWER", "lower.com"},
               {"mixed.com", "Mixed.Com"}, {"Sub/upper", "Sub/UPPER.COM"}};
  for (const auto& c : cases) {
    ProgramRun run = runProgram(kAdiInfo, {c.given}, folder.text(), "");
    EXPECT_EQ(run.exitCode, 0) << c.given;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              std::string(c.reported) + ": multi-mode driver")
        << c.given;
  }
}

// The installer holds its driver from the name prompt to its end: adiinfo still reads it, and
// takes nothing that would stop the installer from saving.
TEST(AdiInfoTool, DriverHeldByARunningInstallerIsReportedAndTheInstallerSaves) {
  ScratchFolder folder;
  writeFileBytes(folder.text() + "/MXDRVR.COM", buildDriver(sampleMultiModeDriver()));
  test_support::LiveRun installer = test_support::startLive(kAdiInstall, {}, folder.text());
  ASSERT_TRUE(test_support::sendInput(installer, "\n"));
  ASSERT_TRUE(test_support::readUntil(installer, "Input desired interrupt vector no [60]:"));
  ProgramRun report = runProgram(kAdiInfo, {}, folder.text(), "");
  EXPECT_EQ(report.exitCode, 0);
  EXPECT_EQ(report.output.rfind("MXDRVR.COM: multi-mode driver\nInterrupt vector: 60\n", 0), 0u)
      << report.output;
  ASSERT_TRUE(test_support::sendInput(installer, "6A\n" + std::string(26, '\n')));
  EXPECT_EQ(test_support::finishLive(installer), 0) << installer.screen;
  ProgramRun after = runProgram(kAdiInfo, {}, folder.text(), "");
  EXPECT_EQ(after.output.rfind("MXDRVR.COM: multi-mode driver\nInterrupt vector: 6A\n", 0), 0u)
      << after.output;
}

}  // namespace
