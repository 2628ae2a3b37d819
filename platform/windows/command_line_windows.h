// One argument of a Windows command line, read by the rules that Windows programs read their
// arguments by. Pure: the host tests compile it as well (over char16_t); on Windows it reads the
// wide command line (wchar_t).
#pragma once

#include <cstddef>

namespace platform {

// Copies the argument at index (0 is the first after the program's name) of line into out, which
// holds room units with the terminating zero. Returns its length in units, or -1 past the last
// argument, for a negative index or when the argument does not fit.
template <typename Unit>
long commandLineArgument(const Unit* line, int index, Unit* out, std::size_t room);

}  // namespace platform
