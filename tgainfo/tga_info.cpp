// The tgainfo program: name, open, header read, report, exit code. Every failure is reported
// where it is found, by its message on standard output and exit code 1.
#include "tga_info.h"

#include "tga_header.h"
#include "tga_names.h"
#include "tga_output.h"
#include "tga_platform.h"
#include "tga_report.h"
#include "tga_stream.h"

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

void takeArgument(const char* argument, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && argument[length] != '\0') {
    imageName[length] = argument[length];
    ++length;
  }
  imageName[length] = '\0';
}

// One line of standard input without its line end; a "\r" just before the "\n" is part of the
// line end. Characters past the limit are read and dropped. The end of input ends the line too,
// so an empty input gives an empty name.
void readNameLine(std::size_t limit) {
  std::size_t kept = 0;
  std::size_t seen = 0;
  int previous = kEndOfInput;
  for (;;) {
    int character = platformReadChar();
    if (character == kEndOfInput) break;
    if (character == '\n') {
      if (previous == '\r' && seen <= limit) --kept;
      break;
    }
    if (kept < limit) imageName[kept++] = static_cast<char>(character);
    ++seen;
    previous = character;
  }
  imageName[kept] = '\0';
}

void copyName(const char* from, char* to) {
  while ((*to++ = *from++) != '\0') {
  }
}

// Opens the name itself when it has an extension, else the names with the trial extensions in
// turn. The name that opened is left in reportedName.
int openImage(const TgaNameParts& parts) {
  if (parts.extensionLength != 0) {
    copyName(imageName, reportedName);
    return platformOpenImage(reportedName);
  }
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
  if (argument != nullptr) {
    takeArgument(argument, rules.nameLimit);
  } else {
    writeText("File name: ");
    flushOutput();
    readNameLine(rules.nameLimit);
  }
  upperCaseName(imageName);
  TgaNameParts parts = splitName(imageName, rules);

  int handle = openImage(parts);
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
