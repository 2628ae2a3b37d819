// Finding the resident copy of the driver through the image's interrupt vector.
#include "resident_copy.h"

#include "../image/driver_image.h"
#include "../image/setting_table.h"
#include "real_memory.h"

namespace adiinstall {

namespace {

// Header words that locate the tables; a copy whose words differ is laid out differently and
// the image's positions do not describe it.
constexpr std::uint16_t kPointerWordOffsets[] = {kParamsPtrOffset, kModesPtrOffset,
                                                 kConfigPtrOffset, kColorsPtrOffset,
                                                 kShadeModesPtrOffset};

}  // namespace

std::uint16_t residentOffset(std::uint16_t imageOffset) {
  return static_cast<std::uint16_t>(kComOrigin + imageOffset);
}

std::uint16_t vectorSegment() {
  return readVectorSegment(
      readImageByte(static_cast<std::uint16_t>(tableOffsets.paramsOffset + kVectorNumberField)));
}

bool describesResidentCopy(std::uint16_t segment) {
  if (readMemoryWord(segment, residentOffset(kLayoutTagOffset)) != layoutTag) return false;
  for (std::uint16_t offset : kPointerWordOffsets) {
    if (readMemoryWord(segment, residentOffset(offset)) != readImageWord(offset)) return false;
  }
  return true;
}

bool sameInResidentCopy(const Setting& setting, std::uint16_t segment) {
  SettingPlace place = settingPlace(setting);
  for (std::uint16_t i = 0; i < place.size; ++i) {
    std::uint16_t offset = static_cast<std::uint16_t>(place.offset + i);
    if (readMemoryByte(segment, residentOffset(offset)) != readImageByte(offset)) return false;
  }
  return true;
}

}  // namespace adiinstall
