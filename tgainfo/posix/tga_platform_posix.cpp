// The file names of tgainfo on a POSIX host: the host's full long names, "\" taken as a folder
// separator like "/". A name that does not exist as written is matched against the folder
// entries without regard to letter case by the platform, since the tool upper-cases every name
// it is given.
#include <climits>

#include "system.h"
#include "tga_platform.h"

namespace tgainfo {
namespace {

// PATH_MAX counts the terminating zero.
constexpr std::size_t kPathRoom = PATH_MAX;

}  // namespace

TgaNameRules platformNameRules() {
  return TgaNameRules{kPathRoom - 1, kPathRoom - 1, kPathRoom - 1};
}

FileHandle platformOpenImage(const char* name) {
  char path[kPathRoom];
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 == kPathRoom) return kNoFile;
    path[length] = name[length] == '\\' ? '/' : name[length];
  }
  path[length] = '\0';
  return platform::openExistingFile(path, platform::FileAccess::readOnly);
}

}  // namespace tgainfo
