// The configuration and screen colour stages: every byte is edited with promptSettingValue, in
// the order of the settings table and with the prompts made from its words (setting_texts.h).
#include "configuration_colors.h"

#include "../console.h"
#include "../image/setting_table.h"
#include "../program.h"
#include "prompts.h"
#include "setting_texts.h"

namespace adiinstall {

namespace {

// A flagged colour is asked without its flag, which is set again whatever the answer.
bool flagged(const Setting& setting) {
  return setting.kind == SettingKind::color && holdsColorFlag(settingEntry(setting));
}

void clearFlagWhileAsked(const Setting& setting, std::uint16_t offset) {
  if (flagged(setting)) {
    writeImageByte(offset, colorWhileAsked(settingEntry(setting), readImageByte(offset)));
  }
}

void setFlagAfterAsked(const Setting& setting, std::uint16_t offset) {
  if (flagged(setting)) writeImageByte(offset, readImageByte(offset) | kColorFlag);
}

// Asks each setting of kind that the driver's layout has, in the table's order.
void askSettings(SettingKind kind) {
  for (const Setting& setting : kSettings) {
    if (setting.kind != kind || settingEntry(setting) == kNotInLayout) continue;
    std::uint16_t offset = settingPlace(setting).offset;
    clearFlagWhileAsked(setting, offset);
    promptSettingValue(setting, offset);
    setFlagAfterAsked(setting, offset);
  }
}

}  // namespace

bool takeSettingAnswer(const Setting& setting, const char* answer, std::size_t length) {
  std::uint16_t offset = settingPlace(setting).offset;
  clearFlagWhileAsked(setting, offset);
  bool taken = takeByteAnswer(offset, answer, length);
  setFlagAfterAsked(setting, offset);
  return taken;
}

std::int16_t residentColorCount() {
  // A multi-mode update copies all 23 entries regardless of it.
  return layoutTag == kMultiModeTag ? 22 : kSingleModeColorCount;
}

void editConfiguration() {
  writeHeading("                 Configuration Data");
  askSettings(SettingKind::configuration);
}

void editScreenColors() {
  writeHeading("                 Edit Screen Colors");
  askSettings(SettingKind::color);
  colorCount = residentColorCount();
}

}  // namespace adiinstall
