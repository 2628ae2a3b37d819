// Files held in memory: the one store of the fake platform, and the two ways the cores reach it.
// adiinstall's held file (read, written, reopened for the save, with injectable faults) finds a
// file by the name as given; tgainfo's and adiinfo's files opened for reading find it as DOS
// does, by the name with a to z upper-cased. Both share one table of handles.
#include "held_file.h"
#include "system.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "fake_platform.h"
#include "harness_internal.h"

namespace fake {

namespace {

struct Handle {
  std::string name;  // the key in the store
  std::size_t position = 0;
  bool open = false;
};

std::vector<Handle> handles;

}  // namespace

void forgetOpenFiles() { handles.clear(); }

}  // namespace fake

namespace harness {

namespace {

// Names that openHeldFile has opened successfully since the last clear; reopenHeldFile refuses a
// name that is not in here.
std::set<std::string> openedBefore;
std::vector<std::string> openLog;
std::vector<std::string> reopenLog;
FileFaults faults;
// Running total over all handles since filesClear, so a write budget spans a close and a reopen.
long bytesWritten = 0;

fake::Handle* handleFor(platform::FileHandle handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= fake::handles.size()) return nullptr;
  return fake::handles[handle].open ? &fake::handles[handle] : nullptr;
}

platform::FileHandle newHandle(const std::string& name) {
  fake::handles.push_back(fake::Handle{name, 0, true});
  return static_cast<int>(fake::handles.size() - 1);
}

}  // namespace

void filesClear() {
  fake::platform.files.clear();
  fake::forgetOpenFiles();
  openedBefore.clear();
  openLog.clear();
  reopenLog.clear();
  faults = FileFaults{};
  bytesWritten = 0;
}

void fileStore(const std::string& name, const std::vector<std::uint8_t>& bytes, bool readOnly) {
  fake::platform.files[name] = fake::StoredFile{bytes, readOnly};
}

std::vector<std::uint8_t> fileContents(const std::string& name) {
  auto found = fake::platform.files.find(name);
  return found == fake::platform.files.end() ? std::vector<std::uint8_t>{} : found->second.bytes;
}

FileFaults& fileFaults() { return faults; }

int openFileCount() {
  int count = 0;
  for (const fake::Handle& h : fake::handles) count += h.open ? 1 : 0;
  return count;
}

const std::vector<std::string>& fileOpenLog() { return openLog; }
const std::vector<std::string>& fileReopenLog() { return reopenLog; }

}  // namespace harness

namespace platform {

using fake::platform;
using namespace harness;

// ---- adiinstall's held file -------------------------------------------------------------------

FileHandle openHeldFile(const char* name) {
  openLog.push_back(name);
  auto found = platform.files.find(name);
  if (found == platform.files.end() || found->second.readOnly) return kNoFile;
  if (faults.inUse) return kFileInUse;
  openedBefore.insert(name);
  return newHandle(name);
}

// The held files are found by their names as stored, which are their folder entries' names.
FileHandle openHeldFileNamed(const char* name, char* named) {
  FileHandle handle = openHeldFile(name);
  if (handle >= 0) std::strcpy(named, name);
  return handle;
}

FileHandle reopenHeldFile(const char* name) {
  reopenLog.push_back(name);
  if (faults.failReopen || openedBefore.count(name) == 0) return kNoFile;
  return newHandle(name);
}

std::int32_t readHeldFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  fake::Handle* h = handleFor(handle);
  if (h == nullptr || faults.failRead) return -1;
  const std::vector<std::uint8_t>& bytes = platform.files[h->name].bytes;
  std::size_t available = h->position < bytes.size() ? bytes.size() - h->position : 0;
  std::size_t n = count < available ? count : available;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = bytes[h->position + i];
  h->position += n;
  return static_cast<std::int32_t>(n);
}

std::int32_t writeHeldFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  fake::Handle* h = handleFor(handle);
  if (h == nullptr) return -1;
  std::size_t n = count;
  if (faults.writeBudget >= 0) {
    long left = faults.writeBudget - bytesWritten;
    if (left < 0) left = 0;
    if (static_cast<long>(n) > left) n = static_cast<std::size_t>(left);
  }
  std::vector<std::uint8_t>& bytes = platform.files[h->name].bytes;
  // A write past the end extends the file, as a real file system would; tests check the length.
  if (h->position + n > bytes.size()) bytes.resize(h->position + n);
  for (std::size_t i = 0; i < n; ++i) bytes[h->position + i] = buffer[i];
  h->position += n;
  bytesWritten += static_cast<long>(n);
  if (faults.failWrite) return -1;
  return static_cast<std::int32_t>(n);
}

void closeHeldFile(FileHandle handle) {
  fake::Handle* h = handleFor(handle);
  if (h != nullptr) h->open = false;
}

// ---- tgainfo's and adiinfo's files, opened for reading only -----------------------------------

// Names are matched as DOS matches them, and only reading is offered.
FileHandle openExistingFile(const char* name, FileAccess access) {
  if (access != FileAccess::readOnly) {
    platform.log.push_back("open " + std::string(name) + " for writing refused");
    return kNoFile;
  }
  std::string upper = name;
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (platform.filesInUse && platform.files.count(upper) != 0) {
    platform.log.push_back("open " + std::string(name) + " in use");
    return kFileInUse;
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

FileHandle openFileForReading(const char* name) {
  std::string upper = name;
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (platform.files.count(upper) == 0) {
    platform.log.push_back("open " + std::string(name) + " failed");
    return kNoFile;
  }
  platform.log.push_back("open " + std::string(name));
  return newHandle(upper);
}

std::int32_t readFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  fake::Handle& file = fake::handles.at(static_cast<std::size_t>(handle));
  const std::vector<std::uint8_t>& bytes = platform.files[file.name].bytes;
  std::size_t available = bytes.size() - file.position;
  std::size_t got = std::min(count, available);
  if (platform.largestTransfer != 0) got = std::min(got, platform.largestTransfer);
  if (platform.failReads) {
    platform.log.push_back("read " + std::to_string(count) + " failed");
    return -1;
  }
  if (got > 0) std::memcpy(buffer, bytes.data() + file.position, got);
  file.position += got;
  platform.log.push_back("read " + std::to_string(count) + " got " + std::to_string(got));
  // Another program's rewrite of the file, once it has been read.
  auto rewrite = platform.rewrittenAfterRead.find(file.name);
  if (rewrite != platform.rewrittenAfterRead.end()) {
    platform.files[file.name].bytes = rewrite->second;
    platform.rewrittenAfterRead.erase(rewrite);
  }
  return static_cast<std::int32_t>(got);
}

std::int32_t readFileAt(FileHandle handle, std::uint64_t offset, std::uint8_t* buffer,
                        std::size_t count) {
  fake::Handle& file = fake::handles.at(static_cast<std::size_t>(handle));
  const std::vector<std::uint8_t>& bytes = platform.files[file.name].bytes;
  std::string read = "read " + std::to_string(count) + " at " + std::to_string(offset);
  if (platform.failReads) {
    platform.log.push_back(read + " failed");
    return -1;
  }
  std::size_t from = std::min<std::size_t>(offset, bytes.size());
  std::size_t got = std::min(count, bytes.size() - from);
  if (got > 0) std::memcpy(buffer, bytes.data() + from, got);
  platform.log.push_back(read + " got " + std::to_string(got));
  return static_cast<std::int32_t>(got);
}

void closeFile(FileHandle handle) {
  fake::handles.at(static_cast<std::size_t>(handle)).open = false;
  platform.log.push_back("close");
}

}  // namespace platform
