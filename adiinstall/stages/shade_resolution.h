// The AutoShade rendering resolution stage (multi-mode drivers only).
#pragma once

#include <cstdint>

namespace adiinstall {

// The menu's choices: the AutoCAD mode with 16 colours, the AutoShade table's first entry with
// 256.
constexpr int kShadeChoiceCount = 2;

// Takes a selection of the menu as the stage takes it; any number but 1 and 2 keeps the setting.
void takeShadeSelection(std::int16_t selection);

void editShadeResolution();

}  // namespace adiinstall
