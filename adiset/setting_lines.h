// Reading a settings line as adiinfo prints it: the line passed over, refused, or the value it
// gives a setting; and the comparison of a value with a text the dialogue shows.
#pragma once

#include <cstddef>

#include "image/setting_table.h"

namespace adiset {

// A part of a line: length characters from start, which may hold any character.
struct Piece {
  const char* start;
  std::size_t length;
};

enum class LineKind : unsigned char {
  passedOver,  // blank, adiinfo's header line ("...: multi-mode driver") or its resident line
  setting,     // a setting's words and its value
  noSetting,   // words that are no setting's, or no ":" at all
};

struct SettingLine {
  LineKind kind;
  const adiinstall::Setting* setting;  // kind setting
  Piece words;                          // the words as given, blanks around them dropped
  Piece value;                          // the value, blanks around it dropped
};

// Splits a line (its line end gone) at its first ":" and finds the setting its words name,
// letter case aside.
SettingLine readSettingLine(Piece line);

// True when a and b read alike: letter case, blanks, brackets and full stops aside, and the
// display-memory note of a mode text.
bool readAlike(Piece a, Piece b);

}  // namespace adiset
