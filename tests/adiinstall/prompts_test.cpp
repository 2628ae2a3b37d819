// The byte prompt and the menu selection prompt, run on a driver image through the scripted
// terminal.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/harness.h"
#include "image/driver_image.h"
#include "stages/prompts.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::bytesOf;
using fixtures::kConfig;
using harness::runStage;
using harness::StageResult;
using harness::StageSetup;

// Edits the first configuration byte, stored as the driver holds it.
StageResult promptFirstConfigByte(const DriverDescription& driver, const std::string& answers) {
  return fixtures::runStageOn([] { promptByteValue("Enter value", kConfig); }, driver, answers);
}

DriverDescription withStored(std::uint8_t value) {
  DriverDescription d = fixtures::multiModeDriver();
  d.config[0] = value;
  return d;
}

struct ByteCase {
  std::uint8_t stored;
  std::string answers;
  std::string screen;  // prompt, echoed answers and messages
  std::uint8_t result;
};

const std::string kRetry = "Invalid data, please retry!\n";

const ByteCase kByteCases[] = {
    {5, "\n", "Enter value [  5]:\n", 5},
    {255, "\n", "Enter value [255]:\n", 255},
    {5, "300\n", "Enter value [  5]:300\n", 44},
    {5, "256\n", "Enter value [  5]:256\n", 0},
    {5, "-1\n", "Enter value [  5]:-1\n", 255},
    {5, "-256\n", "Enter value [  5]:-256\n", 0},
    {5, "70000\n", "Enter value [  5]:70000\n", 112},
    {5, "$FF\n", "Enter value [  5]:$FF\n", 255},
    {5, "$ff\n", "Enter value [  5]:$ff\n", 255},
    {5, "$1FF\n", "Enter value [  5]:$1FF\n", 255},
    {5, "+7\n", "Enter value [  5]:+7\n", 7},
    {5, "  9\n", "Enter value [  5]:  9\n", 9},
    {5, "2147483647\n", "Enter value [  5]:2147483647\n", 255},
    {5, "0\n", "Enter value [  5]:0\n", 0},
    // A line end typed as "\r\n" is no part of the answer.
    {5, "12\r\n", "Enter value [  5]:12\r\n", 12},
    // Only the first 80 characters of a line count.
    {5, std::string(79, '0') + "7\n", "Enter value [  5]:" + std::string(79, '0') + "7\n", 7},
    {5, std::string(80, '0') + "7\n", "Enter value [  5]:" + std::string(80, '0') + "7\n", 0},
    // Invalid answers are asked again with the same default, as often as they come.
    {5, "9 \n3\n", "Enter value [  5]:9 \n" + kRetry + "Enter value [  5]:3\n", 3},
    {5, "7a\n3.5\n0x10\n- 5\n6\n",
     "Enter value [  5]:7a\n" + kRetry + "Enter value [  5]:3.5\n" + kRetry +
         "Enter value [  5]:0x10\n" + kRetry + "Enter value [  5]:- 5\n" + kRetry +
         "Enter value [  5]:6\n",
     6},
    {5, "$\n-\n   \n2147483648\n$100000000\n1\n",
     "Enter value [  5]:$\n" + kRetry + "Enter value [  5]:-\n" + kRetry + "Enter value [  5]:   \n" +
         kRetry + "Enter value [  5]:2147483648\n" + kRetry + "Enter value [  5]:$100000000\n" +
         kRetry + "Enter value [  5]:1\n",
     1},
    {5, std::string(80, ' ') + "5\n1\n",
     "Enter value [  5]:" + std::string(80, ' ') + "5\n" + kRetry + "Enter value [  5]:1\n", 1},
    // A NUL does not end the answer: what follows it still counts.
    {5, std::string("5\0x\n3\n", 6),
     "Enter value [  5]:" + std::string("5\0x\n", 4) + kRetry + "Enter value [  5]:3\n", 3},
    // Enter after an invalid answer still keeps the stored byte.
    {200, "x\n\n", "Enter value [200]:x\n" + kRetry + "Enter value [200]:\n", 200},
};

TEST(PromptByteValue, ShowsTheStoredDefaultAndStoresTheAnswerModulo256) {
  for (const ByteCase& c : kByteCases) {
    StageResult r = promptFirstConfigByte(withStored(c.stored), c.answers);
    SCOPED_TRACE(c.answers);
    EXPECT_EQ(r.exitCode, harness::kStageReturned);
    EXPECT_EQ(r.screen.text, c.screen);
    // Only the edited byte may change.
    std::map<std::size_t, int> expected;
    if (c.result != c.stored) expected[kConfig] = c.result;
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), expected);
  }
}

TEST(PromptByteValue, ShowsThePromptInNormalColourAndTheAnswerInWhite) {
  StageResult r = promptFirstConfigByte(withStored(5), "x\n6\n");
  EXPECT_EQ(r.screen.marked(),
            "{7}Enter value [  5]:{15}x\n{7}Invalid data, please retry!\n"
            "Enter value [  5]:{15}6\n");
}

TEST(PromptByteValue, EndOfInputAtARetryEndsTheProgramWithTheByteUnchanged) {
  StageResult r = promptFirstConfigByte(withStored(5), "7a\n");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.screen.text, "Enter value [  5]:7a\n" + kRetry + "Enter value [  5]:\n");
  EXPECT_EQ(r.imageAfter, r.imageBefore);
}

