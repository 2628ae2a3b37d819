// The configuration stage and the screen colour stage of both layouts.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/harness.h"
#include "program.h"
#include "stages/configuration_colors.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::kColorRegion;
using fixtures::kConfig;
using fixtures::kEditedColors;
using harness::StageResult;

StageResult runWith(void (*stage)(), const DriverDescription& driver, const std::string& answers) {
  return fixtures::runStageOn(stage, driver, answers, -7);  // so that the count the stage sets shows
}

using fixtures::promptLine;

// The text includes its padding, because the brackets must line up and the screens are compared
// exactly. The entry is the byte's position in the colour table, which differs from the position
// of the prompt.
struct ColorPrompt {
  const char* text;
  int entry;
};

// The row order is the order of the questions, so moving a row changes which answer reaches which
// entry. Entries 0 to 3 and 6 to 22 each occur once; 4 and 5 have no prompt.
const ColorPrompt kMultiModeOrder[] = {
    {"      Enter Graphics Area Background   ", 6}, {"      Enter Border Color               ", 9},
    {"      Enter Cursor Color               ", 1}, {"      Enter Grid Dot Color             ", 2},
    {"      Enter XOR (dragging) Color       ", 3}, {"      Enter Screen Menu Highlight Color", 0},
    {"      Enter Text Background Color      ", 7}, {"      Enter Text Foreground Color      ", 8},
    {"      Enter Alert Box Background       ", 10}, {"      Enter Alert Box Foreground       ", 11},
    {"      Enter Alert Box Border           ", 12}, {"      Enter Menu Bar Background        ", 13},
    {"      Enter Menu Bar Foreground        ", 14}, {"      Enter Menu Bar Border            ", 15},
    {"      Enter Pop-Up Menu Background     ", 16}, {"      Enter Pop-Up Menu Foreground     ", 17},
    {"      Enter Pop-Up Menu Border         ", 18}, {"      Enter Dialog Box Background      ", 19},
    {"      Enter Dialog Box Foreground      ", 20}, {"      Enter Dialog Box Border          ", 21},
    {"      Enter Dialog Line Drawing Color  ", 22},
};

// All nine entries, 0 to 8, are asked here, but their numbers mean other things than in the
// multi-mode table: the border colour is entry 3 here and entry 9 there.
const ColorPrompt kSingleModeOrder[] = {
    {"      Enter Border Color               ", 3}, {"      Enter Cursor Color               ", 1},
    {"      Enter Grid Dot Color             ", 2}, {"      Enter XOR (dragging) Color       ", 4},
    {"      Enter Screen Menu Highlight Color", 0}, {"      Enter Mode Line Color            ", 5},
    {"      Enter Coordinate Line Color      ", 6}, {"      Enter Screen Menu Text Color     ", 7},
    {"      Enter Command Prompt Text Color  ", 8},
};

const std::string kColorHeading = "{7}\n{9}                 Edit Screen Colors\n";

// Both layouts give the same screen and keep the three numbers at the same offsets. Answers are
// cut to a byte: 300 is stored as 300 - 256 = 44 and -2 as 254. The first byte is absent from the
// map because Enter keeps it.
TEST(EditConfiguration, AsksTheThreeNumbersInOrder) {
  for (const DriverDescription& d : {fixtures::multiModeDriver(), fixtures::singleModeDriver()}) {
    StageResult r = runWith(editConfiguration, d, "\n300\n-2\n");
    EXPECT_EQ(r.screen.marked(),
              "{7}\n{9}                 Configuration Data\n" +
                  promptLine("Enter desired number of Status Lines          ", 3, "") +
                  promptLine("Enter desired number of Screen Menu Characters", 8, "300") +
                  promptLine("Enter desired number of Command Prompt Lines  ", 4, "-2"));
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter),
              (std::map<std::size_t, int>{{kConfig + 1, 44}, {kConfig + 2, 254}}));
  }
}

// Entry 2 is the current mode, so giving it 4 colours brings in the rule. The defaults 25, 8 and 7
// are then shown as 1, 0 and 3.
TEST(EditConfiguration, FourColourModeShowsTheDefaultsModulo4) {
  DriverDescription d = fixtures::multiModeDriver();
  d.acadModes[2].colors = 4;
  d.config[0] = 25;
  d.config[1] = 8;
  d.config[2] = 7;
  StageResult r = runWith(editConfiguration, d, "\n\n2\n");
  EXPECT_EQ(r.screen.marked(),
            "{7}\n{9}                 Configuration Data\n" +
                promptLine("Enter desired number of Status Lines          ", 1, "") +
                promptLine("Enter desired number of Screen Menu Characters", 0, "") +
                promptLine("Enter desired number of Command Prompt Lines  ", 3, "2"));
  // Only the typed 2 is written. The first two bytes stay 25 and 8, so Enter keeps the stored
  // value and not the reduced one in the brackets.
  EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter),
            (std::map<std::size_t, int>{{kConfig + 2, 2}}));
}

