// Where other programs run beside this one, memory is no concern: standard output is gathered,
// and standard input read ahead, in blocks of a page.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t kOutputBlockSize = 4096;
constexpr std::size_t kInputBlockSize = 4096;

}  // namespace platform
