// Choosing, loading, checking and saving the driver file. The file is only ever opened as an
// existing file and overwritten in place: it is never created, truncated or extended.
#include "driver_file.h"

#include "../console.h"
#include "../program.h"
#include "driver_load.h"
#include "driver_lookup.h"
#include "held_file.h"
#include "utf8.h"
#include "target_limits.h"

namespace adiinstall {

namespace {

const char kDefaultDriverName[] = "MXDRVR.COM";

// The driver's name is the answer line (driver_lookup.h).
static_assert(kDriverNameLength == kInputLineLength, "the name holds a whole answer");

// Ends the program with the line "File " + the name as the user gave it + rest. The name may
// hold any character, a NUL included.
[[noreturn]] void stopNamingFile(const char* name, std::size_t nameLength, const char* rest,
                                 const char* line2) {
  constexpr std::size_t kMessageLength = kInputLineLength + 40;
  char message[kMessageLength + 1];
  const char* pieces[] = {"File ", name, rest};
  const std::size_t counts[] = {5, nameLength, textLength(rest)};
  std::size_t length = 0;
  for (int piece = 0; piece < 3; ++piece) {
    for (std::size_t i = 0; i < counts[piece] && length < kMessageLength; ++i) {
      message[length++] = pieces[piece][i];
    }
  }
  message[length] = '\0';
  fatalStop(message, length, line2);
}

}  // namespace

void selectDriverFile() {
  writeLine();
  writeText("Enter name of driver to be modified [");
  writeText(kDefaultDriverName);
  writeText("]:");
  char answer[kInputLineLength + 1];
  bool longer = false;
  std::size_t length = readInputLine(answer, &longer);
  const char* given = length == 0 ? kDefaultDriverName : answer;
  std::size_t givenLength = length == 0 ? textLength(kDefaultDriverName) : length;
  // An answer cut at its room is shown without the start of a character it ends inside of.
  std::size_t shownLength =
      longer && platform::kNamesAreUtf8 ? platform::wholeUtf8Length(given, givenLength)
                                      : givenLength;
  joinName(driverName, given, "");

  // No file name holds a NUL, and a line longer than the answer holds names a file that was
  // not kept whole: neither names a file that can be opened.
  bool namesNoFile = longer || textLength(given) != givenLength;
  driverFile = namesNoFile ? kNoFile : findDriverFile(driverName, platform::openHeldFile);
  if (driverFile >= 0) return;
  FileHandle failure = driverFile;
  driverFile = kNoFile;
  if (failure == kFileInUse) {
    stopNamingFile(given, shownLength, " is in use by another program.", nullptr);
  }
  stopNamingFile(given, shownLength, " does not exist!",
                 "Please re-run this program with a different driver name.");
}

void loadDriverImage() {
  if (!readDriverImage(driverFile, platform::readHeldFile)) {
    fatalStop("Disk file I/O error, could no read driver file.");
  }
}

void checkLayoutTag() {
  if (!takeLayoutTag()) fatalStop("This is not a current QDX file.");
}

void saveDriverImage() {
  // Writing every byte that was read, also those of a last incomplete record, keeps every edit
  // while the file's length stays what it was.
  // The file stays held by this run between the close and the reopen; the reopen refuses a
  // file that is no longer the one loaded.
  closeDriverFile();
  driverFile = platform::reopenHeldFile(driverName);
  if (driverFile == kNoFile) fatalStop("I/O error");
  if (driverImage.bytesRead == 0) return;
  std::int32_t written = platform::writeHeldFile(driverFile, driverImage.bytes, driverImage.bytesRead);
  if (written != driverImage.bytesRead) fatalStop("Disk file I/O error, could not write file.");
}

void closeDriverFile() {
  if (driverFile == kNoFile) return;
  platform::closeHeldFile(driverFile);
  driverFile = kNoFile;
}

}  // namespace adiinstall
