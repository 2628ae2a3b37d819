// The AutoShade rendering resolution stage: AutoShade shows renderings either in the AutoCAD
// mode with 16 colours or in the 320 x 200 mode with 256 colours of an analog display.
#include "shade_resolution.h"

#include "../console.h"
#include "../program.h"
#include "prompts.h"
#include "setting_texts.h"

namespace adiinstall {

void takeShadeSelection(std::int16_t selection) {
  std::uint16_t params = tableOffsets.paramsOffset;
  std::uint16_t shadeIndexOffset = static_cast<std::uint16_t>(params + kShadeModeIndexField);
  std::uint16_t shade256Offset = static_cast<std::uint16_t>(params + kShadeMode256Field);
  if (selection == 1) {
    writeImageByte(shade256Offset, 0);
  } else if (selection == 2) {
    writeImageByte(shade256Offset, 1);
    writeImageByte(shadeIndexOffset, 0);
  }
}

void editShadeResolution() {
  if (layoutTag != kMultiModeTag) return;
  std::uint8_t acadIndex = readImageByte(
      static_cast<std::uint16_t>(tableOffsets.paramsOffset + kAcadModeIndexField));

  writeHeading("            AutoShade Rendering Display Resolution");
  writeText("Current AutoShade Resolution is: ");
  showShadeResolution(writeMore);
  writeMore("\n", 1);
  writeLine("Available resolutions are:");
  writeText("                               1: ");
  showEntrySize(writeMore, modeEntryOffset(tableOffsets.modesOffset, acadIndex));
  const char rest[] = "  by  16  colors.\n";
  writeMore(rest, sizeof rest - 1);
  writeLine("                               2: 320 x 200  by  256 colors (Analog Display).");
  takeShadeSelection(promptSelection());
}

}  // namespace adiinstall
