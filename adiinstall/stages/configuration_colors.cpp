// The configuration and screen colour stages: every byte is edited with promptByteValue, in the
// order and with the texts of the byte prompts (setting_texts.h).
#include "configuration_colors.h"

#include "../console.h"
#include "../program.h"
#include "prompts.h"
#include "setting_texts.h"

namespace adiinstall {

void editConfiguration() {
  writeHeading("                 Configuration Data");
  BytePrompts prompts = configurationPrompts();
  for (std::size_t i = 0; i < prompts.count; ++i) {
    const BytePrompt& prompt = prompts.prompts[i];
    std::uint16_t offset = static_cast<std::uint16_t>(tableOffsets.configOffset + prompt.entry);
    promptByteValue(prompt.text, offset);
  }
}

void editScreenColors() {
  writeHeading("                 Edit Screen Colors");
  BytePrompts prompts = screenColorPrompts();
  for (std::size_t i = 0; i < prompts.count; ++i) {
    const BytePrompt& prompt = prompts.prompts[i];
    std::uint8_t entry = prompt.entry;
    std::uint16_t offset = static_cast<std::uint16_t>(tableOffsets.colorsOffset + entry);
    // A flagged entry is asked without its flag, which is set again whatever the answer.
    bool flagged = holdsColorFlag(entry);
    if (flagged) writeImageByte(offset, colorWhileAsked(entry, readImageByte(offset)));
    promptByteValue(prompt.text, offset);
    if (flagged) writeImageByte(offset, readImageByte(offset) | kColorFlag);
  }
  // The resident update's count for this layout; a multi-mode update copies all 23 entries
  // regardless of it.
  colorCount = layoutTag == kMultiModeTag ? 22 : kSingleModeColorCount;
}

}  // namespace adiinstall
