// The typed session: ADIINST.COM and TGAINFO.COM at the keyboard, the keys typed through QEMU's
// monitor (sendkey) into the real BIOS, each only when the prompt it answers shows on the screen
// with the cursor after it. The line editor's Esc, Backspace and F3, Ctrl-C and Ctrl-Break at the
// prompts; the driver file against the host program's for the answers the keys stand for, the
// screen's characters and colours read from video memory at a prompt and after the run.
#include <cctype>
#include <cstdio>
#include <ctime>

#include "freedos_cases.h"
#include "monitor.h"

namespace freedoscases {

namespace {

const std::string kHostInstaller = ADIINSTALL_PATH;

// QEMU's names of the keys that type the text on a US keyboard.
std::vector<std::string> keysFor(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isupper(u)) {
      keys.push_back("shift-" + std::string(1, static_cast<char>(std::tolower(u))));
    } else if (std::islower(u) || std::isdigit(u)) {
      keys.push_back(std::string(1, c));
    } else if (c == '.') {
      keys.push_back("dot");
    } else {
      std::fprintf(stderr, "freedos_cases: no key for '%c'\n", c);
      std::exit(2);
    }
  }
  return keys;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<std::string> kEnter = {"ret"};
const std::vector<std::string> kBackspace = {"backspace"};

// One wait and what is typed then: the cursor's row must read prompt exactly, the cursor right
// after it ("" stands for any prompt: a row ending in "]:"), on a screen that differs from the
// one the keys before were typed on. At most 15 keys, which the BIOS buffer holds even if the
// program read none of them in time.
struct Step {
  std::string prompt;
  std::vector<std::string> keys;
  std::string snapshot = "";  // when set: the screen at the prompt is saved under this name
};

struct TypedCase {
  std::string folder;
  std::vector<Step> steps;
  std::vector<std::string> answers;  // what the keys stand for, for the host program
  // A break case: the row that must end in the one "^C" on the screen, and the program.
  std::string breakRow = "";
  std::string program = "ADIINST";
};

const std::string kNamePrompt = "Enter name of driver to be modified [MXDRVR.COM]:";
const std::string kVectorPrompt = "Input desired interrupt vector no [60]:";
const std::string kMenuPrompt = "Enter selection [ 0]:";
const std::string kFileNamePrompt = "File name: ";

std::vector<TypedCase> typedCases() {
  TypedCase keyed{"KEYED", {}, {"DRV.COM", "6a", "2", "", "5", "5", "", "1"}};
  keyed.steps = {
      // Esc begins the line again, Backspace takes characters back.
      {kNamePrompt, join({keysFor("xyz"), {"esc"}, keysFor("DRV.CPM")})},
      {kNamePrompt + "DRV.CPM", join({kBackspace, kBackspace, kBackspace, keysFor("COM"), kEnter})},
      {kVectorPrompt, join({keysFor("6b"), kBackspace, keysFor("a"), kEnter})},
      {kMenuPrompt, join({keysFor("2"), kEnter}), "KEYED-MENU.BIN"},
      {kMenuPrompt, kEnter},
      {"Enter desired number of Status Lines           [  3]:", join({keysFor("5"), kEnter})},
      // F3 copies the rest of the template, the answer before.
      {"Enter desired number of Screen Menu Characters [  8]:", {"f3", "ret"}},
      {"Enter desired number of Command Prompt Lines   [  4]:", kEnter, "KEYED-CONFIG.BIN"},
      {"      Enter Graphics Area Background    [  0]:", join({keysFor("12"), kBackspace, kEnter})},
  };
  for (int i = 0; i < 20; ++i) keyed.steps.push_back({"", kEnter});

  // The break keys at ADIINST's prompts and TGAINFO's: "^C" once, right after what the row
  // showed.
  // Ctrl-Break: QEMU sends the Break code for Pause with Ctrl held; the BIOS sets its break
  // flag, buffers the key 0000h and calls int 1Bh.
  const std::vector<std::string> kName = join({keysFor("DRV.COM"), kEnter});
  TypedCase ctrlC{"CTRLC",
                  {{kNamePrompt, kName}, {kVectorPrompt, kEnter}, {kMenuPrompt, {"ctrl-c"}}},
                  {},
                  kMenuPrompt + "^C"};
  TypedCase ctrlCName{"CTRLCNAM", {{kNamePrompt, {"ctrl-c"}}}, {}, kNamePrompt + "^C"};
  TypedCase ctrlBreak{"CTRLBRK", {{kNamePrompt, kName}, {kVectorPrompt, {"ctrl-pause"}}}, {},
                      kVectorPrompt + "^C"};
  TypedCase ctrlBreakMenu{
      "CTRLBMNU", {{kNamePrompt, kName}, {kVectorPrompt, kEnter}, {kMenuPrompt, {"ctrl-pause"}}},
      {}, kMenuPrompt + "^C"};
  TypedCase tgaCtrlC{"TGACTRLC", {{kFileNamePrompt, join({keysFor("sun"), {"ctrl-c"}})}}, {},
                     kFileNamePrompt + "sun^C", "TGAINFO"};
  TypedCase tgaCtrlBreak{"TGACTRLB", {{kFileNamePrompt, join({keysFor("sun"), {"ctrl-pause"}})}},
                         {}, kFileNamePrompt + "sun^C", "TGAINFO"};
  // No case begins on the screen that the case before typed its last keys on: that screen
  // would not count as the next prompt.
  return {keyed, ctrlC, ctrlCName, tgaCtrlC, ctrlBreak, ctrlBreakMenu, tgaCtrlBreak};
}

DriverDescription typedDriver() { return sampleMultiModeDriver(); }

bool sameState(const Monitor::Snapshot& a, const Monitor::Snapshot& b) {
  return a.screen.cells == b.screen.cells && a.cursorRow == b.cursorRow &&
         a.cursorColumn == b.cursorColumn;
}

bool atPrompt(const Monitor::Snapshot& s, const std::string& prompt) {
  if (s.cursorRow < 0 || s.cursorRow >= 25) return false;
  std::string row = s.screen.row(s.cursorRow);
  if (prompt.empty()) {
    return row.size() >= 2 && row.compare(row.size() - 2, 2, "]:") == 0 &&
           s.cursorColumn == static_cast<int>(row.size());
  }
  std::string shownPrompt = prompt;  // the screen's rows come without their trailing blanks
  while (!shownPrompt.empty() && shownPrompt.back() == ' ') shownPrompt.pop_back();
  return row == shownPrompt && s.cursorColumn == static_cast<int>(prompt.size());
}

std::string shown(const Monitor::Snapshot& s) {
  std::string rows;
  for (int r = 0; r < 25; ++r) rows += "\n  |" + s.screen.row(r);
  return rows + "\n  cursor at row " + std::to_string(s.cursorRow + 1) + ", column " +
         std::to_string(s.cursorColumn + 1);
}

double seconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int typeSession(const Boot& boot, const std::string& socketPath) {
  Monitor monitor;
  if (!monitor.connect(socketPath, 30)) {
    std::fprintf(stderr, "freedos_cases: no QEMU monitor at %s\n", socketPath.c_str());
    return 1;
  }
  // A generous bound for each prompt: the machine may be slow, but a prompt that never comes
  // is a failure, not a longer wait.
  const double kPromptSeconds = 60;
  Monitor::Snapshot typedOn;  // the screen the keys before were typed on
  for (const TypedCase& c : typedCases()) {
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      Monitor::Snapshot now;
      double deadline = seconds() + kPromptSeconds;
      bool ready = false;
      while (!ready) {
        if (!monitor.snapshot(&now)) {
          std::fprintf(stderr, "freedos_cases: the monitor went away\n");
          return 1;
        }
        ready = atPrompt(now, step.prompt) && !sameState(now, typedOn);
        if (ready) break;
        if (seconds() > deadline) {
          std::fprintf(stderr, "%s, step %zu: the prompt \"%s\" did not show; the screen:%s\n",
                       c.folder.c_str(), i + 1, step.prompt.c_str(), shown(now).c_str());
          monitor.command("quit");
          return 1;
        }
        timespec delay{0, 10 * 1000000L};
        nanosleep(&delay, nullptr);
      }
      if (!step.snapshot.empty()) writeFile(boot.snapshot(step.snapshot), now.screen.cells);
      for (const std::string& key : step.keys) monitor.command("sendkey " + key + " 10");
      typedOn = now;
    }
  }
  writeText(boot.folder + "/TYPED.TXT", "done\n");
  return 0;
}

