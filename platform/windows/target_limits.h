// Sizes that the programs and the shared platform code take from Windows.
#pragma once

#include "hosted/block_sizes.h"

namespace platform {

// The room a program keeps for a file name, as on a POSIX host. Longer names are refused like a
// missing file; Windows itself takes fewer without its long-path support.
constexpr std::size_t kNameRoom = 4095;

}  // namespace platform
