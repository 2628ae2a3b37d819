// The number readers and the hexadecimal formatter, one table of cases each.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "stages/prompts.h"
#include "stages/setting_texts.h"
#include "stages/vector_number.h"

using namespace adiinstall;

namespace {

struct NumberCase {
  std::string answer;
  bool ok;
  std::int32_t value;
};

const NumberCase kNumberCases[] = {
    // Decimal, with sign and leading blanks.
    {"0", true, 0},
    {"7", true, 7},
    {"300", true, 300},
    {"+7", true, 7},
    {"-1", true, -1},
    {"-256", true, -256},
    {"70000", true, 70000},
    {"  9", true, 9},
    {"2147483647", true, INT_MAX},
    {"-2147483647", true, -INT_MAX},
    {"000000000000002147483647", true, INT_MAX},
    {"65537", true, 65537},
    // Hexadecimal after "$": any 32-bit pattern, leading zeros free.
    {"$FF", true, 255},
    {"$ff", true, 255},
    {"$1FF", true, 511},
    {"$7FFFFFFF", true, INT_MAX},
    {"$80000000", true, INT_MIN},
    {"$FFFFFFFF", true, -1},
    {"$00000000FFFFFFFF", true, -1},
    {"-$10", true, -16},
    {"+$aB", true, 0xAB},
    {" -$1", true, -1},
    // Failures: nothing left, stray characters anywhere, beyond the limits.
    {"", false, 0},
    {"   ", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"$", false, 0},
    {"-$", false, 0},
    {"9 ", false, 0},
    {"7a", false, 0},
    {"3.5", false, 0},
    {"0x10", false, 0},
    {"- 5", false, 0},
    {"$ 5", false, 0},
    {"+-5", false, 0},
    {"--5", false, 0},
    {"$-5", false, 0},
    {"5-", false, 0},
    {"\t5", false, 0},
    {"abc", false, 0},
    {"$FG", false, 0},
    {"1$", false, 0},
    {"2147483648", false, 0},
    {"-2147483648", false, 0},
    {"99999999999", false, 0},
    {"$100000000", false, 0},
    {"$123456789", false, 0},
    // A NUL is a character like any other, so no digit.
    {std::string("5\0x", 3), false, 0},
    {std::string("7\0", 2), false, 0},
    {std::string("\0" "7", 2), false, 0},
    {std::string("$F\0F", 4), false, 0},
};

TEST(ParseNumber, ConvertsOrFailsAsTheNumberRulesSay) {
  for (const NumberCase& c : kNumberCases) {
    std::int32_t value = 12345;  // a failure must leave 0, not what was there
    EXPECT_EQ(parseNumber(c.answer.data(), c.answer.size(), &value), c.ok) << '"' << c.answer << '"';
    EXPECT_EQ(value, c.value) << '"' << c.answer << '"';
  }
}

struct HexCase {
  std::string answer;
  bool ok;
  std::uint8_t value;
};

const HexCase kHexCases[] = {
    {"60", true, 0x60},
    {"6", true, 0x06},
    {"7f", true, 0x7F},
    {"7F", true, 0x7F},
    {"7FF", true, 0x7F},
    {"123", true, 0x12},
    {"0x7F", true, 0x00},
    {"$7F", true, 0x7F},
    {"60h", true, 0x60},
    {"h60", true, 0x60},
    {"int 60", true, 0x60},
    {"int 6", true, 0x06},
    {"vector 7F", true, 0xEC},
    {"beef", true, 0xBE},
    {"-1", true, 0x01},
    {"  5 ", true, 0x05},
    {"00", true, 0x00},
    {"ff", true, 0xFF},
    {"zz9", true, 0x09},
    {"9 9", true, 0x09},
    {"G", false, 0},
    {"xyz", false, 0},
    {"   ", false, 0},
    {"\xC1\xE6", false, 0},  // bytes above 127 are no digits of either case
    // A NUL is passed over like any other character that is no digit.
    {std::string("\0" "7F", 3), true, 0x7F},
    {std::string("7\0F", 3), true, 0x07},
    {std::string("\0", 1), false, 0},
};

TEST(ParseHexByte, TakesTheFirstDigitAndTheOneDirectlyAfterIt) {
  for (const HexCase& c : kHexCases) {
    std::uint8_t value = 0xAA;
    bool ok = parseHexByte(c.answer.data(), c.answer.size(), &value);
    EXPECT_EQ(ok, c.ok) << '"' << c.answer << '"';
    if (c.ok && ok) {
      EXPECT_EQ(value, c.value) << '"' << c.answer << '"';
    }
  }
}

TEST(FormatHexByte, GivesTwoUpperCaseDigits) {
  const struct {
    std::uint8_t value;
    const char* text;
  } cases[] = {{0x00, "00"}, {0x08, "08"}, {0x0F, "0F"}, {0x10, "10"},
               {0x60, "60"}, {0x7F, "7F"}, {0xAB, "AB"}, {0xFF, "FF"}};
  for (const auto& c : cases) {
    char text[3] = {'?', '?', '?'};
    formatHexByte(c.value, text);
    EXPECT_STREQ(text, c.text);
  }
  // What is shown reads back as the same number, for every byte.
  for (int v = 0; v < 256; ++v) {
    char text[3];
    formatHexByte(static_cast<std::uint8_t>(v), text);
    std::uint8_t back = 0;
    ASSERT_TRUE(parseHexByte(text, 2, &back)) << text;
    EXPECT_EQ(back, v) << text;
  }
}

}  // namespace