namespace {

// The driver file: the host program's for the answers, or the driver unchanged.
SessionCase toSessionCase(const Boot& boot, const TypedCase& c) {
  SessionCase s;
  s.folder = c.folder;
  s.prepare = [boot, c](const std::string& folderPath, std::string& batch) {
    Bytes driver = buildDriver(typedDriver());
    writeFile(folderPath + "/DRV.COM", driver);
    std::string host = boot.host(c.folder);
    makeFolder(host);
    writeFile(host + "/DRV.COM", driver);
    if (!c.answers.empty()) {
      std::string answers;
      for (const std::string& line : c.answers) answers += line + "\n";
      writeText(host + "/IN.TXT", answers + std::string(30, '\n'));
      HostRun run = runHost(host, kHostInstaller, "", "IN.TXT");
      writeText(host + "/EXIT.TXT", std::to_string(run.exitCode));
    } else {
      writeText(host + "/EXIT.TXT", "255");
    }
    batch += "cd \\" + c.folder + "\r\nC:\\TESTRUN.COM C:\\" + c.program + ".COM\r\ncd \\\r\n";
  };
  s.check = [boot, c](const std::string& folderPath, CaseResult& result) {
    if (readText(boot.folder + "/TYPED.TXT") != "done\n") {
      result.fail("the keys were not all typed (see type.log)");
    }
    std::string host = boot.host(c.folder);
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), readText(host + "/EXIT.TXT"));
    result.expectBytes("DRV.COM against the host program's", readFile(folderPath + "/DRV.COM"),
                       readFile(host + "/DRV.COM"));
    Screen end;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &end)) {
      result.fail("no screen after the run (SCREEN.BIN)");
      return;
    }
    expectBackground(result, end, 1);
    if (c.folder == "KEYED") {
      if (readFile(folderPath + "/DRV.COM") == buildDriver(typedDriver())) {
        result.fail("the answers changed nothing");
      }
      expectRow(result, end, "      Enter Graphics Area Background    [  0]:1", {{0, 46, 7}, {46, 1, 15}});
      expectRow(result, end, "AutoCAD ADI driver was successfully modified!", {{0, 45, 15}});
      Screen menu;
      if (!loadScreen(boot.snapshot("KEYED-MENU.BIN"), &menu)) {
        result.fail("no screen at the AutoCAD menu");
      } else {
        // The banner's colours, the prompts', the typed answers' as edited, the blue kept.
        expectBackground(result, menu, 1);
        expectRow(result, menu, "VGA Card - AutoCAD Driver Installation Program Ver 1.7c", {{0, 55, 9}});
        expectRow(result, menu,
                  "   Sets the display driver's modes and colours, in its file and in memory",
                  {{0, 73, 12}});
        expectRow(result, menu, kNamePrompt + "DRV.COM", {{0, 49, 7}, {49, 7, 15}});
        expectRow(result, menu, kVectorPrompt + "6a", {{0, 39, 7}, {39, 2, 15}});
        expectRow(result, menu, "                   Resolution Data", {{19, 15, 9}});
        expectRow(result, menu, "            2.  800 x 600 by  16 colors", {{0, 39, 7}});
        expectRow(result, menu, kMenuPrompt, {{0, 21, 7}});
      }
      Screen config;
      if (!loadScreen(boot.snapshot("KEYED-CONFIG.BIN"), &config)) {
        result.fail("no screen at the configuration prompts");
      } else {
        expectRow(result, config, "Enter desired number of Status Lines           [  3]:5",
                  {{0, 53, 7}, {53, 1, 15}});
        expectRow(result, config, "Enter desired number of Screen Menu Characters [  8]:5",
                  {{0, 53, 7}, {53, 1, 15}});
      }
    } else {
      expectRow(result, end, c.breakRow, {{0, static_cast<int>(c.breakRow.size()), 7}});
      expectShownOnce(result, end, "^C");
    }
  };
  return s;
}

}  // namespace

std::vector<SessionCase> typedSession(const Boot& boot) {
  std::vector<SessionCase> session;
  for (const TypedCase& c : typedCases()) session.push_back(toSessionCase(boot, c));
  return session;
}

}  // namespace freedoscases
