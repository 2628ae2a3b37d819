// Bounds-checked access to the driver image and the location of the driver's tables.
#include "driver_image.h"

namespace adiinstall {

DriverImage driverImage;    // filled by loading, edited by the stages
std::uint16_t layoutTag;    // set by the layout check
TableOffsets tableOffsets;  // computed once by locateTableOffsets

std::uint8_t readImageByte(std::uint16_t offset) {
  return offset < kImageSize ? driverImage.bytes[offset] : 0;
}

std::uint16_t readImageWord(std::uint16_t offset) {
  return static_cast<std::uint16_t>(readImageByte(offset) |
                                    readImageByte(static_cast<std::uint16_t>(offset + 1)) << 8);
}

void writeImageByte(std::uint16_t offset, std::uint8_t value) {
  if (offset < kImageSize) driverImage.bytes[offset] = value;
}

std::uint16_t pointerToOffset(std::uint16_t pointer) {
  return static_cast<std::uint16_t>(pointer - kComOrigin);
}

std::uint16_t modeEntryOffset(std::uint16_t tableOffset, std::uint8_t index) {
  return static_cast<std::uint16_t>(tableOffset + kModeEntrySize * index);
}

std::int16_t readModeField(std::uint16_t entryOffset, std::uint16_t field) {
  return static_cast<std::int16_t>(readImageWord(static_cast<std::uint16_t>(entryOffset + field)));
}

bool acadModeHasFourColors() {
  if (layoutTag != kMultiModeTag) return false;
  std::uint8_t modeIndex =
      readImageByte(static_cast<std::uint16_t>(tableOffsets.paramsOffset + kAcadModeIndexField));
  return readModeField(modeEntryOffset(tableOffsets.modesOffset, modeIndex), kModeColorsField) ==
         kFourColors;
}

namespace {

// True when size bytes from offset lie within the bytes the driver file supplied.
bool withinFile(std::uint16_t offset, std::uint16_t size) {
  return static_cast<std::uint32_t>(offset) + size <= driverImage.bytesRead;
}

}  // namespace

bool locateTableOffsets() {
  bool multiMode = layoutTag == kMultiModeTag;
  tableOffsets.paramsOffset = pointerToOffset(readImageWord(kParamsPtrOffset));
  tableOffsets.modesOffset = pointerToOffset(readImageWord(kModesPtrOffset));
  tableOffsets.configOffset = pointerToOffset(readImageWord(kConfigPtrOffset));
  std::uint16_t colorRegion = pointerToOffset(readImageWord(kColorsPtrOffset));
  tableOffsets.colorsOffset =
      multiMode ? static_cast<std::uint16_t>(colorRegion + kActiveToEditedColors) : colorRegion;
  tableOffsets.shadeModesOffset = pointerToOffset(readImageWord(kShadeModesPtrOffset));

  // Every table that a stage edits or the resident update copies must come from the file, so
  // that no edit is silently lost and nothing beyond the image is touched.
  std::uint16_t modesSize = multiMode ? kModeEntrySize * kModeEntryCount : kModeRecordSize;
  std::uint16_t colorsSize =
      multiMode ? kActiveToEditedColors + kMultiModeColorCount : kSingleModeColorCount;
  return withinFile(tableOffsets.paramsOffset, kParamBlockSize) &&
         withinFile(tableOffsets.modesOffset, modesSize) &&
         withinFile(tableOffsets.configOffset, kConfigBlockSize) &&
         withinFile(colorRegion, colorsSize);
}

}  // namespace adiinstall
