// The resident driver update, against a simulated real-mode memory holding a copy of the driver
// at a segment of the test's choosing. Every case compares the whole memory before and after.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "harness/harness.h"
#include "resident/resident_update.h"

using namespace tools;

using namespace adiinstall;

namespace {

using fixtures::kAcadModeIndex;
using fixtures::kColorRegion;
using fixtures::kConfig;
using fixtures::kEditedColors;
using fixtures::kModes;
using fixtures::kParams;
using harness::linearAddress;
using harness::runStage;
using harness::StageResult;
using harness::StageSetup;

// Both the harness setup and the expected addresses use this segment, so offset 0 of the copy's
// segment is linear address 0x2345 * 16 = 0x23450.
constexpr std::uint16_t kSegment = 0x2345;
constexpr std::uint8_t kVector = 0x60;  // the fixtures' vector number

using Writes = std::vector<std::pair<std::uint32_t, int>>;

// The settings a resident copy had before this run: every edited byte differs from the image's.
DriverDescription residentVersion(DriverDescription d, std::uint16_t busyWord) {
  // The layout tag and the pointers stay as they were, so a copy made from the edited driver still
  // matches its layout and only the settings differ.
  d.busyWord = busyWord;
  d.config[0] = 11;
  d.config[1] = 12;
  d.config[2] = 13;
  d.acadModeIndex = 0;
  d.shadeModeIndex = 1;
  d.shadeMode256 = 1;
  for (std::size_t i = 0; i < d.colors.size(); ++i) d.colors[i] = static_cast<std::uint8_t>(140 + i);
  for (std::size_t i = 0; i < d.activeColors.size(); ++i) {
    d.activeColors[i] = static_cast<std::uint8_t>(170 + i);
  }
  // Only a description that carries a mode record gets this filler, and assign also fixes its size
  // at the 16 bytes that singleModeWrites expects to be overwritten.
  if (!d.modeRecord.empty()) d.modeRecord.assign(16, 0x33);
  return d;
}

// What sits in memory before the update. Empty bytes mean that neither a vector nor a copy is set
// up. The expected-write helpers compute addresses from kSegment, so a case with another segment
// would need its own expectations.
struct Resident {
  std::vector<std::uint8_t> bytes;
  std::uint16_t segment = kSegment;
  std::uint8_t vector = kVector;
};

// Runs the update stage alone, with the edited driver as the image and the resident as the memory
// contents. The multi-mode cases pass a colorCount of 22 yet expect 23 bytes per table; in the
// single-mode cases colorCount is exactly the number of colour bytes expected.
StageResult runUpdate(const DriverDescription& edited, const Resident& resident,
                      std::int16_t colorCount) {
  StageSetup setup;
  setup.fileBytes = fixtures::bytesOf(edited);
  setup.colorCount = colorCount;
  // The resident is captured by value, so the callback does not depend on the caller's object when
  // the harness runs it.
  setup.placeMemory = [resident] {
    if (resident.bytes.empty()) return;
    harness::setVector(resident.vector, resident.segment, 0x0180);
    harness::placeResidentCopy(resident.segment, resident.bytes);
  };
  return runStage(updateResidentDriver, setup);
}

// Appends the writes expected when count bytes are copied from the image to the same place in the
// resident copy. Image offset x lies at segment offset 0x100 + x, so x = 0 gives linear address
// 0x23450 + 0x100 = 0x23550. A count of 0 adds nothing.
void addCopy(Writes& writes, const std::vector<std::uint8_t>& image, std::uint16_t from, int count) {
  for (int i = 0; i < count; ++i) {
    std::uint16_t x = static_cast<std::uint16_t>(from + i);
    writes.emplace_back(linearAddress(kSegment, static_cast<std::uint16_t>(0x100 + x)), image[x]);
  }
}

// Turns the harness log into plain pairs and keeps its order, so that it can be compared directly
// with a hand-built list.
Writes writesOf(const StageResult& r) {
  Writes writes;
  for (const harness::MemoryWrite& w : r.memoryWrites) writes.emplace_back(w.address, w.value);
  return writes;
}

// The whole memory after must be the memory before with exactly these writes applied.
void expectMemory(const StageResult& r, const Writes& writes) {
  // Comparing vectors makes the order and any repeated write count, not just the final contents.
  // Reordering the copies in the stage therefore fails here even if memory ends up the same.
  EXPECT_EQ(writesOf(r), writes);
  // Replaying the expected writes on the old memory and comparing everything also catches a byte
  // that changed without appearing in the write log.
  std::vector<std::uint8_t> expected = r.memoryBefore;
  for (const auto& w : writes) expected[w.first] = static_cast<std::uint8_t>(w.second);
  EXPECT_EQ(harness::changedBytes(expected, r.memoryAfter), (std::map<std::size_t, int>{}));
}

// The success lines come before kFound in each expected screen: the stage reports success first
// and only then tells about the copy in memory.
const std::string kSuccess = "{15}\nAutoCAD ADI driver was successfully modified!\n{7}\n";
const std::string kFound = "\nThere is a driver in memory - attempting to modify parameters.\n";

// Each case must pass without a single write. In the third one a genuine driver copy is present,
// but it hangs on vector 0x61 while the edited image names 0x60, so it must not be found.
TEST(UpdateResidentDriver, NoRecognisedCopyGivesOnlyTheSuccessLines) {
  std::vector<std::uint8_t> otherProgram(3000);
  for (std::size_t i = 0; i < otherProgram.size(); ++i) otherProgram[i] = static_cast<std::uint8_t>(i * 7);
  const Resident cases[] = {
      {{}, kSegment, kVector},                  // nothing hooked the vector: segment 0
      {otherProgram, kSegment, kVector},        // some other program
      {fixtures::bytesOf(fixtures::multiModeDriver()), kSegment, 0x61},  // a driver, other vector
  };
  for (const Resident& resident : cases) {
    StageResult r = runUpdate(fixtures::multiModeDriver(), resident, 22);
    EXPECT_EQ(r.exitCode, harness::kStageReturned);
    EXPECT_EQ(r.screen.marked(), kSuccess);
    expectMemory(r, {});
  }
}

// Lists the writes in the order the stage must make them. A busy copy gets only the two colour
// tables, 46 writes; an idle one gets 3 + 1 + 2 setting bytes before them, 52 in all. The active
// table is derived from the image's edited colours, not from the active table stored in the image.
Writes multiModeWrites(const std::vector<std::uint8_t>& image, bool busy, bool fourColors) {
  // Indexed by the colour modulo 4: 5 gives remainder 1 and so 3, while 14 gives remainder 2 and
  // so 12.
  static const std::uint8_t kFourColorMap[4] = {0, 3, 12, 15};
  Writes writes;
  if (!busy) {
    addCopy(writes, image, kConfig, 3);
    addCopy(writes, image, kAcadModeIndex, 1);
    addCopy(writes, image, kParams + 4, 2);
  }
  addCopy(writes, image, kEditedColors, 23);
  for (int i = 0; i < 23; ++i) {
    std::uint8_t value = image[kEditedColors + i];
    writes.emplace_back(linearAddress(kSegment, static_cast<std::uint16_t>(0x100 + kColorRegion + i)),
                        fourColors ? kFourColorMap[value % 4] : value);
  }
  return writes;
}

TEST(UpdateResidentDriver, MultiModeCopyGetsTheSettingsUnlessBusy) {
  // The two nonzero values each have one zero byte, 0x0001 the high one and 0x8000 the low one, so
  // a check of only half the word would fail.
  for (std::uint16_t busyWord : {0x0000, 0x0001, 0x8000}) {
    bool busy = busyWord != 0;
    DriverDescription edited = fixtures::multiModeDriver();
    // residentVersion stores 1 in both AutoShade bytes, so 3 and 0 make sure that each of them
    // really has to change.
    edited.shadeModeIndex = 3;
    edited.shadeMode256 = 0;
    Resident resident{fixtures::bytesOf(residentVersion(edited, busyWord))};
    StageResult r = runUpdate(edited, resident, 22);
    EXPECT_EQ(r.screen.marked(),
              kSuccess + kFound +
                  (busy ? "" :
                          "   Configuration data updated.\n"
                          "   AutoCAD color resolution updated.\n"
                          "   AutoShade color resolution updated.\n") +
                  "   Color and Background data updated.\n")
        << busyWord;
    // A 16-colour mode: the active table is the edited table byte for byte.
    expectMemory(r, multiModeWrites(r.imageBefore, busy, false));
  }
}

TEST(UpdateResidentDriver, FourColourModeMapsTheActiveTable) {
  DriverDescription edited = fixtures::multiModeDriver();
  // Entry 2 is the mode the edited image selects, whereas the copy starts with index 0. The
  // mapping must therefore follow the new selection, not the one the copy had before.
  edited.acadModes[2].colors = 4;
  const std::uint8_t colors[] = {0, 5, 6, 7, 8, 14};
  for (int i = 0; i < 6; ++i) edited.colors[i] = colors[i];
  Resident resident{fixtures::bytesOf(residentVersion(edited, 0))};
  StageResult r = runUpdate(edited, resident, 22);
  // Written out by hand so that these values do not depend on the map in multiModeWrites. For
  // example, 7 % 4 = 3 gives 15, and 8 % 4 = 0 gives 0.
  const std::uint8_t active[] = {0, 3, 12, 15, 0, 12};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.memoryAfter[linearAddress(kSegment, 0x100 + kColorRegion + i)], active[i]) << i;
  }
  expectMemory(r, multiModeWrites(r.imageBefore, false, true));
}

