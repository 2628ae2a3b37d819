// Transcript cases of adiinstall: a driver file, the answers typed, and the expected screen, exit
// code and driver file afterwards. The host test runs them against the real binary; the DOS
// test runs the same cases in DOSBox (tests/dos/transcript_session.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace transcripts {

struct TranscriptCase {
  std::string id;           // short upper-case name, also the case's folder name
  std::string title;        // what the case shows
  std::string driverName;   // the driver file's name on disk; empty: no driver file
  std::vector<std::uint8_t> driver;       // its bytes before the run
  std::string answers;      // standard input, "\n" line ends
  std::string expectedScreen;             // standard output, "\n" line ends
  int expectedExitCode;
  std::vector<std::uint8_t> driverAfter;  // the file's bytes after the run
  bool hostOnly;            // names or behaviour that only a host file system has
};

std::vector<TranscriptCase> transcriptCases();

}  // namespace transcripts
