// Standard input and output on a POSIX host: input read in blocks as it comes, output gathered
// in a block (standard_streams.cpp) and waited for where it is full, and text written to a
// terminal showing control characters inert.
#include "hosted/hosted.h"
#include "hosted/inert_text.h"
#include "output_buffer.h"
#include "posix/control_output.h"
#include "results.h"
#include "target.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <unistd.h>

namespace platform {
namespace {

// Set by the break handler (stopWaitingForOutput).
volatile std::sig_atomic_t outputWaitsEnded = 0;

// Whether standard output takes bytes at once.
bool outputReady() {
  struct pollfd ready = {STDOUT_FILENO, POLLOUT, 0};
  return poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0;
}

// Standard input as it comes: a non-blocking input that has nothing yet is waited for.
std::int32_t readInputBlock(std::uint8_t* buffer, std::size_t count) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buffer, count);
    if (got >= 0) return static_cast<std::int32_t>(got);
    if (errno == EINTR) return kInputInterrupted;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return 0;
    struct pollfd waitFor = {STDIN_FILENO, POLLIN, 0};
    if (poll(&waitFor, 1, -1) < 0) return errno == EINTR ? kInputInterrupted : 0;
  }
}

}  // namespace

void stopWaitingForOutput() { outputWaitsEnded = 1; }

namespace target {

// A non-blocking output that is full (a terminal left non-blocking by a parent, then paused with
// Ctrl-S or slow to read) is waited for with poll, and a write or wait that a signal cut short
// goes on; but once a break has been requested, output that does not go out at once is dropped,
// so that a break ends a wait on output as it ends one on input.
bool writeStandardOutput(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (outputWaitsEnded && !outputReady()) return false;
    ssize_t put = write(STDOUT_FILENO, bytes, length);
    if (put > 0) {
      bytes += put;
      length -= static_cast<std::size_t>(put);
      continue;
    }
    if (put == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    if (errno == EINTR) continue;
    struct pollfd waitFor = {STDOUT_FILENO, POLLOUT, 0};
    if (poll(&waitFor, 1, -1) < 0 && errno != EINTR) return false;
  }
  return true;
}

void finishOutput() {
  finishInert(bufferOutput);
  flushOutput();
}

std::int32_t readStandardInput(std::uint8_t* buffer, std::size_t count) {
  static InputStart start = {};
  return readSkippingByteOrderMark(&start, readInputBlock, buffer, count);
}

}  // namespace target

bool standardOutputIsTerminal() {
  static int toTerminal = -1;
  if (toTerminal < 0) toTerminal = isatty(STDOUT_FILENO) == 1 ? 1 : 0;
  return toTerminal == 1;
}

bool writeControl(const char* bytes, std::size_t length) {
  return finishInert(bufferOutput) && bufferOutput(bytes, length);
}

// On a terminal, a control character in a text (a name the user typed, for instance) would act
// on the terminal: ESC could set its title or colours, the byte 0x9B start a command. Other
// output goes out byte for byte.
bool writeOutput(const char* text, std::size_t length) {
  if (!standardOutputIsTerminal()) return bufferOutput(text, length);
  return writeInert(text, length, bufferOutput);
}

}  // namespace platform
