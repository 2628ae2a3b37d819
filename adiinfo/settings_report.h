// The report of one driver image: its settings in the order the installer's dialogue asks for
// them, each with the value exactly as the dialogue shows it, and where the target has real-mode
// memory, whether the resident copy holds the same settings.
#pragma once

#include <cstddef>

namespace adiinfo {

// The report's output, as it is made: everything goes to standard output.
void writeReport(const char* text, std::size_t length);
void writeReport(const char* text);

// Writes the first line, "NAME: multi-mode driver" or "NAME: single-mode driver", and a line
// "words: value" for each setting, of the image loaded, checked and located.
void writeSettings(const char* fileName);

// Writes the line that tells whether a copy of the driver is resident behind the image's
// interrupt vector, as the installer's resident update finds it, and whether its settings are
// the image's or which of them differ.
void writeResidentLine();

}  // namespace adiinfo
