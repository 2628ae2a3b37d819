// What each target supplies beneath the platform primitives that are written once for all
// targets (transfer.cpp): one read or write of a file handle, and committing a file to its disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace platform {
namespace target {

// One transfer of at most count bytes (count > 0). Returns the bytes moved, which may be fewer;
// 0 from a read at the end of the file, 0 from a write when the medium is full; -1 on an error.
std::int32_t readSome(FileHandle handle, std::uint8_t* buffer, std::size_t count);
std::int32_t writeSome(FileHandle handle, const std::uint8_t* buffer, std::size_t count);

// Makes what was written durable; false when the target reports that it could not.
bool commitFile(FileHandle handle);

}  // namespace target
}  // namespace platform
