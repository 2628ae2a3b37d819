// The process on a POSIX host: its start (standard descriptors that are closed get /dev/null,
// SIGPIPE and SIGXFSZ ignored), its arguments, and its end (read-ahead input given back).
#include "posix/retried.h"
#include "system.h"
#include "target.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const char* argument(int argc, char** argv, int index) {
  return index >= 0 && index + 1 < argc ? argv[index + 1] : nullptr;
}

namespace {

// What was read ahead of standard input and not used goes back where the input is a plain file,
// whose offset the next reader shares ({ adiinstall; cat; } < answers): it starts right after
// the last byte this program used.
void giveBackUnusedInput() {
  std::size_t unused = unusedInput();
  struct stat status;
  if (unused == 0 || fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) return;
  lseek(STDIN_FILENO, -static_cast<off_t>(unused), SEEK_CUR);
}

}  // namespace

namespace target {

void endProgram(int exitCode) {
  giveBackUnusedInput();
  std::exit(exitCode);
}

}  // namespace target

// A descriptor 0, 1 or 2 closed at start would be taken by the next file opened (the driver
// file as standard input, for instance); each gets /dev/null instead. Where that cannot be
// done, the program ends at once, before it opens anything. Output to a standard output that
// was closed goes nowhere: it counts as dropped (dropAllOutput), so that a report tool does not
// end 0 for a report nobody got. A reader of standard output that
// goes away makes writes fail rather than end the program.
void startProgram() {
  // One poll tells which are closed (POLLNVAL).
  struct pollfd standard[3] = {{STDIN_FILENO, 0, 0}, {STDOUT_FILENO, 0, 0}, {STDERR_FILENO, 0, 0}};
  bool polled = retried([&] { return poll(standard, 3, 0); }) >= 0;
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    bool closed = polled ? (standard[descriptor].revents & POLLNVAL) != 0
                         : fcntl(descriptor, F_GETFD) < 0 && errno == EBADF;
    if (!closed) continue;
    if (descriptor == STDOUT_FILENO) dropAllOutput();
    int opened = retried([] { return open("/dev/null", O_RDWR | O_NOCTTY); });
    if (opened == descriptor) continue;
    if (opened < 0 || retried([&] { return dup2(opened, descriptor); }) != descriptor) _exit(1);
    close(opened);
  }
  signal(SIGPIPE, SIG_IGN);
  // A file size limit is found before the save writes (writeFileWhole); the signal that passing
  // it sends would end the run with the file half written.
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
