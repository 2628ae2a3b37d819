// The resident driver update. A resident copy holds image offset x at offset kComOrigin + x of
// its segment; only the regions named here are written, one byte at a time, in ascending order.
#include "resident_update.h"

#include "../console.h"
#include "../program.h"
#include "real_memory.h"
#include "resident_copy.h"

namespace adiinstall {

namespace {

// Colours of a four-colour mode: the driver's two colour bits select these palette entries.
constexpr std::uint8_t kFourColorMap[kFourColors] = {0, 3, 12, 15};

void copyToResident(std::uint16_t segment, std::uint16_t imageOffset, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint16_t offset = static_cast<std::uint16_t>(imageOffset + i);
    writeMemoryByte(segment, residentOffset(offset), readImageByte(offset));
  }
}

void updateMultiMode(std::uint16_t segment, bool busy) {
  std::uint16_t params = tableOffsets.paramsOffset;
  std::uint16_t colors = tableOffsets.colorsOffset;
  if (!busy) {
    writeLine("   Configuration data updated.");
    copyToResident(segment, tableOffsets.configOffset, kConfigBlockSize);
    writeLine("   AutoCAD color resolution updated.");
    copyToResident(segment, static_cast<std::uint16_t>(params + kAcadModeIndexField), 1);
    writeLine("   AutoShade color resolution updated.");
    copyToResident(segment, static_cast<std::uint16_t>(params + kShadeModeIndexField), 2);
  }
  writeLine("   Color and Background data updated.");
  copyToResident(segment, colors, kMultiModeColorCount);

  // The active table is what the driver draws with; in a four-colour mode each colour is
  // reduced to the palette entry its two low bits select.
  bool fourColors = acadModeHasFourColors();
  std::uint16_t active = static_cast<std::uint16_t>(colors - kActiveToEditedColors);
  for (std::uint16_t i = 0; i < kMultiModeColorCount; ++i) {
    std::uint8_t value = readMemoryByte(segment, residentOffset(static_cast<std::uint16_t>(colors + i)));
    if (fourColors) value = kFourColorMap[value % kFourColors];
    writeMemoryByte(segment, residentOffset(static_cast<std::uint16_t>(active + i)), value);
  }
}

void updateSingleMode(std::uint16_t segment, bool busy) {
  if (!busy) {
    writeLine("        Configuration data has been modified.");
    copyToResident(segment, tableOffsets.configOffset, kConfigBlockSize);
    writeLine("        Resolution data has been modified.");
    copyToResident(segment, tableOffsets.modesOffset, kModeRecordSize);
  }
  writeLine("        Color and Background data have been modified.");
  if (colorCount > 0) {
    copyToResident(segment, tableOffsets.colorsOffset, static_cast<std::uint16_t>(colorCount));
  }
}

}  // namespace

void updateResidentDriver() {
  setTextColor(kInputColor);
  writeLine();
  writeLine("AutoCAD ADI driver was successfully modified!");
  setTextColor(kNormalColor);
  writeLine();
  updateResidentCopy();
}

void updateResidentCopy() {
  std::uint16_t segment = vectorSegment();
  if (!describesResidentCopy(segment)) return;

  writeLine();
  writeLine("There is a driver in memory - attempting to modify parameters.");
  bool busy = readMemoryWord(segment, residentOffset(kBusyWordOffset)) != 0;
  if (layoutTag == kMultiModeTag) {
    updateMultiMode(segment, busy);
  } else {
    updateSingleMode(segment, busy);
  }
}

}  // namespace adiinstall
