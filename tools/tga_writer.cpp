// Host-side TGA writer behind the sample image and the test fixtures.
#include "tga_writer.h"

#include <fstream>

namespace tools {

namespace {

// Low byte first: 0x0102 is appended as 02 01.
void appendWord(std::vector<std::uint8_t>* out, std::uint16_t value) {
  out->push_back(static_cast<std::uint8_t>(value & 0xFF));
  out->push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendPixel(const RgbPixel& pixel, std::vector<std::uint8_t>* out) {
  out->push_back(pixel.blue);
  out->push_back(pixel.green);
  out->push_back(pixel.red);
}

bool samePixel(const RgbPixel& a, const RgbPixel& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A packet's first byte holds the pixel count minus one in its low seven bits, so 128 is stored as
// 127.
constexpr std::size_t kMaxPacketPixels = 128;

// Counts the pixels equal to row[start], itself included, up to the packet limit; start must lie
// inside the row.
std::size_t runLengthAt(const std::vector<RgbPixel>& row, std::size_t start) {
  std::size_t length = 1;
  while (start + length < row.size() && length < kMaxPacketPixels &&
         samePixel(row[start + length], row[start])) {
    ++length;
  }
  return length;
}

}  // namespace

// Only the fixed header is produced; the caller appends the idLength bytes of identification that
// follow it.
std::vector<std::uint8_t> encodeTgaHeader(const TgaHeader& header) {
  std::vector<std::uint8_t> out;
  out.push_back(header.idLength);
  out.push_back(header.colorMapType);
  out.push_back(header.imageType);
  appendWord(&out, header.colorMapOrigin);
  appendWord(&out, header.colorMapLength);
  out.push_back(header.colorMapEntrySize);
  appendWord(&out, header.xOrigin);
  appendWord(&out, header.yOrigin);
  appendWord(&out, header.imageWidth);
  appendWord(&out, header.imageHeight);
  out.push_back(header.pixelDepth);
  out.push_back(header.imageDescriptor);
  return out;
}

// Packets end with the row because each call sees one row only. For pixels A A B C C it appends 81
// A, 00 B, 81 C.
void appendRunLengthRow(const std::vector<RgbPixel>& row, std::vector<std::uint8_t>* out) {
  std::size_t i = 0;
  while (i < row.size()) {
    std::size_t run = runLengthAt(row, i);
    if (run >= 2) {
      // The high bit marks a run packet: five equal pixels give 0x84 and a single stored pixel.
      out->push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
      appendPixel(row[i], out);
      i += run;
      continue;
    }
    std::size_t rawEnd = i + 1;
    // The raw packet stops before a pixel that starts a run, leaving that run to the next pass of
    // the outer loop.
    while (rawEnd < row.size() && rawEnd - i < kMaxPacketPixels && runLengthAt(row, rawEnd) < 2) {
      ++rawEnd;
    }
    out->push_back(static_cast<std::uint8_t>(rawEnd - i - 1));
    for (; i < rawEnd; ++i) appendPixel(row[i], out);
  }
}

TgaHeader distinctHeader(std::uint8_t imageType) {
  TgaHeader header{};
  header.idLength = 0x11;
  header.colorMapType = 0x01;
  header.imageType = imageType;
  header.colorMapOrigin = 0x0102;
  header.colorMapLength = 0x0304;
  header.colorMapEntrySize = 0x18;
  header.xOrigin = 0x0506;
  header.yOrigin = 0x0708;
  header.imageWidth = 0x090A;
  header.imageHeight = 0x0B0C;
  header.pixelDepth = 0x10;
  header.imageDescriptor = 0x28;
  return header;
}

// Decimal forms of values set in distinctHeader, so change both together: 0x0102 is 258, 0x0B0C is
// 2828.
const char* const kDistinctValueLines =
    "Color map origin: 258\n"
    "Color map length: 772\n"
    "Color map size: 24\n"
    "X-origin of image: 1286\n"
    "Y-origin of image: 1800\n"
    "Width of image: 2314\n"
    "Height of image: 2828\n"
    "Image pixel size: 16\n";

TgaHeader signedValuesHeader() {
  TgaHeader header{};
  header.imageType = 2;
  header.colorMapOrigin = 65535;
  header.colorMapLength = 32768;
  header.colorMapEntrySize = 200;
  header.xOrigin = 32767;
  header.yOrigin = 128;
  header.imageWidth = 40000;
  header.imageHeight = 0;
  header.pixelDepth = 128;
  return header;
}

const char* const kSignedValueLines =
    "Image type: Uncompressed, RGB\n"
    "Color map origin: -1\n"
    "Color map length: -32768\n"
    "Color map size: -56\n"
    "X-origin of image: 32767\n"
    "Y-origin of image: 128\n"
    "Width of image: -25536\n"
    "Height of image: 0\n"
    "Image pixel size: -128\n";

}  // namespace tools
