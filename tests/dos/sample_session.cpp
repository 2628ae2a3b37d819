// The walkthrough of the DOS distribution, from the unpacked zip, as a user would run it: the
// sample driver (the one the build writes, build/sample/MXDRVR.COM) goes resident, a second run
// reports the copy in memory with its settings and installs nothing, the installer edits the
// file and the resident copy, and a third run shows the edit, as does a fourth from the unedited
// file, since what it shows is read from memory. ADIINFO checks the resident copy on the way:
// none before the driver is loaded, the file's settings after loading and after the edit, and
// the settings edited where the unedited file is put back.
#include "dos_cases.h"

namespace doscases {

namespace {

// The line of MEM's report that gives the free conventional memory.
std::string freeMemoryLine(const std::string& report) {
  std::size_t at = report.find("free conventional memory");
  if (at == std::string::npos) return "";
  std::size_t start = report.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return report.substr(start, report.find_first_of("\r\n", at) - start);
}

std::string heldSettings(const std::string& acad, const std::string& shade256,
                         const std::string& statusLines) {
  return dosLines({
      "AutoCAD ADI driver already resident on interrupt 60h, not installed again.",
      "Settings held in memory:",
      "   Interrupt vector no       60h",
      "   AutoCAD mode (menu)         " + acad,
      "   AutoShade mode index        0",
      "   AutoShade 256 colors        " + shade256,
      "   Status Lines                " + statusLines,
      "   Screen Menu Characters      8",
      "   Command Prompt Lines        4",
      "   Colors: ADIINFO names each one and whether the file's differ.",
  });
}

// Each run of a program records its exit code as EXITn.TXT; MEMn.TXT is MEM's report after it.
SessionCase sampleCase() {
  SessionCase session;
  // The distribution zip is unpacked into the session folder (tests/dos/run.sh): the walkthrough
  // runs in its documentation folder, with the installer from its BIN folder.
  session.folder = "DOC/ADITOOLS";
  session.prepare = [](const std::string& folderPath, std::string& batch) {
    Bytes sample = readFile(folderPath + "/MXDRVR.COM");
    if (!sample.empty()) writeFile(folderPath + "/MXDRVR.ORG", sample);
    writeText(folderPath + "/IN.TXT", dosLines(sampleEditAnswers()));
    batch += "cd \\DOC\\ADITOOLS\r\n"
             "C:\\TESTRUN.COM C:\\BIN\\ADIINFO.COM > INFO0.TXT\r\n"
             "ren EXIT.TXT EXITI0.TXT\r\n"
             "MEM > MEM0.TXT\r\n"
             "C:\\TESTRUN.COM MXDRVR.COM > FIRST.TXT\r\n"
             "ren EXIT.TXT EXIT1.TXT\r\n"
             "C:\\TESTRUN.COM C:\\BIN\\ADIINFO.COM > INFO1.TXT\r\n"
             "ren EXIT.TXT EXITI1.TXT\r\n"
             "MEM > MEM1.TXT\r\n"
             "C:\\TESTRUN.COM MXDRVR.COM > AGAIN.TXT\r\n"
             "ren EXIT.TXT EXIT2.TXT\r\n"
             "MEM > MEM2.TXT\r\n"
             "C:\\TESTRUN.COM C:\\BIN\\ADIINST.COM < IN.TXT > EDIT.TXT\r\n"
             "ren EXIT.TXT EXIT3.TXT\r\n"
             "C:\\TESTRUN.COM MXDRVR.COM > EDITED.TXT\r\n"
             "ren EXIT.TXT EXIT4.TXT\r\n"
             "C:\\TESTRUN.COM C:\\BIN\\ADIINFO.COM > INFO2.TXT\r\n"
             "ren EXIT.TXT EXITI2.TXT\r\n"
             "MEM > MEM4.TXT\r\n"
             "ren MXDRVR.COM EDITED.COM\r\n"
             "copy MXDRVR.ORG MXDRVR.COM > NUL\r\n"
             "C:\\TESTRUN.COM C:\\BIN\\ADIINFO.COM > INFO3.TXT\r\n"
             "ren EXIT.TXT EXITI3.TXT\r\n"
             "C:\\TESTRUN.COM MXDRVR.COM > ORIGINAL.TXT\r\n"
             "ren EXIT.TXT EXIT5.TXT\r\n"
             "C:\\DUMPRES.COM 60 > RES60.BIN\r\n"
             "cd \\\r\n";
  };
  session.check = [](const std::string& folderPath, CaseResult& result) {
    auto file = [&folderPath](const std::string& name) { return readText(folderPath + "/" + name); };
    if (file("MXDRVR.ORG").empty()) result.fail("the distribution's MXDRVR.COM was not unpacked");

    result.expectEqual("first run: exit code", file("EXIT1.TXT"), "0");
    result.expectEqual("first run: output", file("FIRST.TXT"),
                       dosLines({"AutoCAD ADI driver installed, resident on interrupt 60h."}));

    result.expectEqual("second run: exit code", file("EXIT2.TXT"), "1");
    result.expectEqual("second run: output", file("AGAIN.TXT"), heldSettings("3", "0", "3"));

    std::string before = freeMemoryLine(file("MEM0.TXT"));
    std::string installed = freeMemoryLine(file("MEM1.TXT"));
    if (before.empty() || installed.empty()) result.fail("MEM reported no free memory");
    if (before == installed) result.fail("free memory unchanged by going resident: " + before);
    result.expectEqual("free memory after the second run", freeMemoryLine(file("MEM2.TXT")), installed);
    result.expectEqual("free memory after the third run", freeMemoryLine(file("MEM4.TXT")), installed);

    result.expectEqual("installer: exit code", file("EXIT3.TXT"), "0");
    expectResidentUpdate(result, file("EDIT.TXT"));
    DriverDescription edited = editedSample();
    result.expectBytes("MXDRVR.COM after the installer", readFile(folderPath + "/EDITED.COM"),
                       buildDriver(edited));

    result.expectEqual("third run: exit code", file("EXIT4.TXT"), "1");
    std::string edits = heldSettings("2", "1", "6");
    result.expectEqual("third run: output", file("EDITED.TXT"), edits);
    result.expectEqual("run of the unedited file: exit code", file("EXIT5.TXT"), "1");
    result.expectEqual("run of the unedited file: output", file("ORIGINAL.TXT"), edits);

    // ADIINFO's last line on the way: not loaded, loaded, edited together, the original put back.
    const char* residentLines[] = {
        "none", "same settings as the file", "same settings as the file",
        "differs in AutoCAD Resolution, AutoShade Resolution, Status Lines, Graphics Area "
        "Background"};
    for (int i = 0; i < 4; ++i) {
      std::string run = "ADIINFO " + std::to_string(i) + ": ";
      std::string info = file("INFO" + std::to_string(i) + ".TXT");
      result.expectEqual(run + "exit code", file("EXITI" + std::to_string(i) + ".TXT"), "0");
      if (info.rfind("MXDRVR.COM: multi-mode driver\r\n", 0) != 0) result.fail(run + info);
      std::string last = std::string("Resident copy on interrupt 60h: ") + residentLines[i] + "\r\n";
      if (info.size() < last.size() || info.compare(info.size() - last.size(), last.size(), last) != 0) {
        result.fail(run + "does not end in " + last);
      }
      bool edited = i == 2;
      if (info.find(edited ? "Status Lines:   6\r\n" : "Status Lines:   3\r\n") == std::string::npos) {
        result.fail(run + "shows no status lines of the file read");
      }
    }

    // The resident copy holds the edited file's settings; its active colour table, which only
    // the resident update writes, now equals the edited one (AutoCAD mode 2 has 16 colours).
    DriverDescription resident = edited;
    resident.activeColors = edited.colors;
    result.expectBytes("resident copy at vector 60", readFile(folderPath + "/RES60.BIN"),
                       driverImage(resident));
  };
  return session;
}

}  // namespace

std::vector<SessionCase> sampleSession() { return {sampleCase()}; }

}  // namespace doscases
