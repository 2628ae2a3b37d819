// The room tgainfo keeps for a name on DOS. A DOS path has at most 79 characters; a name is kept
// as far as the command line can give one (127 characters), so that a name too long to open is
// shown alike whether it came as the argument or typed at the prompt.
#pragma once

#include <cstddef>

namespace tgainfo {

constexpr std::size_t kTargetNameCapacity = 127;

}  // namespace tgainfo
