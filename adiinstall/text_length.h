// The length of a text, for the installer and adiinfo alike: the characters before its
// terminating zero, counted by the target's own strlen (on DOS one string instruction,
// platform/dos/runtime.cpp), which the dialogue's many texts make worth having.
#pragma once

#include <cstddef>

namespace adiinstall {

inline std::size_t textLength(const char* text) { return __builtin_strlen(text); }

}  // namespace adiinstall