// Here the colours go straight to the colour region as they are, with no separate edited table and
// no mapping. A zero or negative colorCount means no colour writes at all.
Writes singleModeWrites(const std::vector<std::uint8_t>& image, bool busy, int colorCount) {
  Writes writes;
  if (!busy) {
    addCopy(writes, image, kConfig, 3);
    addCopy(writes, image, kModes, 16);
  }
  addCopy(writes, image, kColorRegion, colorCount > 0 ? colorCount : 0);
  return writes;
}

TEST(UpdateResidentDriver, SingleModeCopyGetsConfigurationRecordAndColours) {
  const struct {
    std::uint16_t busyWord;
    std::int16_t colorCount;
    // The total is stated separately as a check on the list built by singleModeWrites: 3
    // configuration bytes, 16 of the mode record and 9 colours make 28. In the last case, busy
    // with no colours, nothing is written, yet the colour message is still expected.
    std::size_t writes;
  } cases[] = {{0, 9, 3 + 16 + 9}, {0x0100, 9, 9}, {0, 0, 3 + 16}, {0, -3, 3 + 16}, {1, 0, 0}};
  for (const auto& c : cases) {
    DriverDescription edited = fixtures::singleModeDriver();
    Resident resident{fixtures::bytesOf(residentVersion(edited, c.busyWord))};
    StageResult r = runUpdate(edited, resident, c.colorCount);
    SCOPED_TRACE(testing::Message() << c.busyWord << " " << c.colorCount);
    EXPECT_EQ(r.screen.marked(),
              kSuccess + kFound +
                  (c.busyWord != 0 ? "" :
                                     "        Configuration data has been modified.\n"
                                     "        Resolution data has been modified.\n") +
                  "        Color and Background data have been modified.\n");
    EXPECT_EQ(r.memoryWrites.size(), c.writes);
    expectMemory(r, singleModeWrites(r.imageBefore, c.busyWord != 0, c.colorCount));
  }
}

