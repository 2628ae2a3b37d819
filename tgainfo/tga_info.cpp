// The run from name to exit code: the name from the argument or a typed line, the file opened
// under it or, without an extension, under each trial name, the header read and reported, the
// names upper-cased in the messages. Each failure is reported where it is found.
#include "tga_info.h"

#include "tga_header.h"
#include "tga_names.h"
#include "names.h"
#include "system.h"
#include "tga_output.h"
#include "tga_report.h"
#include "tga_stream.h"
#include "utf8.h"

namespace tgainfo {

namespace {

using platform::FileHandle;
using platform::kEndOfInput;
using platform::kNoFile;

// The typed name as far as the room for a name goes, the name tried with an extension, and the
// opened file's stream. Names are opened as the user wrote them (the platform decides how letter
// case is matched) and reported upper-cased.
char typedName[kNameCapacity + 1];
char candidateName[kCandidateCapacity + 1];
TgaStream imageStream;

// A report that could not all be written is incomplete.
int finish(int exitCode) { return platform::outputComplete() ? exitCode : kExitFailure; }

// A break at the prompt ends the run, as on a terminal that ends the program itself.
[[noreturn]] void stopAtBreak() {
  writeText("^C\n");
  platform::exitProgram(kExitBreak);
}

// Reads one line of standard input without its line end and returns its length; a "\r" just
// before the "\n" is part of the line end. The line is kept as far as the room for a name goes,
// the rest is read and dropped. The end of input ends the line too, so an empty input gives an
// empty name, and so does a line longer than any typed one (kLongestInputLine).
std::size_t readNameLine() {
  std::size_t kept = 0;
  std::size_t length = 0;
  int previous = kEndOfInput;
  for (;;) {
    int character = platform::readInput();
    if (character == platform::kInputInterrupted) stopAtBreak();
    if (character == kEndOfInput) break;
    if (character == '\n') {
      if (previous == '\r') {
        if (kept == length) --kept;
        --length;
      }
      break;
    }
    // A line that never ends names no file: the name is taken as empty.
    if (length == platform::kLongestInputLine) {
      typedName[0] = '\0';
      return 0;
    }
    if (kept < kNameCapacity) typedName[kept++] = static_cast<char>(character);
    ++length;
    previous = character;
  }
  typedName[kept] = '\0';
  return length;
}

// Written in pieces: an argument may be longer than any room for a name.
void writeUpperCased(const char* name) {
  char piece[64];
  std::size_t used = 0;
  for (; *name != '\0'; ++name) {
    piece[used++] = upperCased(*name);
    if (used == sizeof piece) {
      writeText(piece, used);
      used = 0;
    }
  }
  if (used != 0) writeText(piece, used);
}

// The name with each trial extension in turn; the handle of the first that opens, or kNoFile.
FileHandle openWithTrialExtensions(const char* name, const TgaNameParts& parts) {
  for (const char* extension : kTrialExtensions) {
    buildCandidateName(name, parts, extension, candidateName);
    FileHandle handle = platform::openFileForReading(candidateName);
    if (handle != kNoFile) return handle;
  }
  return kNoFile;
}

// Opens the name itself when it has an extension, else the names with the trial extensions in
// turn, and where the platform's rules say so, then those of the base name cut short (a long
// name opens its own file first); a name that does not fit the platform's limits is not tried
// at all. *reported is left at the name that opened, and at the name with an extension that did
// not open.
FileHandle openImage(const char* name, const TgaNameParts& parts, const NameRules& rules,
                     bool fitsLimits, const char** reported) {
  *reported = name;
  if (parts.extensionLength != 0) return fitsLimits ? platform::openFileForReading(name) : kNoFile;
  if (!fitsLimits) return kNoFile;
  *reported = candidateName;
  FileHandle handle = openWithTrialExtensions(name, parts);
  TgaNameParts shortened = parts;
  if (handle == kNoFile && rules.shortBaseNameLimit != 0 &&
      shortenBaseName(name, rules.shortBaseNameLimit, &shortened)) {
    handle = openWithTrialExtensions(name, shortened);
  }
  return handle;
}

}  // namespace

int runTgaInfo(const char* argument) {
  NameRules rules = platform::nameRules();
  const char* name = argument;
  std::size_t nameLength;
  if (argument != nullptr) {
    nameLength = textLength(argument);
  } else {
    writeText("File name: ");
    nameLength = readNameLine();
    name = typedName;
    // A line cut at the room for a name is shown without the start of a character that the cut
    // split.
    std::size_t kept = textLength(typedName);
    if (platform::kNamesAreUtf8 && kept < nameLength) {
      typedName[platform::wholeUtf8Length(typedName, kept)] = '\0';
    }
  }
  TgaNameParts parts = splitName(name, rules);
  bool fitsLimits = nameLength <= rules.nameLimit && parts.directoryLength <= rules.directoryLimit;

  const char* reportedName;
  FileHandle handle = openImage(name, parts, rules, fitsLimits, &reportedName);
  if (handle == kNoFile) {
    // A typed line cut at the room for a name is reported by what was kept, even where its
    // extension was cut off.
    bool cut = nameLength != textLength(name);
    if (parts.extensionLength != 0 || cut) {
      writeText("Error: cannot open file ");
      writeUpperCased(reportedName);
      writeText("\n");
    } else {
      writeText("Error: cannot open file\n");
    }
    return finish(kExitFailure);
  }

  attachStream(&imageStream, handle);
  TgaHeader header;
  bool headerWhole = readTgaHeader(&imageStream, &header);
  platform::closeFile(handle);
  if (!headerWhole) {
    writeText("Error: invalid header in file ");
    writeUpperCased(reportedName);
    writeText("\n");
    return finish(kExitFailure);
  }

  writeText("Header information for ");
  writeUpperCased(reportedName);
  writeText("\n");
  const char* typeLine = imageTypeLine(header.imageType);
  if (typeLine != nullptr) writeText(typeLine);
  if (header.imageType == kNoImageDataType) return finish(kExitFailure);
  writeHeaderValues(header);
  return finish(kExitSuccess);
}

}  // namespace tgainfo
