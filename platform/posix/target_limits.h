// Sizes that the programs and the shared platform code take from a POSIX host.
#pragma once

#include <climits>
#include <cstddef>

namespace platform {

// The room a program keeps for a file name: as long as the host's longest path (PATH_MAX
// counts the terminating zero).
constexpr std::size_t kNameRoom = PATH_MAX - 1;

// Standard output is gathered, and standard input read ahead, in blocks of this size.
constexpr std::size_t kOutputBlockSize = 4096;
constexpr std::size_t kInputBlockSize = 4096;

}  // namespace platform
