// The host transcripts of adiinstall run against ADIINST.COM in DOSBox, with the answers on
// redirected standard input: the same output (CR LF line ends aside), exit code and driver file.
// Cases that need a host file system (names beyond 8.3) are left out. Two cases more: an answer
// line longer than any typed one, and standard input from the NUL device.
#include "dos_cases.h"
#include "transcript_cases.h"

namespace doscases {

using namespace transcripts;

namespace {

bool fitsDosFolderName(const std::string& id) {
  if (id.empty() || id.size() > 8) return false;
  for (char c : id) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> hostOnlyTranscripts() {
  std::vector<std::string> ids;
  for (const TranscriptCase& c : transcriptCases()) {
    if (c.hostOnly) ids.push_back(c.id);
  }
  return ids;
}

namespace {

// The case run with standard input from input: its answers file IN.TXT, or a device.
SessionCase sessionCase(const TranscriptCase& c, const std::string& folder,
                        const std::string& input) {
  SessionCase s;
  s.folder = folder;
  s.prepare = [c, folder, input](const std::string& folderPath, std::string& batch) {
    if (!fitsDosFolderName(folder)) {
      std::fprintf(stderr, "dos_cases: transcript id %s is no DOS folder name\n", folder.c_str());
      std::exit(2);
    }
    if (!c.driverName.empty()) writeFile(folderPath + "/" + c.driverName, c.driver);
    writeText(folderPath + "/IN.TXT", c.answers);
    batch += "cd \\" + folder + "\r\nC:\\TESTRUN.COM C:\\ADIINST.COM < " + input +
             " > OUT.TXT\r\ncd \\\r\n";
  };
  s.check = [c](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"),
                       std::to_string(c.expectedExitCode));
    result.expectEqual("output", withoutCarriageReturns(readText(folderPath + "/OUT.TXT")),
                       c.expectedScreen);
    if (!c.driverName.empty()) {
      result.expectBytes(c.driverName, readFile(folderPath + "/" + c.driverName), c.driverAfter);
    } else if (fileExists(folderPath + "/MXDRVR.COM")) {
      result.fail("MXDRVR.COM was created");
    }
  };
  return s;
}

}  // namespace

std::vector<SessionCase> transcriptSession() {
  std::vector<SessionCase> session;
  for (const TranscriptCase& c : transcriptCases()) {
    if (!c.hostOnly) session.push_back(sessionCase(c, c.id, "IN.TXT"));
  }
  // A line longer than any typed one is no answer: the run ends as at the end of its input, with
  // the screen and exit code of the case whose input ends at the name prompt.
  for (const TranscriptCase& c : transcriptCases()) {
    if (c.id != "EOFNAME") continue;
    TranscriptCase longLine = c;
    longLine.answers = std::string((std::size_t{1} << 20) + 1, 'A') + "\n";
    session.push_back(sessionCase(longLine, "LONGLINE", "IN.TXT"));
  }
  // Input from NUL has ended at once, as an empty answers file has; DOSBox answers every read
  // from NUL with a full count of bytes and no line end. Last in the session: a program that
  // waits for NUL for ever holds up every case after it.
  for (const TranscriptCase& c : transcriptCases()) {
    if (c.id == "EOFNAME") session.push_back(sessionCase(c, "EOFNUL", "NUL"));
  }
  return session;
}

}  // namespace doscases
