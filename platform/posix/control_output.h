// Standard output on a POSIX host for the programs' own terminal control sequences (colours),
// which go out byte for byte, unlike text written through writeOutput.
#pragma once

#include <cstddef>

namespace platform {

// Writes the bytes unchanged, after what text written before them left pending. Returns false
// when standard output can take no more.
bool writeControl(const char* bytes, std::size_t length);

}  // namespace platform
