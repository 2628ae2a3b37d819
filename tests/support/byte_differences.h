// Where two byte strings differ, for a readable failure message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// Empty when they are the same; otherwise the sizes when they differ, then the first eight
// offsets at which both have a byte and the bytes differ: "offset 0x0910: 61 instead of 60; ".
std::string byteDifferences(const std::vector<std::uint8_t>& actual,
                            const std::vector<std::uint8_t>& expected);

}  // namespace test_support
