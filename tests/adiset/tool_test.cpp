// The real adiset binary beside the real installer and adiinfo: random sets of settings against
// the installer's dialogue given the same values at the same prompts (the same file bytes), one
// driver's report fed to another driver, a driver's own report fed back to it (its bytes and
// times untouched), and every refusal leaving the file as it was. Built for the host and,
// against the .exe files, for Wine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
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

namespace {

const std::string kAdiSet = ADISET_PATH;
const std::string kAdiInfo = ADIINFO_PATH;
const std::string kAdiInstall = ADIINSTALL_PATH;
const bool kUnderWine = windows_tests::isWindowsProgram(kAdiSet);

using Bytes = std::vector<std::uint8_t>;

void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Folder {
  test_support::ScratchFolder scratch;
  std::string path = scratch.text();
};

bool isMulti(const DriverDescription& d) { return d.layoutTag == 0x4031; }

// The four-colour driver in its four-colour mode 2, so that its report shows the colours modulo
// 4 and a new AutoCAD mode can end the rule or keep it.
DriverDescription fourColourDriver() {
  DriverDescription d = fourColourMultiModeDriver();
  d.acadModeIndex = 1;
  return d;
}

std::vector<DriverDescription> drivers() {
  return {sampleMultiModeDriver(), sampleSingleModeDriver(), fourColourDriver()};
}

// The characters of a value that count, as the issue's rule has it: letter case, blanks,
// brackets and full stops aside, and the display memory note.
std::string folded(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '(' || c == ')' || c == '.') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::string note = "requires512kdisplayram";
  if (out.size() >= note.size() && out.compare(out.size() - note.size(), note.size(), note) == 0) {
    out.resize(out.size() - note.size());
  }
  return out;
}

// The numbers the tests type: decimal with a sign, or "$" and hexadecimal digits.
long numberOf(const std::string& text) {
  std::string t = text;
  bool negative = !t.empty() && t[0] == '-';
  if (negative || (!t.empty() && t[0] == '+')) t = t.substr(1);
  long value = t[0] == '$' ? std::stol(t.substr(1), nullptr, 16) : std::stol(t);
  return negative ? -value : value;
}

