// DOSBox cases of ADIINST.COM with real resident drivers and with typed keys: the resident test
// driver is loaded, the installer edits its file, and the resident copy is dumped through its
// interrupt vector and compared byte for byte with the copy these descriptions expect.
#include <cstdio>

#include "dos_cases.h"

namespace doscases {

namespace {

struct DriverFile {
  std::string name;  // base name; NAME.IMG is assembled into NAME.COM
  DriverDescription driver;
};

struct ResidentCopy {
  std::uint8_t vector;
  DriverDescription expected;
};

struct ResidentCase {
  std::string folder;
  std::vector<DriverFile> files;
  std::vector<std::string> loaded;  // made resident before the installer runs, in this order
  std::vector<std::string> answers;
  DriverFile edited;                // the file the installer edits, as it must be afterwards
  std::vector<ResidentCopy> copies;
  std::vector<std::string> updateLines;  // what follows the success line and its blank line
};

// The sample drivers as resident test drivers; every value differs from its neighbours, so
// that a byte copied to the wrong place shows.
DriverDescription multiDriver(std::uint8_t vector) {
  return residentTestDriver(sampleMultiModeDriver(), vector);
}

DriverDescription singleDriver(std::uint8_t vector) {
  return residentTestDriver(sampleSingleModeDriver(), vector);
}

// Answers for a multi-mode driver after the name and vector: AutoCAD mode 2 (800 x 600, 16
// colours), AutoShade 320 x 200 with 256 colours, 5 status lines and 2 prompt lines, and the
// colour prompts for entries 6, 9, 1 and 22 answered.
const std::vector<std::string> kMultiEdits = {
    "2", "2", "5", "", "2", "12", "$0F", "300", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "3"};
const std::vector<std::uint8_t> kMultiEditedColors = {15, 44, 10, 14, 1,  2, 12, 0, 7, 15, 4, 15,
                                                      12, 1,  15, 9,  3,  0, 11, 6, 0, 13, 3};

DriverDescription withMultiEdits(DriverDescription driver) {
  driver.acadModeIndex = 1;
  driver.shadeMode256 = 1;
  driver.shadeModeIndex = 0;
  driver.config[0] = 5;
  driver.config[2] = 2;
  driver.colors = kMultiEditedColors;
  return driver;
}

std::vector<std::string> answers(const std::string& name, const std::string& vector,
                                 const std::vector<std::string>& edits) {
  std::vector<std::string> lines = {name, vector};
  lines.insert(lines.end(), edits.begin(), edits.end());
  return lines;
}

const std::vector<std::string> kMultiUpdate = {
    "", "There is a driver in memory - attempting to modify parameters.",
    "   Configuration data updated.", "   AutoCAD color resolution updated.",
    "   AutoShade color resolution updated.", "   Color and Background data updated."};
const std::vector<std::string> kMultiBusyUpdate = {
    "", "There is a driver in memory - attempting to modify parameters.",
    "   Color and Background data updated."};

// Single-mode answers after the name and vector: built-in mode 4 (720 x 540), 7 status lines,
// Border Color 2, Grid Dot Color 5 (stored with bit 7), Command Prompt Text Color 1.
const std::vector<std::string> kSingleEdits = {"4", "7", "", "", "2", "", "5", "",
                                               "",  "",  "", "", "1"};
const std::vector<std::uint8_t> kSingleEditedColors = {0x8E, 7, 0x85, 2, 14, 11, 10, 7, 1};
const std::vector<std::uint8_t> kBuiltInMode4 = {0xD0, 0x02, 0x1C, 0x02, 0x32, 0xBE, 0x62, 0xBE,
                                                 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x61, 0x00};

const std::vector<std::string> kSingleUpdate = {
    "", "There is a driver in memory - attempting to modify parameters.",
    "        Configuration data has been modified.", "        Resolution data has been modified.",
    "        Color and Background data have been modified."};
const std::vector<std::string> kSingleBusyUpdate = {
    "", "There is a driver in memory - attempting to modify parameters.",
    "        Color and Background data have been modified."};

std::vector<ResidentCase> residentCases() {
  std::vector<ResidentCase> cases;

  // Nothing hooks vector 60h yet in the session: its segment is 0, so the lookup lands in the
  // interrupt vector table itself. Vector F0h points into the BIOS.
  for (std::uint8_t vector : {0x60, 0xF0}) {
    DriverDescription driver = multiDriver(vector);
    std::string folder = vector == 0x60 ? "NONE60" : "NONEF0";
    cases.push_back({folder, {{"DRV", driver}}, {}, answers("DRV.COM", "", kMultiEdits),
                     {"DRV", withMultiEdits(driver)}, {}, {}});
  }

  {
    DriverDescription driver = multiDriver(0x60);
    DriverDescription copy = withMultiEdits(driver);
    copy.activeColors = kMultiEditedColors;  // 16 colours: the active table is the edited one
    cases.push_back({"MULTI", {{"DRV", driver}}, {"DRV"}, answers("DRV.COM", "", kMultiEdits),
                     {"DRV", withMultiEdits(driver)}, {{0x60, copy}}, kMultiUpdate});
  }
  {
    DriverDescription driver = multiDriver(0x61);
    driver.busyWord = 0x0101;
    DriverDescription copy = driver;  // busy: only the colour tables change
    copy.colors = kMultiEditedColors;
    copy.activeColors = kMultiEditedColors;
    cases.push_back({"BUSY", {{"DRV", driver}}, {"DRV"}, answers("DRV.COM", "", kMultiEdits),
                     {"DRV", withMultiEdits(driver)}, {{0x61, copy}}, kMultiBusyUpdate});
  }
  {
    // AutoCAD mode 4 has 4 colours: the active table takes kFourColorMap of each edited colour.
    DriverDescription driver = multiDriver(0x62);
    driver.acadModes[3] = {640, 350, 4};
    std::vector<std::string> edits = {"4", "", "", "", "", "5", "6", "7", "8", "14", "0"};
    edits.resize(2 + 3 + 21);
    DriverDescription file = driver;
    file.acadModeIndex = 3;
    file.colors = {0, 7, 8, 14, 1, 2, 5, 0, 7, 6, 4, 15, 12, 1, 15, 9, 3, 0, 11, 6, 0, 13, 5};
    DriverDescription copy = file;
    copy.activeColors = {0, 15, 0, 12, 3, 12, 3, 0, 15, 12, 0, 15, 0, 3, 15, 3, 15, 0, 15, 12, 0, 3, 3};
    cases.push_back({"FOURCOL", {{"DRV", driver}}, {"DRV"}, answers("DRV.COM", "", edits),
                     {"DRV", file}, {{0x62, copy}}, kMultiUpdate});
  }
  for (bool busy : {false, true}) {
    DriverDescription driver = singleDriver(0x63);
    driver.busyWord = busy ? 1 : 0;
    DriverDescription file = driver;
    file.modeRecord = kBuiltInMode4;
    file.config[0] = 7;
    file.colors = kSingleEditedColors;
    DriverDescription copy = busy ? driver : file;
    copy.colors = kSingleEditedColors;
    cases.push_back({busy ? "SBUSY" : "SINGLE", {{"DRV", driver}}, {"DRV"},
                     answers("DRV.COM", "", kSingleEdits), {"DRV", file}, {{0x63, copy}},
                     busy ? kSingleBusyUpdate : kSingleUpdate});
  }
  {
    // The file names vector 65h, where a copy of it is resident; the answer 66 makes the
    // installer update the copy behind vector 66h instead and leave the other as it was.
    DriverDescription atNew = multiDriver(0x66);
    DriverDescription atOld = multiDriver(0x65);
    DriverDescription file = withMultiEdits(atOld);
    file.vectorNumber = 0x66;
    DriverDescription copy = withMultiEdits(atNew);
    copy.activeColors = kMultiEditedColors;
    cases.push_back({"NEWVECT", {{"NEW", atNew}, {"OLD", atOld}}, {"NEW", "OLD"},
                     answers("OLD.COM", "66", kMultiEdits), {"OLD", file},
                     {{0x66, copy}, {0x65, atOld}}, kMultiUpdate});
  }
  {
    // Resident copies that the image does not describe are left alone: one whose
    // configuration block lies elsewhere, one of the other layout.
    DriverDescription file = multiDriver(0x64);
    DriverDescription moved = file;
    moved.configPtr = 0x0B04;
    cases.push_back({"OTHERPTR", {{"DRV", file}, {"RES", moved}}, {"RES"},
                     answers("DRV.COM", "", kMultiEdits), {"DRV", withMultiEdits(file)},
                     {{0x64, moved}}, {}});
    DriverDescription single = singleDriver(0x64);
    single.shadeModesPtr = file.shadeModesPtr;  // only the layout tag differs
    cases.push_back({"OTHERTAG", {{"DRV", file}, {"RES", single}}, {"RES"},
                     answers("DRV.COM", "", kMultiEdits), {"DRV", withMultiEdits(file)},
                     {{0x64, single}}, {}});
  }
  return cases;
}

std::string hexByte(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// The driver file as it must be after the run: the expected image, then the install code as
// assembled (NAME.ORG is the untouched copy).
void expectDriverFile(CaseResult& result, const std::string& folderPath, const DriverFile& file) {
  Bytes expected = driverImage(file.driver);
  Bytes original = readFile(folderPath + "/" + file.name + ".ORG");
  if (original.size() > 4096) expected.insert(expected.end(), original.begin() + 4096, original.end());
  result.expectBytes(file.name + ".COM", readFile(folderPath + "/" + file.name + ".COM"), expected);
}

std::string textFrom(const std::string& text, const std::string& start) {
  std::size_t at = text.find(start);
  return at == std::string::npos ? text : text.substr(at);
}

SessionCase toSessionCase(const ResidentCase& c) {
  SessionCase session;
  session.folder = c.folder;
  session.prepare = [c](const std::string& folderPath, std::string& batch) {
    for (const DriverFile& file : c.files) {
      writeFile(folderPath + "/" + file.name + ".IMG", driverImage(file.driver));
    }
    writeText(folderPath + "/IN.TXT", dosLines(c.answers));
    batch += "cd \\" + c.folder + "\r\n";
    for (const std::string& name : c.loaded) batch += name + "\r\n";
    batch += "C:\\TESTRUN.COM C:\\ADIINST.COM < IN.TXT > OUT.TXT\r\n";
    for (const ResidentCopy& copy : c.copies) {
      batch += "C:\\DUMPRES.COM " + hexByte(copy.vector) + " > RES" + hexByte(copy.vector) +
               ".BIN\r\n";
    }
    batch += "cd \\\r\n";
  };
  session.check = [c](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "0");
    std::vector<std::string> tail = {"AutoCAD ADI driver was successfully modified!", ""};
    tail.insert(tail.end(), c.updateLines.begin(), c.updateLines.end());
    std::string output = readText(folderPath + "/OUT.TXT");
    result.expectEqual("output from the success line on",
                       textFrom(output, "AutoCAD ADI driver was successfully modified!"),
                       dosLines(tail));
    expectDriverFile(result, folderPath, c.edited);
    for (const ResidentCopy& copy : c.copies) {
      result.expectBytes("resident copy at vector " + hexByte(copy.vector),
                         readFile(folderPath + "/RES" + hexByte(copy.vector) + ".BIN"),
                         driverImage(copy.expected));
    }
  };
  return session;
}

// A dialogue typed on the keyboard, with Backspace corrections (also across a wrapped line), and
// a look at the screen while the AutoCAD menu waits and after the end: headings in colour 9,
// banner lines in 12, prompts in 7, typed answers and the success line in 15, the blue
// background kept everywhere.
SessionCase keyboardCase() {
  SessionCase session;
  session.folder = "KEYBOARD";
  DriverDescription driver = multiDriver(0x60);
  session.prepare = [driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.IMG", driverImage(driver));
    std::vector<std::uint16_t> keys;
    auto type = [&keys](const std::string& text, bool enter = true) {
      std::vector<std::uint16_t> k = typed(text);
      keys.insert(keys.end(), k.begin(), k.end());
      if (enter) keys.push_back(kEnterKey);
    };
    // 40 characters wrap past the end of the screen line; Backspace takes them all back.
    type(std::string(40, 'X'), false);
    keys.insert(keys.end(), 40, kBackspaceKey);
    type("DRV.CPM", false);
    keys.insert(keys.end(), 3, kBackspaceKey);
    type("COM");
    type("7", false);
    keys.push_back(kBackspaceKey);
    type("6a");
    keys.push_back(kSnapshotMarker);
    type("1");     // AutoCAD mode 1
    type("");      // AutoShade kept
    type("4");     // status lines
    type("");
    type("");
    type("9");     // Graphics Area Background
    for (int i = 0; i < 20; ++i) type("");
    writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
    batch += "cd \\KEYBOARD\r\nC:\\TESTRUN.COM C:\\ADIINST.COM\r\ncd \\\r\n";
  };
  session.check = [driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "0");
    DriverDescription edited = driver;
    edited.vectorNumber = 0x6A;
    edited.acadModeIndex = 0;
    edited.config[0] = 4;
    edited.colors[6] = 9;
    expectDriverFile(result, folderPath, {"DRV", edited});

    Screen menu;
    if (!loadScreen(folderPath + "/SNAP1.BIN", &menu)) {
      result.fail("no screen at the AutoCAD menu (SNAP1.BIN)");
    } else {
      expectBackground(result, menu, 1);
      expectRow(result, menu, "VGA Card - AutoCAD Driver Installation Program Ver 1.7c",
                {{0, 73, 9}});
      expectRow(result, menu, "   Sets the display driver's modes and colours, in its file and in memory",
                {{0, 73, 12}});
      expectRow(result, menu, "Enter name of driver to be modified [MXDRVR.COM]:DRV.COM",
                {{0, 49, 7}, {49, 7, 15}});
      expectRow(result, menu, "Input desired interrupt vector no [60]:6a", {{0, 39, 7}, {39, 2, 15}});
      expectRow(result, menu, "                   Resolution Data", {{19, 15, 9}});
      expectRow(result, menu, "            2.  800 x 600 by  16 colors", {{0, 39, 7}});
      expectRow(result, menu, "Enter selection [ 0]:", {{0, 21, 7}});
      for (int r = 0; r < 25; ++r) {
        if (menu.row(r).find("XX") != std::string::npos) result.fail("erased characters still shown");
      }
    }
    Screen end;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &end)) {
      result.fail("no screen after the run (SCREEN.BIN)");
    } else {
      expectBackground(result, end, 1);
      expectRow(result, end, "      Enter Graphics Area Background    [  0]:9", {{0, 46, 7}, {46, 1, 15}});
      expectRow(result, end, "      Enter Dialog Line Drawing Color   [  5]:", {{0, 46, 7}});
      expectRow(result, end, "AutoCAD ADI driver was successfully modified!", {{0, 45, 15}});
    }
  };
  return session;
}

