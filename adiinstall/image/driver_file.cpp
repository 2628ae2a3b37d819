// Choosing, loading, checking and saving the driver file. The file is only ever opened as an
// existing file and overwritten in place: it is never created, truncated or extended.
#include "driver_file.h"

#include "../console.h"
#include "../program.h"
#include "file_access.h"

namespace adiinstall {

namespace {

const char kDefaultDriverName[] = "MXDRVR.COM";
const char kSecondTrySuffix[] = ".com";

// The file system takes names of at most 79 characters; a longer text opens by its first 79.
constexpr std::size_t kOpenNameLength = 79;

int openUnderName(const char* name) {
  char openName[kOpenNameLength + 1];
  std::size_t length = 0;
  while (length < kOpenNameLength && name[length] != '\0') {
    openName[length] = name[length];
    ++length;
  }
  openName[length] = '\0';
  return fileOpenExisting(openName);
}

// Appends text to target, cutting the whole at limit characters (target holds limit + 1).
void appendCut(char* target, const char* text, std::size_t limit = kInputLineLength) {
  std::size_t length = 0;
  while (target[length] != '\0') ++length;
  for (std::size_t i = 0; text[i] != '\0' && length < limit; ++i) {
    target[length++] = text[i];
  }
  target[length] = '\0';
}

}  // namespace

void selectDriverFile() {
  writeLine();
  writeText("Enter name of driver to be modified [");
  writeText(kDefaultDriverName);
  writeText("]:");
  char answer[kInputLineLength + 1];
  std::size_t length = readInputLine(answer);
  driverName[0] = '\0';
  appendCut(driverName, length == 0 ? kDefaultDriverName : answer);

  driverFile = openUnderName(driverName);
  if (driverFile != kNoFile) return;

  char withSuffix[kInputLineLength + 1] = "";
  appendCut(withSuffix, driverName);
  appendCut(withSuffix, kSecondTrySuffix);
  driverFile = openUnderName(withSuffix);
  if (driverFile != kNoFile) {
    driverName[0] = '\0';
    appendCut(driverName, withSuffix);
    return;
  }

  constexpr std::size_t kMessageLength = kInputLineLength + 32;
  char message[kMessageLength + 1] = "File ";
  appendCut(message, driverName, kMessageLength);
  appendCut(message, " does not exist!", kMessageLength);
  fatalStop(message, "Please re-run this program with a different driver name.");
}

void loadDriverImage() {
  // Bytes that the file does not supply stay 0.
  for (std::size_t i = 0; i < kImageSize; ++i) driverImage.bytes[i] = 0;
  std::int32_t count = fileRead(driverFile, driverImage.bytes, kImageSize);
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
  closeDriverFile();
  driverFile = openUnderName(driverName);
  if (driverFile == kNoFile) fatalStop("I/O error");
  if (driverImage.bytesRead == 0) return;
  std::int32_t written = fileWrite(driverFile, driverImage.bytes, driverImage.bytesRead);
  if (written != driverImage.bytesRead) fatalStop("Disk file I/O error, could not write file.");
}

void closeDriverFile() {
  if (driverFile == kNoFile) return;
  fileClose(driverFile);
  driverFile = kNoFile;
}

}  // namespace adiinstall
