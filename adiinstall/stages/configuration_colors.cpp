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

// Asks each setting of kind that the driver's layout has, in the table's order.
void askSettings(SettingKind kind) {
  for (const Setting& setting : kSettings) {
    std::uint8_t entry = settingEntry(setting);
    if (setting.kind != kind || entry == kNotInLayout) continue;
    std::uint16_t offset = settingPlace(setting).offset;
    // A flagged colour is asked without its flag, which is set again whatever the answer.
    bool flagged = kind == SettingKind::color && holdsColorFlag(entry);
    if (flagged) writeImageByte(offset, colorWhileAsked(entry, readImageByte(offset)));
    promptSettingValue(setting, offset);
    if (flagged) writeImageByte(offset, readImageByte(offset) | kColorFlag);
  }
}

}  // namespace

void editConfiguration() {
  writeHeading("                 Configuration Data");
  askSettings(SettingKind::configuration);
}

void editScreenColors() {
  writeHeading("                 Edit Screen Colors");
  askSettings(SettingKind::color);
  // The resident update's count for this layout; a multi-mode update copies all 23 entries
  // regardless of it.
  colorCount = layoutTag == kMultiModeTag ? 22 : kSingleModeColorCount;
}

}  // namespace adiinstall
