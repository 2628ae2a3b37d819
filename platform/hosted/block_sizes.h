// Where other programs run beside this one, memory is no concern: standard output is gathered,
// and standard input read ahead, in blocks of a page.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t kOutputBlockSize = 4096;
constexpr std::size_t kInputBlockSize = 4096;
// A file's start read again to compare (adiinfo) is read in one piece.
constexpr std::size_t kRereadBlockSize = 4096;

}  // namespace platform
