// In-memory file system: the held file for adiinstall's tests, with injectable faults
// for reading, reopening and writing.
#include "held_file.h"

#include <set>

#include "fake_platform.h"

namespace harness {

namespace {

// Read-only status is tested in openHeldFile alone; reopening and writing do not look at it.
struct StoredFile {
  std::vector<std::uint8_t> bytes;
  bool readOnly = false;
};

// A FileHandle is the index of its entry here. The entry keeps the file's name, not a pointer, so
// each read or write looks the bytes up again and sees what was stored last.
struct Handle {
  std::string name;
  std::size_t position = 0;
  bool open = false;
};

std::map<std::string, StoredFile> files;
std::vector<Handle> handles;
// Names that openHeldFile has opened successfully since the last clear; reopenHeldFile refuses a
// name that is not in here.
std::set<std::string> openedBefore;
std::vector<std::string> openLog;
std::vector<std::string> reopenLog;
FileFaults faults;
// Running total over all handles since filesClear, so a write budget spans a close and a reopen.
long bytesWritten = 0;

// Gives null for a negative, unknown or closed handle. The pointer leads into a vector, so it must
// not be kept across an open or reopen, which may move the entries.
Handle* handleFor(platform::FileHandle handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles.size()) return nullptr;
  return handles[handle].open ? &handles[handle] : nullptr;
}

}  // namespace

void filesClear() {
  files.clear();
  handles.clear();
  openedBefore.clear();
  openLog.clear();
  reopenLog.clear();
  faults = FileFaults{};
  bytesWritten = 0;
}

void fileStore(const std::string& name, const std::vector<std::uint8_t>& bytes, bool readOnly) {
  files[name] = StoredFile{bytes, readOnly};
}

std::vector<std::uint8_t> fileContents(const std::string& name) {
  auto found = files.find(name);
  return found == files.end() ? std::vector<std::uint8_t>{} : found->second.bytes;
}

FileFaults& fileFaults() { return faults; }

int openFileCount() {
  int count = 0;
  for (const Handle& h : handles) count += h.open ? 1 : 0;
  return count;
}

const std::vector<std::string>& fileOpenLog() { return openLog; }
const std::vector<std::string>& fileReopenLog() { return reopenLog; }

}  // namespace harness

namespace platform {

using namespace harness;

// The attempt is logged before any test, so refused opens count too. A missing or read-only file
// gives kNoFile even when the in-use fault is set, because that fault is tested later.
FileHandle openHeldFile(const char* name) {
  openLog.push_back(name);
  auto found = files.find(name);
  if (found == files.end() || found->second.readOnly) return kNoFile;
  if (faults.inUse) return kFileInUse;
  openedBefore.insert(name);
  handles.push_back(Handle{name, 0, true});
  return static_cast<int>(handles.size() - 1);
}

// Does not look at the stored file itself: an earlier successful open of the same name is what
// counts. The new handle starts at position 0.
FileHandle reopenHeldFile(const char* name) {
  reopenLog.push_back(name);
  if (faults.failReopen || openedBefore.count(name) == 0) return kNoFile;
  handles.push_back(Handle{name, 0, true});
  return static_cast<int>(handles.size() - 1);
}

std::int32_t readHeldFile(FileHandle handle, std::uint8_t* buffer, std::size_t count) {
  Handle* h = handleFor(handle);
  if (h == nullptr || faults.failRead) return -1;
  const std::vector<std::uint8_t>& bytes = files[h->name].bytes;
  // A position at or past the end leaves 0 bytes, which also keeps the unsigned subtraction from
  // wrapping. With position 4090 in a 4096-byte file, a request for 100 gives 6 and the next one
  // 0.
  std::size_t available = h->position < bytes.size() ? bytes.size() - h->position : 0;
  std::size_t n = count < available ? count : available;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = bytes[h->position + i];
  h->position += n;
  return static_cast<std::int32_t>(n);
}

std::int32_t writeHeldFile(FileHandle handle, const std::uint8_t* buffer, std::size_t count) {
  Handle* h = handleFor(handle);
  if (h == nullptr) return -1;
  std::size_t n = count;
  // A negative budget means no limit. With a budget of 141 and 100 bytes already written, a
  // request for 60 stores 41 and returns 41, a short write.
  if (faults.writeBudget >= 0) {
    long left = faults.writeBudget - bytesWritten;
    if (left < 0) left = 0;
    if (static_cast<long>(n) > left) n = static_cast<std::size_t>(left);
  }
  std::vector<std::uint8_t>& bytes = files[h->name].bytes;
  // A write past the end extends the file, as a real file system would; tests check the length.
  if (h->position + n > bytes.size()) bytes.resize(h->position + n);
  for (std::size_t i = 0; i < n; ++i) bytes[h->position + i] = buffer[i];
  h->position += n;
  bytesWritten += static_cast<long>(n);
  // Tested after the bytes are stored, so a write reported as failed has still changed the file,
  // the position and the total.
  if (faults.failWrite) return -1;
  return static_cast<std::int32_t>(n);
}

void closeHeldFile(FileHandle handle) {
  Handle* h = handleFor(handle);
  // The entry stays in the vector, so the numbers of other handles remain valid and this one is
  // not given out again before filesClear.
  if (h != nullptr) h->open = false;
}

}  // namespace platform
