// Sizes that the programs and the shared platform code take from a POSIX host.
#pragma once

#include <climits>

#include "hosted/block_sizes.h"

namespace platform {

// The room a program keeps for a file name: the host's longest path (PATH_MAX counts the zero).
constexpr std::size_t kNameRoom = PATH_MAX - 1;

// Names are UTF-8: a name cut short for a message is cut at the start of a character.
constexpr bool kNamesAreUtf8 = true;

}  // namespace platform
