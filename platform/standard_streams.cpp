// Standard output and input, the same on every target above the target's own transfers:
// output gathered in one block and written before every wait for input and at the end, input
// read ahead in blocks (it is the program's alone), and the one rule for how output that cannot
// be written ends a run: it does not; it is dropped, the run goes on and ends with the exit code
// it would have had, and a program whose output is its work asks outputComplete.
//
// A signal handler may take the gathered bytes at any moment but during a write of the block:
// the count grows only after the bytes are in place, and a write of the block starts after what
// a handler took.
#include <csignal>

#include "output_buffer.h"
#include "system.h"
#include "target.h"
#include "target_limits.h"

namespace platform {

namespace {

char block[kOutputBlockSize];
volatile std::sig_atomic_t gathered = 0;  // bytes in the block
volatile std::sig_atomic_t taken = 0;     // of those, the bytes a handler took
volatile std::sig_atomic_t writing = 0;   // the block is being written
bool outputLost = false;                  // some output could not be written

std::uint8_t inputBlock[kInputBlockSize];
std::size_t inputLength = 0;
std::size_t inputDelivered = 0;

}  // namespace

bool flushOutput() {
  writing = 1;
  std::size_t from = static_cast<std::size_t>(taken);
  std::size_t to = static_cast<std::size_t>(gathered);
  bool written = to <= from || target::writeStandardOutput(block + from, to - from);
  gathered = 0;
  taken = 0;
  writing = 0;
  if (!written) outputLost = true;
  return written;
}

bool bufferOutput(const char* bytes, std::size_t length) {
  // Most texts fit the room left: one copy.
  std::size_t room = sizeof block - static_cast<std::size_t>(gathered);
  if (length <= room) {
    __builtin_memcpy(block + gathered, bytes, length);
    gathered = static_cast<std::sig_atomic_t>(gathered + length);
    return true;
  }
  bool written = true;
  while (length > 0) {
    if (static_cast<std::size_t>(gathered) == sizeof block) written = flushOutput() && written;
    std::size_t used = static_cast<std::size_t>(gathered);
    std::size_t part = sizeof block - used < length ? sizeof block - used : length;
    __builtin_memcpy(block + used, bytes, part);
    gathered = static_cast<std::sig_atomic_t>(used + part);
    bytes += part;
    length -= part;
  }
  return written;
}

bool bufferOutputLines(const char* text, std::size_t length) {
  std::size_t start = 0;
  bool written = true;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] != '\n') continue;
    written = bufferOutput(text + start, i - start) && bufferOutput("\r\n", 2) && written;
    start = i + 1;
  }
  return bufferOutput(text + start, length - start) && written;
}

std::size_t takeGatheredOutput(const char** bytes) {
  if (writing) return 0;
  std::size_t from = static_cast<std::size_t>(taken);
  std::size_t to = static_cast<std::size_t>(gathered);
  taken = static_cast<std::sig_atomic_t>(to);
  *bytes = block + from;
  return to - from;
}

bool outputComplete() {
  flushOutput();
  return !outputLost;
}

int readInput() {
  while (inputDelivered == inputLength) {
    // What the program has written is visible before it waits.
    target::finishOutput();
    std::int32_t got = target::readStandardInput(inputBlock, sizeof inputBlock);
    if (got <= 0) return got == 0 ? kEndOfInput : static_cast<int>(got);
    inputLength = static_cast<std::size_t>(got);
    inputDelivered = 0;
  }
  return inputBlock[inputDelivered++];
}

void dropAllOutput() { outputLost = true; }

std::size_t unusedInput() { return inputLength - inputDelivered; }

void exitProgram(int exitCode) {
  target::finishOutput();
  target::endProgram(exitCode);
}

}  // namespace platform