// Ctrl-C at the AutoCAD menu: "^C" once, right after the prompt, exit code 255, file unchanged.
// Every case's exit code text also shows that the program put back the int 1Bh vector.
SessionCase ctrlCCase() {
  SessionCase session;
  session.folder = "CTRLC";
  DriverDescription driver = multiDriver(0x60);
  session.prepare = [driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.IMG", driverImage(driver));
    std::vector<std::uint16_t> keys = typed("DRV.COM");
    keys.push_back(kEnterKey);
    keys.push_back(kEnterKey);
    keys.push_back(kSnapshotMarker);  // Ctrl-C comes while the program waits at the menu
    keys.push_back(kCtrlCKey);
    writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
    batch += "cd \\CTRLC\r\nC:\\TESTRUN.COM C:\\ADIINST.COM\r\ncd \\\r\n";
  };
  session.check = [driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "255");
    expectDriverFile(result, folderPath, {"DRV", driver});
    Screen screen;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
      result.fail("no screen after the run (SCREEN.BIN)");
      return;
    }
    expectBackground(result, screen, 1);
    expectRow(result, screen, "Enter selection [ 0]:^C", {{0, 23, 7}});
    expectShownOnce(result, screen, "^C");
  };
  return session;
}

// Ctrl-Break at the vector prompt, seen only through the program's int 1Bh handler: the Enter
// typed after it is not taken as an answer.
SessionCase ctrlBreakCase() {
  SessionCase session;
  session.folder = "CTRLBRK";
  DriverDescription driver = multiDriver(0x60);
  session.prepare = [driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.IMG", driverImage(driver));
    std::vector<std::uint16_t> keys = typed("DRV.COM");
    keys.push_back(kEnterKey);
    keys.push_back(kSnapshotMarker);
    keys.push_back(kCtrlBreakSignal);
    keys.push_back(kEnterKey);
    writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
    batch += "cd \\CTRLBRK\r\nC:\\TESTRUN.COM C:\\ADIINST.COM\r\ncd \\\r\n";
  };
  session.check = [driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "255");
    expectDriverFile(result, folderPath, {"DRV", driver});
    Screen screen;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
      result.fail("no screen after the run (SCREEN.BIN)");
      return;
    }
    expectRow(result, screen, "Input desired interrupt vector no [60]:^C", {{0, 41, 7}});
    expectShownOnce(result, screen, "^C");
  };
  return session;
}

