// dos_cases prepare|check SESSION FOLDER: writes the files and the batch file SESSION.BAT of a
// DOSBox test session into FOLDER (mounted as C: in DOSBox), or checks what the session left
// there. Prints one line per case and the failed checks; exit code 1 when a check failed.
#include <cstdio>
#include <cstring>

#include "dos_cases.h"

using namespace doscases;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: dos_cases prepare|check "
               "resident|transcripts|tgainfo|adiinfo|adiset|sample|memory|editing|video|guards|"
               "guards-c FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  std::string mode = argv[1];
  std::string session = argv[2];
  std::string folder = argv[3];
  std::vector<SessionCase> cases;
  if (session == "resident") {
    cases = residentSession();
  } else if (session == "transcripts") {
    cases = transcriptSession();
  } else if (session == "tgainfo") {
    cases = tgainfoSession();
  } else if (session == "adiinfo") {
    cases = adiinfoSession();
  } else if (session == "adiset") {
    cases = adisetSession();
  } else if (session == "sample") {
    cases = sampleSession();
  } else if (session == "memory") {
    cases = memorySession();
  } else if (session == "editing") {
    cases = editingSession();
  } else if (session == "video") {
    cases = videoSession();
  } else if (session == "guards") {
    cases = fileGuardSession();
  } else if (session == "guards-c") {
    cases = fileGuardSession(false);
  } else {
    return usage();
  }

  if (mode == "prepare") {
    prepareSession(cases, folder);
    return 0;
  }
  if (mode != "check") return usage();

  int failed = checkSession(cases, folder, session);
  if (session == "transcripts") {
    std::string skipped;
    for (const std::string& id : hostOnlyTranscripts()) skipped += " " + id;
    if (!skipped.empty()) std::printf("transcripts for the host only, not run on DOS:%s\n", skipped.c_str());
  }
  return failed == 0 ? 0 : 1;
}
