// The interrupt vector stage: shown and typed in hexadecimal, no second attempt.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/harness.h"
#include "stages/vector_number.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::kVectorNumber;
using harness::runStage;
using harness::StageResult;
using harness::StageSetup;

StageResult runVectorStage(std::uint8_t stored, const std::string& answers) {
  DriverDescription d = fixtures::multiModeDriver();
  d.vectorNumber = stored;
  StageSetup setup;
  setup.fileBytes = fixtures::bytesOf(d);
  setup.answers = answers;
  return runStage(editVectorNumber, setup);
}

TEST(EditVectorNumber, ShowsTheStoredNumberAsTwoHexDigitsAndStoresTheAnswer) {
  const struct {
    std::uint8_t stored;
    std::string answer;
    std::string shown;
    std::uint8_t result;
  } cases[] = {
      {0x08, "", "08", 0x08},  {0xAB, "", "AB", 0xAB},        {0x60, "7f", "60", 0x7F},
      {0x60, "6", "60", 0x06}, {0x60, "vector 7F", "60", 0xEC}, {0x00, "int 60", "00", 0x60},
      {0x60, std::string("\0" "7F", 3), "60", 0x7F},  // a NUL is passed over, not the end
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

TEST(EditVectorNumber, AnswerWithoutHexDigitEndsTheProgramAndLeavesTheFile) {
  for (const std::string answer : {"G", "xyz", "   "}) {
    harness::RunSetup setup;
    setup.fileBytes = fixtures::bytesOf(fixtures::multiModeDriver());
    // The name, the vector, then answers that no later stage may get to read.
    setup.answers = fixtures::lines({"", answer, "1", "1"});
    harness::RunResult r = harness::runProgram(setup);
    EXPECT_EQ(r.exitCode, 1);
    const std::string tail = "Input desired interrupt vector no [60]:" + answer +
                             "\n\nCannot interpet input for New Vector, please retry.\n";
    ASSERT_GE(r.screen.text.size(), tail.size());
    EXPECT_EQ(r.screen.text.substr(r.screen.text.size() - tail.size()), tail);
    EXPECT_EQ(r.fileAfter, setup.fileBytes);
    EXPECT_EQ(r.openFiles, 0);
    EXPECT_EQ(r.finalColor, 7);
  }
}

}  // namespace
