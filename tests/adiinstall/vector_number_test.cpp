// The interrupt vector stage: shown and typed in hexadecimal, no second attempt.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/harness.h"
#include "stages/setting_texts.h"
#include "stages/vector_number.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::kVectorNumber;
using harness::StageResult;

StageResult runVectorStage(std::uint8_t stored, const std::string& answers) {
  DriverDescription d = fixtures::multiModeDriver();
  d.vectorNumber = stored;
  return fixtures::runStageOn(editVectorNumber, d, answers);
}

TEST(EditVectorNumber, ShowsTheStoredNumberAsTwoHexDigitsAndStoresTheAnswer) {
  const struct {
    std::uint8_t stored;
    std::string answer;
    std::string shown;
    std::uint8_t result;
  } cases[] = {
      {0x08, "61", "08", 0x61},  {0xAB, "", "AB", 0xAB},        {0x60, "7f", "60", 0x7F},
      {0x60, "int 6F", "60", 0x6F}, {0x60, "vector 7F", "60", 0xEC}, {0x00, "int 60", "00", 0x60},
      {0x60, std::string("\0" "7F", 3), "60", 0x7F},  // a NUL is passed over, not the end
      // The usable vectors next to the refused ranges.
      {0x60, "50", "60", 0x50},  {0x60, "6f", "60", 0x6F},       {0x60, "78", "60", 0x78},
      {0x60, "ff", "60", 0xFF},
      // Enter keeps the stored vector, also one that could not be typed: the driver works with
      // it on its machine.
      {0x21, "", "21", 0x21},    {0x00, "", "00", 0x00},       {0x75, "", "75", 0x75},
  };
  for (const auto& c : cases) {
    StageResult r = runVectorStage(c.stored, c.answer + "\n");
    EXPECT_EQ(r.exitCode, harness::kStageReturned);
    EXPECT_EQ(r.screen.marked(),
              "{7}\nInput desired interrupt vector no [" + c.shown + "]:{15}" + c.answer + "\n");
    std::map<std::size_t, int> expected;
    if (c.result != c.stored) expected[kVectorNumber] = c.result;
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), expected) << c.answer;
  }
}

// An answer without a hexadecimal digit, and a typed vector that the processor, the BIOS or
// DOS own (00h-4Fh, 70h-77h), end the program with the same message, the typed vector with a
// second line that says why; the file stays as it was.
TEST(EditVectorNumber, AnswerWithoutHexDigitOrUnusableVectorEndsTheProgramAndLeavesTheFile) {
  const std::string kWhy =
      "Vectors 00-4F and 70-77 belong to the machine; free to use: 50-6F and 78-FF.\n";
  const struct {
    std::uint8_t stored;
    std::string answer;
    bool reserved;
  } cases[] = {
      {0x60, "G", false},  {0x60, "xyz", false},  {0x60, "   ", false},
      // Answers whose lenient reading gives a vector below 50h.
      {0x60, "6", true},  {0x60, "123", true},  {0x60, "0x7F", true}, {0x60, "-1", true},
      {0x60, "  5 ", true}, {0x60, "21", true}, {0x60, "4F", true},   {0x60, "70", true},
      {0x60, "int 77", true},
      // A stored vector in those ranges does not make a typed one usable.
      {0x21, "21", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    DriverDescription d = fixtures::multiModeDriver();
    d.vectorNumber = c.stored;
    harness::RunSetup setup;
    setup.fileBytes = fixtures::bytesOf(d);
    // The name, the vector, then answers that no later stage may get to read.
    setup.answers = fixtures::lines({"", c.answer, "1", "1"});
    harness::RunResult r = harness::runProgram(setup);
    EXPECT_EQ(r.exitCode, 1);
    char shown[3];
    formatHexByte(c.stored, shown);
    const std::string tail = "Input desired interrupt vector no [" + std::string(shown) + "]:" +
                             c.answer + "\n\nCannot interpet input for New Vector, please retry.\n" +
                             (c.reserved ? kWhy : "");
    ASSERT_GE(r.screen.text.size(), tail.size());
    EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
    EXPECT_EQ(r.fileAfter, setup.fileBytes);
    EXPECT_EQ(r.openFiles, 0);
    EXPECT_EQ(r.finalColor, 7);
  }
}

}  // namespace
