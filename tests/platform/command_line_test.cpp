// The arguments of a Windows command line, as the Windows programs read them from the wide
// command line: quotes, backslashes before quotes, "" inside quotes, blanks, and the program's
// name with its own rules.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "windows/command_line_windows.h"

namespace {

// The units in a form a failure can show: ASCII as it is, the rest as \uXXXX.
std::string shown(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F) {
      out += static_cast<char>(unit);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
      out += escape;
    }
  }
  return out;
}

// Every argument of the line, read by index until the parser says there is none.
std::vector<std::string> arguments(const char16_t* line) {
  std::vector<std::string> found;
  for (int index = 0; index < 32; ++index) {
    char16_t out[256];
    long length = platform::commandLineArgument(line, index, out, sizeof out / sizeof out[0]);
    if (length < 0) break;
    EXPECT_EQ(std::u16string(out).size(), static_cast<std::size_t>(length)) << "index " << index;
    found.push_back(shown(out));
  }
  return found;
}

TEST(WindowsCommandLine, ArgumentsByTheWindowsRules) {
  const struct {
    const char16_t* line;
    std::vector<std::string> expected;
  } cases[] = {
      // Quotes and backslashes.
      {u"x.exe \"a b c\" d e", {"a b c", "d", "e"}},
      {u"x.exe \"ab\\\"c\" \"\\\\\" d", {"ab\"c", "\\", "d"}},
      {u"x.exe a\\\\\\b d\"e f\"g h", {"a\\\\\\b", "de fg", "h"}},
      {u"x.exe a\\\\\\\"b c d", {"a\\\"b", "c", "d"}},
      {u"x.exe a\\\\\\\\\"b c\" d e", {"a\\\\b c", "d", "e"}},
      {u"x.exe \\\\\\\\\\\"", {"\\\\\""}},
      {u"x.exe a\\\\b\\ c\\", {"a\\\\b\\", "c\\"}},
      // "" inside quotes is a quote and the quoted part goes on; outside, an empty quoted part.
      {u"x.exe a\"b\"\" c d", {"ab\" c d"}},
      {u"x.exe \"\"\"\"", {"\""}},
      {u"x.exe \"\"\"a\"\"\" b", {"\"a\"", "b"}},
      {u"x.exe a\"\"b", {"ab"}},
      {u"x.exe \"\" a \"\"", {"", "a", ""}},
      {u"x.exe \"a b", {"a b"}},
      // Blanks: spaces and tabs, runs of them, at the end.
      {u"x.exe\ta\t\tb  c   ", {"a", "b", "c"}},
      {u"x.exe   ", {}},
      {u"x.exe", {}},
      {u"", {}},
      // The program's name: a quoted one ends at its closing quote, backslashes and all.
      {u"\"C:\\Program Files\\x.exe\" SUNSET.TGA", {"SUNSET.TGA"}},
      {u"\"C:\\a b\\x.exe\"next one", {"next", "one"}},
      {u"\"C:\\dir\\\" a b", {"a", "b"}},
      {u"\"C:\\a b\\x.exe", {}},
      // Any other name ends at the first blank outside quotes, its backslashes as they are.
      {u"C:\\a\" \"b\\x.exe arg", {"arg"}},
      {u"C:\\d\\\"r x\\\".exe arg", {"arg"}},
      // Units beyond ASCII, a surrogate pair among them, pass as they are.
      {u"x.exe Gr\u00fc\u00df \U0001F600.tga", {"Gr\\u00FC\\u00DF", "\\uD83D\\uDE00.tga"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.line));
    EXPECT_EQ(arguments(c.line), c.expected);
  }
}

TEST(WindowsCommandLine, NoArgumentForANegativeIndexOrOneThatDoesNotFit) {
  char16_t out[8];
  EXPECT_EQ(platform::commandLineArgument(u"x.exe a b", -1, out, 8), -1);

  // "abcdef" needs 7 units with its zero: 7 take it, 6 do not, and nothing is written past them.
  for (std::size_t room : {7, 6}) {
    SCOPED_TRACE(room);
    std::u16string expected = room == 7 ? u"abcdef" : u"";
    for (char16_t& unit : out) unit = u'#';
    long length = platform::commandLineArgument(u"x.exe \"abc\"def z", 0, out, room);
    EXPECT_EQ(length, room == 7 ? 6 : -1);
    if (length >= 0) {
      EXPECT_EQ(std::u16string(out), expected);
    }
    for (std::size_t i = room; i < 8; ++i) EXPECT_EQ(out[i], u'#') << "unit " << i;
  }
  // A long argument before the one asked for costs no room.
  EXPECT_EQ(platform::commandLineArgument(u"x.exe abcdefghijklmnop z", 1, out, 2), 1);
  EXPECT_EQ(out[0], u'z');
}

}  // namespace