bool isNumber(const std::string& text) {
  return std::regex_match(text, std::regex(R"([-+]?(\$[0-9A-Fa-f]+|[0-9]+))"));
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Runs the installer on folder/DRV.COM prompt by prompt, as a user who has the settings in
// front of them: at each prompt the value given for its words, Enter where none is given or the
// value is what the prompt shows; at a menu the number of the choice the value reads as.
int dialogueWithValues(const std::string& folder, const std::map<std::string, std::string>& values,
                       bool multi) {
  test_support::LiveRun run = test_support::startLive(kAdiInstall, {}, folder);
  EXPECT_TRUE(test_support::sendInput(run, "DRV.COM\n"));
  // What the installer wrote up to its next prompt; the screen is cleared once read, so that
  // the prompt after it is waited for.
  auto next = [&](const std::string& end) {
    EXPECT_TRUE(test_support::readUntil(run, end)) << run.screen;
    std::string part = run.screen;
    run.screen.clear();
    run.written.clear();
    return part;
  };
  auto given = [&](const std::string& words) {
    auto it = values.find(words);
    return it == values.end() ? std::string() : it->second;
  };
  auto answer = [&](const std::string& text) {
    EXPECT_TRUE(test_support::sendInput(run, text + "\n"));
  };
  auto menu = [&](const std::string& words, const std::string& screen, const std::regex& choice,
                  const std::string& current) {
    std::string value = given(words);
    if (value.empty() || folded(value) == folded(current)) return answer("");
    if (isNumber(value)) return answer(value);
    for (std::sregex_iterator it(screen.begin(), screen.end(), choice), end; it != end; ++it) {
      if (folded((*it)[2].str()) == folded(value)) return answer((*it)[1].str());
    }
    ADD_FAILURE() << words << ": no choice reads as " << value << " in\n" << screen;
    answer("");
  };

  std::smatch match;
  std::string screen = next("]:");
  std::regex_search(screen, match, std::regex(R"(\[(..)\]:$)"));
  std::string vector = given("Interrupt vector");
  answer(vector.empty() || upper(vector) == match[1].str() ? "" : vector);

  screen = next("Enter selection [ 0]:");
  if (multi) {
    std::regex_search(screen, match, std::regex(R"( {12}0\. ([^\n]*)\n)"));
    menu("AutoCAD Resolution", screen, std::regex(R"( {10}  ([1-5])\. ([^\n]*)\n)"), match[1].str());
    screen = next("Enter selection [ 0]:");
    std::regex_search(screen, match, std::regex(R"(Current AutoShade Resolution is: ([^\n]*)\n)"));
    menu("AutoShade Resolution", screen, std::regex(R"( {31}(1): ([^\n]*)\n)"), match[1].str());
  } else {
    std::regex_search(screen, match, std::regex(R"(Current Resolution is: {8}0: ([^\n]*)\n)"));
    menu("AutoCAD Resolution", screen, std::regex(R"( {30}([1-5]):([^\n]*)\n)"), match[1].str());
  }
  std::regex prompt(R"((?:Enter desired number of | {6}Enter )(.*?) *\[(.{3})\]:$)");
  for (int i = 0; i < (multi ? 24 : 12); ++i) {
    screen = next("]:");
    if (!std::regex_search(screen, match, prompt)) {
      ADD_FAILURE() << "no byte prompt in " << screen;
      break;
    }
    std::string value = given(match[1].str());
    answer(value.empty() || numberOf(value) == std::stol(match[2].str()) ? "" : value);
  }
  return test_support::finishLive(run);
}

// The texts each resolution menu offers, as adiinfo would show the mode chosen.
std::vector<std::string> acadTexts(const DriverDescription& d) {
  if (!isMulti(d)) return {"640 x 480", "752 x 410", "640 x 350", "720 x 540", "800 x 600"};
  std::vector<std::string> texts;
  for (const ModeDescription& m : d.acadModes) {
    texts.push_back(std::to_string(m.width) + " x " + std::to_string(m.height) + " by " +
                    std::to_string(m.colors) + " colors");
  }
  return texts;
}

// Words with their letter case and the blanks around them changed at random.
std::string roughWords(std::mt19937& random, const std::string& words) {
  std::string out = std::string(random() % 3, ' ');
  for (char c : words) {
    int pick = static_cast<int>(random() % 3);
    out += static_cast<char>(pick == 0 ? std::tolower(c) : pick == 1 ? std::toupper(c) : c);
  }
  return out + std::string(random() % 2, '\t');
}

// A value for each setting of the driver's layout, or none, chosen at random among the forms
// the dialogue takes; sometimes the value the report shows now.
std::map<std::string, std::string> randomValues(std::mt19937& random, const DriverDescription& d,
                                                const std::map<std::string, std::string>& report) {
  auto pick = [&random](int count) { return static_cast<int>(random() % count); };
  std::map<std::string, std::string> values;
  for (const auto& [words, shown] : report) {
    if (pick(2) == 0) continue;
    if (pick(6) == 0) {
      values[words] = shown;
    } else if (words == "Interrupt vector") {
      const char* forms[] = {"61", "7f", "$A0", "int 6A", "beef", "6b"};
      values[words] = forms[pick(6)];
    } else if (words == "AutoCAD Resolution") {
      std::vector<std::string> texts = acadTexts(d);
      std::string text = texts[pick(5)];
      if (pick(2) == 0) text = upper(text) + " ";
      values[words] = pick(3) == 0 ? std::to_string(pick(6)) : text;
    } else if (words == "AutoShade Resolution") {
      values[words] = std::to_string(pick(3));
    } else {
      int value = pick(320);
      switch (pick(3)) {
        case 0: values[words] = "$" + std::string(1, "0123456789ABCDEF"[value % 16]); break;
        case 1: values[words] = "-" + std::to_string(value); break;
        default: values[words] = std::to_string(value); break;
      }
    }
  }
  return values;
}

// adiinfo's report of folder/DRV.COM as words and values, and as its text.
std::map<std::string, std::string> reportValues(const std::string& text) {
  std::map<std::string, std::string> values;
  std::regex line(R"(([^:\n]+): +([^\n]*)\n)");
  bool first = true;
  for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
    if (!first) values[(*it)[1].str()] = (*it)[2].str();
    first = false;
  }
  return values;
}

std::string reportOf(const std::string& folder, const std::string& name = "DRV.COM") {
  ProgramRun report = runProgram(kAdiInfo, {name}, folder, "");
  EXPECT_EQ(report.exitCode, 0) << report.output;
  return report.output;
}

