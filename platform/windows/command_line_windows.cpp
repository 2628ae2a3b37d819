// The arguments of a Windows command line. Windows hands a program its command line as one text;
// the program splits it, and the rules are those of the C runtime's own start-up:
// - the program's name comes first, with no backslash special in it: a name that starts with a
//   quote ends at the closing quote, any other at the first blank (space or tab) outside quotes;
// - the arguments are separated by blanks outside quotes; a quote begins or ends a quoted part,
//   which may stand anywhere in an argument, and inside a quoted part "" is a quote;
// - backslashes before a quote are halved, and an odd one left over makes the quote a plain
//   quote; backslashes anywhere else are themselves.
// A quoted part that the line leaves open runs to its end.
#include "windows/command_line_windows.h"

namespace platform {
namespace {

template <typename Unit>
bool isBlank(Unit unit) {
  return unit == ' ' || unit == '\t';
}

// The units of one argument, kept where it is the one asked for; the length counts them all.
template <typename Unit>
struct Collected {
  Unit* out;
  std::size_t room;
  std::size_t length;

  void put(Unit unit, std::size_t count = 1) {
    for (; count > 0; --count, ++length) {
      if (out != nullptr && length + 1 < room) out[length] = unit;
    }
  }
};

template <typename Unit>
const Unit* afterProgramName(const Unit* p) {
  if (*p == '"') {
    ++p;
    while (*p != 0 && *p++ != '"') {}
    return p;
  }
  bool quoted = false;
  for (; *p != 0 && (quoted || !isBlank(*p)); ++p) {
    if (*p == '"') quoted = !quoted;
  }
  return p;
}

// Reads one argument from p (not blank, not the end) and returns where it ends.
template <typename Unit>
const Unit* readArgument(const Unit* p, Collected<Unit>& argument) {
  bool quoted = false;
  while (*p != 0 && (quoted || !isBlank(*p))) {
    std::size_t backslashes = 0;
    while (*p == '\\') {
      ++backslashes;
      ++p;
    }
    if (*p != '"') {
      argument.put('\\', backslashes);
      if (backslashes == 0) argument.put(*p++);
      continue;
    }
    argument.put('\\', backslashes / 2);
    if (backslashes % 2 == 1) {
      argument.put(*p++);
    } else if (quoted && p[1] == '"') {
      argument.put(*p);
      p += 2;
    } else {
      quoted = !quoted;
      ++p;
    }
  }
  return p;
}

}  // namespace

template <typename Unit>
long commandLineArgument(const Unit* line, int index, Unit* out, std::size_t room) {
  if (index < 0 || room == 0) return -1;
  const Unit* p = afterProgramName(line);
  for (int current = 0;; ++current) {
    while (isBlank(*p)) ++p;
    if (*p == 0) return -1;
    Collected<Unit> argument{current == index ? out : nullptr, room, 0};
    p = readArgument(p, argument);
    if (current == index) {
      if (argument.length >= room) return -1;
      out[argument.length] = 0;
      return static_cast<long>(argument.length);
    }
  }
}

// wchar_t for the Windows calls, char16_t for the host tests.
template long commandLineArgument<wchar_t>(const wchar_t*, int, wchar_t*, std::size_t);
template long commandLineArgument<char16_t>(const char16_t*, int, char16_t*, std::size_t);

}  // namespace platform
