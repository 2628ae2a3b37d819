// The inert form of control characters in text for a terminal: C0 and DEL in caret notation,
// C1 controls alone or in their UTF-8 form as hexadecimal escapes, valid UTF-8 unchanged, also
// when a sequence is split between writes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosted/inert_text.h"

namespace {

std::string shown;
bool record(const char* bytes, std::size_t length) {
  shown.append(bytes, length);
  return true;
}

std::string showPieces(const std::vector<std::string>& pieces) {
  shown.clear();
  for (const std::string& piece : pieces) {
    EXPECT_TRUE(platform::writeInert(piece.data(), piece.size(), record));
  }
  EXPECT_TRUE(platform::finishInert(record));
  return shown;
}

TEST(InertText, ControlsShownInertAndUtf8Kept) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    std::string expected;
  } cases[] = {
      {"plain text and the line end", {"MXDRVR.COM\n"}, "MXDRVR.COM\n"},
      {"C0 and DEL", {"a\x1b]2;T\x07" "b\x7f\r"}, "a^[]2;T^Gb^?^M"},
      {"NUL", {std::string("x\0y", 3)}, "x^@y"},
      {"C1 bytes alone", {"C1-\x9b" "31mRED\x9b" "7mINV"}, "C1-\\x9B31mRED\\x9B7mINV"},
      {"every C1 byte's ends", {"\x80\x9f"}, "\\x80\\x9F"},
      {"UTF-8 form of C1", {"x\xc2\x9b" "2J\xc2\x80"}, "x\\xC2\\x9B2J\\xC2\\x80"},
      {"valid UTF-8 kept", {"Gr\xc3\xbc\xc3\x9f \xe2\x80\x9b \xf0\x9f\x98\x80 \xc2\xa0"},
       "Gr\xc3\xbc\xc3\x9f \xe2\x80\x9b \xf0\x9f\x98\x80 \xc2\xa0"},
      {"Latin-1 byte kept, C1 continuation of no sequence shown",
       {"caf\xe9 \xe9\x9b"}, "caf\xe9 \xe9\\x9B"},
      {"overlong and surrogate forms are no sequences",
       {"\xc0\x9b \xe0\x80\x9b \xed\xa0\x80"}, "\xc0\\x9B \xe0\\x80\\x9B \xed\xa0\\x80"},
      {"a sequence split between writes", {"ab\xe2", "\x80", "\x9b" "c"}, "ab\xe2\x80\x9b" "c"},
      {"C1 form split between writes", {"\xc2", "\x9b" "2J"}, "\\xC2\\x9B2J"},
      {"an incomplete sequence at the end", {"x\xe2\x80"}, "x\xe2\\x80"},
      {"an incomplete sequence broken by the next piece", {"\xf0\x9f", "A"}, "\xf0\\x9F" "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(showPieces(c.pieces), c.expected);
  }
}

// A long text goes out in several writes, none of them cutting an escape apart.
TEST(InertText, LongTextShownWhole) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "\x9b\xc3\xa9";
  std::string expected;
  for (int i = 0; i < 400; ++i) expected += "\\x9B\xc3\xa9";
  EXPECT_EQ(showPieces({text}), expected);
}

}  // namespace