// The vector does lead to a driver copy in each case, so it is the layout comparison that must
// reject it. A difference in kind, or in just one of the five pointers, is enough to leave the
// memory untouched.
TEST(UpdateResidentDriver, CopyLaidOutDifferentlyIsLeftAlone) {
  const DriverDescription multi = fixtures::multiModeDriver();
  // Takes the driver by value and moves the one chosen pointer by 2, so multi itself stays
  // unchanged for the other cases.
  auto differing = [](DriverDescription d, std::uint16_t DriverDescription::*pointer) {
    d.*pointer = static_cast<std::uint16_t>(d.*pointer + 2);
    return d;
  };
  const struct {
    DriverDescription edited;
    DriverDescription resident;
  } cases[] = {
      {multi, fixtures::singleModeDriver()},
      {fixtures::singleModeDriver(), multi},
      {multi, differing(multi, &DriverDescription::paramsPtr)},
      {multi, differing(multi, &DriverDescription::modesPtr)},
      {multi, differing(multi, &DriverDescription::configPtr)},
      {multi, differing(multi, &DriverDescription::colorsPtr)},
      {multi, differing(multi, &DriverDescription::shadeModesPtr)},
  };
  for (const auto& c : cases) {
    Resident resident{fixtures::bytesOf(residentVersion(c.resident, 0))};
    StageResult r = runUpdate(c.edited, resident, c.edited.layoutTag == 0x4031 ? 22 : 9);
    EXPECT_EQ(r.screen.marked(), kSuccess);
    expectMemory(r, {});
  }
}

