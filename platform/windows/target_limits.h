// Sizes that the programs and the shared platform code take from Windows.
#pragma once

#include <cstddef>

namespace platform {

// The room a program keeps for a file name, as on a POSIX host. Longer names are refused like a
// missing file; Windows itself takes fewer without its long-path support.
constexpr std::size_t kNameRoom = 4095;

// Standard output is gathered, and standard input read ahead, in blocks of this size.
constexpr std::size_t kOutputBlockSize = 4096;
constexpr std::size_t kInputBlockSize = 4096;

}  // namespace platform
