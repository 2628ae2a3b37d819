// In-process harness for adiinstall: a scripted terminal, an in-memory file system and a
// simulated real-mode memory stand in for the three platform seams, and one call runs the whole
// program (or a single stage) against them and reports what it did.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace harness {

// ---- Scripted terminal ------------------------------------------------------------------------

// Everything that appeared on the console, output and echoed input alike, with the foreground
// colour each character was shown in.
struct Screen {
  std::string text;
  std::vector<std::uint8_t> colors;

  // The text with "{n}" in front of every run of characters shown in colour n.
  std::string marked() const;
};

constexpr std::uint8_t kConsoleStartColor = 7;

// Input comes from script; once it is used up the console reports the end of input.
void terminalScript(const std::string& script);
// The break key is pressed during the n-th console access (writes and character reads counted
// from 1; 0: before the program starts; negative: never). A read during which it is pressed
// reports the break; a write still completes.
void terminalBreakAt(long access);
const Screen& terminalScreen();
std::uint8_t terminalColor();
long terminalAccesses();

// ---- In-memory file system --------------------------------------------------------------------

struct FileFaults {
  bool failRead = false;    // every read reports a failure
  bool failReopen = false;  // the save's reopen fails
  bool inUse = false;       // every file that exists is held by another program
  long writeBudget = -1;    // bytes the medium takes in all; negative: no limit
  bool failWrite = false;   // a write reports a failure (after transferring what the budget allows)
};

void filesClear();
void fileStore(const std::string& name, const std::vector<std::uint8_t>& bytes,
               bool readOnly = false);
std::vector<std::uint8_t> fileContents(const std::string& name);
FileFaults& fileFaults();
int openFileCount();
// Names passed to fileOpenExisting and to fileReopen, in order.
const std::vector<std::string>& fileOpenLog();
const std::vector<std::string>& fileReopenLog();

// ---- Simulated real-mode memory ---------------------------------------------------------------

constexpr std::uint32_t kMemorySize = 1u << 20;

struct MemoryWrite {
  std::uint32_t address;
  std::uint8_t value;
  std::uint8_t previous;  // what the address held before this write
};

std::uint32_t linearAddress(std::uint16_t segment, std::uint16_t offset);
// Zeroes the memory and forgets the writes of the program.
void memoryClear();
// Set-up access that is not counted as a write of the program.
void memoryPoke(std::uint32_t address, std::uint8_t value);
std::uint8_t memoryPeek(std::uint32_t address);
void setVector(std::uint8_t vectorNumber, std::uint16_t segment, std::uint16_t offset = 0);
// Places a driver as DOS loads a .COM program: file byte x at segment:0x100 + x.
void placeResidentCopy(std::uint16_t segment, const std::vector<std::uint8_t>& driverBytes);
std::vector<std::uint8_t> memorySnapshot();
// Every writeMemoryByte of the program, in order.
const std::vector<MemoryWrite>& memoryWrites();

// ---- Running the program ----------------------------------------------------------------------

// Exit codes of the harness itself, besides the program's own.
constexpr int kStageReturned = -1;      // runStage: the stage returned normally
constexpr int kAskedForever = -2;       // the program kept reading after the end of input
constexpr int kOutputWithoutEnd = -3;   // the program kept writing without bound

struct RunSetup {
  std::string fileName = "MXDRVR.COM";
  std::vector<std::uint8_t> fileBytes;
  bool fileReadOnly = false;
  std::string answers;                 // the whole keyboard input, line ends included
  std::function<void()> placeMemory;   // fills the simulated memory before the run
  FileFaults faults;
  long breakAtAccess = -1;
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
