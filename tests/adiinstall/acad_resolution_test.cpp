// The AutoCAD display resolution stage: the driver's own mode table (multi-mode) and the
// built-in mode records (single-mode).
#include <gtest/gtest.h>

#include "expected_texts.h"
#include "fixtures.h"
#include "harness/harness.h"
#include "stages/acad_resolution.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::kAcadModeIndex;
using fixtures::kModes;
using harness::runStage;
using harness::StageResult;
using harness::StageSetup;

StageResult runAcadStage(const DriverDescription& driver, const std::string& answers) {
  return fixtures::runStageOn(editAcadResolution, driver, answers);
}

TEST(EditAcadResolution, MultiModeMenuReproducesTheReferenceScreen) {
  StageResult r = runAcadStage(fixtures::multiModeDriver(), "\n");
  EXPECT_EQ(r.screen.marked(),
            "{7}\n"
            "{9}                   Resolution Data\n"
            "{7}" +
                expected::multiModeResolutionMenu(
                    "            0. 1024 x 768 by  16 colors (Requires 512K display RAM)\n") +
                "{15}\n");
  EXPECT_EQ(r.imageAfter, r.imageBefore);
}

TEST(EditAcadResolution, SingleModeMenuReproducesTheReferenceScreen) {
  StageResult r = runAcadStage(fixtures::singleModeDriver(), "\n");
  EXPECT_EQ(r.screen.marked(),
            "{7}\n"
            "{9}                   Resolution Data\n"
            "{7}" +
                expected::singleModeResolutionMenu() + "{15}\n");
  EXPECT_EQ(r.imageAfter, r.imageBefore);
}

// A selection n from 1 to 5 is stored as index n - 1, and everything else keeps the index. The
// number is cut to 16 bits before the range check: 65537 becomes 1 and so stores 0. Starting at
// index 1 makes both a change to 0 and an unwanted write visible.
TEST(EditAcadResolution, MultiModeSelectionSetsOnlyTheModeIndex) {
  const struct {
    std::string answer;
    int index;  // -1: unchanged
  } cases[] = {{"", -1},   {"1", 0},   {"3", 2},  {"5", 4},   {"0", -1},
               {"6", -1},  {"-1", -1}, {"abc", -1}, {"65537", 0}};
  for (const auto& c : cases) {
    DriverDescription d = fixtures::multiModeDriver();
    d.acadModeIndex = 1;
    StageResult r = runAcadStage(d, c.answer + "\n");
    std::map<std::size_t, int> expected;
    // changedBytes lists only bytes that differ, so a case that chose the mode already set would
    // have to expect an empty map.
    if (c.index >= 0 && c.index != 1) expected[kAcadModeIndex] = c.index;
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), expected) << c.answer;
  }
}

// Rows stand in menu order, so selection n is row n - 1. Words are stored low byte first: 0x80,
// 0x02 is 640 and 0xE0, 0x01 is 480 in the first row. A change to a row must keep the geometry
// that the next test checks.
const std::uint8_t kBuiltInRecords[5][16] = {
    {0x80, 0x02, 0xE0, 0x01, 0x50, 0x96, 0x80, 0x96, 0xFF, 0xFF, 0x00, 0x00, 0x12, 0x00, 0x00, 0x00},
    {0xF0, 0x02, 0x9A, 0x01, 0xEA, 0x96, 0x1A, 0x97, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x60, 0x00},
    {0x80, 0x02, 0x5E, 0x01, 0xB0, 0x6D, 0xE0, 0x6D, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00},
    {0xD0, 0x02, 0x1C, 0x02, 0x32, 0xBE, 0x62, 0xBE, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x61, 0x00},
    {0x20, 0x03, 0x58, 0x02, 0xC4, 0xEA, 0xF4, 0xEA, 0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x62, 0x00},
};

// For selection 5, 800 / 8 is 100 bytes per line, and 100 * 601 gives 60100, the word 0xEAC4; the
// next word is 60148, or 0xEAF4. The unsigned words matter here, as both values lie above 32767.
TEST(EditAcadResolution, BuiltInRecordsFollowTheirGeometry) {
  // The off-screen offsets are the start of the second scan line below the visible area at
  // width / 8 bytes per line, and 48 bytes further: checked in the records the program copies.
  DriverDescription d = fixtures::singleModeDriver();
  for (int n = 1; n <= 5; ++n) {
    StageResult r = runAcadStage(d, std::to_string(n) + "\n");
    // Joins two bytes of the copied record, low byte first. The shift binds tighter than the
    // bitwise or, so only the second byte is moved up.
    auto word = [&](std::size_t at) {
      return static_cast<unsigned>(r.imageAfter[kModes + at] | r.imageAfter[kModes + at + 1] << 8);
    };
    unsigned width = word(0);
    unsigned height = word(2);
    EXPECT_EQ(word(4), width / 8 * (height + 1)) << width << " x " << height;
    EXPECT_EQ(word(6), word(4) + 48) << width << " x " << height;
  }
}

