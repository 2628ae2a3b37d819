// Builds driver files from a readable description: header pointer words, parameter block, mode
// tables, configuration and colours. Serves the sample driver and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"

namespace tools {

struct ModeDescription {
  std::uint16_t width;
  std::uint16_t height;
  std::uint16_t colors;
};

struct DriverDescription {
  std::uint16_t layoutTag;
  std::uint8_t firstBytes[4];  // the driver's first instruction bytes
  std::uint16_t paramsPtr;
  std::uint16_t modesPtr;
  std::uint16_t configPtr;
  std::uint16_t colorsPtr;
  std::uint16_t busyWord;
  std::uint16_t shadeModesPtr;
  std::uint8_t vectorNumber;
  std::uint8_t acadModeIndex;
  std::uint8_t shadeModeIndex;
  std::uint8_t shadeMode256;
  std::vector<ModeDescription> acadModes;   // multi-mode: the five AutoCAD modes
  std::vector<ModeDescription> shadeModes;  // multi-mode: the AutoShade table
  std::vector<std::uint8_t> modeRecord;     // single-mode: the 16-byte mode record
  std::uint8_t config[3];                   // status lines, menu characters, prompt lines
  std::vector<std::uint8_t> activeColors;   // multi-mode: 23 bytes
  std::vector<std::uint8_t> colors;         // edited table: 23 (multi-mode) or 9 bytes
  std::size_t fileSize;                     // bytes of the whole file
  std::vector<std::uint8_t> code;           // the driver's own code, from offset 4096 on
};

// A multi-mode driver with five AutoCAD modes, distinct values everywhere (so that a swapped
// offset shows), tables well inside the first 4096 bytes, and a file of 5000 bytes.
DriverDescription sampleMultiModeDriver();

// The sample multi-mode driver as a DOS program: the same settings, its first bytes jumping to
// the install code (tools/sample_driver.asm) right after the first 4096 bytes, which makes it
// resident behind the interrupt its parameter block names. The file ends with the code.
DriverDescription residentSampleDriver();

// A single-mode driver laid out alike, with a 752 x 410 mode record and 9 colours.
DriverDescription sampleSingleModeDriver();

// The sample multi-mode driver with four-colour AutoCAD modes 2 and 4 (so that an AutoCAD choice
// can make its report show the colours modulo 4) and a third AutoShade entry, of 256 colours,
// as its AutoShade mode.
DriverDescription fourColourMultiModeDriver();

// The file bytes for the description. Bytes no field names hold a pattern of the driver's own.
std::vector<std::uint8_t> buildDriver(const DriverDescription& driver);

}  // namespace tools
