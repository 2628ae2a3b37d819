// The load path that the installer, adiinfo and adiset share, read through a file reader of the
// test's own, and the lookup of a setting by its words.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fixtures.h"
#include "image/driver_image.h"
#include "image/driver_load.h"
#include "image/setting_table.h"
#include "program.h"

using namespace adiinstall;
using namespace fixtures;

namespace {

// What the next read gives: these bytes (cut to the count asked for), or a failure.
std::vector<std::uint8_t> fileBytes;
bool readFails;

std::int32_t readBytes(platform::FileHandle, std::uint8_t* buffer, std::size_t count) {
  if (readFails) return -1;
  std::size_t given = fileBytes.size() < count ? fileBytes.size() : count;
  std::memcpy(buffer, fileBytes.data(), given);
  return static_cast<std::int32_t>(given);
}

DriverLoad load(const std::vector<std::uint8_t>& bytes, bool fails = false) {
  fileBytes = bytes;
  readFails = fails;
  return loadDriver(0, readBytes);
}

TEST(LoadDriver, TellsTheFirstStepThatFails) {
  resetProgramState();
  std::vector<std::uint8_t> multi = bytesOf(multiModeDriver());
  std::vector<std::uint8_t> noTag = multi;
  noTag[kLayoutTagOffset] = 0x32;  // 0x4032
  std::vector<std::uint8_t> swappedTag = multi;
  swappedTag[kLayoutTagOffset] = 0x40;  // 0x4040: the tag's bytes in the other order
  swappedTag[kLayoutTagOffset + 1] = 0x31;
  std::vector<std::uint8_t> cut(multi.begin(), multi.begin() + kConfig + 2);  // ConfigBlock cut

  EXPECT_EQ(load(multi, true), DriverLoad::readFailed);
  EXPECT_EQ(load(noTag), DriverLoad::notADriver);
  EXPECT_EQ(load(swappedTag), DriverLoad::notADriver);
  EXPECT_EQ(load(cut), DriverLoad::tablesBeyondEnd);
  EXPECT_EQ(load(multi), DriverLoad::loaded);
  EXPECT_EQ(layoutTag, kMultiModeTag);
  EXPECT_EQ(driverImage.bytesRead, kImageSize);
  EXPECT_EQ(tableOffsets.configOffset, kConfig);
  EXPECT_EQ(load(bytesOf(singleModeDriver())), DriverLoad::loaded);
  EXPECT_EQ(layoutTag, kSingleModeTag);
}

TEST(LoadDriver, BytesPastAShortFileReadAsZeroAfterALongerOne) {
  resetProgramState();
  ASSERT_EQ(load(std::vector<std::uint8_t>(kImageSize, 0xFF)), DriverLoad::notADriver);
  std::vector<std::uint8_t> shortFile = bytesOf(multiModeDriver());
  shortFile.resize(kShadeModes + 2 * kModeEntrySize);
  ASSERT_EQ(load(shortFile), DriverLoad::loaded);
  EXPECT_EQ(driverImage.bytesRead, shortFile.size());
  std::vector<std::uint8_t> image(driverImage.bytes, driverImage.bytes + kImageSize);
  shortFile.resize(kImageSize, 0);
  EXPECT_EQ(image, shortFile);
}

TEST(SettingTable, FindsEachSettingByItsWordsInAnyLetterCase) {
  for (const Setting& setting : kSettings) {
    std::string words = setting.words;
    std::string lower;
    for (char c : words) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_EQ(findSetting(lower.data(), lower.size()), &setting) << words;
  }
  const char* misses[] = {"Cursor", "Cursor Colors", "Cursor  Color", "", "cursor color "};
  for (const char* miss : misses) {
    EXPECT_EQ(findSetting(miss, std::strlen(miss)), nullptr) << '"' << miss << '"';
  }
  // The length given bounds the words: what follows is not looked at.
  EXPECT_EQ(findSetting("border color: 9", 12)->words, std::string("Border Color"));
}

}  // namespace
