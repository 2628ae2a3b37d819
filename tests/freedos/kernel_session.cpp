// The kernel session: what a real DOS kernel decides, run from a batch file with the exit codes
// taken from ERRORLEVEL. The installer's dialogue from answers files (CR LF lines) on both
// layouts against the host program given the same driver and answers (LF lines); a read-only
// driver, which the kernel refuses to open for writing; a save onto a write-protected diskette,
// which raises a real critical error; input from NUL; TGAINFO against the host program; the
// sample driver resident, seen by ADIINFO and dumped from memory after the installer's update.
#include "freedos_cases.h"
#include "transcript_cases.h"

namespace freedoscases {

namespace {

using transcripts::TranscriptCase;

const std::string kHostInstaller = ADIINSTALL_PATH;
const std::string kHostInfo = ADIINFO_PATH;
const std::string kHostTgaInfo = TGAINFO_PATH;
const std::string kSampleDir = SAMPLE_DIR;

// The batch line that records the exit code of the program before it, as ERRORLEVEL.
std::string exitLine(const std::string& name) { return "echo %ERRORLEVEL%> " + name + "\r\n"; }

std::string errorlevelOf(const std::string& path) {
  return withoutCarriageReturns(readText(path));
}

TranscriptCase transcript(const std::string& id) {
  for (const TranscriptCase& c : transcripts::transcriptCases()) {
    if (c.id == id) return c;
  }
  std::fprintf(stderr, "freedos_cases: no transcript %s\n", id.c_str());
  std::exit(2);
}

// The installer on a transcript's driver and answers, standard input from IN.TXT or a device;
// the host program's run of the same is the expectation.
SessionCase dialogueCase(const Boot& boot, const TranscriptCase& c, const std::string& folder,
                         const std::string& dosInput, const std::string& hostInput) {
  SessionCase s;
  s.folder = folder;
  s.prepare = [boot, c, folder, dosInput, hostInput](const std::string& folderPath,
                                                     std::string& batch) {
    std::string host = boot.host(folder);
    makeFolder(host);
    if (!c.driverName.empty()) {
      writeFile(folderPath + "/" + c.driverName, c.driver);
      writeFile(host + "/" + c.driverName, c.driver);
    }
    writeText(folderPath + "/IN.TXT", withCarriageReturns(c.answers));
    writeText(host + "/IN.TXT", c.answers);
    HostRun run = runHost(host, kHostInstaller, "", hostInput);
    writeText(host + "/OUT.TXT", run.output);
    writeText(host + "/EXIT.TXT", std::to_string(run.exitCode) + "\n");
    batch += "cd \\" + folder + "\r\nC:\\ADIINST.COM < " + dosInput + " > OUT.TXT\r\n" +
             exitLine("EXIT.TXT") + "cd \\\r\n";
  };
  s.check = [boot, c, folder](const std::string& folderPath, CaseResult& result) {
    std::string host = boot.host(folder);
    if (readText(host + "/OUT.TXT").empty()) result.fail("the host program wrote nothing");
    result.expectEqual("exit code (ERRORLEVEL)", errorlevelOf(folderPath + "/EXIT.TXT"),
                       readText(host + "/EXIT.TXT"));
    result.expectEqual("output against the host program's",
                       withoutCarriageReturns(readText(folderPath + "/OUT.TXT")),
                       readText(host + "/OUT.TXT"));
    if (!c.driverName.empty()) {
      result.expectBytes(c.driverName + " against the host program's",
                         readFile(folderPath + "/" + c.driverName),
                         readFile(host + "/" + c.driverName));
    } else if (fileExists(folderPath + "/MXDRVR.COM")) {
      result.fail("MXDRVR.COM was created");
    }
  };
  return s;
}

// An ADIINFO report: the host program's report of the same file, and the resident line.
void expectInfo(CaseResult& result, const std::string& what, const std::string& dosOutput,
                const std::string& hostOutput, const std::string& residentLine) {
  std::vector<std::string> residentLines;
  result.expectEqual(what + ": the report but the resident line",
                     withoutResidentLines(dosOutput, &residentLines), hostOutput);
  std::string actual;
  for (const std::string& line : residentLines) actual += line + "\n";
  result.expectEqual(what + ": resident line", actual, residentLine + "\n");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) {
    std::fprintf(stderr, "freedos_cases: \"%s\" not in the transcript\n", from.c_str());
    std::exit(2);
  }
  return text.replace(at, from.size(), to);
}

const std::string kSuccessTail = "\nAutoCAD ADI driver was successfully modified!\n\n";

// A read-only driver file: the kernel refuses the open for writing, so the installer reports the
// file missing and changes nothing; ADIINFO, which only reads, reports it.
SessionCase readOnlyCase(const Boot& boot) {
  SessionCase s;
  s.folder = "RDONLY";
  Bytes driver = buildDriver(sampleMultiModeDriver());
  s.prepare = [boot, driver](const std::string& folderPath, std::string& batch) {
    makeFolder(boot.host("RDONLY"));
    writeFile(folderPath + "/DRV.COM", driver);
    markReadOnly(boot, "RDONLY/DRV.COM");
    std::vector<std::string> answers(28, "");
    answers[0] = "DRV.COM";
    writeText(folderPath + "/IN.TXT", dosLines(answers));
    writeFile(boot.host("RDONLY") + "/DRV.COM", driver);
    writeText(boot.host("RDONLY") + "/INFO.TXT",
              runHost(boot.host("RDONLY"), kHostInfo, "DRV.COM", "/dev/null").output);
    batch += "cd \\RDONLY\r\nC:\\ADIINST.COM < IN.TXT > OUT.TXT\r\n" + exitLine("EXIT.TXT") +
             "C:\\ADIINFO.COM DRV.COM > INFO.TXT\r\n" + exitLine("EXITI.TXT") + "cd \\\r\n";
  };
  s.check = [boot, driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code (ERRORLEVEL)", errorlevelOf(folderPath + "/EXIT.TXT"), "1\n");
    result.expectEqual("output", withoutCarriageReturns(readText(folderPath + "/OUT.TXT")),
                       replaced(transcript("NONAME").expectedScreen, "SUNSET.DRV", "DRV.COM"));
    result.expectBytes("DRV.COM", readFile(folderPath + "/DRV.COM"), driver);
    result.expectEqual("ADIINFO: exit code (ERRORLEVEL)", errorlevelOf(folderPath + "/EXITI.TXT"),
                       "0\n");
    expectInfo(result, "ADIINFO", readText(folderPath + "/INFO.TXT"),
               readText(boot.host("RDONLY") + "/INFO.TXT"), "Resident copy on interrupt 60h: none");
  };
  return s;
}

// The driver on a write-protected diskette in drive B:: the dialogue runs, the save's write
// raises a critical error, which the installer fails itself rather than asking the user.
SessionCase writeProtectedCase(const Boot& boot) {
  SessionCase s;
  s.folder = "WPROT";
  Bytes driver = buildDriver(sampleMultiModeDriver());
  s.prepare = [boot, driver](const std::string& folderPath, std::string& batch) {
    makeFolder(boot.driveB());
    writeFile(boot.driveB() + "/DRV.COM", driver);
    std::vector<std::string> answers(28, "");
    answers[0] = "B:DRV.COM";
    writeText(folderPath + "/IN.TXT", dosLines(answers));
    batch += "cd \\WPROT\r\nC:\\ADIINST.COM < IN.TXT > OUT.TXT\r\n" + exitLine("EXIT.TXT") +
             "cd \\\r\n";
  };
  s.check = [boot, driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code (ERRORLEVEL)", errorlevelOf(folderPath + "/EXIT.TXT"), "1\n");
    result.expectEqual("output", withoutCarriageReturns(readText(folderPath + "/OUT.TXT")),
                       replaced(transcript("KEEPALL").expectedScreen, kSuccessTail,
                                "\nDisk file I/O error, could not write file.\n"));
    result.expectBytes("B:DRV.COM", readFile(boot.driveB() + "/DRV.COM"), driver);
  };
  return s;
}

// TGAINFO on the sample image, on a missing one and with input from NUL, against the host
// program on the same file and input.
SessionCase tgainfoCase(const Boot& boot) {
  struct Run {
    std::string arguments, dosInput, hostInput;
  };
  const std::vector<Run> runs = {{"SUNSET.TGA", "NUL", "/dev/null"},
                                 {"NOPE.TGA", "NUL", "/dev/null"},
                                 {"", "NUL", "/dev/null"}};
  SessionCase s;
  s.folder = "TGA";
  s.prepare = [boot, runs](const std::string& folderPath, std::string& batch) {
    Bytes image = readFile(kSampleDir + "/SUNSET.TGA");
    if (image.empty()) {
      std::fprintf(stderr, "freedos_cases: no sample image in %s\n", kSampleDir.c_str());
      std::exit(2);
    }
    makeFolder(boot.host("TGA"));
    writeFile(folderPath + "/SUNSET.TGA", image);
    writeFile(boot.host("TGA") + "/SUNSET.TGA", image);
    batch += "cd \\TGA\r\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
      std::string n = std::to_string(i + 1);
      HostRun run = runHost(boot.host("TGA"), kHostTgaInfo, runs[i].arguments, runs[i].hostInput);
      writeText(boot.host("TGA") + "/OUT" + n + ".TXT", run.output);
      writeText(boot.host("TGA") + "/EXIT" + n + ".TXT", std::to_string(run.exitCode) + "\n");
      batch += "C:\\TGAINFO.COM " + runs[i].arguments + " < " + runs[i].dosInput + " > OUT" + n +
               ".TXT\r\n" + exitLine("EXIT" + n + ".TXT");
    }
    batch += "cd \\\r\n";
  };
  s.check = [boot, runs](const std::string& folderPath, CaseResult& result) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      std::string n = std::to_string(i + 1);
      std::string what = "TGAINFO " + runs[i].arguments + " < " + runs[i].dosInput;
      if (readText(boot.host("TGA") + "/OUT" + n + ".TXT").empty()) {
        result.fail(what + ": the host program wrote nothing");
      }
      result.expectEqual(what + ": exit code (ERRORLEVEL)",
                         errorlevelOf(folderPath + "/EXIT" + n + ".TXT"),
                         readText(boot.host("TGA") + "/EXIT" + n + ".TXT"));
      result.expectEqual(what + ": output against the host program's",
                         withoutCarriageReturns(readText(folderPath + "/OUT" + n + ".TXT")),
                         readText(boot.host("TGA") + "/OUT" + n + ".TXT"));
    }
  };
  return s;
}

