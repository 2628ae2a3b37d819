// freedos_cases prepare|check kernel|typed BOOT_FOLDER: writes the cases of a FreeDOS session
// into BOOT_FOLDER (see Boot) with the batch file C/SESSION.BAT, or checks what the session left
// there after the runner copied drive C: back. freedos_cases type typed BOOT_FOLDER SOCKET types
// the typed session's keys through QEMU's monitor while the machine runs. One line per case and
// the failed checks; exit code 1 when a check failed.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "freedos_cases.h"

namespace freedoscases {

void markReadOnly(const Boot& boot, const std::string& pathOnC) {
  std::ofstream list(boot.folder + "/READONLY.TXT", std::ios::app);
  list << pathOnC << "\n";
}

HostRun runHost(const std::string& folder, const std::string& program,
                const std::string& arguments, const std::string& input) {
  std::string command = "mkdir -p '" + folder + "' && cd '" + folder + "' && '" + program + "' " +
                        arguments + " < " + input + " > HOSTOUT.TXT 2>&1; echo $? > HOSTEXIT.TXT";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "freedos_cases: cannot run %s\n", program.c_str());
    std::exit(2);
  }
  HostRun run{readText(folder + "/HOSTOUT.TXT"), std::atoi(readText(folder + "/HOSTEXIT.TXT").c_str())};
  std::remove((folder + "/HOSTOUT.TXT").c_str());
  std::remove((folder + "/HOSTEXIT.TXT").c_str());
  return run;
}

}  // namespace freedoscases

using namespace freedoscases;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: freedos_cases prepare|check kernel|typed BOOT_FOLDER\n"
               "       freedos_cases type typed BOOT_FOLDER SOCKET\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  std::string mode = argv[1];
  std::string session = argv[2];
  Boot boot{argv[3]};
  if (mode == "type") return argc == 5 && session == "typed" ? typeSession(boot, argv[4]) : usage();
  if (argc != 4) return usage();
  std::vector<SessionCase> cases;
  if (session == "kernel") {
    cases = kernelSession(boot);
  } else if (session == "typed") {
    cases = typedSession(boot);
  } else {
    return usage();
  }

  if (mode == "prepare") {
    makeFolder(boot.driveC());
    makeFolder(boot.folder + "/HOST");
    makeFolder(boot.folder + "/SNAPS");
    prepareSession(cases, boot.driveC());
    return 0;
  }
  if (mode != "check") return usage();
  return checkSession(cases, boot.driveC(), session) == 0 ? 0 : 1;
}