// Runs the whole program with two identical copies in memory, one behind the old vector and one
// behind 0x7A. Only the vector number typed in this run can tell them apart.
TEST(UpdateResidentDriver, CopyIsFoundThroughTheVectorNumberTypedInThisRun) {
  const std::uint16_t kOldSegment = 0x1000;
  DriverDescription d = fixtures::multiModeDriver();
  std::vector<std::uint8_t> copy = fixtures::bytesOf(residentVersion(d, 0));
  harness::RunSetup setup;
  setup.fileBytes = fixtures::bytesOf(d);
  // The first answer is empty, the second is the new vector number in hexadecimal, and 26 Enters
  // follow for the remaining prompts. A change in the number of prompts means adjusting this sum.
  setup.answers = fixtures::lines({"", "7A"}) + fixtures::enters(2 + 3 + 21);
  setup.placeMemory = [&copy] {
    harness::setVector(kVector, kOldSegment);
    harness::placeResidentCopy(kOldSegment, copy);
    harness::setVector(0x7A, kSegment);
    harness::placeResidentCopy(kSegment, copy);
  };
  harness::RunResult r = harness::runProgram(setup);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.fileAfter[fixtures::kVectorNumber], 0x7A);
  // Without this check the loop below would pass with no writes at all.
  ASSERT_FALSE(r.memoryWrites.empty());
  for (const harness::MemoryWrite& w : r.memoryWrites) {
    EXPECT_GE(w.address, kSegment * 16u + 0x100) << "write outside the new copy";
    EXPECT_LT(w.address, kSegment * 16u + 0x10000) << "write outside the new copy";
  }
  // The copy's own vector number stays; the old copy is untouched.
  EXPECT_EQ(r.memoryAfter[linearAddress(kSegment, 0x100 + fixtures::kVectorNumber)], kVector);
  // Covers the old copy's full 64 KB segment, 0x10000 to 0x1FFFF, which does not overlap the new
  // one starting at 0x23450. ASSERT stops at the first difference instead of reporting thousands.
  for (std::uint32_t a = kOldSegment * 16u; a < kOldSegment * 16u + 0x10000; ++a) {
    ASSERT_EQ(r.memoryAfter[a], r.memoryBefore[a]) << a;
  }
}

}  // namespace
