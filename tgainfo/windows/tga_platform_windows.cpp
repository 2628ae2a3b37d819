// The file names of tgainfo on Windows: the long names of the wide calls, "\" and "/" both
// folder separators and letter case matched by Windows itself, so a name is opened as given.
#include "system.h"
#include "tga_platform.h"

namespace tgainfo {
namespace {

// The wide calls take up to 32767 UTF-16 units; shorter limits of a folder or a program that is
// not made for long paths are Windows' own to apply when the name is opened.
constexpr std::size_t kWideNameLimit = 32767;

}  // namespace

TgaNameRules platformNameRules() {
  return TgaNameRules{kWideNameLimit, kWideNameLimit, kWideNameLimit};
}

FileHandle platformOpenImage(const char* name) {
  return platform::openExistingFile(name, platform::FileAccess::readOnly);
}

}  // namespace tgainfo
