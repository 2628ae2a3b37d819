// The 18-byte header at the start of a TGA image file, read field by field.
#pragma once

#include <cstdint>

#include "tga_stream.h"

namespace tgainfo {

// Field values as stored; two-byte fields are little-endian in the file.
struct TgaHeader {
  std::uint8_t idLength;
  std::uint8_t colorMapType;
  std::uint8_t imageType;
  std::uint16_t colorMapOrigin;
  std::uint16_t colorMapLength;
  std::uint8_t colorMapEntrySize;
  std::uint16_t xOrigin;
  std::uint16_t yOrigin;
  std::uint16_t imageWidth;
  std::uint16_t imageHeight;
  std::uint8_t pixelDepth;
  std::uint8_t imageDescriptor;
};

// Reads the twelve fields in file order, one stream item each. Returns false at the first field
// the file cannot deliver whole; no later field is read then.
bool readTgaHeader(TgaStream* stream, TgaHeader* header);

}  // namespace tgainfo
