// Prompt routines of the editing stages: a number parser, a byte prompt with the stored value as
// default, and the menu selection prompt.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../image/setting_table.h"

namespace adiinstall {

// Converts an answer of length characters: optional leading blanks, at most one sign, then
// decimal digits up to 2147483647 or "$" and up to 8 significant hexadecimal digits. Any other
// character fails, a NUL too. Returns true and sets value on success; on failure value is 0.
bool parseNumber(const char* answer, std::size_t length, std::int32_t* value);

// Takes an answer of length characters to the byte prompt of the image byte at offset: Enter
// (length 0) keeps the stored byte, a number is stored modulo 256. False, the byte unchanged,
// when the answer is no number (the prompt asks again).
bool takeByteAnswer(std::uint16_t offset, const char* answer, std::size_t length);

// Edits the image byte at offset; the stored value is the default and an invalid answer is asked
// again. The number typed is stored modulo 256. The prompt's line, its text (at most
// kBytePromptLength characters are kept), " [", the default, "]:", goes to the console in one
// write.
void promptByteValue(const char* prompt, std::uint16_t offset);

// The same with the byte prompt of a configuration or colour setting (setting_texts.h), made
// straight into the prompt's line.
void promptSettingValue(const Setting& setting, std::uint16_t offset);

// Reads a menu selection; an empty or unreadable answer gives 0.
std::int16_t promptSelection();

}  // namespace adiinstall
