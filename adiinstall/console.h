// Console operations of adiinstall: colour, text, the answer line, and the two ways a
// program ends early (a fatal stop and a break request or end of input).
#pragma once

#include <cstddef>
#include <cstdint>

#include "text_length.h"

namespace adiinstall {

constexpr std::uint8_t kNormalColor = 7;
constexpr std::uint8_t kHeadingColor = 9;
constexpr std::uint8_t kBannerColor = 12;
constexpr std::uint8_t kInputColor = 15;

void setTextColor(std::uint8_t color);
void writeText(const char* text);
void writeLine(const char* text = "");

// Writes length characters at the cursor; the stages hand it the texts that show a setting
// (stages/setting_texts.h).
void writeChars(const char* text, std::size_t length);

// Writes a piece of a line after the line's first, which looked for a break request: the pieces
// look for none of their own, so that a line of many pieces is one console access (a sink for
// the texts of stages/setting_texts.h as writeChars is).
void writeMore(const char* text, std::size_t length);

// A stage's heading: a blank line, then the title in the heading colour.
void writeHeading(const char* title);

// Reads one answer line: at most kInputLineLength characters are kept, the rest of the line and
// its line end are dropped. answer receives a terminated text; returns its length. *longer, when
// given, tells whether the line held more characters than were kept. A line longer than
// platform::kLongestInputLine ends the run as the end of input before an answer does.
std::size_t readInputLine(char* answer, bool* longer = nullptr);

// Ends the program after a fatal condition: a blank line, the message lines, the driver file
// closed, exit code 1.
[[noreturn]] void fatalStop(const char* line1, const char* line2 = nullptr);
// The same with a first line of length characters, which may hold any character (a NUL too).
[[noreturn]] void fatalStop(const char* line1, std::size_t length1, const char* line2);

// From the start of the save to the end of the resident update a break waits, so that the file
// and the resident copy end up holding the same settings. holdBreaks first takes a break that
// is pending already, which ends the run with nothing written; releaseBreaks takes one that came
// meanwhile, which ends the run with exit code 255 after the whole update.
void holdBreaks();
void releaseBreaks();

// Ends the program with exit code 255 (break request, end of input).
[[noreturn]] void interruptStop(const char* lastWords);

}  // namespace adiinstall
