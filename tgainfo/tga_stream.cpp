// Items are copied out of the buffer a byte at a time; the buffer is refilled when it runs out,
// and a read that gives nothing ends the stream for good.
#include "tga_stream.h"

#include "system.h"

namespace tgainfo {

namespace {

bool refill(TgaStream* stream) {
  if (stream->exhausted) return false;
  std::int32_t got = platform::readFile(stream->handle, stream->buffer, kStreamBufferSize);
  if (got <= 0) {
    stream->exhausted = true;
    return false;
  }
  stream->filled = static_cast<std::size_t>(got);
  stream->position = 0;
  return true;
}

}  // namespace

void attachStream(TgaStream* stream, FileHandle handle) {
  stream->handle = handle;
  stream->filled = 0;
  stream->position = 0;
  stream->exhausted = false;
}

bool readStreamItem(TgaStream* stream, std::uint8_t* item, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    if (stream->position == stream->filled && !refill(stream)) return false;
    item[i] = stream->buffer[stream->position++];
  }
  return true;
}

}  // namespace tgainfo
