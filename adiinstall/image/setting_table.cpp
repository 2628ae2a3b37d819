// The rows of the settings table and where each setting lies in the image.
#include "setting_table.h"

#include "driver_image.h"

namespace adiinstall {

namespace {

constexpr std::uint8_t kNo = kNotInLayout;

}  // namespace

// Entries 4 and 5 of the multi-mode colour table are no setting.
const Setting kSettings[] = {
    {"Interrupt vector", SettingKind::vector, 0, 0},
    {"AutoCAD Resolution", SettingKind::acadResolution, 0, 0},
    {"AutoShade Resolution", SettingKind::shadeResolution, 0, kNo},
    {"Status Lines", SettingKind::configuration, 0, 0},
    {"Screen Menu Characters", SettingKind::configuration, 1, 1},
    {"Command Prompt Lines", SettingKind::configuration, 2, 2},
    {"Graphics Area Background", SettingKind::color, 6, kNo},
    {"Border Color", SettingKind::color, 9, 3},
    {"Cursor Color", SettingKind::color, 1, 1},
    {"Grid Dot Color", SettingKind::color, 2, 2},
    {"XOR (dragging) Color", SettingKind::color, 3, 4},
    {"Screen Menu Highlight Color", SettingKind::color, 0, 0},
    {"Text Background Color", SettingKind::color, 7, kNo},
    {"Text Foreground Color", SettingKind::color, 8, kNo},
    {"Alert Box Background", SettingKind::color, 10, kNo},
    {"Alert Box Foreground", SettingKind::color, 11, kNo},
    {"Alert Box Border", SettingKind::color, 12, kNo},
    {"Menu Bar Background", SettingKind::color, 13, kNo},
    {"Menu Bar Foreground", SettingKind::color, 14, kNo},
    {"Menu Bar Border", SettingKind::color, 15, kNo},
    {"Pop-Up Menu Background", SettingKind::color, 16, kNo},
    {"Pop-Up Menu Foreground", SettingKind::color, 17, kNo},
    {"Pop-Up Menu Border", SettingKind::color, 18, kNo},
    {"Dialog Box Background", SettingKind::color, 19, kNo},
    {"Dialog Box Foreground", SettingKind::color, 20, kNo},
    {"Dialog Box Border", SettingKind::color, 21, kNo},
    {"Dialog Line Drawing Color", SettingKind::color, 22, kNo},
    {"Mode Line Color", SettingKind::color, kNo, 5},
    {"Coordinate Line Color", SettingKind::color, kNo, 6},
    {"Screen Menu Text Color", SettingKind::color, kNo, 7},
    {"Command Prompt Text Color", SettingKind::color, kNo, 8},
};

static_assert(sizeof kSettings / sizeof kSettings[0] == kSettingCount, "every row is counted");

std::uint8_t settingEntry(const Setting& setting) {
  return layoutTag == kMultiModeTag ? setting.multiModeEntry : setting.singleModeEntry;
}

SettingPlace settingPlace(const Setting& setting) {
  std::uint16_t params = tableOffsets.paramsOffset;
  std::uint8_t entry = settingEntry(setting);
  switch (setting.kind) {
    case SettingKind::vector:
      return {static_cast<std::uint16_t>(params + kVectorNumberField), 1};
    case SettingKind::acadResolution:
      if (layoutTag != kMultiModeTag) return {tableOffsets.modesOffset, kModeRecordSize};
      return {static_cast<std::uint16_t>(params + kAcadModeIndexField), 1};
    case SettingKind::shadeResolution:
      return {static_cast<std::uint16_t>(params + kShadeModeIndexField), 2};
    case SettingKind::configuration:
      return {static_cast<std::uint16_t>(tableOffsets.configOffset + entry), 1};
    case SettingKind::color:
      break;
  }
  return {static_cast<std::uint16_t>(tableOffsets.colorsOffset + entry), 1};
}

namespace {

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const Setting* findSetting(const char* words, std::size_t length) {
  for (const Setting& setting : kSettings) {
    std::size_t i = 0;
    while (i < length && setting.words[i] != '\0' &&
           lowerCase(setting.words[i]) == lowerCase(words[i])) {
      ++i;
    }
    if (i == length && setting.words[i] == '\0') return &setting;
  }
  return nullptr;
}

}  // namespace adiinstall
