// adiinfo: reports the settings of display driver files without changing them. Each name is
// looked up as the installer looks up a typed name, the file is opened for reading only, its
// first 4096 bytes are read twice and compared, and the report is written out in one piece. A name that finds
// no driver gets a message of its own and the others are still reported.
#include "adi_info.h"

#include "image/driver_load.h"
#include "image/driver_lookup.h"
#include "resident/real_memory.h"
#include "settings_report.h"
#include "system.h"
#include "target_limits.h"
#include "text_length.h"

namespace adiinfo {

using namespace adiinstall;
using platform::FileHandle;

namespace {

const char kDefaultDriverName[] = "MXDRVR.COM";

// The name a driver file was found under: the name given, or it with ".com" appended.
char foundName[kDriverNameLength + 1];
// The name that opened last, its last part as the file's folder entry gives it.
char entryName[platform::kNameRoom + 1];

FileHandle openForReading(const char* name) {
  return platform::openExistingFileNamed(name, platform::FileAccess::readOnly, entryName);
}

bool refuse(const char* name, const char* reason) {
  writeReport(name);
  writeReport(reason);
  return false;
}

// Reports the driver that name leads to; false when only a message could be given.
bool reportDriver(const char* name) {
  if (textLength(name) > kOpenNameLength) {
    // The limit counts bytes: where names are UTF-8, a letter beyond ASCII takes several.
    return refuse(name, ": the name is longer than 79 bytes\n");
  }
  joinName(foundName, name, "");
  FileHandle file = findDriverFile(foundName, openForReading);
  if (file == platform::kFileInUse) return refuse(name, ": is in use by another program\n");
  if (file < 0) return refuse(name, ": does not exist\n");
  // Named from here on as a folder listing names the file (kept as found where it cannot be).
  joinName(foundName, entryName, "");

  // Another program may be rewriting the file meanwhile: a second read that gives the same
  // bytes shows that the image is one version of it.
  DriverLoad load = loadDriver(file, platform::readFile, platform::readFileAt);
  platform::closeFile(file);
  switch (load) {
    case DriverLoad::readFailed:
      return refuse(foundName, ": cannot be read\n");
    case DriverLoad::changedWhileRead:
      return refuse(foundName, ": changed while it was read\n");
    case DriverLoad::notADriver:
      return refuse(foundName, ": not a driver of either layout (multi-mode or single-mode)\n");
    case DriverLoad::tablesBeyondEnd:
      return refuse(foundName, ": its tables lie beyond the end of the file\n");
    case DriverLoad::loaded:
      break;
  }

  writeSettings(foundName);
  if (realModeMemoryPresent()) writeResidentLine();
  return true;
}

}  // namespace

int reportDrivers(int argc, char** argv) {
  bool allReported = true;
  const char* name = platform::argument(argc, argv, 0);
  if (name == nullptr) name = kDefaultDriverName;
  for (int index = 1; name != nullptr; ++index) {
    // An empty name stands for the default, as Enter alone does at the installer's prompt.
    allReported = reportDriver(name[0] == '\0' ? kDefaultDriverName : name) && allReported;
    // Each report goes out as one write, and a report that could not be written is a failure.
    allReported = platform::outputComplete() && allReported;
    name = platform::argument(argc, argv, index);
    if (name != nullptr) writeReport("\n");
  }
  return allReported ? kExitSuccess : kExitFailure;
}

}  // namespace adiinfo
