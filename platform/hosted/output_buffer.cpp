// Standard output gathered in one block, written through the target's standard output. A signal
// handler may take the gathered bytes at any moment but during a write of the block: the count
// grows only after the bytes are in place, and a write of the block starts after what a handler
// took.
#include "hosted/output_buffer.h"

#include <csignal>

namespace platform {

namespace {

char block[4096];
volatile std::sig_atomic_t gathered = 0;  // bytes in the block
volatile std::sig_atomic_t taken = 0;     // of those, the bytes a handler took
volatile std::sig_atomic_t writing = 0;   // the block is being written

}  // namespace

bool flushOutput() {
  writing = 1;
  std::size_t from = static_cast<std::size_t>(taken);
  std::size_t to = static_cast<std::size_t>(gathered);
  bool written = to <= from || target::writeStandardOutput(block + from, to - from);
  gathered = 0;
  taken = 0;
  writing = 0;
  return written;
}

bool bufferOutput(const char* bytes, std::size_t length) {
  bool written = true;
  while (length > 0) {
    if (static_cast<std::size_t>(gathered) == sizeof block) written = flushOutput() && written;
    std::size_t used = static_cast<std::size_t>(gathered);
    std::size_t part = sizeof block - used < length ? sizeof block - used : length;
    for (std::size_t i = 0; i < part; ++i) block[used + i] = bytes[i];
    gathered = static_cast<std::sig_atomic_t>(used + part);
    bytes += part;
    length -= part;
  }
  return written;
}

std::size_t takeGatheredOutput(const char** bytes) {
  if (writing) return 0;
  std::size_t from = static_cast<std::size_t>(taken);
  std::size_t to = static_cast<std::size_t>(gathered);
  taken = static_cast<std::sig_atomic_t>(to);
  *bytes = block + from;
  return to - from;
}

}  // namespace platform
