// Driver files from readable descriptions.
#include "driver_builder.h"

#include "sample_driver_code.h"

namespace tools {

namespace {

// Turns a description into the bytes of a driver file and supplies three ready descriptions, two
// of them made by copying the multi-mode one and overriding fields. buildDriver fills the file
// with a pattern, writes the header words, then follows those same pointers to place the tables.
// Pointers count from 0x100, where DOS loads a COM program, so that origin is subtracted to get a
// file offset. Where ranges overlap the later write wins.
constexpr std::uint16_t kComOrigin = 0x100;
constexpr std::size_t kCodeOffset = 4096;  // past every table the installer edits

void putByte(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint8_t value) {
  // A byte past the end is dropped and the file never grows, so fileSize must already cover every
  // table.
  if (offset < bytes.size()) bytes[offset] = value;
}

void putWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
  putByte(bytes, offset, static_cast<std::uint8_t>(value & 0xFF));
  putByte(bytes, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

void putModes(std::vector<std::uint8_t>& bytes, std::uint16_t pointer,
              const std::vector<ModeDescription>& modes) {
  // The cast wraps to 16 bits: 0x0A3C gives offset 2364, and a pointer of 0 gives 65280, past the
  // end of a 5000-byte file.
  std::size_t table = static_cast<std::uint16_t>(pointer - kComOrigin);
  for (std::size_t k = 0; k < modes.size(); ++k) {
    // Entries are 12 bytes apart; bytes 4 to 9 of each keep the fill pattern.
    std::size_t entry = table + 12 * k;
    putWord(bytes, entry + 0, modes[k].width);
    putWord(bytes, entry + 2, modes[k].height);
    putWord(bytes, entry + 10, modes[k].colors);
  }
}

void putBytes(std::vector<std::uint8_t>& bytes, std::size_t offset,
              const std::vector<std::uint8_t>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) putByte(bytes, offset + i, values[i]);
}

}  // namespace

DriverDescription sampleMultiModeDriver() {
  DriverDescription d{};
  d.layoutTag = 0x4031;
  d.firstBytes[0] = 0xCD;  // int 20h: run on its own, the file just ends
  d.firstBytes[1] = 0x20;
  d.firstBytes[2] = 0x90;
  d.firstBytes[3] = 0x90;
  d.paramsPtr = 0x0A10;
  d.modesPtr = 0x0A3C;
  d.configPtr = 0x0B00;
  // The two 23-byte colour tables fill offsets 2640 to 2685, and the shade modes start at 2688, so
  // only two bytes are spare between them.
  d.colorsPtr = 0x0B50;
  d.busyWord = 0;
  d.shadeModesPtr = 0x0B80;
  d.vectorNumber = 0x60;
  d.acadModeIndex = 2;
  d.shadeModeIndex = 0;
  d.shadeMode256 = 0;
  d.acadModes = {{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}, {640, 400, 256}, {640, 480, 256}};
  d.shadeModes = {{320, 200, 256}, {360, 480, 256}};
  d.config[0] = 3;
  d.config[1] = 8;
  d.config[2] = 4;
  d.colors = {15, 7, 10, 14, 1, 2, 0, 0, 7, 8, 4, 15, 12, 1, 15, 9, 3, 0, 11, 6, 0, 13, 5};
  d.activeColors = d.colors;
  d.fileSize = 5000;
  return d;
}

DriverDescription residentSampleDriver() {
  DriverDescription d = sampleMultiModeDriver();
  // The jump counts from the instruction after it: 3 + 4093 = 4096, stored as 0xFD 0x0F.
  std::uint16_t jump = static_cast<std::uint16_t>(kCodeOffset - 3);  // relative to the 3-byte jump
  d.firstBytes[0] = 0xE9;
  d.firstBytes[1] = static_cast<std::uint8_t>(jump & 0xFF);
  d.firstBytes[2] = static_cast<std::uint8_t>(jump >> 8);
  d.firstBytes[3] = 0x90;
  d.code.assign(kSampleDriverCode, kSampleDriverCode + kSampleDriverCodeSize);
  // Taken after the code is assigned, so that buildDriver does not cut it off.
  d.fileSize = kCodeOffset + d.code.size();
  return d;
}

DriverDescription fourColourMultiModeDriver() {
  DriverDescription d = sampleMultiModeDriver();
  d.acadModes[1] = {640, 350, 4};
  d.acadModes[3] = {1024, 768, 4};
  d.shadeModes.push_back({640, 480, 256});
  d.shadeModeIndex = 2;
  d.shadeMode256 = 1;
  return d;
}

DriverDescription sampleSingleModeDriver() {
  DriverDescription d = sampleMultiModeDriver();
  d.layoutTag = 0x6160;
  d.acadModes.clear();
  d.shadeModes.clear();
  d.shadeModesPtr = 0;
  d.acadModeIndex = 0;
  d.modeRecord = {0xF0, 0x02, 0x9A, 0x01, 0xEA, 0x96, 0x1A, 0x97,
                  0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x60, 0x00};
  d.colors = {0x8E, 7, 0x8A, 9, 14, 11, 10, 7, 15};
  d.activeColors.clear();
  return d;
}

std::vector<std::uint8_t> buildDriver(const DriverDescription& d) {
  std::vector<std::uint8_t> bytes(d.fileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Must run before the other writes, which overwrite it; the pattern starts 11, 48, 85.
    bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  }
  for (std::size_t i = 0; i < 4; ++i) putByte(bytes, i, d.firstBytes[i]);
  putWord(bytes, 4, d.layoutTag);
  putWord(bytes, 6, d.paramsPtr);
  putWord(bytes, 8, d.modesPtr);
  putWord(bytes, 10, d.configPtr);
  putWord(bytes, 12, d.colorsPtr);
  putWord(bytes, 14, d.busyWord);
  putWord(bytes, 20, d.shadeModesPtr);

  std::size_t params = static_cast<std::uint16_t>(d.paramsPtr - kComOrigin);
  putByte(bytes, params + 0, d.vectorNumber);
  putByte(bytes, params + 3, d.acadModeIndex);
  putByte(bytes, params + 4, d.shadeModeIndex);
  putByte(bytes, params + 5, d.shadeMode256);

  putModes(bytes, d.modesPtr, d.acadModes);
  putModes(bytes, d.shadeModesPtr, d.shadeModes);
  // Shares its place with the acadModes table; each sample fills only one of the two.
  putBytes(bytes, static_cast<std::uint16_t>(d.modesPtr - kComOrigin), d.modeRecord);

  std::size_t config = static_cast<std::uint16_t>(d.configPtr - kComOrigin);
  for (std::size_t i = 0; i < 3; ++i) putByte(bytes, config + i, d.config[i]);

  std::size_t colors = static_cast<std::uint16_t>(d.colorsPtr - kComOrigin);
  bool multiMode = d.layoutTag == 0x4031;
  if (multiMode) putBytes(bytes, colors, d.activeColors);
  // The multi-mode layout keeps the active colours first, so the edited table starts 23 bytes
  // later.
  putBytes(bytes, multiMode ? colors + 23 : colors, d.colors);
  putBytes(bytes, kCodeOffset, d.code);
  return bytes;
}

}  // namespace tools
