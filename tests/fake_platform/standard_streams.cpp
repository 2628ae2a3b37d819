// Standard streams, files opened for reading, arguments and name rules of the fake platform, for
// tgainfo's and adiinfo's cores.
#include "fake_platform.h"
#include "system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fake {

Platform platform;

namespace {

// The bytes belong to platform.files, so an entry there must not be removed while it is open.
// closeFile sets the pointer to null.
struct OpenFile {
  const std::vector<std::uint8_t>* bytes;
  std::size_t position;
};

std::vector<OpenFile> openFiles;
// Stays set until reset, so outputComplete reports an earlier failed write even if later ones
// succeed.
bool outputLost = false;  // a write of output failed

}  // namespace

void reset(NameRules rules) {
  // Replaces the whole platform, so files, input and faults have to be set after this call; the
  // rules are assigned next for the same reason.
  platform = Platform{};
  platform.rules = rules;
  openFiles.clear();
  outputLost = false;
}

}  // namespace fake

namespace platform {

using fake::platform;

NameRules nameRules() { return platform.rules; }

// The text is recorded and logged even when the write is reported as failed, so a test can still
// see what was attempted.
bool writeOutput(const char* text, std::size_t length) {
  platform.output.append(text, length);
  platform.log.push_back("write " + std::string(text, length));
  if (platform.failWrites) fake::outputLost = true;
  return !platform.failWrites;
}

bool outputComplete() {
  platform.log.push_back("flush");
  return !fake::outputLost;
}

int readInput() {
  platform.log.push_back("input");
  if (platform.inputPosition == platform.input.size()) return kEndOfInput;
  // Going through unsigned char keeps bytes from 0x80 up from turning negative. At the end of
  // input the position stays put, so further calls give kEndOfInput again.
  return static_cast<unsigned char>(platform.input[platform.inputPosition++]);
}

const char* argument(int argc, char** argv, int index) {
  // Index 0 is the first argument after the program name: with argc 2, index 0 gives argv[1] and
  // index 1 gives null.
  return index >= 0 && index + 1 < argc ? argv[index + 1] : nullptr;
}

// Names are matched as DOS matches them, and only reading is offered.
FileHandle openExistingFile(const char* name, FileAccess access) {
  if (access != FileAccess::readOnly) {
    platform.log.push_back("open " + std::string(name) + " for writing refused");
    return kNoFile;
  }
  return openFileForReading(name);
}

// The files are kept under their names upper-cased, as DOS's folder entries hold them.
FileHandle openExistingFileNamed(const char* name, FileAccess access, char* named) {
  FileHandle handle = openExistingFile(name, access);
  if (handle < 0) return handle;
  std::string given = name;
  std::size_t leaf = given.find_last_of("/\\:");
  leaf = leaf == std::string::npos ? 0 : leaf + 1;
  for (std::size_t i = leaf; i < given.size(); ++i) {
    char c = given[i];
    given[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  std::memcpy(named, given.c_str(), given.size() + 1);
  return handle;
}

// Only the requested name is put in upper case, so the keys of platform.files must be upper case
// already or they are not found. The log keeps the name as it was given.
FileHandle openFileForReading(const char* name) {
  std::string upper = name;
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  auto file = platform.files.find(upper);
  if (file == platform.files.end()) {
    platform.log.push_back("open " + std::string(name) + " failed");
    return kNoFile;
  }
  platform.log.push_back("open " + std::string(name));
  fake::openFiles.push_back({&file->second, 0});
  return static_cast<int>(fake::openFiles.size() - 1);
}

std::int32_t readFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  fake::OpenFile& file = fake::openFiles.at(static_cast<std::size_t>(handle));
  std::size_t available = file.bytes->size() - file.position;
  std::size_t got = std::min(count, available);
  // A limit of 0 means none. With 18 bytes asked for, 10 left and a limit of 4, this read gives 4,
  // and the caller has to ask again for the rest.
  if (platform.largestTransfer != 0) got = std::min(got, platform.largestTransfer);
  if (platform.failReads) {
    platform.log.push_back("read " + std::to_string(count) + " failed");
    return -1;
  }
  // An empty file's data() may be null, which memcpy must not be given even for 0 bytes.
  if (got > 0) std::memcpy(buffer, file.bytes->data() + file.position, got);
  file.position += got;
  platform.log.push_back("read " + std::to_string(count) + " got " + std::to_string(got));
  return static_cast<std::int32_t>(got);
}

void closeFile(FileHandle handle) {
  // The entry stays, so the indexes of other open files keep their meaning.
  fake::openFiles.at(static_cast<std::size_t>(handle)).bytes = nullptr;
  platform.log.push_back("close");
}

// Aborts whatever the exit code is, so a core under test has to return its code instead of calling
// this.
void exitProgram(int) { std::abort(); }

}  // namespace platform
