// The layout of a whole-sequence fuzz input: a control block that sets up the resident copy and
// the file faults, then the driver file, then the keyboard input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzinput {

constexpr std::size_t kControlSize = 6;
constexpr std::size_t kMaxFileSize = 4300;  // a little over the 4096-byte image

// flags, bits 0 and 1: what the simulated memory holds.
constexpr std::uint8_t kNoCopy = 0;          // nothing hooked any vector
constexpr std::uint8_t kMatchingCopy = 1;    // every vector leads to a copy of the file
constexpr std::uint8_t kMismatchingCopy = 2; // the same, with the tag or a pointer word changed
constexpr std::uint8_t kCopyBehindOneVector = 3;  // only vector `detail` leads to the copy
constexpr std::uint8_t kBusyCopy = 1 << 2;   // the copy's busy word is not 0
constexpr std::uint8_t kFailRead = 1 << 3;
constexpr std::uint8_t kFailReopen = 1 << 4;
constexpr std::uint8_t kFailWrite = 1 << 5;
constexpr std::uint8_t kLimitWrite = 1 << 6;  // the medium takes only detail * 17 bytes

struct SequenceInput {
  std::uint8_t flags = 0;
  std::uint16_t segment = 0;
  std::uint8_t detail = 0;
  std::vector<std::uint8_t> file;
  std::string answers;
};

inline SequenceInput decode(const std::uint8_t* data, std::size_t size) {
  SequenceInput input;
  std::uint8_t control[kControlSize] = {};
  for (std::size_t i = 0; i < kControlSize && i < size; ++i) control[i] = data[i];
  std::size_t used = size < kControlSize ? size : kControlSize;
  input.flags = control[0];
  std::size_t fileSize = static_cast<std::size_t>(control[1] | control[2] << 8) % (kMaxFileSize + 1);
  input.segment = static_cast<std::uint16_t>(control[3] | control[4] << 8);
  input.detail = control[5];
  if (fileSize > size - used) fileSize = size - used;
  input.file.assign(data + used, data + used + fileSize);
  input.answers.assign(reinterpret_cast<const char*>(data + used + fileSize), size - used - fileSize);
  return input;
}

inline std::vector<std::uint8_t> encode(const SequenceInput& input) {
  std::vector<std::uint8_t> data = {input.flags,
                                    static_cast<std::uint8_t>(input.file.size() & 0xFF),
                                    static_cast<std::uint8_t>(input.file.size() >> 8),
                                    static_cast<std::uint8_t>(input.segment & 0xFF),
                                    static_cast<std::uint8_t>(input.segment >> 8),
                                    input.detail};
  data.insert(data.end(), input.file.begin(), input.file.end());
  data.insert(data.end(), input.answers.begin(), input.answers.end());
  return data;
}

}  // namespace fuzzinput