// The answers run from 101 to 121 and the fixture's entries hold 40 plus their number, so no
// answer equals an old value. A swapped pair of prompts shows both in the brackets and in the
// changed bytes.
TEST(EditScreenColors, MultiModeAsks21EntriesInOrderAndSetsTheCount) {
  std::string answers;
  std::string screen = kColorHeading;
  std::map<std::size_t, int> expected;
  int order = 0;
  for (const ColorPrompt& p : kMultiModeOrder) {
    int value = 100 + ++order;
    answers += std::to_string(value) + "\n";
    screen += promptLine(p.text, 40 + p.entry, std::to_string(value));
    expected[kEditedColors + p.entry] = value;
  }
  StageResult r = runWith(editScreenColors, fixtures::multiModeDriver(), answers);
  EXPECT_EQ(r.screen.marked(), screen);
  // Entries 4 and 5 and the active table in front are not touched.
  EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), expected);
  // The count is not the number of prompts: 21 entries are asked, yet the stage sets 22.
  EXPECT_EQ(colorCount, 22);
}

// The answers 101 to 109 all lack bit 7, so the flag in the stored byte can only come from the
// stage or the old value. Grid dots, asked third, turn 103 into 231, and the menu highlight, asked
// fifth, turns 105 into 233.
TEST(EditScreenColors, SingleModeAsks9EntriesInOrderWithBit7OfEntries2And0) {
  std::string answers;
  std::string screen = kColorHeading;
  std::map<std::size_t, int> expected;
  int order = 0;
  for (const ColorPrompt& p : kSingleModeOrder) {
    int value = 100 + ++order;
    bool flagged = p.entry == 0 || p.entry == 2;
    answers += std::to_string(value) + "\n";
    // The flagged entries are shown without bit 7 and always get it back.
    screen += promptLine(p.text, 20 + p.entry, std::to_string(value));
    expected[kColorRegion + p.entry] = flagged ? (value | 0x80) : value;
  }
  StageResult r = runWith(editScreenColors, fixtures::singleModeDriver(), answers);
  EXPECT_EQ(r.screen.marked(), screen);
  EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter), expected);
  EXPECT_EQ(colorCount, 9);
}

// In the multi-mode layout Enter at all 21 prompts writes back the same bytes. The single-mode
// layout differs, because its two flagged entries gain bit 7 even when nothing is typed.
TEST(EditScreenColors, EnterEverywhereKeepsTheTablesExceptBit7OfTheFlaggedEntries) {
  StageResult multi = runWith(editScreenColors, fixtures::multiModeDriver(), fixtures::enters(21));
  EXPECT_EQ(multi.imageAfter, multi.imageBefore);

  // One flagged entry lacks bit 7 and the other has it. On Enter 0x05 becomes 0x85, the only
  // change, while 0x87 is shown as 7 and goes back as 0x87.
  DriverDescription d = fixtures::singleModeDriver();
  d.colors[2] = 0x05;
  d.colors[0] = 0x87;
  StageResult single = runWith(editScreenColors, d, fixtures::enters(9));
  EXPECT_EQ(harness::changedBytes(single.imageBefore, single.imageAfter),
            (std::map<std::size_t, int>{{kColorRegion + 2, 0x85}}));
  EXPECT_NE(single.screen.text.find("      Enter Screen Menu Highlight Color [  7]:\n"),
            std::string::npos);
  EXPECT_NE(single.screen.text.find("      Enter Grid Dot Color              [  5]:\n"),
            std::string::npos);
}

// The answer is first cut to a byte and then given bit 7: 300 becomes 0x2C and is stored as 0xAC.
// 200 and -1 already have the bit, as 0xC8 and 0xFF, and stay as they are.
TEST(EditScreenColors, FlaggedSingleModeEntriesKeepBit7OverAnyAnswer) {
  const struct {
    std::string answer;
    int stored;
  } cases[] = {{"5", 0x85}, {"200", 0xC8}, {"300", 0xAC}, {"0", 0x80}, {"-1", 0xFF}};
  for (const auto& c : cases) {
    // Order 3 is grid dots (entry 2), order 5 the screen menu highlight (entry 0).
    std::string answers = fixtures::lines({"", "", c.answer, "", c.answer, "", "", "", ""});
    StageResult r = runWith(editScreenColors, fixtures::singleModeDriver(), answers);
    // The same answer goes to both flagged prompts, so both offsets must hold the same byte; the
    // seven entries answered with Enter must not appear.
    EXPECT_EQ(harness::changedBytes(r.imageBefore, r.imageAfter),
              (std::map<std::size_t, int>{{kColorRegion + 0, c.stored}, {kColorRegion + 2, c.stored}}))
        << c.answer;
  }
}

// The rule used for the configuration numbers also covers colours: 14 is shown as 14 modulo 4,
// which is 2.
TEST(EditScreenColors, FourColourModeShowsColourDefaultsModulo4) {
  DriverDescription d = fixtures::multiModeDriver();
  d.acadModes[2].colors = 4;
  d.colors[6] = 14;
  StageResult r = runWith(editScreenColors, d, fixtures::enters(21));
  EXPECT_NE(r.screen.text.find("      Enter Graphics Area Background    [  2]:\n"), std::string::npos);
  // The 14 must survive Enter. Writing back the shown 2 would lose the colour for modes with more
  // than four colours.
  EXPECT_EQ(r.imageAfter, r.imageBefore);
}

}  // namespace
