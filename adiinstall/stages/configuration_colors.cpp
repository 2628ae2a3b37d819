// The configuration and screen colour stages: every byte is edited with promptByteValue.
#include "configuration_colors.h"

#include "../console.h"
#include "../program.h"
#include "prompts.h"

namespace adiinstall {

namespace {

struct BytePrompt {
  const char* text;
  std::uint8_t entry;
};

const BytePrompt kConfigurationPrompts[] = {
    {"Enter desired number of Status Lines          ", 0},
    {"Enter desired number of Screen Menu Characters", 1},
    {"Enter desired number of Command Prompt Lines  ", 2},
};

// Entries 4 and 5 of the multi-mode table are not asked for.
const BytePrompt kMultiModeColorPrompts[] = {
    {"      Enter Graphics Area Background   ", 6},
    {"      Enter Border Color               ", 9},
    {"      Enter Cursor Color               ", 1},
    {"      Enter Grid Dot Color             ", 2},
    {"      Enter XOR (dragging) Color       ", 3},
    {"      Enter Screen Menu Highlight Color", 0},
    {"      Enter Text Background Color      ", 7},
    {"      Enter Text Foreground Color      ", 8},
    {"      Enter Alert Box Background       ", 10},
    {"      Enter Alert Box Foreground       ", 11},
    {"      Enter Alert Box Border           ", 12},
    {"      Enter Menu Bar Background        ", 13},
    {"      Enter Menu Bar Foreground        ", 14},
    {"      Enter Menu Bar Border            ", 15},
    {"      Enter Pop-Up Menu Background     ", 16},
    {"      Enter Pop-Up Menu Foreground     ", 17},
    {"      Enter Pop-Up Menu Border         ", 18},
    {"      Enter Dialog Box Background      ", 19},
    {"      Enter Dialog Box Foreground      ", 20},
    {"      Enter Dialog Box Border          ", 21},
    {"      Enter Dialog Line Drawing Color  ", 22},
};

const BytePrompt kSingleModeColorPrompts[] = {
    {"      Enter Border Color               ", 3},
    {"      Enter Cursor Color               ", 1},
    {"      Enter Grid Dot Color             ", 2},
    {"      Enter XOR (dragging) Color       ", 4},
    {"      Enter Screen Menu Highlight Color", 0},
    {"      Enter Mode Line Color            ", 5},
    {"      Enter Coordinate Line Color      ", 6},
    {"      Enter Screen Menu Text Color     ", 7},
    {"      Enter Command Prompt Text Color  ", 8},
};

// The single-mode driver keeps a flag in bit 7 of its grid dot and screen menu highlight
// colours: the user edits the colour alone and the flag is always set afterwards.
constexpr std::uint8_t kFlaggedEntries[] = {2, 0};
constexpr std::uint8_t kColorFlag = 0x80;

bool isFlagged(std::uint8_t entry) {
  for (std::uint8_t flagged : kFlaggedEntries) {
    if (flagged == entry) return true;
  }
  return false;
}

}  // namespace

void editConfiguration() {
  writeHeading("                 Configuration Data");
  for (const BytePrompt& prompt : kConfigurationPrompts) {
    promptByteValue(prompt.text,
                    static_cast<std::uint16_t>(tableOffsets.configOffset + prompt.entry));
  }
}

void editScreenColors() {
  writeHeading("                 Edit Screen Colors");
  std::uint16_t table = tableOffsets.colorsOffset;
  if (layoutTag == kMultiModeTag) {
    for (const BytePrompt& prompt : kMultiModeColorPrompts) {
      promptByteValue(prompt.text, static_cast<std::uint16_t>(table + prompt.entry));
    }
    // The resident update's count for this layout; it copies all 23 entries regardless.
    colorCount = 22;
    return;
  }
  for (const BytePrompt& prompt : kSingleModeColorPrompts) {
    std::uint16_t offset = static_cast<std::uint16_t>(table + prompt.entry);
    bool flagged = isFlagged(prompt.entry);
    if (flagged) writeImageByte(offset, readImageByte(offset) & static_cast<std::uint8_t>(~kColorFlag));
    promptByteValue(prompt.text, offset);
    if (flagged) writeImageByte(offset, readImageByte(offset) | kColorFlag);
  }
  colorCount = kSingleModeColorCount;
}

}  // namespace adiinstall