TEST(AdiSetTool, RandomSettingsGiveTheBytesOfTheDialogueGivenTheSameValues) {
  std::mt19937 random(20270104);
  int rounds = kUnderWine ? 2 : 10;
  for (const DriverDescription& driver : drivers()) {
    for (int round = 0; round < rounds; ++round) {
      Folder byDialogue, bySet;
      writeBytes(byDialogue.path + "/DRV.COM", buildDriver(driver));
      writeBytes(bySet.path + "/DRV.COM", buildDriver(driver));
      std::string report = reportOf(bySet.path);
      std::map<std::string, std::string> values = randomValues(random, driver, reportValues(report));

      // The lines in a random order, with rough words; every other round on standard input
      // with the report's header, a resident line and blank lines among them.
      std::vector<std::string> lines;
      for (const auto& [words, value] : values) lines.push_back(roughWords(random, words) + ":  " + value);
      std::shuffle(lines.begin(), lines.end(), random);
      bool fromInput = round % 2 == 1;
      std::string input;
      if (fromInput) {
        input = report.substr(0, report.find('\n') + 1) + "\n";
        for (const std::string& line : lines) input += line + (random() % 2 ? "\r\n" : "\n\n");
        input += "Resident copy on interrupt 60h: none";
      }
      std::string trace;
      for (const std::string& line : lines) trace += line + "\n";
      SCOPED_TRACE(trace);

      std::vector<std::string> arguments = {"DRV.COM"};
      if (!fromInput) arguments.insert(arguments.end(), lines.begin(), lines.end());
      ProgramRun set = runProgram(kAdiSet, arguments, bySet.path, input);
      EXPECT_EQ(set.exitCode, 0) << set.output;
      EXPECT_EQ(dialogueWithValues(byDialogue.path, values, isMulti(driver)), 0);
      EXPECT_EQ(readBytes(bySet.path + "/DRV.COM"), readBytes(byDialogue.path + "/DRV.COM"))
          << set.output;

      // One line per setting whose shown value changed: "words: old -> new".
      std::map<std::string, std::string> before = reportValues(report);
      std::map<std::string, std::string> after = reportValues(reportOf(bySet.path));
      std::string output = set.output;
      std::regex changeLine(R"(([^:\n]+): (.*) -> (.*)\n)");
      for (std::sregex_iterator it(output.begin(), output.end(), changeLine), end; it != end; ++it) {
        std::string words = (*it)[1].str();
        EXPECT_EQ((*it)[2].str(), before[words]);
        EXPECT_EQ((*it)[3].str(), after[words]);
      }
      for (const auto& [words, value] : after) {
        if (value != before[words]) {
          EXPECT_NE(output.find(words + ": " + before[words] + " -> " + value + "\n"),
                    std::string::npos) << output;
        }
      }
    }
  }
}

// Random installer answers, as adiinfo's tool test gives them: every value form and Enter.
std::string randomAnswers(std::mt19937& random, bool multi) {
  auto pick = [&random](int count) { return static_cast<int>(random() % count); };
  std::string answers = "DRV.COM\n";
  const char* vectors[] = {"", "61", "7f", "$A0", "int 6A", "beef", "7FF"};
  answers += std::string(vectors[pick(7)]) + "\n";
  for (int i = 0; i < (multi ? 2 : 1); ++i) {
    answers += pick(4) == 0 ? "\n" : std::to_string(pick(8) - 1) + "\n";
  }
  for (int i = 0; i < (multi ? 24 : 12); ++i) {
    int value = pick(320);
    answers += pick(5) == 0 ? "\n" : std::to_string(value) + "\n";
  }
  return answers;
}

std::string withoutHeader(const std::string& report) { return report.substr(report.find('\n')); }

TEST(AdiSetTool, ReportOfOneDriverGivesAnotherWithTheSameModesTheSameReport) {
  std::mt19937 random(4711);
  int rounds = kUnderWine ? 2 : 6;
  for (const DriverDescription& driver : drivers()) {
    for (int round = 0; round < rounds; ++round) {
      Folder folder;
      writeBytes(folder.path + "/A.COM", buildDriver(driver));
      writeBytes(folder.path + "/DRV.COM", buildDriver(driver));
      std::string answers = randomAnswers(random, isMulti(driver));
      SCOPED_TRACE(answers);
      ProgramRun edit = runProgram(kAdiInstall, {}, folder.path, answers);
      ASSERT_EQ(edit.exitCode, 0) << edit.output;
      // The dialogue edited DRV.COM; its report goes to A.COM.
      std::string report = reportOf(folder.path);
      ProgramRun set = runProgram(kAdiSet, {"a"}, folder.path, report);
      EXPECT_EQ(set.exitCode, 0) << set.output;
      EXPECT_EQ(withoutHeader(reportOf(folder.path, "A.COM")), withoutHeader(report)) << set.output;
    }
  }
}