// The build's sample driver made resident, ADIINFO before and after, the installer's update of
// the file and the copy, and the copy dumped through its vector.
SessionCase sampleResidentCase(const Boot& boot) {
  SessionCase s;
  s.folder = "SAMPLE";
  s.prepare = [boot](const std::string& folderPath, std::string& batch) {
    Bytes sample = readFile(kSampleDir + "/MXDRVR.COM");
    if (sample.empty()) {
      std::fprintf(stderr, "freedos_cases: no sample driver in %s\n", kSampleDir.c_str());
      std::exit(2);
    }
    std::string host = boot.host("SAMPLE");
    makeFolder(host);
    writeFile(folderPath + "/MXDRVR.COM", sample);
    writeFile(host + "/MXDRVR.COM", sample);
    writeText(host + "/INFO0.TXT", runHost(host, kHostInfo, "", "/dev/null").output);
    std::string answers;
    for (const std::string& line : sampleEditAnswers()) answers += line + "\n";
    writeText(host + "/IN.TXT", answers);
    writeText(folderPath + "/IN.TXT", withCarriageReturns(answers));
    HostRun edit = runHost(host, kHostInstaller, "", "IN.TXT");
    writeText(host + "/EXITE.TXT", std::to_string(edit.exitCode) + "\n");
    writeText(host + "/INFO2.TXT", runHost(host, kHostInfo, "", "/dev/null").output);
    batch += "cd \\SAMPLE\r\n"
             "C:\\ADIINFO.COM > INFO0.TXT\r\n" + exitLine("EXITI0.TXT") +
             "MXDRVR.COM > LOAD.TXT\r\n" + exitLine("EXITL.TXT") +
             "C:\\ADIINFO.COM > INFO1.TXT\r\n" + exitLine("EXITI1.TXT") +
             "C:\\ADIINST.COM < IN.TXT > EDIT.TXT\r\n" + exitLine("EXITE.TXT") +
             "C:\\ADIINFO.COM > INFO2.TXT\r\n" + exitLine("EXITI2.TXT") +
             "C:\\DUMPRES.COM 60 > RES60.BIN\r\n"
             "cd \\\r\n";
  };
  s.check = [boot](const std::string& folderPath, CaseResult& result) {
    std::string host = boot.host("SAMPLE");
    auto file = [&folderPath](const std::string& name) { return readText(folderPath + "/" + name); };
    result.expectEqual("sample driver: exit code (ERRORLEVEL)", errorlevelOf(folderPath + "/EXITL.TXT"), "0\n");
    result.expectEqual("sample driver: output", file("LOAD.TXT"),
                       dosLines({"AutoCAD ADI driver installed, resident on interrupt 60h."}));
    const char* residentLines[] = {"none", "same settings as the file", "same settings as the file"};
    const char* hostReports[] = {"INFO0.TXT", "INFO0.TXT", "INFO2.TXT"};
    for (int i = 0; i < 3; ++i) {
      std::string n = std::to_string(i);
      result.expectEqual("ADIINFO " + n + ": exit code (ERRORLEVEL)",
                         errorlevelOf(folderPath + "/EXITI" + n + ".TXT"), "0\n");
      expectInfo(result, "ADIINFO " + n, file("INFO" + n + ".TXT"),
                 readText(host + "/" + hostReports[i]),
                 std::string("Resident copy on interrupt 60h: ") + residentLines[i]);
    }
    result.expectEqual("installer: exit code (ERRORLEVEL)", errorlevelOf(folderPath + "/EXITE.TXT"),
                       readText(host + "/EXITE.TXT"));
    expectResidentUpdate(result, file("EDIT.TXT"));
    Bytes edited = readFile(host + "/MXDRVR.COM");
    result.expectBytes("MXDRVR.COM against the host program's", readFile(folderPath + "/MXDRVR.COM"),
                       edited);
    result.expectBytes("the host program's MXDRVR.COM", edited, buildDriver(editedSample()));
    // The copy holds the edited settings; its active colour table, which only the resident
    // update writes, is the edited one (AutoCAD mode 2 has 16 colours).
    DriverDescription resident = editedSample();
    resident.activeColors = resident.colors;
    result.expectBytes("resident copy at vector 60h", readFile(folderPath + "/RES60.BIN"),
                       driverImage(resident));
  };
  return s;
}

}  // namespace

std::vector<SessionCase> kernelSession(const Boot& boot) {
  std::vector<SessionCase> session;
  // Both layouts, the errors and the ends of input of the transcripts that DOS can run.
  for (const TranscriptCase& c : transcripts::transcriptCases()) {
    if (!c.hostOnly) session.push_back(dialogueCase(boot, c, c.id, "IN.TXT", "IN.TXT"));
  }
  session.push_back(dialogueCase(boot, transcript("EOFNAME"), "EOFNUL", "NUL", "/dev/null"));
  session.push_back(readOnlyCase(boot));
  session.push_back(writeProtectedCase(boot));
  session.push_back(tgainfoCase(boot));
  // Last: it leaves the sample driver resident on vector 60h.
  session.push_back(sampleResidentCase(boot));
  return session;
}

}  // namespace freedoscases
