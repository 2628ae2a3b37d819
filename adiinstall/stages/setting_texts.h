// What the dialogue shows of the driver's settings, as text: the right-aligned number field, the
// vector's two hexadecimal digits, the mode texts of the resolution stages, and the byte prompts,
// made from the settings' words, with what each one shows between its brackets. The stages write these texts to the console;
// adiinfo reports the same texts, so that the two cannot show a setting differently.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../image/setting_table.h"

namespace adiinstall {

// Where a text goes: the installer's console, or adiinfo's report. Each text is handed over in
// pieces, as it is made.
using TextSink = void (*)(const char* text, std::size_t length);

void showText(TextSink sink, const char* text);

// value as decimal, right-aligned in a field of width columns; never cut.
void showNumber(TextSink sink, std::int32_t value, int width);

// The hexadecimal digits: the character at index d stands for the digit value d. The vector is
// shown in them and typed in them.
extern const char kHexDigits[17];

// Two upper-case hexadecimal digits and a terminating zero.
void formatHexByte(std::uint8_t value, char* text);

// "width x height", the width right-aligned in widthColumns and the height in 3.
void showResolution(TextSink sink, std::int16_t width, int widthColumns, std::int16_t height);

// "width x height by colors colors" of the mode entry at entryOffset, with the display memory
// note where it applies.
void showModeText(TextSink sink, std::uint16_t entryOffset);

// "width x height" of the mode entry or record at entryOffset, the width in 3 columns.
void showEntrySize(TextSink sink, std::uint16_t entryOffset);

// The width and height of a single-mode driver's mode record, as its resolution menu shows them.
void showRecordResolution(TextSink sink);

// The AutoCAD mode as the resolution stage's current line shows it: the mode text of the entry
// that acadModeIndex selects (multi-mode), or the mode record's width and height.
void showAcadResolution(TextSink sink);

// The AutoShade setting as the AutoShade stage's current line shows it after "is: ".
void showShadeResolution(TextSink sink);

// The text of the byte prompt of a configuration or colour setting (image/setting_table.h):
// "Enter desired number of " and its words padded with blanks to 46 characters, or "      Enter "
// and its words padded to 39. text has room for kBytePromptLength characters and the terminating
// zero; returns the length.
constexpr std::size_t kBytePromptLength = 46;
std::size_t makeBytePrompt(const Setting& setting, char* text);

// A single-mode driver keeps a flag in bit 7 of its grid dot and screen menu highlight colours:
// the user edits the colour alone and the flag is always set afterwards. holdsColorFlag tells
// whether the colour table entry of the driver's layout is such a colour.
constexpr std::uint8_t kColorFlag = 0x80;
bool holdsColorFlag(std::uint8_t entry);

// The byte a colour entry holds while its prompt is asked: without the flag where it has one.
std::uint8_t colorWhileAsked(std::uint8_t entry, std::uint8_t stored);

// What a byte prompt shows between its brackets for the byte it edits: the byte right-aligned in
// 3 places, modulo 4 in a four-colour mode.
void showPromptDefault(TextSink sink, std::uint8_t stored);

// A setting of the driver's layout as the dialogue shows it (adiinfo's value): the vector's two
// digits, the AutoCAD and AutoShade current lines, a byte as its prompt shows it.
void showSettingValue(TextSink sink, const Setting& setting);

}  // namespace adiinstall
