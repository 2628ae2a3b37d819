// The fake platform that the programs' cores are tested on, in process. One store of files held
// in memory (fake::platform.files) serves both programs' ways to files. For adiinstall: a
// scripted console that records text with its colour, the held file in that store with injected
// faults, and a simulated 1 MiB real-mode memory with an interrupt vector table (namespace
// harness). For tgainfo and adiinfo: the arguments, standard input from a text, standard output
// into a text, the store's files opened for reading only, chosen name limits, and a log of every
// file operation and output write in the order the core made them (namespace fake); adiinfo
// finds resident drivers in the simulated memory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "names.h"

namespace fake {

// A file of the store. Assigning the bytes alone makes a file that may be written.
struct StoredFile {
  StoredFile() = default;
  StoredFile(std::vector<std::uint8_t> fileBytes, bool onlyForReading = false)
      : bytes(std::move(fileBytes)), readOnly(onlyForReading) {}
  std::vector<std::uint8_t> bytes;
  bool readOnly = false;  // the held file cannot be opened, as for a file no one may write
};

}  // namespace fake

namespace harness {

// Exit codes of the harness itself, besides the program's own.
constexpr int kStageReturned = -1;      // runStage: the stage returned normally
constexpr int kAskedForever = -2;       // the program kept reading after the end of input
constexpr int kOutputWithoutEnd = -3;   // the program kept writing without bound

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
// From now on the console can take no output: every write shows nothing and reports so.
// The break key typed ahead after the whole script: pressed once its last character is read.
void terminalBreakAfterScript(bool typed);
void terminalOutputFails(bool fails);
const Screen& terminalScreen();
std::uint8_t terminalColor();
long terminalAccesses();

// ---- The held file, in the fake platform's file store ------------------------------------------
// adiinstall finds a file by its name as given.

struct FileFaults {
  bool failRead = false;    // every read reports a failure
  bool failReopen = false;  // the save's reopen fails
  bool inUse = false;       // every file that exists is held by another program
  long writeBudget = -1;    // bytes the medium takes in all; negative: no limit
  bool failWrite = false;   // a write reports a failure (after transferring what the budget allows)
};

// Empties the store and forgets the handles, logs, faults and writes.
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

}  // namespace harness

namespace fake {

using platform::NameRules;

struct Platform {
  NameRules rules;
  std::string input;
  std::size_t inputPosition = 0;
  std::string output;
  // The store of files, for both programs' ways to them. Opened for reading, a name is found
  // as DOS finds it: with a to z upper-cased, so such files are stored upper-cased.
  std::map<std::string, StoredFile> files;
  std::size_t largestTransfer = 0;  // a read delivers at most this many bytes; 0: no limit
  bool failReads = false;           // every read reports an error
  bool filesInUse = false;          // another program holds every file without sharing it
  // A file (its stored name) that another program rewrites with these bytes right after the
  // first read of it.
  std::map<std::string, std::vector<std::uint8_t>> rewrittenAfterRead;
  bool failWrites = false;          // every write of output reports a failure
  // "input" (one character asked for), "open NAME", "open NAME failed", "read N got M",
  // "read N failed", "read N at OFFSET got M", "close", "write TEXT", "flush" (the output
  // gathered is written out).
  std::vector<std::string> log;
};

extern Platform platform;

// Forgets everything and takes these limits.
void reset(NameRules rules);

// Long names as on the host (a long base name tried again cut to 8), and the DOS file system's
// limits.
constexpr NameRules kLongNames{4095, 4095, 4095, 8};
constexpr NameRules kDosNames{79, 65, 8};

}  // namespace fake
