// Console operations of adiinstall, built on the console device. Every read and write first
// looks for a break request, so that the break key ends the program at its next console access.
#include "console.h"

#include "image/driver_file.h"
#include "console_device.h"
#include "system.h"
#include "program.h"
#include "stages/setting_texts.h"

namespace adiinstall {

namespace {

void checkBreak() {
  if (!breaksHeld && platform::consoleBreakRequested()) interruptStop("^C\n");
}

}  // namespace

void holdBreaks() {
  checkBreak();
  breaksHeld = true;
}

void releaseBreaks() {
  breaksHeld = false;
  checkBreak();
}

// Output that the console cannot take is dropped: the run goes on and ends as it would have,
// so that its exit code tells what became of the driver file.
void writeChars(const char* text, std::size_t length) {
  checkBreak();
  if (length != 0) platform::consoleWrite(text, length);
}

void writeMore(const char* text, std::size_t length) {
  if (length != 0) platform::consoleWrite(text, length);
}

void setTextColor(std::uint8_t color) { platform::consoleSetColor(color); }

void writeText(const char* text) { writeChars(text, textLength(text)); }

// The text and its line end are one console access: one look for a break request.
void writeLine(const char* text) {
  writeText(text);
  writeMore("\n", 1);
}

void writeHeading(const char* title) {
  writeLine();
  setTextColor(kHeadingColor);
  writeLine(title);
  setTextColor(kNormalColor);
}

std::size_t readInputLine(char* answer, bool* longer) {
  setTextColor(kInputColor);
  std::size_t length = 0;  // characters kept
  std::size_t total = 0;   // characters of the line
  bool sawAny = false;
  bool lastWasReturn = false;  // a "\r" right before the line end is not part of the answer
  for (;;) {
    checkBreak();
    int c = platform::consoleReadChar();
    if (c == platform::kConsoleBreak) interruptStop("^C\n");
    if (c == platform::kEndOfInput) {
      if (!sawAny) interruptStop("\n");
      break;  // a last line without a line end is still an answer
    }
    if (c == '\n') break;
    // A line that never ends is never an answer: the input has ended as far as the dialogue goes.
    if (total == platform::kLongestInputLine) interruptStop("\n");
    sawAny = true;
    lastWasReturn = c == '\r';
    if (length < kInputLineLength) answer[length++] = static_cast<char>(c);
    ++total;
  }
  if (lastWasReturn) {
    --total;
    if (length > total) length = total;
  }
  answer[length] = '\0';
  if (longer != nullptr) *longer = total > kInputLineLength;
  setTextColor(kNormalColor);
  return length;
}

void fatalStop(const char* line1, const char* line2) {
  fatalStop(line1, textLength(line1), line2);
}

void fatalStop(const char* line1, std::size_t length1, const char* line2) {
  writeLine();
  writeChars(line1, length1);
  writeChars("\n", 1);
  if (line2 != nullptr) writeLine(line2);
  closeDriverFile();
  platform::consoleExit(1);
}

void interruptStop(const char* lastWords) {
  platform::consoleSetColor(kNormalColor);
  platform::consoleWrite(lastWords, textLength(lastWords));
  platform::consoleExit(255);
}

}  // namespace adiinstall
