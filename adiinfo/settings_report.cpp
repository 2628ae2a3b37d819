// The settings report of a driver image: the rows of the settings table (image/setting_table.h)
// that the driver's layout has, each named by its words. The values are the installer's own
// texts (stages/setting_texts.h): what a prompt shows between its brackets, the mode texts of the
// resolution stages' current lines.
#include "settings_report.h"

#include <cstdint>

#include "image/driver_image.h"
#include "image/driver_load.h"
#include "image/setting_table.h"
#include "resident/real_memory.h"
#include "resident/resident_copy.h"
#include "stages/setting_texts.h"
#include "system.h"
#include "text_length.h"

namespace adiinfo {

using namespace adiinstall;

namespace {

bool inLayout(const Setting& setting) { return settingEntry(setting) != kNotInLayout; }

}  // namespace

void writeReport(const char* text, std::size_t length) { platform::writeOutput(text, length); }

void writeReport(const char* text) { writeReport(text, textLength(text)); }

void writeSettings(const char* fileName) {
  writeReport(fileName);
  writeReport(layoutTag == kMultiModeTag ? ": multi-mode driver\n" : ": single-mode driver\n");
  for (const Setting& setting : kSettings) {
    if (!inLayout(setting)) continue;
    writeReport(setting.words);
    writeReport(": ");
    showSettingValue(writeReport, setting);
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
    bool driver = isLayoutTag(readMemoryWord(segment, residentOffset(kLayoutTagOffset)));
    writeReport(driver ? "another driver, laid out otherwise\n" : "none\n");
    return;
  }
  bool anyDiffers = false;
  for (const Setting& setting : kSettings) {
    if (!inLayout(setting) || sameInResidentCopy(setting, segment)) continue;
    writeReport(anyDiffers ? ", " : "differs in ");
    writeReport(setting.words);
    anyDiffers = true;
  }
  writeReport(anyDiffers ? "\n" : "same settings as the file\n");
}

}  // namespace adiinfo
