// Sizes that the programs and the shared platform code take from DOS.
#pragma once

#include <cstddef>

namespace platform {

// The room a program keeps for a file name. A DOS path has at most 79 characters; a name is kept
// as far as the command line can give one (127 characters), so that a name too long to open is
// shown alike whether it came as an argument or was typed.
constexpr std::size_t kNameRoom = 127;

// Redirected standard output is gathered, and redirected standard input read ahead, in blocks
// of this size; the screen and the keyboard line need no block.
constexpr std::size_t kOutputBlockSize = 512;
constexpr std::size_t kInputBlockSize = 128;

// Names are bytes of the DOS code page, one a character: a name cut anywhere splits none.
constexpr bool kNamesAreUtf8 = false;

// A file's start read again to compare (adiinfo) is read in pieces of this size, so that the
// program keeps no second copy of it.
constexpr std::size_t kRereadBlockSize = 128;

}  // namespace platform