struct Times {
  struct timespec modified, changed;
};

Times timesOf(const std::string& path) {
  struct stat status {};
  stat(path.c_str(), &status);
  return {status.st_mtim, status.st_ctim};
}

bool same(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST(AdiSetTool, OwnReportFedBackLeavesTheFileAlone) {
  std::mt19937 random(99);
  for (const DriverDescription& driver : drivers()) {
    Folder folder;
    std::string path = folder.path + "/DRV.COM";
    writeBytes(path, buildDriver(driver));
    ProgramRun edit = runProgram(kAdiInstall, {}, folder.path, randomAnswers(random, isMulti(driver)));
    ASSERT_EQ(edit.exitCode, 0) << edit.output;
    struct timespec times[2] = {{1000000000, 0}, {1100000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    Bytes bytes = readBytes(path);
    Times before = timesOf(path);
    ProgramRun set = runProgram(kAdiSet, {"DRV.COM"}, folder.path, reportOf(folder.path));
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.output, "DRV.COM: no setting changes, the file is left as it was\n");
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_TRUE(same(before.modified, timesOf(path).modified));
    EXPECT_TRUE(same(before.changed, timesOf(path).changed));
  }
}

// Each refusal: its message, exit code 1, and the file's bytes and times as they were, also when
// settings before it in the lines or in the dialogue's order were good.
TEST(AdiSetTool, EveryRefusalLeavesTheFileAsItWas) {
  const std::string longValue(81, '1');
  const struct {
    bool multi;
    std::vector<std::string> lines;  // arguments after the name; "<" first: standard input
    std::string message;
  } cases[] = {
      {true, {"Cursor Colour: 3"}, "line 1: no setting is called \"Cursor Colour\"\n"},
      {true, {"<", "DRV.COM: multi-mode driver\nCursor Color: 3\nGONE: does not exist\n"},
       "line 3: no setting is called \"GONE\"\n"},
      {true, {"Cursor Color 3"}, "line 1: no setting is called \"Cursor Color 3\"\n"},
      {false, {"Cursor Color: 3", "AutoShade Resolution: 1"},
       "line 2: AutoShade Resolution: a single-mode driver has none\n"},
      {true, {"Mode Line Color: 3"}, "line 1: Mode Line Color: a multi-mode driver has none\n"},
      {true, {"Dialog Line Drawing Color: x", "Interrupt vector: 61", "Cursor Color: 3"},
       "line 1: Dialog Line Drawing Color: \"x\" is not a number\n"},
      {true, {"Border Color: 300000000000"}, "line 1: Border Color: \"300000000000\" is not a number\n"},
      {true, {"Interrupt vector: zz"}, "line 1: Interrupt vector: \"zz\" holds no hexadecimal digit\n"},
      {false, {"Cursor Color: 3", "Interrupt vector: 21"},
       "line 2: Interrupt vector: \"21\" is owned by the machine\n"},
      {true, {"AutoCAD Resolution: 1600 x 1200 by 16 colors"},
       "line 1: AutoCAD Resolution: this driver offers no \"1600 x 1200 by 16 colors\"\n"},
      {false, {"AutoCAD Resolution: 6"}, "line 1: AutoCAD Resolution: this driver offers no \"6\"\n"},
      {true, {"AutoShade Resolution: (123 x 45) by 256 colors."},
       "line 1: AutoShade Resolution: this driver offers no \"(123 x 45) by 256 colors.\"\n"},
      {true, {"Cursor Color: 3", "cursor color : 4"},
       "line 2: Cursor Color: another value than on line 1\n"},
      {true, {"Cursor Color: " + longValue},
       "line 1: Cursor Color: the value is longer than 80 characters\n"},
      {true, {"Cursor Color: 3" + std::string(240, ' ')}, "line 1: longer than 240 characters\n"},
      {true, {"<", "Cursor Color: 3" + std::string(226, ' ') + "\n"},
       "line 1: longer than 240 characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Folder folder;
    std::string path = folder.path + "/DRV.COM";
    Bytes bytes = buildDriver(c.multi ? sampleMultiModeDriver() : sampleSingleModeDriver());
    writeBytes(path, bytes);
    struct timespec times[2] = {{1000000000, 0}, {1100000000, 500}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    Times before = timesOf(path);
    bool fromInput = c.lines[0] == "<";
    std::vector<std::string> arguments = {"DRV.COM"};
    if (!fromInput) arguments.insert(arguments.end(), c.lines.begin(), c.lines.end());
    ProgramRun run = runProgram(kAdiSet, arguments, folder.path, fromInput ? c.lines[1] : "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, c.message);
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_TRUE(same(before.modified, timesOf(path).modified));
  }
}

// True once the process catches SIGINT (its SigCgt mask in /proc), waiting up to 10 seconds.
bool catchesBreak(int pid) {
  for (int waited = 0; waited < 10000; waited += 10) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) & 2) != 0) {
        return true;
      }
    }
    usleep(10000);
  }
  return false;
}

