// QEMU's human monitor on a Unix socket: commands, their answers, and the machine's text screen
// and cursor read through it.
#pragma once

#include <string>

#include "dos_cases.h"

namespace freedoscases {

using namespace doscases;

class Monitor {
 public:
  // Connects to the socket, which QEMU may not have made yet; false after seconds without it.
  bool connect(const std::string& socketPath, int seconds);
  ~Monitor();
  // Sends one command line and returns what the monitor wrote before its next prompt; empty
  // with ok() false when the monitor went away.
  std::string command(const std::string& line);
  bool ok() const { return fd_ >= 0; }

  // The text screen (80 x 25 cells at B800:0000) and the cursor of page 0 (BIOS data area),
  // read with the machine stopped so that both belong to one moment.
  struct Snapshot {
    Screen screen;
    int cursorRow = -1;
    int cursorColumn = -1;
  };
  bool snapshot(Snapshot* snapshot);

 private:
  std::string readToPrompt();
  int fd_ = -1;
};

}  // namespace freedoscases
