// Whole files as bytes, for the host tools and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Writes the bytes to a new or truncated file; returns false on any failure.
bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::string& path);

}  // namespace tools
