// The monitor's socket: a command line out, its answer read up to the prompt "(qemu) ".
#include "monitor.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace freedoscases {

namespace {

const std::string kPrompt = "(qemu) ";

void pause(long milliseconds) {
  timespec delay{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  nanosleep(&delay, nullptr);
}

}  // namespace

bool Monitor::connect(const std::string& socketPath, int seconds) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, socketPath.c_str());
  for (int attempt = 0; attempt < seconds * 50; ++attempt) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      fd_ = fd;
      readToPrompt();  // the greeting
      return ok();
    }
    close(fd);
    pause(20);
  }
  return false;
}

Monitor::~Monitor() {
  if (fd_ >= 0) close(fd_);
}

std::string Monitor::readToPrompt() {
  std::string text;
  char buffer[4096];
  while (fd_ >= 0) {
    if (text.size() >= kPrompt.size() &&
        text.compare(text.size() - kPrompt.size(), kPrompt.size(), kPrompt) == 0) {
      return text;
    }
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd_);
      fd_ = -1;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return "";
}

std::string Monitor::command(const std::string& line) {
  if (fd_ < 0) return "";
  std::string out = line + "\n";
  std::size_t sent = 0;
  while (sent < out.size()) {
    ssize_t n = write(fd_, out.data() + sent, out.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd_);
      fd_ = -1;
      return "";
    }
    sent += static_cast<std::size_t>(n);
  }
  return readToPrompt();
}

bool Monitor::snapshot(Snapshot* snapshot) {
  command("stop");
  command("pmemsave 0xb8000 4000 \"screen.bin\"");
  command("pmemsave 0x450 2 \"cursor.bin\"");
  command("cont");
  if (!ok()) return false;
  Bytes cursor = readFile("cursor.bin");
  if (!loadScreen("screen.bin", &snapshot->screen) || cursor.size() != 2) return false;
  snapshot->cursorColumn = cursor[0];
  snapshot->cursorRow = cursor[1];
  return true;
}

}  // namespace freedoscases
