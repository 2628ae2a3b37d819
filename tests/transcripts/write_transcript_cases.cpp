// Writes every transcript case as a folder, for runners on other targets (DOSBox):
//   write_transcript_cases DIR
// makes DIR/<id>/ holding
//   CASE.TXT     the case's title
//   DRIVER.NAM   the driver file's name (absent when the case has no driver file)
//   <name>       the driver file as it is before the run
//   INPUT.TXT    the answers, one per line, "\n" line ends
//   EXPECT.TXT   the expected standard output, "\n" line ends
//   EXIT.TXT     the expected exit code in decimal
//   AFTER.BIN    the expected driver file after the run
//   HOSTONLY     present when the case needs a host file system (long names)
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "driver_builder.h"
#include "transcript_cases.h"

namespace {

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_transcript_cases DIR\n");
    return 2;
  }
  std::string root = argv[1];
  mkdir(root.c_str(), 0755);
  bool ok = true;
  for (const TranscriptCase& c : transcriptCases()) {
    std::string dir = root + "/" + c.id;
    mkdir(dir.c_str(), 0755);
    ok &= writeText(dir + "/CASE.TXT", c.title + "\n");
    if (!c.driverName.empty()) {
      ok &= writeText(dir + "/DRIVER.NAM", c.driverName);
      ok &= writeFileBytes(dir + "/" + c.driverName, c.driver);
    }
    ok &= writeText(dir + "/INPUT.TXT", c.answers);
    ok &= writeText(dir + "/EXPECT.TXT", c.expectedScreen);
    ok &= writeText(dir + "/EXIT.TXT", std::to_string(c.expectedExitCode) + "\n");
    ok &= writeFileBytes(dir + "/AFTER.BIN", c.driverAfter);
    if (c.hostOnly) ok &= writeText(dir + "/HOSTONLY", "");
  }
  if (!ok) std::fprintf(stderr, "write_transcript_cases: cannot write below %s\n", argv[1]);
  return ok ? 0 : 1;
}
