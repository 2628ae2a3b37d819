// The sample driver's install code (tools/sample_driver.asm), assembled to run from file offset
// 4096 of the driver, which its first bytes jump to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tools {

extern const std::uint8_t kSampleDriverCode[];
extern const std::size_t kSampleDriverCodeSize;

}  // namespace tools
