// The line editor at ADIINST's prompts, typed on the keyboard in DOSBox: Backspace and Left, Esc,
// the template keys F1, Right, F2, F3, F4, F5, Del and Ins, F6 and Ctrl-Z, keys that edit
// nothing, control characters, a full line. Each dialogue's driver file must equal the one the host program writes for the answers
// the keys stand for, and the screen must show exactly those answers.
#include <cstdlib>

#include "dos_cases.h"
#include "host_program.h"
#include "run_program.h"

namespace doscases {

namespace {

constexpr std::uint16_t kEscKey = 0x011B;
constexpr std::uint16_t kF1Key = 0x3B00;
constexpr std::uint16_t kF2Key = 0x3C00;
constexpr std::uint16_t kF3Key = 0x3D00;
constexpr std::uint16_t kF4Key = 0x3E00;
constexpr std::uint16_t kF5Key = 0x3F00;
constexpr std::uint16_t kF6Key = 0x4000;
constexpr std::uint16_t kF10Key = 0x4400;
constexpr std::uint16_t kLeftKey = 0x4B00;
constexpr std::uint16_t kRightKey = 0x4D00;
constexpr std::uint16_t kGreyRightKey = 0x4DE0;  // the separate cursor key of an enhanced keyboard
constexpr std::uint16_t kUpKey = 0x4800;
constexpr std::uint16_t kHomeKey = 0x4700;
constexpr std::uint16_t kEndKey = 0x4F00;
constexpr std::uint16_t kInsKey = 0x5200;
constexpr std::uint16_t kDelKey = 0x5300;
constexpr std::uint16_t kCtrlAKey = 0x1E01;
constexpr std::uint16_t kCtrlZKey = 0x2C1A;
constexpr std::uint16_t kTabKey = 0x0F09;

// One prompt: the keys typed before Enter, the answer they stand for, and what the screen shows
// after the prompt when that is not the answer alone.
struct Step {
  std::vector<std::uint16_t> keys;
  std::string answer;
  std::string shown = answer;
};

// The colour prompts' width: F5 begins the line again below the column where it began.
constexpr std::size_t kColorPromptWidth = 46;

struct EditingCase {
  std::string folder;
  std::vector<Step> steps;  // from the first prompt on; every later prompt gets Enter
  std::size_t shownFrom;    // the steps from here on are checked on the screen after the last
};

std::vector<std::uint16_t> keys(std::initializer_list<std::vector<std::uint16_t>> parts) {
  std::vector<std::uint16_t> all;
  for (const std::vector<std::uint16_t>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::uint16_t> key(std::uint16_t k, int times = 1) {
  return std::vector<std::uint16_t>(times, k);
}

// F2 and F4 with the character to look for, as typed.
std::vector<std::uint16_t> find(std::uint16_t functionKey, char c) {
  return keys({key(functionKey), typed(std::string(1, c))});
}

std::vector<EditingCase> editingCases() {
  const Step name = {typed("DRV.COM"), "DRV.COM"};
  // 40 characters after a prompt of 46 wrap onto a second screen row.
  const std::string wrapping = std::string(38, '0') + "12";
  return {
      {"EDBACK",
       {{keys({typed("DRV.CQX"), key(kBackspaceKey), key(kLeftKey), typed("OM")}), "DRV.COM"},
        {keys({typed("6b"), key(kLeftKey), typed("a")}), "6a"},
        {keys({key(kLeftKey), typed("1")}), "1"}},
       0},
      {"EDESC",
       {{keys({typed("JUNK.COM"), key(kEscKey), typed("DRV.COM")}), "DRV.COM"},
        {keys({typed("61"), key(kEscKey)}), ""},
        {keys({key(kEscKey), typed("2")}), "2"}},
       0},
      // The template is the answer before: "12", then "1", "14", "4", "40", "90".
      {"EDTEMPL",
       {name, {typed("6a"), "6a"}, {{}, ""}, {{}, ""}, {{}, ""}, {{}, ""}, {{}, ""},
        {typed("12"), "12"},
        {key(kF1Key), "1"},
        {keys({key(kF3Key), typed("4")}), "14"},
        {keys({key(kDelKey), key(kF3Key)}), "4"},
        {keys({key(kGreyRightKey), key(kRightKey), typed("0")}), "40"},
        {keys({typed("9"), key(kF3Key)}), "90"},
        {keys({key(kDelKey, 2), key(kF1Key)}), ""}},
       7},
      // F2, F4, Ins and F5 over the template "25", each row after an answer of 25 (the rows of
      // the key table in docs/dos.md), then their finer rules.
      {"EDKEYS",
       {name, {typed("6a"), "6a"}, {{}, ""}, {{}, ""},
        {typed("25"), "25"},
        {find(kF2Key, '5'), "2"},
        {typed("25"), "25"},
        {keys({find(kF4Key, '5'), key(kF3Key)}), "5"},
        {typed("25"), "25"},
        {keys({key(kInsKey), typed("1"), key(kF3Key)}), "125"},
        {typed("25"), "25"},
        {keys({typed("1"), key(kF5Key), key(kF3Key)}), "1", "1@" + std::string(kColorPromptWidth, ' ') + "1"},
        // The search starts after the template position: F2 3 over "3553" stops at the last 3.
        {typed("3553"), "3553"},
        {find(kF2Key, '3'), "355"},
        // A character the template does not hold copies nothing; an extended key after F2 is
        // used up by it.
        {keys({find(kF2Key, '9'), key(kF3Key)}), "355"},
        {keys({key(kF2Key), key(kUpKey), typed("7")}), "7"},
        {typed("1234"), "1234"},
        {keys({key(kF1Key), find(kF4Key, '4'), key(kF3Key)}), "14"},
        // A second Ins ends insert mode, and so does Enter.
        {keys({key(kInsKey), typed("9"), key(kInsKey), typed("8"), key(kF3Key)}), "984"},
        {keys({key(kInsKey), typed("5")}), "5"},
        {keys({typed("6"), key(kF3Key)}), "6"},
        // F5 and F2 on lines that wrap.
        {keys({typed(wrapping), key(kF5Key), key(kF3Key)}), wrapping,
         wrapping + "@" + std::string(kColorPromptWidth, ' ') + wrapping},
        {find(kF2Key, '2'), wrapping.substr(0, 39)}},
       7},
      // Extended keys without an editing meaning and control characters leave the line alone.
      {"EDOTHER",
       {{keys({key(kHomeKey), typed("DRV"), key(kCtrlAKey), typed(".C"), key(kTabKey), typed("OM"),
               key(kEndKey)}),
         "DRV.COM"},
        {keys({key(kF10Key), key(kUpKey), typed("6"), key(0x4900), typed("a")}), "6a"}},
       0},
      // Ctrl-Z and F6 put a Ctrl-Z character into the line, shown as "^Z", so that the menu
      // answer is no number and keeps the mode; Backspace takes back both cells of "^Z".
      {"EDCTRLZ",
       {name, {typed("6a"), "6a"},
        {keys({key(kCtrlZKey), typed("4"), key(kF6Key)}), "\x1A" "4\x1A", "^Z4^Z"},
        {{}, ""},
        {keys({typed("2"), key(kF6Key), key(kBackspaceKey)}), "2"}},
       2},
      // 85 characters at a line that holds 80: the last five are refused, and the program's
      // message about the file shows the same 80.
      {"EDFULL", {{typed(std::string(85, 'X')), std::string(80, 'X')}}, 0},
  };
}

}  // namespace

int runHostProgram(const std::string& folderPath, const Bytes& driver,
                   const std::vector<std::string>& answers) {
  std::string host = folderPath + "/HOST";
  makeFolder(host);
  writeFile(host + "/DRV.COM", driver);
  std::string text;
  for (const std::string& answer : answers) text += answer + "\n";
  return test_support::runProgram(ADIINSTALL_PATH, {}, host, text).exitCode;
}

namespace {

// The answer part of a row: what follows its last colon.
std::string answerOf(const std::string& row) {
  std::size_t colon = row.rfind(':');
  return colon == std::string::npos ? row : row.substr(colon + 1);
}

// The screen's prompt lines (those with a default and a colon) and file messages, a line that
// the screen wrapped joined to the row before it, and so is the line that F5 began again below
// the "@" that ends its row.
std::vector<std::string> screenLines(const Screen& screen) {
  std::vector<std::string> lines;
  bool continues = false;
  for (int r = 0; r < 25; ++r) {
    std::string row = screen.row(r);
    if (continues) {
      lines.back() += row;
    } else if (row.find("]:") != std::string::npos || row.rfind("File ", 0) == 0) {
      lines.push_back(row);
    } else {
      continue;
    }
    continues = row.size() == 80 || (!row.empty() && row.back() == '@');
  }
  return lines;
}

SessionCase toSessionCase(const EditingCase& c) {
  SessionCase session;
  session.folder = c.folder;
  DriverDescription driver = residentTestDriver(sampleMultiModeDriver(), 0x60);
  session.prepare = [c, driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.COM", driverImage(driver));
    std::vector<std::uint16_t> typedKeys;
    std::vector<std::string> answers;
    for (const Step& step : c.steps) {
      typedKeys.insert(typedKeys.end(), step.keys.begin(), step.keys.end());
      typedKeys.push_back(kEnterKey);
      answers.push_back(step.answer);
    }
    typedKeys.push_back(kSnapshotMarker);
    for (int i = 0; i < 30; ++i) {
      typedKeys.push_back(kEnterKey);
      answers.push_back("");
    }
    writeFile(folderPath + "/KEYS.BIN", keyFile(typedKeys));
    int exitCode = runHostProgram(folderPath, driverImage(driver), answers);
    writeText(folderPath + "/HOSTEXIT.TXT", std::to_string(exitCode));
    batch += "cd \\" + c.folder + "\r\nC:\\TESTRUN.COM C:\\ADIINST.COM\r\ncd \\\r\n";
  };
  session.check = [c, driver](const std::string& folderPath, CaseResult& result) {
    std::string exitText = readText(folderPath + "/EXIT.TXT");
    result.expectEqual("exit code", exitText.substr(0, exitText.find(' ')),
                       readText(folderPath + "/HOSTEXIT.TXT"));
    Bytes hostFile = readFile(folderPath + "/HOST/DRV.COM");
    result.expectBytes("DRV.COM against the host program's", readFile(folderPath + "/DRV.COM"),
                       hostFile);
    bool failsToOpen = c.steps[0].answer != "DRV.COM";
    if (!failsToOpen && hostFile == driverImage(driver)) result.fail("the answers changed nothing");
    // A dialogue that ends at its first answer never reaches the snapshot: the screen it left.
    Screen screen;
    std::string shot = failsToOpen ? "SCREEN.BIN" : "SNAP1.BIN";
    if (!loadScreen(folderPath + "/" + shot, &screen)) {
      result.fail("no screen after the edited answers (" + shot + ")");
      return;
    }
    std::vector<std::string> lines = screenLines(screen);
    if (failsToOpen) {
      std::string taken = c.steps[0].answer;
      bool echoed = false, reported = false;
      for (const std::string& line : lines) {
        echoed = echoed || line == "Enter name of driver to be modified [MXDRVR.COM]:" + taken;
        reported = reported || line == "File " + taken + " does not exist!";
      }
      if (!echoed) result.fail("the screen does not show the 80 characters taken as typed");
      if (!reported) result.fail("the screen does not report the 80 characters taken");
      return;
    }
    std::size_t shown = c.steps.size() - c.shownFrom;
    for (std::size_t first = 0; first + shown <= lines.size(); ++first) {
      bool all = true;
      for (std::size_t i = 0; i < shown && all; ++i) {
        all = answerOf(lines[first + i]) == c.steps[c.shownFrom + i].shown;
      }
      if (all) return;
    }
    std::string rows;
    for (const std::string& line : lines) rows += "\n      |" + line;
    result.fail("the screen does not show the answers taken in consecutive prompt lines:" + rows);
  };
  return session;
}

}  // namespace

std::vector<SessionCase> editingSession() {
  std::vector<SessionCase> session;
  for (const EditingCase& c : editingCases()) session.push_back(toSessionCase(c));
  return session;
}

}  // namespace doscases
