// Image file names: the split into drive, directory, base name and extension, and
// the names tried when a name has no extension.
#pragma once

#include <cstddef>

#include "names.h"

namespace tgainfo {

using platform::NameRules;

// Room for a name in characters, as the target's file system needs it: a longer name is kept
// only as far as this room goes, to be shown in its message.
constexpr std::size_t kNameCapacity = platform::kNameRoom;

// Room for a name tried with an extension: drive, directory and base name are parts of the
// name, so a tried name is at most four characters longer.
constexpr std::size_t kCandidateCapacity = kNameCapacity + 4;

// The extensions tried, in this order, for a name without one.
constexpr int kTrialExtensionCount = 3;
extern const char* const kTrialExtensions[kTrialExtensionCount];

// Positions and lengths of the parts within a name. The base name length is already cut to the
// platform's limit.
struct TgaNameParts {
  std::size_t driveLength;
  std::size_t directoryStart;
  std::size_t directoryLength;
  std::size_t baseStart;
  std::size_t baseLength;
  std::size_t extensionStart;
  std::size_t extensionLength;
};

// Characters before the terminating zero.
std::size_t textLength(const char* text);

// The letter a to z as A to Z; every other character as it is.
char upperCased(char character);

TgaNameParts splitName(const char* name, const NameRules& rules);

// The base name of parts cut to limit characters, where it is longer, at the start of a
// character (a UTF-8 character is not split); false, leaving parts unchanged, where it is not
// longer.
bool shortenBaseName(const char* name, std::size_t limit, TgaNameParts* parts);

// Writes drive, directory, base name and extension, then a terminating zero, into candidate,
// which has room for kCandidateCapacity characters and the zero.
void buildCandidateName(const char* name, const TgaNameParts& parts, const char* extension,
                        char* candidate);

}  // namespace tgainfo
