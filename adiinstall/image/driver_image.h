// The driver image: the first 4096 bytes of the driver file, the layout tags, the header's
// pointer words and the table offsets derived from them. The stages, the resident update and
// adiinfo's report reach the image only through the bounds-checked byte and word helpers below;
// loading and saving move the bytes read from the file as a whole.
#pragma once

#include <cstddef>
#include <cstdint>

namespace adiinstall {

constexpr std::size_t kRecordSize = 128;
constexpr std::size_t kImageRecords = 32;
constexpr std::size_t kImageSize = kRecordSize * kImageRecords;

// A .COM program is loaded with its first file byte at this offset of its segment; the header's
// pointer words hold offsets in that loaded form.
constexpr std::uint16_t kComOrigin = 0x100;

constexpr std::uint16_t kMultiModeTag = 0x4031;
constexpr std::uint16_t kSingleModeTag = 0x6160;

// Header positions (image offset = file offset).
constexpr std::uint16_t kLayoutTagOffset = 4;
constexpr std::uint16_t kParamsPtrOffset = 6;
constexpr std::uint16_t kModesPtrOffset = 8;
constexpr std::uint16_t kConfigPtrOffset = 10;
constexpr std::uint16_t kColorsPtrOffset = 12;
constexpr std::uint16_t kBusyWordOffset = 14;
constexpr std::uint16_t kShadeModesPtrOffset = 20;

// Fields of the parameter block.
constexpr std::uint16_t kVectorNumberField = 0;
constexpr std::uint16_t kAcadModeIndexField = 3;
constexpr std::uint16_t kShadeModeIndexField = 4;
constexpr std::uint16_t kShadeMode256Field = 5;
constexpr std::uint16_t kParamBlockSize = 6;

// Mode entries (AutoCAD and AutoShade tables of a multi-mode driver) and the mode record of a
// single-mode driver.
constexpr std::uint16_t kModeEntrySize = 12;
constexpr std::uint16_t kModeEntryCount = 5;
constexpr std::uint16_t kModeWidthField = 0;
constexpr std::uint16_t kModeHeightField = 2;
constexpr std::uint16_t kModeColorsField = 10;
constexpr std::uint16_t kModeRecordSize = 16;

constexpr std::uint16_t kConfigBlockSize = 3;

// Colour tables: a multi-mode driver has the active table, then the edited one at this
// distance from its start; each holds kMultiModeColorCount entries.
constexpr std::uint16_t kMultiModeColorCount = 23;
constexpr std::uint16_t kActiveToEditedColors = 23;
constexpr std::uint16_t kSingleModeColorCount = 9;

// A multi-mode AutoCAD mode with this many colours uses only the two low bits of a colour.
constexpr std::uint16_t kFourColors = 4;

struct DriverImage {
  std::uint8_t bytes[kImageSize];
  std::uint16_t bytesRead;  // every byte read, the part written back
};

struct TableOffsets {
  std::uint16_t paramsOffset;
  std::uint16_t modesOffset;
  std::uint16_t configOffset;
  std::uint16_t colorsOffset;  // multi-mode: the edited table, after the active one
  std::uint16_t shadeModesOffset;
};

// The image of the driver file being worked on, its layout tag (kMultiModeTag or kSingleModeTag
// once checked) and the offsets of its tables (once located). Program-wide state of each program
// that works on a driver image.
extern DriverImage driverImage;
extern std::uint16_t layoutTag;
extern TableOffsets tableOffsets;

// Bytes outside the image read as 0; writes outside it are dropped.
std::uint8_t readImageByte(std::uint16_t offset);
std::uint16_t readImageWord(std::uint16_t offset);
void writeImageByte(std::uint16_t offset, std::uint8_t value);

// The image offset of a region whose loaded offset a pointer word holds (wraps modulo 65536).
std::uint16_t pointerToOffset(std::uint16_t pointer);

// The image offset of entry index of the mode table at tableOffset (wraps modulo 65536).
std::uint16_t modeEntryOffset(std::uint16_t tableOffset, std::uint8_t index);

// A word of the mode entry or record at entryOffset, as the signed value the console shows.
std::int16_t readModeField(std::uint16_t entryOffset, std::uint16_t field);

// True when the driver is multi-mode and its AutoCAD mode has four colours.
bool acadModeHasFourColors();

// Fills tableOffsets from the header. Returns false when a table that the stages edit or the
// resident update copies does not lie within the bytes read from the file.
bool locateTableOffsets();

}  // namespace adiinstall