// Ctrl-C (SIGINT) while adiset waits for its next line: exit code 255, the file as it was, and
// the held file free again for the installer.
TEST(AdiSetTool, BreakWhileReadingTheLinesLeavesTheFileAsItWas) {
  if (kUnderWine) GTEST_SKIP() << "Wine's console break is tested with adiinstall";
  Folder folder;
  std::string path = folder.path + "/DRV.COM";
  Bytes bytes = buildDriver(sampleMultiModeDriver());
  writeBytes(path, bytes);
  test_support::LiveRun run = test_support::startLive(kAdiSet, {"DRV.COM"}, folder.path);
  ASSERT_TRUE(test_support::sendInput(run, "Cursor Color: 3\n"));
  // The break handler is the program's first step; without more input it cannot get past the
  // reading of the lines, so any moment after it has the break before the save.
  EXPECT_TRUE(catchesBreak(run.pid));
  kill(run.pid, SIGINT);
  EXPECT_EQ(test_support::finishLive(run), 255) << run.screen;
  EXPECT_EQ(run.screen, "^C\n");
  EXPECT_EQ(readBytes(path), bytes);
  ProgramRun install = runProgram(kAdiInstall, {}, folder.path, "DRV.COM\n" + std::string(27, '\n'));
  EXPECT_EQ(install.exitCode, 0) << install.output;
}

// The installer holds its driver from the name prompt to its end: adiset is refused the file,
// changes nothing, and the installer saves its own edit.
TEST(AdiSetTool, DriverHeldByARunningInstallerIsRefusedAndTheInstallerSaves) {
  Folder folder;
  std::string path = folder.path + "/MXDRVR.COM";
  Bytes bytes = buildDriver(sampleMultiModeDriver());
  writeBytes(path, bytes);
  test_support::LiveRun installer = test_support::startLive(kAdiInstall, {}, folder.path);
  ASSERT_TRUE(test_support::sendInput(installer, "\n"));
  ASSERT_TRUE(test_support::readUntil(installer, "Input desired interrupt vector no [60]:"));
  ProgramRun set = runProgram(kAdiSet, {"mxdrvr", "Cursor Color: 3"}, folder.path, "");
  EXPECT_EQ(set.exitCode, 1);
  // The name as given, as the installer names a file it cannot take.
  EXPECT_EQ(set.output, "mxdrvr: is in use by another program\n");
  EXPECT_EQ(readBytes(path), bytes);
  ASSERT_TRUE(test_support::sendInput(installer, "6A\n" + std::string(26, '\n')));
  EXPECT_EQ(test_support::finishLive(installer), 0) << installer.screen;
  EXPECT_EQ(reportValues(reportOf(folder.path, "MXDRVR.COM"))["Interrupt vector"], "6A");
}

