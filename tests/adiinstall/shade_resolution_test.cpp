// The AutoShade rendering resolution stage (multi-mode drivers only).
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "fixtures.h"
#include "harness/harness.h"
#include "stages/shade_resolution.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::kShadeMode256;
using fixtures::kShadeModeIndex;
using harness::StageResult;

StageResult runShadeStage(const DriverDescription& driver, const std::string& answers) {
  return fixtures::runStageOn(editShadeResolution, driver, answers);
}

// All three parameters are bytes, so swapped arguments compile without complaint. The order is the
// AutoCAD mode index, the 256-colour setting, then the AutoShade entry index.
DriverDescription shadeDriver(std::uint8_t acadIndex, std::uint8_t shade256, std::uint8_t shadeIndex) {
  DriverDescription d = fixtures::multiModeDriver();
  d.acadModeIndex = acadIndex;
  d.shadeMode256 = shade256;
  d.shadeModeIndex = shadeIndex;
  return d;
}

const std::string kHeading = "{7}\n{9}            AutoShade Rendering Display Resolution\n{7}";
const std::string& kOption2 = expected::kShadeAnalogOption;
// The final line end is the echo of an empty answer, so this text fits only runs answered with
// Enter.
const std::string kPrompt = "Enter selection [ 0]:{15}\n";

// With the setting at 0 the current line shows the AutoCAD mode, here entry 1. With 1 it shows the
// AutoShade entry, while option 1 goes on offering the AutoCAD mode, here entry 2 with 1024 x 768.
TEST(EditShadeResolution, ReproducesTheReferenceScreens) {
  EXPECT_EQ(runShadeStage(shadeDriver(1, 0, 0), "\n").screen.marked(),
            kHeading +
                "Current AutoShade Resolution is: (800 x 600) by  16  colors.\n"
                "Available resolutions are:\n"
                "                               1: 800 x 600  by  16  colors.\n" +
                kOption2 + kPrompt);
  EXPECT_EQ(runShadeStage(shadeDriver(2, 1, 0), "\n").screen.marked(),
            kHeading +
                "Current AutoShade Resolution is: (320 x 200) by  256 colors.\n"
                "Available resolutions are:\n"
                "                               1: 1024 x 768  by  16  colors.\n" +
                kOption2 + kPrompt);
}

TEST(EditShadeResolution, CurrentLineFollowsTheSettingAndItsEntry) {
  const struct {
    DriverDescription driver;
    std::string current;
    std::string option1;
  } cases[] = {
      // Only the exact value 1 selects the AutoShade entry; the AutoCAD mode is shown with 16
      // colours whatever its own count.
      {shadeDriver(4, 2, 0), "(640 x 480) by  16  colors.", "640 x 480  by  16  colors."},
      {shadeDriver(4, 0xFF, 1), "(640 x 480) by  16  colors.", "640 x 480  by  16  colors."},
      {shadeDriver(0, 1, 1), "(360 x 480) by  256 colors.", "640 x 480  by  16  colors."},
      // An entry past the image reads as zeros.
      {shadeDriver(0, 1, 255), "(  0 x   0) by  256 colors.", "640 x 480  by  16  colors."},
  };
  for (const auto& c : cases) {
    StageResult r = runShadeStage(c.driver, "\n");
    // The line ends on both sides of the searched text force a match of the whole line, so extra
    // characters before or after it would fail.
    EXPECT_NE(r.screen.text.find("\nCurrent AutoShade Resolution is: " + c.current + "\n"),
              std::string::npos)
        << r.screen.text;
    EXPECT_NE(r.screen.text.find("\n                               1: " + c.option1 + "\n"),
              std::string::npos)
        << r.screen.text;
  }
}

// Starting from index 3 makes the reset to 0 by option 2 visible. Answers other than 1 and 2
// change nothing. The number is cut to 16 bits before it is compared, so 65538 = 65536 + 2 acts as
// option 2.
TEST(EditShadeResolution, OptionsSetTheAutoShadeBytes) {
  const struct {
    std::uint8_t shade256;
    std::uint8_t shadeIndex;
    std::string answer;
    // Holds offset and new value for just the bytes that end up different. With the setting
    // already 1, option 2 therefore lists only the index.
    std::map<std::size_t, int> changes;
  } cases[] = {
      {1, 3, "1", {{kShadeMode256, 0}}},  // the index is kept
      {1, 3, "2", {{kShadeModeIndex, 0}}},
      {0, 3, "2", {{kShadeModeIndex, 0}, {kShadeMode256, 1}}},
      {0, 3, "1", {}},
      {1, 3, "", {}},
      {1, 3, "0", {}},
      {1, 3, "3", {}},
      {1, 3, "-1", {}},
      {1, 3, "abc", {}},
      {1, 3, "65538", {{kShadeModeIndex, 0}}},
  };
  for (const auto& c : cases) {
    StageResult r = runShadeStage(shadeDriver(2, c.shade256, c.shadeIndex), c.answer + "\n");
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), c.changes)
        << int(c.shade256) << " " << c.answer;
  }
}

TEST(EditShadeResolution, SingleModeDriverGetsNothing) {
  // The answer 2 would change a multi-mode driver, so an unchanged image shows that the stage left
  // without acting on it.
  StageResult r = runShadeStage(fixtures::singleModeDriver(), "2\n");
  EXPECT_EQ(r.exitCode, harness::kStageReturned);
  EXPECT_EQ(r.screen.text, "");
  EXPECT_EQ(r.imageAfter, r.imageBefore);
}

}  // namespace
