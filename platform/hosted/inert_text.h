// Text for a terminal or console that reads control characters as commands: each one is shown
// inert, so that a name the user typed or a file name can neither move the cursor nor set
// colours or titles. C0 controls and DEL are shown as the terminal itself echoes control keys;
// the 8-bit (C1) controls as hexadecimal escapes.
#pragma once

#include <cstddef>

namespace platform {

using TextWrite = bool (*)(const char* bytes, std::size_t length);

// Writes text through write, in pieces: each C0 control but "\n" is shown as "^" and a letter
// (ESC as "^[") and DEL as "^?"; each C1 control, that is a byte 0x80 to 0x9F that is not part
// of a valid UTF-8 sequence, or the UTF-8 form of U+0080 to U+009F (C2 80 to C2 9F), as "\x"
// and two upper-case hexadecimal digits a byte ("\x9B", "\xC2\x9B"). Valid UTF-8 and every
// other byte pass unchanged. A UTF-8 sequence may be split between two calls: the bytes of its
// start wait for the next call or for finishInert. Returns false as soon as write does.
bool writeInert(const char* text, std::size_t length, TextWrite write);

// Writes the bytes of a sequence left incomplete by the text so far, as they stand on their
// own: called before other output or a wait for input, and at the end.
bool finishInert(TextWrite write);

}  // namespace platform
