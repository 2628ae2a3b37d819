// The configuration stage (screen layout numbers) and the screen colour stage.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../image/setting_table.h"

namespace adiinstall {

// Takes an answer of length characters to the prompt of a configuration or colour setting of the
// driver's layout, as the stage takes it (prompts.h, takeByteAnswer), a colour's flag set again
// whatever the answer. False when the answer is no number; the setting's byte is then as the
// prompt found it.
bool takeSettingAnswer(const Setting& setting, const char* answer, std::size_t length);

// The colour count the resident update takes for the driver's layout (colorCount, program.h).
std::int16_t residentColorCount();

void editConfiguration();
void editScreenColors();

}  // namespace adiinstall
