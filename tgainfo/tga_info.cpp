// The tgainfo program: name, open, header read, report, exit code. Every failure is reported
// where it is found, by its message on standard output and exit code 1.
#include "tga_info.h"

#include "tga_header.h"
#include "tga_names.h"
#include "tga_output.h"
#include "tga_platform.h"
#include "tga_report.h"
#include "tga_stream.h"

namespace tgainfo {

namespace {

// The name as given and upper-cased, the name that opened (reported from then on), and the
// opened file's stream.
char imageName[kNameCapacity + 1];
char reportedName[kCandidateCapacity + 1];
TgaStream imageStream;

int finish(int exitCode) {
  flushOutput();
  return exitCode;
}

// Returns the argument's length; it is kept as far as the room for a name goes.
std::size_t takeArgument(const char* argument) {
  std::size_t length = 0;
  for (; argument[length] != '\0'; ++length) {
    if (length < kNameCapacity) imageName[length] = argument[length];
  }
  imageName[length < kNameCapacity ? length : kNameCapacity] = '\0';
  return length;
}

// Reads one line of standard input without its line end and returns its length; a "\r" just
// before the "\n" is part of the line end. The line is kept as far as the room for a name goes,
// the rest is read and dropped. The end of input ends the line too, so an empty input gives an
// empty name.
std::size_t readNameLine() {
  std::size_t kept = 0;
  std::size_t length = 0;
  int previous = kEndOfInput;
  for (;;) {
    int character = platformReadChar();
    if (character == kEndOfInput) break;
    if (character == '\n') {
      if (previous == '\r') {
        if (kept == length) --kept;
        --length;
      }
      break;
    }
    if (kept < kNameCapacity) imageName[kept++] = static_cast<char>(character);
    ++length;
    previous = character;
  }
  imageName[kept] = '\0';
  return length;
}

void copyName(const char* from, char* to) {
  while ((*to++ = *from++) != '\0') {
  }
}

// Opens the name itself when it has an extension, else the names with the trial extensions in
// turn; a name that does not fit the platform's limits is not tried at all. The name that opened
// is left in reportedName, and so is the name with an extension that did not open.
int openImage(const TgaNameParts& parts, bool fitsLimits) {
  if (parts.extensionLength != 0) {
    copyName(imageName, reportedName);
    return fitsLimits ? platformOpenImage(reportedName) : kNoImageFile;
  }
  if (!fitsLimits) return kNoImageFile;
  for (const char* extension : kTrialExtensions) {
    buildCandidateName(imageName, parts, extension, reportedName);
    int handle = platformOpenImage(reportedName);
    if (handle != kNoImageFile) return handle;
  }
  return kNoImageFile;
}

}  // namespace

int runTgaInfo(const char* argument) {
  TgaNameRules rules = clampNameRules(platformNameRules());
  std::size_t nameLength;
  if (argument != nullptr) {
    nameLength = takeArgument(argument);
  } else {
    writeText("File name: ");
    flushOutput();
    nameLength = readNameLine();
  }
  upperCaseName(imageName);
  TgaNameParts parts = splitName(imageName, rules);
  bool fitsLimits = nameLength <= rules.nameLimit && parts.directoryLength <= rules.directoryLimit;

  int handle = openImage(parts, fitsLimits);
  if (handle == kNoImageFile) {
    if (parts.extensionLength != 0) {
      writeText("Error: cannot open file ");
      writeText(reportedName);
      writeText("\n");
    } else {
      writeText("Error: cannot open file\n");
    }
    return finish(kExitFailure);
  }

  attachStream(&imageStream, handle);
  TgaHeader header;
  bool headerWhole = readTgaHeader(&imageStream, &header);
  platformCloseImage(handle);
  if (!headerWhole) {
    writeText("Error: invalid header in file ");
    writeText(reportedName);
    writeText("\n");
    return finish(kExitFailure);
  }

  writeText("Header information for ");
  writeText(reportedName);
  writeText("\n");
  const char* typeLine = imageTypeLine(header.imageType);
  if (typeLine != nullptr) writeText(typeLine);
  if (header.imageType == kNoImageDataType) return finish(kExitFailure);
  writeHeaderValues(header);
  return finish(kExitSuccess);
}

}  // namespace tgainfo
