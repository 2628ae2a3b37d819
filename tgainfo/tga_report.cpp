// The type line by image type, and the value lines from a table of label and value, the header's
// bytes and words read as signed.
#include "tga_report.h"

#include "tga_output.h"

namespace tgainfo {

namespace {

// Turns a header into report text in two independent steps: one picks a fixed line for the image
// type and only returns it, the other converts eight fields to signed values, pairs them with
// labels and writes them out.
struct ValueLine {
  const char* label;
  std::int32_t value;
};

}  // namespace

const char* imageTypeLine(std::uint8_t imageType) {
  switch (imageType) {
    case kNoImageDataType: return "No image data included\n";
    case 1: return "Image type: Uncompressed, Color-Mapped\n";
    case 2: return "Image type: Uncompressed, RGB\n";
    case 3: return "Image type: Uncompressed, Black and White\n";
    case 9: return "Image type: Run-Length Encoded, Color-Mapped\n";
    case 10: return "Image type: Run-Length Encoded, RGB\n";
    case 11: return "Image type: Compressed, Black and White\n";
    // For null, runTgaInfo writes no type line but still prints the values.
    default: return nullptr;
  }
}

std::int32_t signedByteValue(std::uint8_t value) {
  // 0x7F stays 127, while 0xFF becomes 255 - 256 = -1.
  return value >= 0x80 ? static_cast<std::int32_t>(value) - 0x100 : value;
}

std::int32_t signedWordValue(std::uint16_t value) {
  // A width of 40000 therefore prints as -25536.
  return value >= 0x8000 ? static_cast<std::int32_t>(value) - 0x10000 : value;
}

void writeHeaderValues(const TgaHeader& header) {
  // The array order is the print order, and each conversion must match its field's width.
  const ValueLine lines[] = {
      {"Color map origin: ", signedWordValue(header.colorMapOrigin)},
      {"Color map length: ", signedWordValue(header.colorMapLength)},
      {"Color map size: ", signedByteValue(header.colorMapEntrySize)},
      {"X-origin of image: ", signedWordValue(header.xOrigin)},
      {"Y-origin of image: ", signedWordValue(header.yOrigin)},
      {"Width of image: ", signedWordValue(header.imageWidth)},
      {"Height of image: ", signedWordValue(header.imageHeight)},
      {"Image pixel size: ", signedByteValue(header.pixelDepth)},
  };
  for (const ValueLine& line : lines) {
    writeText(line.label);
    writeNumber(line.value);
    writeText("\n");
  }
}

}  // namespace tgainfo