// Standard streams that cannot serve, the shell redirecting them. The work is the edit: with
// standard output closed or full the lines are lost, the file holds the edit and the exit code
// is 0, as the installer's. An input that never ends a line is refused at once, not read on for
// ever (a bounded wait shows a spin as exit code 124).
TEST(AdiSetTool, StreamsThatCannotServeLeaveTheEditAsItWouldBe) {
  const struct {
    const char* redirection;
    std::vector<std::string> settings;
    int exitCode;
    const char* cursorColor;  // as adiinfo reports it after the run
    const char* output;       // nullptr: not seen
  } cases[] = {
      {">&-", {"Cursor Color: 3"}, 0, "3", nullptr},
      {">/dev/full", {"Cursor Color: 3"}, 0, "3", nullptr},
      {">/dev/full", {"Cursor Color: 7"}, 0, "7", nullptr},
      {"</dev/zero", {}, 1, "7", "line 1: longer than 240 characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirection);
    Folder folder;
    writeBytes(folder.path + "/DRV.COM", buildDriver(sampleMultiModeDriver()));
    std::vector<std::string> words = {"-c", std::string("exec timeout 60 \"$@\" ") + c.redirection,
                                      "sh"};
    std::vector<std::string> arguments = {"DRV.COM"};
    arguments.insert(arguments.end(), c.settings.begin(), c.settings.end());
    for (const std::string& word : windows_tests::programCommand(kAdiSet, arguments)) {
      words.push_back(word);
    }
    ProgramRun run = runProgram("/bin/sh", words, folder.path, "");
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (c.output != nullptr) {
      EXPECT_EQ(kUnderWine ? windows_tests::unixLineEnds(run.output) : run.output, c.output);
    }
    EXPECT_EQ(reportValues(reportOf(folder.path))["Cursor Color"], c.cursorColor);
  }
}

// Once found, the file is named as adiinfo names it, as its folder entry does: whatever the
// letter case of the name given and whether ".com" was appended, a folder part as given; a name
// that finds no file or is too long to try, as given.
TEST(AdiSetTool, FileIsNamedAsAdiInfoNamesIt) {
  Folder folder;
  ASSERT_EQ(mkdir((folder.path + "/Sub").c_str(), 0755), 0);
  Bytes driver = buildDriver(sampleMultiModeDriver());
  for (const char* name : {"MXDRVR.COM", "lower.com", "Mixed.Com", "Sub/UPPER.COM"}) {
    writeBytes(folder.path + "/" + name, driver);
  }
  writeBytes(folder.path + "/Notes.Txt", Bytes(5000, 'x'));
  // The longest name that opens, 79 bytes, and names one byte longer (the limit counts bytes:
  // "\u00e9" takes two).
  const std::string longest = std::string(75, 'L') + ".COM";
  writeBytes(folder.path + "/" + longest, driver);
  std::string tooLong(80, 'N'), tooLongUtf8;
  for (int i = 0; i < 40; ++i) tooLongUtf8 += "\u00e9";
  const std::string kTooLong = ": the name is longer than 79 bytes\n";
  const std::string kKept = ": no setting changes, the file is left as it was\n";
  const std::string kNoDriver = ": not a driver of either layout (multi-mode or single-mode)\n";
  const struct {
    std::string given;
    std::string named;  // as adiinfo names it
    std::string rest;
    int exitCode;
  } cases[] = {
      {"mxdrvr", "MXDRVR.COM", kKept, 0},        {"MXDRVR.COM", "MXDRVR.COM", kKept, 0},
      {"LOWER", "lower.com", kKept, 0},          {"mixed.com", "Mixed.Com", kKept, 0},
      {"Sub/upper", "Sub/UPPER.COM", kKept, 0},  {"notes.txt", "Notes.Txt", kNoDriver, 1},
      {"gone", "gone", ": does not exist\n", 1},
      {std::string(75, 'l') + ".com", longest, kKept, 0},
      {tooLong, tooLong, kTooLong, 1},           {tooLongUtf8, tooLongUtf8, kTooLong, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ProgramRun run = runProgram(kAdiSet, {c.given, "Cursor Color: 7"}, folder.path, "");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.output, c.named + c.rest);
    ProgramRun report = runProgram(kAdiInfo, {c.given}, folder.path, "");
    EXPECT_EQ(report.output.substr(0, report.output.find(':')), c.named);
  }
  for (std::string name : {"MXDRVR.COM", "lower.com", "Mixed.Com", "Sub/UPPER.COM"}) {
    EXPECT_EQ(readBytes(folder.path + "/" + name), driver) << name;
  }
  EXPECT_EQ(readBytes(folder.path + "/" + longest), driver);
  EXPECT_EQ(readBytes(folder.path + "/Notes.Txt"), Bytes(5000, 'x'));
}

}  // namespace
