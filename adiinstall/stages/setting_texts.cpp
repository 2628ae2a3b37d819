// The settings as the dialogue shows them, as text, and the byte prompts of the configuration and
// screen colour stages, made from the words of the settings table.
#include "setting_texts.h"

#include "../image/driver_image.h"
#include "../text_length.h"

namespace adiinstall {

void showText(TextSink sink, const char* text) { sink(text, textLength(text)); }

// Builds the digits backwards from the end of the buffer, then the sign, then the padding, so that
// -5 in 4 columns comes out as two blanks and "-5". A number wider than its field simply takes
// more columns.
void showNumber(TextSink sink, std::int32_t value, int width) {
  char field[24];
  char* end = field + sizeof field;
  char* start = end;
  // Negated as unsigned, because the lowest 32-bit value has no positive counterpart in the signed
  // type.
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  // The loop runs at least once, so zero is written as "0" and not as an empty field.
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--start = '-';
  // The dialogue's fields are at most 4 columns wide; the padding is bounded all the same.
  while (end - start < width && start != field) *--start = ' ';
  // The text lives in this call's own buffer, so a sink must use or copy it before it returns.
  sink(start, static_cast<std::size_t>(end - start));
}

// formatHexByte indexes this table and the vector stage searches it after raising typed letters to
// upper case, so its letters must stay upper case.
const char kHexDigits[17] = "0123456789ABCDEF";

// text must have room for three characters; 0x6F gives "6F" and 5 gives "05".
void formatHexByte(std::uint8_t value, char* text) {
  text[0] = kHexDigits[value / 16];
  text[1] = kHexDigits[value % 16];
  text[2] = '\0';
}

void showResolution(TextSink sink, std::int16_t width, int widthColumns, std::int16_t height) {
  showNumber(sink, width, widthColumns);
  showText(sink, " x ");
  showNumber(sink, height, 3);
}

void showModeText(TextSink sink, std::uint16_t entryOffset) {
  std::int16_t width = readModeField(entryOffset, kModeWidthField);
  std::int16_t height = readModeField(entryOffset, kModeHeightField);
  std::int16_t colors = readModeField(entryOffset, kModeColorsField);
  showResolution(sink, width, 4, height);
  showText(sink, " by ");
  showNumber(sink, colors, 3);
  showText(sink, " colors");
  // Modes that need more than 256K of display memory.
  bool needs512K = (width == 1024 && colors == 16) ||
                   ((height == 480 || height == 540 || height == 600) && colors == 256);
  // At one byte per pixel, 640 x 480 in 256 colours takes 307200 bytes, above the 262144 of 256K;
  // 640 x 400 takes 256000 and gets no note.
  if (needs512K) showText(sink, " (Requires 512K display RAM)");
}

namespace {

std::uint8_t paramsByte(std::uint16_t field) {
  return readImageByte(static_cast<std::uint16_t>(tableOffsets.paramsOffset + field));
}

}  // namespace

void showEntrySize(TextSink sink, std::uint16_t entryOffset) {
  showResolution(sink, readModeField(entryOffset, kModeWidthField), 3,
                 readModeField(entryOffset, kModeHeightField));
}

// In a single-mode driver modesOffset leads straight to the one record, so no index is applied.
void showRecordResolution(TextSink sink) { showEntrySize(sink, tableOffsets.modesOffset); }

void showAcadResolution(TextSink sink) {
  if (layoutTag == kMultiModeTag) {
    showModeText(sink, modeEntryOffset(tableOffsets.modesOffset, paramsByte(kAcadModeIndexField)));
  } else {
    showRecordResolution(sink);
  }
}

void showShadeResolution(TextSink sink) {
  // Only the exact value 1 selects the AutoShade table's own mode, with 256 colours; otherwise
  // AutoShade uses the AutoCAD mode with 16.
  bool own256 = paramsByte(kShadeMode256Field) == 1;
  showText(sink, "(");
  // Table and index must be switched together: the AutoShade index counts entries of the AutoShade
  // table, the AutoCAD index those of the driver's mode table.
  showEntrySize(sink, own256 ? modeEntryOffset(tableOffsets.shadeModesOffset,
                                                paramsByte(kShadeModeIndexField))
                             : modeEntryOffset(tableOffsets.modesOffset,
                                               paramsByte(kAcadModeIndexField)));
  // The colour count is fixed text that follows the flag; it is not read from the mode entry.
  showText(sink, own256 ? ") by  256 colors." : ") by  16  colors.");
}

namespace {

// Grid dot and screen menu highlight, by their single-mode entry numbers.
constexpr std::uint8_t kFlaggedEntries[] = {2, 0};

}  // namespace

namespace {

const char kConfigurationLead[] = "Enter desired number of ";
const char kColorLead[] = "      Enter ";
constexpr std::size_t kColorPromptLength = 39;
// Enough blanks to pad a prompt of either kind that has no words at all.
const char kBlanks[] = "                           ";
static_assert(sizeof kBlanks - 1 >= kColorPromptLength - (sizeof kColorLead - 1) &&
                  sizeof kBlanks - 1 >= kBytePromptLength - (sizeof kConfigurationLead - 1),
              "the blanks pad every prompt");

}  // namespace

std::size_t makeBytePrompt(const Setting& setting, char* text) {
  bool configuration = setting.kind == SettingKind::configuration;
  const char* lead = configuration ? kConfigurationLead : kColorLead;
  std::size_t width = configuration ? kBytePromptLength : kColorPromptLength;
  // Each part is copied whole (on DOS one string move each): the dialogue makes 24 of these
  // prompts, on a slow machine too.
  std::size_t length = textLength(lead);
  std::size_t wordsLength = textLength(setting.words);
  if (wordsLength > width - length) wordsLength = width - length;
  __builtin_memcpy(text, lead, length);
  __builtin_memcpy(text + length, setting.words, wordsLength);
  length += wordsLength;
  __builtin_memcpy(text + length, kBlanks, width - length);
  text[width] = '\0';
  return width;
}

// The layout is tested first because entries 0 and 2 exist in the multi-mode table too, where they
// carry no flag.
bool holdsColorFlag(std::uint8_t entry) {
  if (layoutTag == kMultiModeTag) return false;
  for (std::uint8_t flagged : kFlaggedEntries) {
    if (flagged == entry) return true;
  }
  return false;
}

// Clears bit 7 only, so 0x8E is asked as 0x0E, shown as 14. The flag is lost from the image byte
// until the caller sets it again after the prompt.
std::uint8_t colorWhileAsked(std::uint8_t entry, std::uint8_t stored) {
  return holdsColorFlag(entry) ? static_cast<std::uint8_t>(stored & ~kColorFlag) : stored;
}

void showSettingValue(TextSink sink, const Setting& setting) {
  std::uint8_t stored = readImageByte(settingPlace(setting).offset);
  switch (setting.kind) {
    case SettingKind::vector: {
      char digits[3];
      formatHexByte(stored, digits);
      sink(digits, 2);
      break;
    }
    case SettingKind::acadResolution:
      showAcadResolution(sink);
      break;
    case SettingKind::shadeResolution:
      showShadeResolution(sink);
      break;
    case SettingKind::configuration:
      showPromptDefault(sink, stored);
      break;
    case SettingKind::color:
      showPromptDefault(sink, colorWhileAsked(settingEntry(setting), stored));
      break;
  }
}

// Only the display is reduced: in a four-colour mode a stored 14 is shown as 2, yet Enter in
// promptByteValue keeps 14.
void showPromptDefault(TextSink sink, std::uint8_t stored) {
  // In a four-colour mode the driver uses only the two low bits of each value, so the default
  // is shown as the driver will see it.
  showNumber(sink, acadModeHasFourColors() ? stored % kFourColors : stored, 3);
}

}  // namespace adiinstall