// A multi-mode driver whose AutoCAD mode at index 2 has the given number of colours.
DriverDescription withAcadColors(std::uint16_t colors, std::uint8_t stored) {
  DriverDescription d = withStored(stored);
  d.acadModes[2].colors = colors;
  return d;
}

TEST(PromptByteValue, FourColourModeShowsTheDefaultModulo4AndEnterKeepsTheStoredByte) {
  const struct {
    DriverDescription driver;
    std::string answers;
    std::string screen;
    std::uint8_t result;
  } cases[] = {
      {withAcadColors(4, 14), "\n", "Enter value [  2]:\n", 14},
      {withAcadColors(4, 14), "2\n", "Enter value [  2]:2\n", 2},
      {withAcadColors(4, 25), "\n", "Enter value [  1]:\n", 25},
      {withAcadColors(4, 14), "x\n\n", "Enter value [  2]:x\n" + kRetry + "Enter value [  2]:\n",
       14},
      {withAcadColors(16, 14), "\n", "Enter value [ 14]:\n", 14},
      {withAcadColors(256, 14), "\n", "Enter value [ 14]:\n", 14},
      {withAcadColors(0x0104, 14), "\n", "Enter value [ 14]:\n", 14},  // the whole word counts
  };
  for (const auto& c : cases) {
    StageResult r = promptFirstConfigByte(c.driver, c.answers);
    EXPECT_EQ(r.screen.text, c.screen);
    EXPECT_EQ(r.imageAfter[kConfig], c.result) << c.screen;
  }
}

TEST(PromptByteValue, FourColourRuleReadsTheModeIndexAsTheImageHoldsItAtTheCall) {
  DriverDescription d = withAcadColors(4, 14);  // index 2 selects the four-colour mode
  StageSetup setup;
  setup.fileBytes = bytesOf(d);
  setup.answers = "\n\n";
  StageResult r = runStage(
      [] {
        promptByteValue("First", kConfig);
        writeImageByte(fixtures::kAcadModeIndex, 0);  // as if the user had picked mode 1
        promptByteValue("Second", kConfig);
      },
      setup);
  EXPECT_EQ(r.screen.text, "First [  2]:\nSecond [ 14]:\n");

  d = withAcadColors(16, 14);
  d.acadModes[0].colors = 4;
  setup.fileBytes = bytesOf(d);
  r = runStage(
      [] {
        promptByteValue("First", kConfig);
        writeImageByte(fixtures::kAcadModeIndex, 0);
        promptByteValue("Second", kConfig);
      },
      setup);
  EXPECT_EQ(r.screen.text, "First [ 14]:\nSecond [  2]:\n");
}

TEST(PromptByteValue, FourColourRuleNeverAppliesToASingleModeDriver) {
  DriverDescription d = fixtures::singleModeDriver();
  d.config[0] = 14;
  d.modeRecord[10] = 4;  // where a multi-mode driver would hold the colours of entry 0
  d.modeRecord[11] = 0;
  StageResult r = promptFirstConfigByte(d, "\n");
  EXPECT_EQ(r.screen.text, "Enter value [ 14]:\n");
}

TEST(PromptByteValue, ModeEntryBeyondTheDataReadIsNotAFourColourMode) {
  // Index 255 reaches past the image; index 60 reaches past the 3000 bytes read, where the file
  // itself holds a 4 that the image must not see.
  DriverDescription d = withAcadColors(4, 14);
  d.acadModeIndex = 255;
  EXPECT_EQ(promptFirstConfigByte(d, "\n").screen.text, "Enter value [ 14]:\n");

  d.acadModeIndex = 60;
  std::vector<std::uint8_t> bytes = bytesOf(d);
  std::size_t colorsWord = fixtures::kModes + 12 * 60 + 10;
  bytes[colorsWord] = 4;
  bytes[colorsWord + 1] = 0;
  bytes.resize(3000);
  ASSERT_GT(colorsWord, 3000u);
  StageSetup setup;
  setup.fileBytes = bytes;
  setup.answers = "\n";
  StageResult r = runStage([] { promptByteValue("Enter value", kConfig); }, setup);
  EXPECT_EQ(r.screen.text, "Enter value [ 14]:\n");
}

TEST(PromptSelection, ReadsOneAnswerAndGivesZeroForEmptyOrInvalid) {
  const struct {
    std::string answer;
    std::int16_t selection;
  } cases[] = {{"", 0},       {"abc", 0},    {"3", 3},      {"-1", -1},   {"65537", 1},
               {"65535", -1}, {"32768", -32768}, {"$FFFF", -1}, {"  5", 5}, {"5 ", 0},
               {"2147483648", 0}, {std::string("1\0zz", 4), 0}};
  for (const auto& c : cases) {
    static std::int16_t selection;
    selection = 99;
    StageSetup setup;
    setup.fileBytes = bytesOf(fixtures::multiModeDriver());
    setup.answers = c.answer + "\n2\n";  // a second answer would be taken if it were asked
    StageResult r = runStage([] { selection = promptSelection(); }, setup);
    EXPECT_EQ(selection, c.selection) << c.answer;
    EXPECT_EQ(r.screen.marked(), "{7}Enter selection [ 0]:{15}" + c.answer + "\n") << c.answer;
    EXPECT_EQ(r.imageAfter, r.imageBefore);
  }
}

}  // namespace
