// ADISET.COM in DOSBox: the resident copy updated as the installer updates it, with the same
// lines. One driver is edited by ADIINST and its twin by ADISET with the same values: the files,
// the resident copies and the update's lines must be the same, and ADISET's lines before them
// the host program's for the same file. Then a file put back under an edited copy: ADISET
// leaves the file alone and still updates the copy, and a second run, given the name in other
// letters, finds nothing to do and names the file as its folder entry does; and one value set
// as the DOS guide shows it.
#include <cstdio>
#include <cstdlib>

#include "dos_cases.h"

namespace doscases {

namespace {

const char kUpdateStart[] = "\r\nThere is a driver in memory";
const char kNoChange[] = "DRV.COM: no setting changes, the file is left as it was\r\n";

// The same edit as the installer's answers and as settings lines: AutoCAD mode 2, AutoShade
// 320 x 200 with 256 colours, 6 status lines, colour 12 for the graphics area background.
std::string installerAnswers(const std::string& name) {
  std::vector<std::string> lines = {name, "", "2", "2", "6", "", "", "12"};
  lines.resize(lines.size() + 20);
  return dosLines(lines);
}

std::string settingLines() {
  return dosLines({"AutoCAD Resolution: 2", "autoshade resolution : 2", "Status Lines: 6",
                   "Graphics Area Background: 12"});
}

// What the installer wrote from the resident update's first line on.
std::string updateLines(const std::string& output) {
  std::size_t start = output.find(kUpdateStart);
  return start == std::string::npos ? "(no resident update)" : output.substr(start);
}

// The host program's output for the same lines on a copy of the original file.
std::string hostSet(const std::string& folderPath, const std::string& original, Bytes* result) {
  std::string work = folderPath + "/HOST.COM";
  writeFile(work, readFile(folderPath + "/" + original));
  writeText(folderPath + "/HOSTIN.TXT", settingLines());
  std::string output = folderPath + "/HOST.TXT";
  std::string command = "cd '" + folderPath + "' && '" + ADISET_PATH + "' HOST.COM < HOSTIN.TXT > '" +
                        output + "'";
  if (std::system(command.c_str()) == -1) return "";
  *result = readFile(work);
  std::string text;
  for (char c : readText(output)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::remove(output.c_str());
  std::remove(work.c_str());
  return text;
}

SessionCase twinCase() {
  SessionCase session;
  session.folder = "TWIN";
  session.prepare = [](const std::string& folderPath, std::string& batch) {
    DriverDescription driver = residentTestDriver(sampleMultiModeDriver(), 0x68);
    writeFile(folderPath + "/INST.IMG", driverImage(driver));
    writeFile(folderPath + "/SET.IMG", driverImage(driver));
    writeText(folderPath + "/IN.TXT", installerAnswers("INST.COM"));
    writeText(folderPath + "/LINES.TXT", settingLines());
    batch +=
        "cd \\TWIN\r\n"
        "INST > LOAD1.TXT\r\n"
        "C:\\TESTRUN.COM C:\\ADIINST.COM < IN.TXT > OUT1.TXT\r\n"
        "ren EXIT.TXT EXIT1.TXT\r\n"
        "C:\\DUMPRES.COM 68 > INST.BIN\r\n"
        "SET > LOAD2.TXT\r\n"
        "C:\\TESTRUN.COM C:\\ADISET.COM SET.COM < LINES.TXT > OUT2.TXT\r\n"
        "ren EXIT.TXT EXIT2.TXT\r\n"
        "C:\\DUMPRES.COM 68 > SET.BIN\r\n"
        "cd \\\r\n";
  };
  session.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("ADIINST: exit code", readText(folderPath + "/EXIT1.TXT"), "0");
    result.expectEqual("ADISET: exit code", readText(folderPath + "/EXIT2.TXT"), "0");
    Bytes edited = readFile(folderPath + "/INST.COM");
    result.expectBytes("the file", readFile(folderPath + "/SET.COM"), edited);
    result.expectBytes("the resident copy", readFile(folderPath + "/SET.BIN"),
                       readFile(folderPath + "/INST.BIN"));
    Bytes hostFile;
    std::string changes = hostSet(folderPath, "SET.ORG", &hostFile);
    result.expectBytes("the host program's file", hostFile, edited);
    result.expectEqual("ADISET's output", readText(folderPath + "/OUT2.TXT"),
                       changes + updateLines(readText(folderPath + "/OUT1.TXT")));
  };
  return session;
}

SessionCase staleCopyCase() {
  SessionCase session;
  session.folder = "STALE";
  session.prepare = [](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.IMG", driverImage(residentTestDriver(sampleMultiModeDriver(), 0x69)));
    writeText(folderPath + "/IN.TXT", installerAnswers("DRV.COM"));
    batch +=
        "cd \\STALE\r\n"
        "DRV > LOAD.TXT\r\n"
        "C:\\TESTRUN.COM C:\\ADIINST.COM < IN.TXT > OUT0.TXT\r\n"
        "ren EXIT.TXT EXIT0.TXT\r\n"
        "copy DRV.ORG DRV.COM > NUL\r\n"
        "C:\\ADIINFO.COM DRV.COM > REPORT.TXT\r\n"
        "C:\\TESTRUN.COM C:\\ADISET.COM DRV.COM < REPORT.TXT > OUT1.TXT\r\n"
        "ren EXIT.TXT EXIT1.TXT\r\n"
        "C:\\TESTRUN.COM C:\\ADISET.COM ..\\stale\\drv < REPORT.TXT > OUT2.TXT\r\n"
        "ren EXIT.TXT EXIT2.TXT\r\n"
        "C:\\ADIINFO.COM DRV.COM > AFTER.TXT\r\n"
        "cd \\\r\n";
  };
  session.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("ADIINST: exit code", readText(folderPath + "/EXIT0.TXT"), "0");
    result.expectEqual("ADISET: exit code", readText(folderPath + "/EXIT1.TXT"), "0");
    result.expectEqual("ADISET again: exit code", readText(folderPath + "/EXIT2.TXT"), "0");
    result.expectBytes("the file", readFile(folderPath + "/DRV.COM"), readFile(folderPath + "/DRV.ORG"));
    result.expectEqual("ADISET: an older copy updated", readText(folderPath + "/OUT1.TXT"),
                       kNoChange + updateLines(readText(folderPath + "/OUT0.TXT")));
    // Named as its folder entry names it (find first's 8.3 name), the folder part as given.
    result.expectEqual("ADISET again: nothing to do", readText(folderPath + "/OUT2.TXT"),
                       std::string("..\\stale\\") + kNoChange);
    std::string after = readText(folderPath + "/AFTER.TXT");
    if (after.find("Resident copy on interrupt 69h: same settings as the file") == std::string::npos) {
      result.fail("ADIINFO after ADISET: " + after);
    }
  };
  return session;
}

// The guide's way to set one value on DOS, whose command line splits at blanks: the line made
// with ECHO (a blank before its ">" and all), then given as standard input.
SessionCase echoCase() {
  SessionCase session;
  session.folder = "ECHO";
  session.prepare = [](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.IMG", driverImage(residentTestDriver(sampleMultiModeDriver(), 0x6B)));
    batch +=
        "cd \\ECHO\r\n"
        "ECHO Cursor Color: 14 > NEW.TXT\r\n"
        "C:\\TESTRUN.COM C:\\ADISET.COM DRV.COM < NEW.TXT > OUT1.TXT\r\n"
        "cd \\\r\n";
  };
  session.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "0");
    result.expectEqual("output", readText(folderPath + "/OUT1.TXT"), "Cursor Color: 7 -> 14\r\n");
    Bytes expected = readFile(folderPath + "/DRV.ORG");
    expected[sampleMultiModeDriver().colorsPtr - 0x100u + 23 + 1] = 14;
    result.expectBytes("the file", readFile(folderPath + "/DRV.COM"), expected);
  };
  return session;
}

}  // namespace

std::vector<SessionCase> adisetSession() { return {twinCase(), staleCopyCase(), echoCase()}; }

}  // namespace doscases
