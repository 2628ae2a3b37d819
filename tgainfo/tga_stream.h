// A read-only byte stream over an opened image file, buffered in 512 bytes of the tool's own, so
// that the header's small field reads cost one transfer from the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "results.h"

namespace tgainfo {

using platform::FileHandle;

constexpr std::size_t kStreamBufferSize = 512;

struct TgaStream {
  FileHandle handle;
  std::size_t filled;    // bytes in buffer from the last transfer
  std::size_t position;  // next byte of buffer to deliver
  bool exhausted;        // the file reported its end or a read error
  std::uint8_t buffer[kStreamBufferSize];
};

// Gives the opened file its buffer; nothing is read yet.
void attachStream(TgaStream* stream, FileHandle handle);

// Delivers the next width bytes of the file into item. Returns false when fewer than width bytes
// remain; the bytes that did remain are consumed.
bool readStreamItem(TgaStream* stream, std::uint8_t* item, std::size_t width);

}  // namespace tgainfo
