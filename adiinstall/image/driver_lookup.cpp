// The lookup of a driver file by its given name.
#include "driver_lookup.h"

namespace adiinstall {

namespace {

const char kSecondTrySuffix[] = ".com";

}  // namespace

void appendCut(char* target, const char* text, std::size_t limit) {
  std::size_t length = 0;
  while (target[length] != '\0') ++length;
  for (std::size_t i = 0; text[i] != '\0' && length < limit; ++i) {
    target[length++] = text[i];
  }
  target[length] = '\0';
}

platform::FileHandle findDriverFile(char* name, DriverOpener open) {
  platform::FileHandle handle = open(name);
  if (handle != platform::kNoFile) return handle;
  char withSuffix[kDriverNameLength + 1] = "";
  appendCut(withSuffix, name);
  appendCut(withSuffix, kSecondTrySuffix);
  handle = open(withSuffix);
  if (handle >= 0) {
    name[0] = '\0';
    appendCut(name, withSuffix);
  }
  return handle;
}

}  // namespace adiinstall
