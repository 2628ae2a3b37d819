// The start of standard input on the hosted targets, where answer files may come from editors
// that begin a UTF-8 text with a byte-order mark.
#include "hosted/hosted.h"

namespace platform {

namespace {

const std::uint8_t kMark[] = {0xEF, 0xBB, 0xBF};

}  // namespace

std::int32_t readSkippingByteOrderMark(InputStart* start, InputRead read, std::uint8_t* buffer,
                                       std::size_t count) {
  while (!start->known) {
    // What was read of the mark so far goes before what comes now.
    std::size_t held = start->markBytes;
    for (std::size_t i = 0; i < held; ++i) buffer[i] = kMark[i];
    std::int32_t got = read(buffer + held, count - held);
    if (got < 0) return got;  // interrupted: what was read of the mark waits
    std::size_t total = held + static_cast<std::size_t>(got);
    std::size_t matched = 0;
    while (matched < total && matched < sizeof kMark && buffer[matched] == kMark[matched]) {
      ++matched;
    }
    start->markBytes = matched;
    if (got > 0 && matched == total && matched < sizeof kMark) continue;
    start->known = true;
    if (matched < sizeof kMark) return static_cast<std::int32_t>(total);
    total -= sizeof kMark;
    for (std::size_t i = 0; i < total; ++i) buffer[i] = buffer[sizeof kMark + i];
    if (total > 0) return static_cast<std::int32_t>(total);
  }
  return read(buffer, count);
}

}  // namespace platform
