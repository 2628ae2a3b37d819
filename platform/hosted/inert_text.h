// Text for a terminal or console that reads control characters as commands: each one is shown
// inert, in the form the terminal itself uses to echo control keys, so that a name the user
// typed or a file name can neither move the cursor nor set colours or titles.
#pragma once

#include <cstddef>

namespace platform {

// Writes text through write, in pieces, with each control character but "\n" shown as "^"
// and a letter (ESC as "^[", DEL as "^?"). Returns false as soon as write does.
bool writeInert(const char* text, std::size_t length, bool (*write)(const char*, std::size_t));

}  // namespace platform
