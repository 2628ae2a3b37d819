// The room tgainfo keeps for a name on a POSIX host: as long as the host's longest path.
#pragma once

#include <climits>
#include <cstddef>

namespace tgainfo {

// PATH_MAX counts the terminating zero.
constexpr std::size_t kTargetNameCapacity = PATH_MAX - 1;

}  // namespace tgainfo
