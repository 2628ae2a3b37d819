// In-process harness for adiinstall: on the fake platform (a scripted console, an in-memory file
// system and a simulated real-mode memory) one call runs the whole program (or a single stage)
// and reports what it did.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace harness {

// ---- Running the program ----------------------------------------------------------------------

struct RunSetup {
  std::string fileName = "MXDRVR.COM";
  std::vector<std::uint8_t> fileBytes;
  bool fileReadOnly = false;
  std::string answers;                 // the whole keyboard input, line ends included
  std::function<void()> placeMemory;   // fills the simulated memory before the run
  FileFaults faults;
  long breakAtAccess = -1;
  bool breakAfterAnswers = false;      // the break key typed ahead after the last answer
  bool outputFails = false;            // the console takes no output (terminalOutputFails)
  bool snapshotMemory = true;
};

struct RunResult {
  int exitCode;
  Screen screen;
  std::uint8_t finalColor;
  std::vector<std::uint8_t> fileAfter;  // the driver file under fileName after the run
  std::vector<std::uint8_t> memoryBefore;
  std::vector<std::uint8_t> memoryAfter;
  std::vector<MemoryWrite> memoryWrites;
  int openFiles;  // file handles still open when the program ended
  long consoleAccesses;
};

RunResult runProgram(const RunSetup& setup);

struct StageSetup {
  std::vector<std::uint8_t> fileBytes;  // loaded into the image as the loader would
  std::string answers;
  std::int16_t colorCount = 0;
  std::function<void()> placeMemory;
};

struct StageResult {
  int exitCode;  // kStageReturned when the stage came back
  Screen screen;
  std::vector<std::uint8_t> imageBefore;  // the 4096 image bytes before and after the stage
  std::vector<std::uint8_t> imageAfter;
  std::vector<std::uint8_t> memoryBefore;
  std::vector<std::uint8_t> memoryAfter;
  std::vector<MemoryWrite> memoryWrites;
};

// Runs one stage (or any code of the core) on an image prepared as the sequence leaves it before
// the first editing stage: loaded, tag checked, tables located.
StageResult runStage(const std::function<void()>& stage, const StageSetup& setup);

// Runs body with terminalExit caught; returns the exit code, or kStageReturned.
int runGuarded(const std::function<void()>& body);

// Image or file offsets whose bytes differ, with their new values; a shorter or longer after
// counts missing bytes as -1.
std::map<std::size_t, int> changedBytes(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& after);

}  // namespace harness
