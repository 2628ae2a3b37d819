// The adiset program: a driver file found as the installer finds a typed name, settings given as
// adiinfo prints them ("words: value"), one an argument or, with none, one a line of standard
// input, and the file written as the installer's dialogue writes it when each value is typed at
// its prompt and Enter pressed at the others.
#pragma once

#include <cstddef>

#include "image/setting_table.h"

namespace adiset {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

// Sets the settings of the driver that the first argument names (argc and argv as main has
// them). Returns kExitSuccess once the file holds the settings (or needed no change) and the
// resident copy is updated; a refusal or a failed save ends the program with kExitFailure, a
// break with 255.
int setDriver(int argc, char** argv);

// Puts the program-wide state back as the program starts with it (the tests run it many times).
void resetSetState();

// After setDriver has taken the settings: the answer the installer's dialogue is given at the
// setting's prompt for the same file (length 0 for Enter), as its prompt reads it; it may hold
// any character but a line end.
struct Answer {
  const char* text;
  std::size_t length;
};
Answer dialogueAnswer(const adiinstall::Setting& setting);

}  // namespace adiset