// Ctrl-C typed ahead after the last answer (an Enter, so that no look at the keyboard comes
// between it and the save): the break is taken before the save, exit code 255, and neither the
// file nor the resident copy changes.
SessionCase ctrlCAfterLastAnswerCase() {
  SessionCase session;
  session.folder = "CTRLCEND";
  DriverDescription driver = multiDriver(0x67);
  session.prepare = [driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.IMG", driverImage(driver));
    // The name, the vector, AutoCAD mode 2, then Enter at the other 25 prompts.
    std::vector<std::uint16_t> keys = typed("DRV.COM");
    keys.push_back(kEnterKey);
    keys.push_back(kEnterKey);
    std::vector<std::uint16_t> mode = typed("2");
    keys.insert(keys.end(), mode.begin(), mode.end());
    keys.insert(keys.end(), 26, kEnterKey);
    keys.push_back(kCtrlCKey);
    writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
    batch += "cd \\CTRLCEND\r\nDRV\r\nC:\\TESTRUN.COM C:\\ADIINST.COM\r\n"
             "C:\\DUMPRES.COM 67 > RES67.BIN\r\ncd \\\r\n";
  };
  session.check = [driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "255");
    expectDriverFile(result, folderPath, {"DRV", driver});
    result.expectBytes("resident copy at vector 67", readFile(folderPath + "/RES67.BIN"),
                       driverImage(driver));
    Screen screen;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
      result.fail("no screen after the run (SCREEN.BIN)");
      return;
    }
    for (int r = 0; r < 25; ++r) {
      if (screen.row(r).find("successfully") != std::string::npos) {
        result.fail("the success line is shown");
      }
    }
  };
  return session;
}

}  // namespace

std::vector<SessionCase> residentSession() {
  std::vector<ResidentCase> cases = residentCases();
  std::vector<SessionCase> session;
  // The two cases without a driver come first, while nothing hooks vector 60h; the typed
  // dialogue and Ctrl-C run before any driver is resident at the vectors they use.
  session.push_back(toSessionCase(cases[0]));
  session.push_back(toSessionCase(cases[1]));
  session.push_back(keyboardCase());
  session.push_back(ctrlCCase());
  session.push_back(ctrlBreakCase());
  session.push_back(ctrlCAfterLastAnswerCase());
  for (std::size_t i = 2; i < cases.size(); ++i) session.push_back(toSessionCase(cases[i]));
  return session;
}

}  // namespace doscases
