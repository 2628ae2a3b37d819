// The settings report of a driver image. The values are the installer's own texts
// (stages/setting_texts.h): what a prompt shows between its brackets, the mode texts of the
// resolution stages' current lines.
#include "settings_report.h"

#include <cstdint>

#include "image/driver_image.h"
#include "resident/real_memory.h"
#include "resident/resident_copy.h"
#include "stages/setting_texts.h"
#include "system.h"
#include "text_length.h"

namespace adiinfo {

using namespace adiinstall;

namespace {

enum class SettingKind : std::uint8_t {
  vector,
  acadResolution,
  shadeResolution,
  configuration,
  color,
};

// One setting of the report: what it is, the prompt whose words name a byte setting, and the
// image bytes it is stored in, which the resident copy's are compared with.
struct Setting {
  SettingKind kind;
  const BytePrompt* prompt;
  std::uint16_t offset;
  std::uint8_t size;
};

// The vector, the two resolutions, the three configuration numbers and the most colours.
constexpr std::size_t kMostSettings = 3 + 3 + kMultiModeColorCount;

Setting settings[kMostSettings];
std::size_t settingCount;

void addSetting(SettingKind kind, const BytePrompt* prompt, std::uint16_t offset,
                std::uint8_t size) {
  if (settingCount < kMostSettings) settings[settingCount++] = Setting{kind, prompt, offset, size};
}

void addBytePrompts(SettingKind kind, BytePrompts prompts, std::uint16_t table) {
  for (std::size_t i = 0; i < prompts.count; ++i) {
    const BytePrompt* prompt = &prompts.prompts[i];
    addSetting(kind, prompt, static_cast<std::uint16_t>(table + prompt->entry), 1);
  }
}

// The settings in the order the dialogue asks for them. A single-mode driver has no AutoShade
// setting, and the whole mode record is its AutoCAD setting.
void listSettings() {
  bool multiMode = layoutTag == kMultiModeTag;
  std::uint16_t params = tableOffsets.paramsOffset;
  settingCount = 0;
  addSetting(SettingKind::vector, nullptr, static_cast<std::uint16_t>(params + kVectorNumberField),
             1);
  if (multiMode) {
    addSetting(SettingKind::acadResolution, nullptr,
               static_cast<std::uint16_t>(params + kAcadModeIndexField), 1);
    addSetting(SettingKind::shadeResolution, nullptr,
               static_cast<std::uint16_t>(params + kShadeModeIndexField), 2);
  } else {
    addSetting(SettingKind::acadResolution, nullptr, tableOffsets.modesOffset, kModeRecordSize);
  }
  addBytePrompts(SettingKind::configuration, configurationPrompts(), tableOffsets.configOffset);
  addBytePrompts(SettingKind::color, screenColorPrompts(), tableOffsets.colorsOffset);
}

// The words of a prompt: its text without the blanks around it and without "Enter desired
// number of " or "Enter " in front.
const char* const kPromptLeads[] = {"Enter desired number of ", "Enter "};

void writePromptWords(const char* prompt) {
  while (*prompt == ' ') ++prompt;
  for (const char* lead : kPromptLeads) {
    std::size_t length = 0;
    while (lead[length] != '\0' && prompt[length] == lead[length]) ++length;
    if (lead[length] == '\0') {
      prompt += length;
      break;
    }
  }
  std::size_t length = 0;
  for (std::size_t i = 0; prompt[i] != '\0'; ++i) {
    if (prompt[i] != ' ') length = i + 1;
  }
  writeReport(prompt, length);
}

void writeName(const Setting& setting) {
  switch (setting.kind) {
    case SettingKind::vector:
      writeReport("Interrupt vector");
      break;
    case SettingKind::acadResolution:
      writeReport("AutoCAD Resolution");
      break;
    case SettingKind::shadeResolution:
      writeReport("AutoShade Resolution");
      break;
    case SettingKind::configuration:
    case SettingKind::color:
      writePromptWords(setting.prompt->text);
      break;
  }
}

void writeValue(const Setting& setting) {
  std::uint8_t stored = readImageByte(setting.offset);
  switch (setting.kind) {
    case SettingKind::vector: {
      char digits[3];
      formatHexByte(stored, digits);
      writeReport(digits, 2);
      break;
    }
    case SettingKind::acadResolution:
      showAcadResolution(writeReport);
      break;
    case SettingKind::shadeResolution:
      showShadeResolution(writeReport);
      break;
    case SettingKind::configuration:
      showPromptDefault(writeReport, stored);
      break;
    case SettingKind::color:
      showPromptDefault(writeReport, colorWhileAsked(setting.prompt->entry, stored));
      break;
  }
}

bool sameInCopy(const Setting& setting, std::uint16_t segment) {
  for (std::uint16_t i = 0; i < setting.size; ++i) {
    std::uint16_t offset = static_cast<std::uint16_t>(setting.offset + i);
    if (readMemoryByte(segment, residentOffset(offset)) != readImageByte(offset)) return false;
  }
  return true;
}

}  // namespace

void writeReport(const char* text, std::size_t length) { platform::writeOutput(text, length); }

void writeReport(const char* text) { writeReport(text, textLength(text)); }

void writeSettings(const char* fileName) {
  writeReport(fileName);
  writeReport(layoutTag == kMultiModeTag ? ": multi-mode driver\n" : ": single-mode driver\n");
  listSettings();
  for (std::size_t i = 0; i < settingCount; ++i) {
    writeName(settings[i]);
    writeReport(": ");
    writeValue(settings[i]);
    writeReport("\n");
  }
}

void writeResidentLine() {
  char vector[3];
  formatHexByte(readImageByte(static_cast<std::uint16_t>(tableOffsets.paramsOffset +
                                                         kVectorNumberField)),
                vector);
  writeReport("Resident copy on interrupt ");
  writeReport(vector);
  writeReport("h: ");
  std::uint16_t segment = vectorSegment();
  if (!describesResidentCopy(segment)) {
    // A driver of the other layout, or of other table positions, is not this driver: the
    // installer leaves it alone too.
    std::uint16_t tag = readMemoryWord(segment, residentOffset(kLayoutTagOffset));
    bool driver = tag == kMultiModeTag || tag == kSingleModeTag;
    writeReport(driver ? "another driver, laid out otherwise\n" : "none\n");
    return;
  }
  listSettings();
  bool anyDiffers = false;
  for (std::size_t i = 0; i < settingCount; ++i) {
    if (sameInCopy(settings[i], segment)) continue;
    writeReport(anyDiffers ? ", " : "differs in ");
    writeName(settings[i]);
    anyDiffers = true;
  }
  writeReport(anyDiffers ? "\n" : "same settings as the file\n");
}

}  // namespace adiinfo