// Every run starts again from the same unmodified driver, so one selection cannot hide a byte that
// the next fails to copy. The map must hold all 16 offsets, which catches a partial copy as well
// as a write outside the record.
TEST(EditAcadResolution, SingleModeSelectionCopiesTheWholeBuiltInRecord) {
  DriverDescription d = fixtures::singleModeDriver();
  // A record unlike every built-in one, so that each of its 16 bytes shows whether it was kept.
  d.modeRecord = {0x00, 0x04, 0x00, 0x03, 0x11, 0x12, 0x13, 0x14,
                  0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C};
  for (int n = 1; n <= 5; ++n) {
    StageResult r = runAcadStage(d, std::to_string(n) + "\n");
    std::map<std::size_t, int> expected;
    for (int i = 0; i < 16; ++i) expected[kModes + i] = kBuiltInRecords[n - 1][i];
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), expected) << n;
  }
  // Selection 0 stands for the current mode, here one that matches no built-in record. Keeping it
  // must therefore mean writing nothing, not copying the nearest record.
  for (const std::string answer : {"", "0", "6", "-1", "abc"}) {
    StageResult r = runAcadStage(d, answer + "\n");
    EXPECT_EQ(r.imageAfter, r.imageBefore) << answer;
  }
  // The current line is made from the record in the image, not looked up in the built-in list: its
  // first words, 0x0400 and 0x0300, give 1024 x 768, which the menu does not offer.
  StageResult r = runAcadStage(d, "\n");
  EXPECT_NE(r.screen.text.find("Current Resolution is:        0: 1024 x 768\n"), std::string::npos)
      << "a four-digit width overflows its field";
}

// The mode text of a single entry, as printModeLine writes it.
std::string modeText(std::uint16_t width, std::uint16_t height, std::uint16_t colors) {
  // The entry is placed first in the table, so its offset in the image is kModes itself. The call
  // goes through runStage because printModeLine needs a loaded image and a captured screen; it
  // asks nothing, so no answers are set.
  DriverDescription d = fixtures::multiModeDriver();
  d.acadModes[0] = {width, height, colors};
  StageSetup setup;
  setup.fileBytes = fixtures::bytesOf(d);
  return runStage([] { printModeLine(kModes); }, setup).screen.text;
}

// The note depends on the exact pair of size and colours. 1024 x 768 has it with 16 colours but
// not with 256, while 640 x 480, 720 x 540 and 800 x 600 have it with 256. A rule computed from
// the memory a mode needs would not give these lines.
TEST(PrintModeLine, WritesTheModeWithTheDisplayMemoryNoteWhereItApplies) {
  const std::string note = " (Requires 512K display RAM)";
  EXPECT_EQ(modeText(1024, 768, 16), "1024 x 768 by  16 colors" + note);
  EXPECT_EQ(modeText(640, 480, 256), " 640 x 480 by 256 colors" + note);
  EXPECT_EQ(modeText(720, 540, 256), " 720 x 540 by 256 colors" + note);
  EXPECT_EQ(modeText(800, 600, 256), " 800 x 600 by 256 colors" + note);
  EXPECT_EQ(modeText(1024, 768, 256), "1024 x 768 by 256 colors");
  EXPECT_EQ(modeText(640, 400, 256), " 640 x 400 by 256 colors");
  EXPECT_EQ(modeText(800, 600, 16), " 800 x 600 by  16 colors");
  EXPECT_EQ(modeText(640, 480, 4), " 640 x 480 by   4 colors");
  EXPECT_EQ(modeText(640, 480, 16), " 640 x 480 by  16 colors");
  // Words are signed 16-bit and never cut.
  EXPECT_EQ(modeText(0x8000, 0xFFFF, 4096), "-32768 x  -1 by 4096 colors");
  // The widths of four, three and three columns are minimums: 12345 pushes the rest of the line to
  // the right, while 0 colours is padded like any other number.
  EXPECT_EQ(modeText(12345, 1000, 0), "12345 x 1000 by   0 colors");
}

// An entry takes 12 bytes, so index 255 points 3060 bytes past the table start. Such a read must
// yield zeros instead of memory outside the image, and Enter must leave the index at 255 rather
// than correct it.
TEST(EditAcadResolution, ModeIndexBeyondTheImageShowsZeros) {
  DriverDescription d = fixtures::multiModeDriver();
  d.acadModeIndex = 255;  // 12 * 255 bytes after the table: past the 4096-byte image
  StageResult r = runAcadStage(d, "\n");
  EXPECT_NE(r.screen.text.find("Current Resolution is:\n\n            0.    0 x   0 by   0 colors\n"),
            std::string::npos);
  EXPECT_EQ(r.imageAfter, r.imageBefore);
}

}  // namespace
