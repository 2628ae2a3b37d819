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

// The dialogue of the sample multi-mode driver as the tests that act on its file type it: 28
// answers (the name, the vector, two menus, 3 configuration numbers, 21 colours), each with its
// line end: the name given, the vector set to 61 and every other value kept.
std::string answersNaming(const std::string& name);
// The same but the last answer, so that the program waits at its last prompt.
std::string answersUpToLastPrompt(const std::string& name = "");
// The driver's bytes with the vector those answers set.
std::vector<std::uint8_t> withVector61(std::vector<std::uint8_t> driver);
// Its last prompt, and how the output ends after the save.
extern const char kLastPrompt[];
extern const char kSuccessTail[];

bool endsWith(const std::string& text, const std::string& tail);

}  // namespace transcripts
