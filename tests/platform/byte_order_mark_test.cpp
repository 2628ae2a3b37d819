// The start of standard input on the hosted targets: a UTF-8 byte-order mark at the very start is
// left out, also when its bytes come in several reads or a read between them is interrupted;
// bytes that only begin like the mark, and a mark after the start, are kept.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosted/hosted.h"

namespace {

// The reads standard input gives, in order: bytes, or "" for an interrupted read; after the last
// one the input ends.
std::vector<std::string> reads;
std::size_t nextRead = 0;

std::int32_t scriptedRead(std::uint8_t* buffer, std::size_t count) {
  if (nextRead == reads.size()) return 0;
  const std::string& piece = reads[nextRead++];
  if (piece.empty()) return platform::kInputInterrupted;
  EXPECT_LE(piece.size(), count);
  for (std::size_t i = 0; i < piece.size(); ++i) buffer[i] = static_cast<std::uint8_t>(piece[i]);
  return static_cast<std::int32_t>(piece.size());
}

// What the reads deliver, with "|" for an interruption, until the end of input.
std::string delivered(const std::vector<std::string>& pieces) {
  reads = pieces;
  nextRead = 0;
  platform::InputStart start = {};
  std::string text;
  for (int call = 0; call < 20; ++call) {
    std::uint8_t block[16];
    std::int32_t got =
        platform::readSkippingByteOrderMark(&start, scriptedRead, block, sizeof block);
    if (got == 0) return text;
    if (got == platform::kInputInterrupted) {
      text += '|';
    } else {
      text.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(got));
    }
  }
  ADD_FAILURE() << "no end of input";
  return text;
}

TEST(ByteOrderMark, LeftOutOnlyWhereItStartsTheInput) {
  const struct {
    const char* what;
    std::vector<std::string> reads;
    std::string delivered;
  } cases[] = {
      {"the mark and a line in one read", {"\xEF\xBB\xBFpic\n"}, "pic\n"},
      {"the mark alone, then the line", {"\xEF\xBB\xBF", "pic\n"}, "pic\n"},
      {"the mark a byte a read", {"\xEF", "\xBB", "\xBF\n"}, "\n"},
      {"an interruption inside the mark", {"\xEF", "", "\xBB\xBF\n"}, "|\n"},
      {"the mark and nothing after it", {"\xEF\xBB\xBF"}, ""},
      {"no mark", {"pic\n", "more"}, "pic\nmore"},
      {"the mark's first bytes, then others", {"\xEF\xBB", "x\n"}, "\xEF\xBBx\n"},
      {"the mark's first byte, then the end", {"\xEF"}, "\xEF"},
      {"a mark after the start", {"a", "\xEF\xBB\xBF"}, "a\xEF\xBB\xBF"},
      {"a second mark", {"\xEF\xBB\xBF\xEF\xBB\xBF"}, "\xEF\xBB\xBF"},
      {"an empty input", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(delivered(c.reads), c.delivered);
  }
}

}  // namespace
