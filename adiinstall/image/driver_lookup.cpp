// The lookup of a driver file by its given name.
#include "driver_lookup.h"

#include "../text_length.h"
#include "names.h"

namespace adiinstall {

namespace {

const char kSecondTrySuffix[] = ".com";

// Opens the name when it fits the file system; a name that does not fit, or that the file
// system would cut to another name, names no file.
platform::FileHandle openWhole(const char* name, DriverOpener open) {
  return textLength(name) > kOpenNameLength || !platform::nameKeptWhole(name) ? platform::kNoFile
                                                                               : open(name);
}

}  // namespace

bool joinName(char* target, const char* name, const char* suffix) {
  std::size_t length = textLength(name);
  std::size_t suffixLength = textLength(suffix);
  if (length + suffixLength > kDriverNameLength) return false;
  for (std::size_t i = 0; i < length; ++i) target[i] = name[i];
  for (std::size_t i = 0; i <= suffixLength; ++i) target[length + i] = suffix[i];
  return true;
}

platform::FileHandle findDriverFile(char* name, DriverOpener open) {
  platform::FileHandle handle = openWhole(name, open);
  if (handle != platform::kNoFile) return handle;
  char withSuffix[kDriverNameLength + 1];
  if (!joinName(withSuffix, name, kSecondTrySuffix)) return handle;
  handle = openWhole(withSuffix, open);
  if (handle >= 0) joinName(name, withSuffix, "");
  return handle;
}

}  // namespace adiinstall
