// Sizes that the programs and the shared platform code take from Windows.
#pragma once

#include "hosted/block_sizes.h"

namespace platform {

// The room a program keeps for a file name, as on a POSIX host. Longer names are refused like a
// missing file; Windows itself takes fewer without its long-path support.
constexpr std::size_t kNameRoom = 4095;

// Names are UTF-8 inside the program: a name cut short for a message is cut at the start of a
// character.
constexpr bool kNamesAreUtf8 = true;

}  // namespace platform
