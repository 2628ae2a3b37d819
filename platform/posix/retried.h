// The retry that the POSIX primitives make of a system call that a signal cut short.
#pragma once

#include <cerrno>

namespace platform {

// A call that a signal interrupted is made again.
template <typename Call>
auto retried(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace platform
