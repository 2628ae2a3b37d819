// ADIINFO.COM in DOSBox: its reports are the host program's, line for line, with the resident
// line after each; the resident line with a driver not loaded, loaded, edited by the installer
// together with its copy, changed in the file alone, and with a driver of the other layout
// behind the vector; and a report painted on the screen. Drivers are the resident test driver
// (resident_driver.asm) around the sample settings.
#include <cstdio>
#include <cstdlib>

#include "dos_cases.h"
#include "run_program.h"

namespace doscases {

namespace {

// The host program's report of the same files, run in the case's folder (it only reads them).
// The arguments are the DOS command line's, names between single blanks.
std::string hostReport(const std::string& folderPath, const std::string& arguments) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < arguments.size();) {
    std::size_t end = arguments.find(' ', start);
    if (end == std::string::npos) end = arguments.size();
    if (end > start) words.push_back(arguments.substr(start, end - start));
    start = end + 1;
  }
  return test_support::runProgram(ADIINFO_PATH, words, folderPath, "").output;
}

// An ADIINFO run: its output file and the resident lines it must hold, the rest being the host's
// report of the same names.
struct InfoRun {
  std::string arguments;
  std::string output;  // OUTn.TXT; its exit code is EXITn.TXT
  std::string exitCode;
  std::vector<std::string> residentLines;
};

void runInfo(const InfoRun& run, int n, std::string& batch) {
  batch += "C:\\TESTRUN.COM C:\\ADIINFO.COM " + run.arguments + " > " + run.output + "\r\n" +
           "ren EXIT.TXT EXIT" + std::to_string(n) + ".TXT\r\n";
}

void checkInfo(const std::string& folderPath, const InfoRun& run, int n, CaseResult& result) {
  std::string what = "ADIINFO " + run.arguments;
  result.expectEqual(what + ": exit code",
                     readText(folderPath + "/EXIT" + std::to_string(n) + ".TXT"), run.exitCode);
  std::vector<std::string> residentLines;
  std::string output = readText(folderPath + "/" + run.output);
  std::string report = withoutResidentLines(output, &residentLines);
  result.expectEqual(what + ": the report but the resident lines", report,
                     hostReport(folderPath, run.arguments));
  std::string expected, actual;
  for (const std::string& line : run.residentLines) expected += line + "\n";
  for (const std::string& line : residentLines) actual += line + "\n";
  result.expectEqual(what + ": resident lines", actual, expected);
}

struct InfoCase {
  std::string folder;
  std::vector<std::pair<std::string, DriverDescription>> images;  // NAME.IMG, assembled to NAME.COM
  std::vector<std::string> batchBefore;  // lines run before ADIINFO
  std::vector<InfoRun> runs;
};

std::vector<InfoCase> infoCases() {
  std::string tooLong(80, 'N');
  auto sampleAt = [](std::uint8_t vector) {
    return residentTestDriver(sampleMultiModeDriver(), vector);
  };
  auto singleAt = [](std::uint8_t vector) {
    return residentTestDriver(sampleSingleModeDriver(), vector);
  };
  return {
      // Nothing is resident yet: vectors 60h and 63h lead into the interrupt vector table.
      {"REPORTS",
       {{"DRV", sampleAt(0x60)}, {"SINGLE", singleAt(0x63)}},
       {},
       {{"DRV.COM single missing " + tooLong, "OUT1.TXT", "1",
         {"Resident copy on interrupt 60h: none", "Resident copy on interrupt 63h: none"}}}},
      {"LOADED",
       {{"MXDRVR", sampleAt(0x61)}},
       {"MXDRVR > LOAD.TXT"},
       {{"", "OUT1.TXT", "0", {"Resident copy on interrupt 61h: same settings as the file"}}}},
      // The installer edits the file and the copy alike; the original file differs from the
      // copy in the four settings edited.
      {"CHANGED",
       {{"MXDRVR", sampleAt(0x62)}},
       {"MXDRVR > LOAD.TXT", "C:\\TESTRUN.COM C:\\ADIINST.COM < IN.TXT > EDIT.TXT",
        "ren EXIT.TXT EXIT0.TXT", "copy MXDRVR.ORG ORIG.COM > NUL"},
       {{"", "OUT1.TXT", "0", {"Resident copy on interrupt 62h: same settings as the file"}},
        {"ORIG.COM", "OUT2.TXT", "0",
         {"Resident copy on interrupt 62h: differs in AutoCAD Resolution, AutoShade Resolution, "
          "Status Lines, Graphics Area Background"}}}},
      // A single-mode driver is resident behind the multi-mode file's vector.
      {"OTHER",
       {{"RES", singleAt(0x64)}, {"DRV", sampleAt(0x64)}},
       {"RES > LOAD.TXT"},
       {{"DRV.COM", "OUT1.TXT", "0",
         {"Resident copy on interrupt 64h: another driver, laid out otherwise"}}}},
  };
}

SessionCase toSessionCase(const InfoCase& c) {
  SessionCase session;
  session.folder = c.folder;
  session.prepare = [c](const std::string& folderPath, std::string& batch) {
    for (const auto& image : c.images) {
      writeFile(folderPath + "/" + image.first + ".IMG", driverImage(image.second));
    }
    writeText(folderPath + "/IN.TXT", dosLines(sampleEditAnswers()));
    batch += "cd \\" + c.folder + "\r\n";
    for (const std::string& line : c.batchBefore) batch += line + "\r\n";
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      runInfo(c.runs[i], static_cast<int>(i + 1), batch);
    }
    batch += "cd \\\r\n";
  };
  session.check = [c](const std::string& folderPath, CaseResult& result) {
    if (fileExists(folderPath + "/EDIT.TXT")) {
      result.expectEqual("ADIINST: exit code", readText(folderPath + "/EXIT0.TXT"), "0");
    }
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      checkInfo(folderPath, c.runs[i], static_cast<int>(i + 1), result);
    }
  };
  return session;
}

// The report on the screen, painted directly: the lines that stay after scrolling, in the normal
// colour on the background the screen had.
SessionCase screenCase() {
  SessionCase session;
  session.folder = "SCREEN";
  session.prepare = [](const std::string& folderPath, std::string& batch) {
    DriverDescription driver = residentTestDriver(sampleMultiModeDriver(), 0x65);
    writeFile(folderPath + "/DRV.IMG", driverImage(driver));
    batch += "cd \\SCREEN\r\nC:\\TESTRUN.COM C:\\ADIINFO.COM DRV.COM\r\ncd \\\r\n";
  };
  session.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "0");
    Screen screen;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
      result.fail("no screen after the run (SCREEN.BIN)");
      return;
    }
    expectBackground(result, screen, 1);
    for (const std::string& row : {std::string("Screen Menu Characters:   8"),
                                   std::string("Dialog Line Drawing Color:   5"),
                                   std::string("Resident copy on interrupt 65h: none")}) {
      expectRow(result, screen, row, {{0, static_cast<int>(row.size()), 7}});
    }
  };
  return session;
}

}  // namespace

std::vector<SessionCase> adiinfoSession() {
  std::vector<SessionCase> session;
  for (const InfoCase& c : infoCases()) session.push_back(toSessionCase(c));
  session.push_back(screenCase());
  return session;
}

}  // namespace doscases
