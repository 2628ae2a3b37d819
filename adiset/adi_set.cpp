// adiset: sets a display driver's settings by name. Every line is read and checked, then the
// values are taken in the order of the installer's dialogue by the dialogue's own rules, each at
// the point of the sequence where its prompt stands, on the image in memory; only when all of
// them are taken is the file saved, by the installer's save, and the resident copy updated by
// the installer's update.
#include "adi_set.h"

#include "console.h"
#include "console_device.h"
#include "held_file.h"
#include "image/driver_file.h"
#include "image/driver_image.h"
#include "image/driver_load.h"
#include "image/driver_lookup.h"
#include "program.h"
#include "resident/real_memory.h"
#include "resident/resident_copy.h"
#include "resident/resident_update.h"
#include "setting_lines.h"
#include "stages/acad_resolution.h"
#include "stages/configuration_colors.h"
#include "stages/prompts.h"
#include "stages/setting_texts.h"
#include "stages/shade_resolution.h"
#include "stages/vector_number.h"
#include "system.h"
#include "target_limits.h"
#include "text_length.h"

namespace adiset {

using namespace adiinstall;

namespace {

const char kDefaultDriverName[] = "MXDRVR.COM";

// The longest settings line read whole; a longer one is refused.
constexpr std::size_t kLineRoom = 240;

// Room for a text the dialogue shows of one setting: the longest, a mode text with its note,
// has 55 characters.
constexpr std::size_t kShownRoom = 64;

// Program-wide state: the value each setting was given and the line that gave it (0: none),
// then, once taken, the answer of the dialogue; and what the dialogue showed of each setting
// and its bytes before anything was taken (the dialogue writes no other bytes of the image).
struct GivenValue {
  char text[kInputLineLength + 1];
  std::uint8_t length;
  std::uint16_t line;
};
GivenValue givenValues[kSettingCount];

struct ShownBefore {
  char text[kShownRoom];
  std::uint8_t length;
  std::uint8_t bytes[kModeRecordSize];
};
ShownBefore shownBefore[kSettingCount];

// The text that showSettingValue hands over, gathered.
char shown[kShownRoom];
std::size_t shownLength;

void gatherShown(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length && shownLength < kShownRoom; ++i) {
    shown[shownLength++] = text[i];
  }
}

Piece showSetting(const Setting& setting) {
  shownLength = 0;
  showSettingValue(gatherShown, setting);
  return {shown, shownLength};
}

std::size_t indexOf(const Setting& setting) {
  return static_cast<std::size_t>(&setting - kSettings);
}

bool inLayout(const Setting& setting) { return settingEntry(setting) != kNotInLayout; }

void writePiece(Piece piece) { writeChars(piece.start, piece.length); }

void writeDecimal(std::uint16_t value) { showNumber(writeChars, value, 1); }

// A refusal's line: "line N: " (none for N = 0), the setting's words and ": " where one is
// meant, then the message; the run then ends with exit code 1, nothing written.
void startRefusal(std::uint16_t line, const Setting* setting) {
  if (line != 0) {
    writeText("line ");
    writeDecimal(line);
    writeText(": ");
  }
  if (setting != nullptr) {
    writeText(setting->words);
    writeText(": ");
  }
}

[[noreturn]] void endRefusal() {
  writeLine();
  closeDriverFile();
  platform::consoleExit(kExitFailure);
}

// The message is lead, then quoted between quotes where given, then rest.
[[noreturn]] void refuse(std::uint16_t line, const Setting* setting, const char* lead,
                         Piece quoted = {nullptr, 0}, const char* rest = "") {
  startRefusal(line, setting);
  writeText(lead);
  if (quoted.start != nullptr) {
    writeText("\"");
    writePiece(quoted);
    writeText("\"");
  }
  writeText(rest);
  endRefusal();
}

// The name the messages give the file once it is found: as its folder entry names it, as
// adiinfo names it (driverName stays the name that opened, which the save opens again).
char entryName[platform::kNameRoom + 1];

FileHandle openHeldNamed(const char* name) { return platform::openHeldFileNamed(name, entryName); }

[[noreturn]] void refuseFile(const char* name, const char* reason) {
  writeText(name);
  writeLine(reason);
  closeDriverFile();
  platform::consoleExit(kExitFailure);
}

void checkBreak() {
  if (platform::consoleBreakRequested()) interruptStop("^C\n");
}

// ---- The driver file --------------------------------------------------------------------------

void openDriver(const char* name) {
  if (name[0] == '\0') name = kDefaultDriverName;  // as Enter alone at the installer's prompt
  if (textLength(name) > kOpenNameLength) {
    writeText(name);
    writeLine(": the name is longer than 79 bytes");
    platform::consoleExit(kExitFailure);
  }
  joinName(driverName, name, "");
  // A file not found is named as given.
  FileHandle file = findDriverFile(driverName, openHeldNamed);
  if (file == kFileInUse) refuseFile(name, ": is in use by another program");
  if (file < 0) refuseFile(name, ": does not exist");
  driverFile = file;
  switch (loadDriver(driverFile, platform::readHeldFile)) {
    case DriverLoad::readFailed:
    case DriverLoad::changedWhileRead:  // not asked for: the held file cannot change
      refuseFile(entryName, ": cannot be read");
    case DriverLoad::notADriver:
      refuseFile(entryName, ": not a driver of either layout (multi-mode or single-mode)");
    case DriverLoad::tablesBeyondEnd:
      refuseFile(entryName, ": its tables lie beyond the end of the file");
    case DriverLoad::loaded:
      break;
  }
}

// ---- The settings lines -----------------------------------------------------------------------

void takeLine(Piece line, std::uint16_t number) {
  SettingLine read = readSettingLine(line);
  if (read.kind == LineKind::passedOver) return;
  if (read.kind == LineKind::noSetting) {
    refuse(number, nullptr, "no setting is called ", read.words);
  }
  const Setting& setting = *read.setting;
  if (!inLayout(setting)) {
    refuse(number, &setting, layoutTag == kMultiModeTag ? "a multi-mode driver has none"
                                                        : "a single-mode driver has none");
  }
  if (read.value.length > kInputLineLength) {
    refuse(number, &setting, "the value is longer than 80 characters");
  }
  GivenValue& given = givenValues[indexOf(setting)];
  if (given.line != 0) {
    if (readAlike(read.value, {given.text, given.length})) return;
    startRefusal(number, &setting);
    writeText("another value than on line ");
    writeDecimal(given.line);
    endRefusal();
  }
  for (std::size_t i = 0; i < read.value.length; ++i) given.text[i] = read.value.start[i];
  given.length = static_cast<std::uint8_t>(read.value.length);
  given.line = number;
}

void takeArguments(int argc, char** argv) {
  for (int index = 1;; ++index) {
    const char* line = platform::argument(argc, argv, index);
    if (line == nullptr) return;
    std::size_t length = textLength(line);
    std::uint16_t number = static_cast<std::uint16_t>(index);
    if (length > kLineRoom) refuse(number, nullptr, "longer than 240 characters");
    takeLine({line, length}, number);
  }
}

// Lines of standard input; a "\r" before a line end is part of the line end, so the line keeps
// room for one character more than it may hold. It is kept off the stack, which the value
// checks below it need.
char line[kLineRoom + 1];

// A line is refused as soon as it has more characters than its room: a "\r" and the line end
// would leave more than kLineRoom. So an input that never ends a line (/dev/zero) ends the run
// after that many bytes, far below platform::kLongestInputLine.
void takeInputLines() {
  std::size_t length = 0;
  std::uint16_t number = 1;
  for (;;) {
    checkBreak();
    int c = platform::consoleReadChar();
    if (c == platform::kConsoleBreak) interruptStop("^C\n");
    if (c == platform::kEndOfInput || c == '\n') {
      if (length != 0 && line[length - 1] == '\r') --length;
      if (length > kLineRoom) refuse(number, nullptr, "longer than 240 characters");
      if (c == platform::kEndOfInput && length == 0) return;
      takeLine({line, length}, number);
      if (c == platform::kEndOfInput) return;
      length = 0;
      if (number != 0xFFFF) ++number;
      continue;
    }
    if (length > kLineRoom) refuse(number, nullptr, "longer than 240 characters");
    line[length++] = static_cast<char>(c);
  }
}

// ---- Taking the values in the dialogue's order ------------------------------------------------

// The answer the dialogue is given for a setting, in place of its value: Enter, or the number
// of a menu's choice (at most kAcadChoiceCount).
void answerEnter(GivenValue& given) { given.length = 0; }

void answerChoice(GivenValue& given, int choice) {
  given.text[0] = static_cast<char>('0' + choice);
  given.length = 1;
}

// A value equal to what the dialogue shows of the setting now is taken as Enter.
bool showsNow(const Setting& setting, Piece value) {
  Piece now = showSetting(setting);
  if (setting.kind == SettingKind::vector) {
    std::uint8_t typed, stored;
    return parseHexByte(value.start, value.length, &typed) &&
           parseHexByte(now.start, now.length, &stored) && typed == stored;
  }
  if (setting.kind == SettingKind::configuration || setting.kind == SettingKind::color) {
    std::int32_t typed, stored;
    return parseNumber(value.start, value.length, &typed) &&
           parseNumber(now.start, now.length, &stored) && typed == stored;
  }
  return readAlike(value, now);
}

void takeSelection(const Setting& setting, int selection) {
  if (setting.kind == SettingKind::acadResolution) {
    takeAcadSelection(static_cast<std::int16_t>(selection));
  } else {
    takeShadeSelection(static_cast<std::int16_t>(selection));
  }
}

// The menu number whose choice the dialogue would show as value: the number itself, or the
// lowest choice whose result reads alike; -1 when the menu has none.
int menuChoice(const Setting& setting, Piece value) {
  int count = setting.kind == SettingKind::acadResolution ? kAcadChoiceCount : kShadeChoiceCount;
  std::int32_t number;
  if (parseNumber(value.start, value.length, &number)) {
    return number >= 0 && number <= count ? static_cast<int>(number) : -1;
  }
  SettingPlace place = settingPlace(setting);
  std::uint8_t kept[kModeRecordSize];
  for (std::uint16_t i = 0; i < place.size; ++i) {
    kept[i] = readImageByte(static_cast<std::uint16_t>(place.offset + i));
  }
  int found = -1;
  for (int choice = 1; choice <= count && found < 0; ++choice) {
    takeSelection(setting, choice);
    if (readAlike(value, showSetting(setting))) found = choice;
    for (std::uint16_t i = 0; i < place.size; ++i) {
      writeImageByte(static_cast<std::uint16_t>(place.offset + i), kept[i]);
    }
  }
  return found;
}

void takeValue(const Setting& setting) {
  GivenValue& given = givenValues[indexOf(setting)];
  Piece value{given.text, given.length};
  if (given.line == 0 || showsNow(setting, value)) answerEnter(given);
  Piece answer{given.text, given.length};
  switch (setting.kind) {
    case SettingKind::vector:
      switch (takeVectorAnswer(answer.start, answer.length)) {
        case VectorAnswer::taken:
          return;
        case VectorAnswer::unreadable:
          refuse(given.line, &setting, "", answer, " holds no hexadecimal digit");
        case VectorAnswer::ownedByMachine:
          refuse(given.line, &setting, "", answer, " is owned by the machine");
      }
      return;
    case SettingKind::acadResolution:
    case SettingKind::shadeResolution: {
      if (answer.length == 0) return;
      int choice = menuChoice(setting, answer);
      if (choice < 0) refuse(given.line, &setting, "this driver offers no ", answer);
      answerChoice(given, choice);
      takeSelection(setting, choice);
      return;
    }
    case SettingKind::configuration:
    case SettingKind::color:
      if (!takeSettingAnswer(setting, answer.start, answer.length)) {
        refuse(given.line, &setting, "", answer, " is not a number");
      }
      return;
  }
}

void takeValues() {
  for (const Setting& setting : kSettings) {
    if (!inLayout(setting)) continue;
    Piece now = showSetting(setting);
    ShownBefore& before = shownBefore[indexOf(setting)];
    for (std::size_t i = 0; i < now.length; ++i) before.text[i] = now.start[i];
    before.length = static_cast<std::uint8_t>(now.length);
    SettingPlace place = settingPlace(setting);
    for (std::uint16_t i = 0; i < place.size; ++i) {
      before.bytes[i] = readImageByte(static_cast<std::uint16_t>(place.offset + i));
    }
  }
  for (const Setting& setting : kSettings) {
    if (inLayout(setting)) takeValue(setting);
  }
  colorCount = residentColorCount();
}

// ---- What changed -----------------------------------------------------------------------------

bool bytesChanged(const Setting& setting) {
  SettingPlace place = settingPlace(setting);
  const ShownBefore& before = shownBefore[indexOf(setting)];
  for (std::uint16_t i = 0; i < place.size; ++i) {
    if (readImageByte(static_cast<std::uint16_t>(place.offset + i)) != before.bytes[i]) return true;
  }
  return false;
}

bool anyBytesChanged() {
  for (const Setting& setting : kSettings) {
    if (inLayout(setting) && bytesChanged(setting)) return true;
  }
  return false;
}

Piece trimmedShown(const char* text, std::size_t length) {
  while (length != 0 && *text == ' ') {
    ++text;
    --length;
  }
  return {text, length};
}

// A line "words: old -> new" for each setting whose bytes or whose shown text changed.
void writeChanges() {
  for (const Setting& setting : kSettings) {
    if (!inLayout(setting)) continue;
    const ShownBefore& before = shownBefore[indexOf(setting)];
    Piece now = showSetting(setting);
    bool sameText = now.length == before.length;
    for (std::size_t i = 0; sameText && i < now.length; ++i) {
      sameText = now.start[i] == before.text[i];
    }
    if (sameText && !bytesChanged(setting)) continue;
    writeText(setting.words);
    writeText(": ");
    writePiece(trimmedShown(before.text, before.length));
    writeText(" -> ");
    writePiece(trimmedShown(now.start, now.length));
    writeLine();
  }
}

// Whether a resident copy laid out like the image holds other bytes of some setting.
bool residentCopyDiffers() {
  if (!realModeMemoryPresent()) return false;
  std::uint16_t segment = vectorSegment();
  if (!describesResidentCopy(segment)) return false;
  for (const Setting& setting : kSettings) {
    if (inLayout(setting) && !sameInResidentCopy(setting, segment)) return true;
  }
  return false;
}

}  // namespace

