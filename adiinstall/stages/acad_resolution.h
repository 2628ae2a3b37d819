// The AutoCAD display resolution stage: the driver's own five modes (multi-mode) or the five
// built-in mode records (single-mode).
#pragma once

#include <cstdint>

namespace adiinstall {

// Writes "width x height by colors colors" of the mode entry at entryOffset, with the display
// memory note where it applies; no line end. It is the rest of a line (console.h, writeMore).
void printModeLine(std::uint16_t entryOffset);

// Writes the numbered menu line of the mode entry at entryOffset.
void printModeChoice(std::int16_t number, std::uint16_t entryOffset);

// The menu's choices: the driver's five modes, or the five built-in records.
constexpr int kAcadChoiceCount = 5;

// Takes a selection of the menu as the stage takes it: 1 to kAcadChoiceCount chooses that mode,
// any other number keeps the current one.
void takeAcadSelection(std::int16_t selection);

void editAcadResolution();

}  // namespace adiinstall
