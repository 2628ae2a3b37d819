// The AutoCAD display resolution stage.
#include "acad_resolution.h"

#include "../console.h"
#include "../program.h"
#include "prompts.h"
#include "setting_texts.h"

namespace adiinstall {

namespace {

// The mode records a single-mode driver can be given, numbered 1 to 5 in the menu: width,
// height, the two off-screen offsets at width / 8 bytes per scan line, two fixed words, the mode
// selector and its extended mode number.
constexpr int kBuiltInModeCount = kAcadChoiceCount;
static_assert(kModeEntryCount == kAcadChoiceCount, "both menus offer five modes");
constexpr std::uint8_t kBuiltInModeRecords[kBuiltInModeCount][kModeRecordSize] = {
    {0x80, 0x02, 0xE0, 0x01, 0x50, 0x96, 0x80, 0x96, 0xFF, 0xFF, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00},
    {0xF0, 0x02, 0x9A, 0x01, 0xEA, 0x96, 0x1A, 0x97, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x60, 0x00},
    {0x80, 0x02, 0x5E, 0x01, 0xB0, 0x6D, 0xE0, 0x6D, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00},
    {0xD0, 0x02, 0x1C, 0x02, 0x32, 0xBE, 0x62, 0xBE, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x61, 0x00},
    {0x20, 0x03, 0x58, 0x02, 0xC4, 0xEA, 0xF4, 0xEA, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x62, 0x00},
};

// Joins two bytes, low byte first: 0x80, 0x02 gives 0x0280 = 640. field is a byte position in the
// record, not a word number.
std::int16_t builtInWord(int record, int field) {
  return static_cast<std::int16_t>(kBuiltInModeRecords[record][field] |
                                   kBuiltInModeRecords[record][field + 1] << 8);
}

void showMultiModeMenu() {
  std::uint16_t table = tableOffsets.modesOffset;
  std::uint8_t current =
      readImageByte(static_cast<std::uint16_t>(tableOffsets.paramsOffset + kAcadModeIndexField));
  writeLine("Current Resolution is:");
  writeLine();
  printModeChoice(0, modeEntryOffset(table, current));
  writeLine();
  writeLine("Available Resolutions are:");
  writeLine();
  for (int k = 0; k < kModeEntryCount; ++k) {
    printModeChoice(static_cast<std::int16_t>(k + 1),
                    modeEntryOffset(table, static_cast<std::uint8_t>(k)));
  }
  writeLine();
  takeAcadSelection(promptSelection());
}

void showSingleModeMenu() {
  writeText("Current Resolution is:        0: ");
  showRecordResolution(writeMore);
  writeMore("\n", 1);
  writeLine("Available Resolutions are:");
  for (int n = 1; n <= kBuiltInModeCount; ++n) {
    writeText("                            ");
    showNumber(writeMore, n, 3);
    writeMore(":", 1);
    showResolution(writeMore, builtInWord(n - 1, kModeWidthField), 4,
                   builtInWord(n - 1, kModeHeightField));
    writeMore("\n", 1);
  }
  takeAcadSelection(promptSelection());
}

}  // namespace

void takeAcadSelection(std::int16_t selection) {
  if (selection < 1 || selection > kAcadChoiceCount) return;
  if (layoutTag == kMultiModeTag) {
    writeImageByte(static_cast<std::uint16_t>(tableOffsets.paramsOffset + kAcadModeIndexField),
                   static_cast<std::uint8_t>(selection - 1));
    return;
  }
  for (std::uint16_t i = 0; i < kModeRecordSize; ++i) {
    writeImageByte(static_cast<std::uint16_t>(tableOffsets.modesOffset + i),
                   kBuiltInModeRecords[selection - 1][i]);
  }
}

void printModeLine(std::uint16_t entryOffset) { showModeText(writeMore, entryOffset); }

void printModeChoice(std::int16_t number, std::uint16_t entryOffset) {
  writeText("          ");
  showNumber(writeMore, number, 3);
  writeMore(". ", 2);
  printModeLine(entryOffset);
  writeMore("\n", 1);
}

// Each tag other than kMultiModeTag is handled as single-mode.
void editAcadResolution() {
  writeHeading("                   Resolution Data");
  if (layoutTag == kMultiModeTag) {
    showMultiModeMenu();
  } else {
    showSingleModeMenu();
  }
}

}  // namespace adiinstall