void resetSetState() {
  resetProgramState();
  for (GivenValue& given : givenValues) given = GivenValue{};
  for (ShownBefore& before : shownBefore) before = ShownBefore{};
  entryName[0] = '\0';
}

Answer dialogueAnswer(const Setting& setting) {
  const GivenValue& given = givenValues[indexOf(setting)];
  return {given.text, given.length};
}

int setDriver(int argc, char** argv) {
  platform::consoleStart(kInputLineLength);
  const char* name = platform::argument(argc, argv, 0);
  if (name == nullptr) {
    writeLine("usage: adiset DRIVER [SETTING]...   (a SETTING is a line of adiinfo's report)");
    platform::consoleExit(kExitFailure);
  }
  openDriver(name);
  if (platform::argument(argc, argv, 1) != nullptr) {
    takeArguments(argc, argv);
  } else {
    takeInputLines();
  }
  takeValues();
  checkBreak();

  bool fileChanges = anyBytesChanged();
  if (fileChanges) {
    saveDriverImage();
    closeDriverFile();
    writeChanges();
  } else {
    closeDriverFile();
    writeText(entryName);
    writeLine(": no setting changes, the file is left as it was");
  }
  if (fileChanges || residentCopyDiffers()) updateResidentCopy();
  return kExitSuccess;
}

}  // namespace adiset
