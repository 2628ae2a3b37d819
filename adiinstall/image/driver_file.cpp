// Choosing, loading, checking and saving the driver file. The file is only ever opened as an
// existing file and overwritten in place: it is never created, truncated or extended.
#include "driver_file.h"

#include "../console.h"
#include "../program.h"
#include "held_file.h"

namespace adiinstall {

namespace {

const char kDefaultDriverName[] = "MXDRVR.COM";
const char kSecondTrySuffix[] = ".com";

// The file system takes names of at most 79 characters. A longer name is never cut to fit: a
// shorter name would open a file that the user did not name.
constexpr std::size_t kOpenNameLength = 79;

// Opens the name when it fits the file system; a name that does not fit names no file.
FileHandle openUnderName(const char* name) {
  if (textLength(name) > kOpenNameLength) return kNoFile;
  return platform::openHeldFile(name);
}

// Copies name, then suffix, into target, which has room for kInputLineLength characters and the
// terminating zero. Returns false, leaving target unchanged, when the whole does not fit.
bool joinName(char* target, const char* name, const char* suffix) {
  std::size_t nameLength = textLength(name);
  std::size_t suffixLength = textLength(suffix);
  if (nameLength + suffixLength > kInputLineLength) return false;
  for (std::size_t i = 0; i < nameLength; ++i) target[i] = name[i];
  for (std::size_t i = 0; i <= suffixLength; ++i) target[nameLength + i] = suffix[i];
  return true;
}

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
  joinName(driverName, given, "");

  // No file name holds a NUL, and a line longer than the answer holds names a file that was
  // not kept whole: neither names a file that can be opened.
  bool namesNoFile = longer || textLength(given) != givenLength;
  driverFile = namesNoFile ? kNoFile : openUnderName(driverName);
  if (driverFile == kNoFile && !namesNoFile) {
    char withSuffix[kInputLineLength + 1];
    if (joinName(withSuffix, driverName, kSecondTrySuffix)) {
      driverFile = openUnderName(withSuffix);
      if (driverFile >= 0) {
        joinName(driverName, withSuffix, "");
        return;
      }
    }
  }
  if (driverFile >= 0) return;
  FileHandle failure = driverFile;
  driverFile = kNoFile;
  if (failure == kFileInUse) {
    stopNamingFile(given, givenLength, " is in use by another program.", nullptr);
  }
  stopNamingFile(given, givenLength, " does not exist!",
                 "Please re-run this program with a different driver name.");
}

void loadDriverImage() {
  // Bytes that the file does not supply stay 0, as the image starts.
  std::int32_t count = platform::readHeldFile(driverFile, driverImage.bytes, kImageSize);
  if (count < 0) fatalStop("Disk file I/O error, could no read driver file.");
  driverImage.bytesRead = static_cast<std::uint16_t>(count);
}

void checkLayoutTag() {
  layoutTag = readImageWord(kLayoutTagOffset);
  if (layoutTag != kMultiModeTag && layoutTag != kSingleModeTag) {
    fatalStop("This is not a current QDX file.");
  }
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
