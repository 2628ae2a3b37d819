// The room tgainfo keeps for a name on Windows: as long as a POSIX host's longest path. Names
// longer than this are refused like a missing file; Windows itself takes fewer without its
// long-path support.
#pragma once

#include <cstddef>

namespace tgainfo {

constexpr std::size_t kTargetNameCapacity = 4095;

}  // namespace tgainfo
