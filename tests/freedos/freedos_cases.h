// The FreeDOS sessions of their own (tests/freedos/run.sh): the cases, the host programs they are
// compared with, and the typing through QEMU's monitor.
#pragma once

#include <string>
#include <vector>

#include "dos_cases.h"

namespace freedoscases {

using namespace doscases;

// A boot's folder: C/ holds drive C:'s files (the cases' folders), B/ those of the
// write-protected drive B:, READONLY.TXT the files of C: that the runner marks read-only, HOST/
// the host programs' runs, SNAPS/ the screens taken through the monitor.
struct Boot {
  std::string folder;
  std::string driveC() const { return folder + "/C"; }
  std::string driveB() const { return folder + "/B"; }
  std::string host(const std::string& name) const { return folder + "/HOST/" + name; }
  std::string snapshot(const std::string& name) const { return folder + "/SNAPS/" + name; }
};
void markReadOnly(const Boot& boot, const std::string& pathOnC);

// A host program run in FOLDER (made if missing) with standard input from the file or device
// INPUT: its output (standard output and error) and exit code.
struct HostRun {
  std::string output;
  int exitCode;
};
HostRun runHost(const std::string& folder, const std::string& program,
                const std::string& arguments, const std::string& input);

std::vector<SessionCase> kernelSession(const Boot& boot);
std::vector<SessionCase> typedSession(const Boot& boot);

// Types the typed session's keys through QEMU's monitor at the Unix socket: each key waits until
// its prompt shows on the screen. Returns 0 when every prompt came; failures on stderr.
int typeSession(const Boot& boot, const std::string& socketPath);

}  // namespace freedoscases
