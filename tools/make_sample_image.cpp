// Writes the sample image that the README runs tgainfo on: make_sample_image PATH.
//
// The picture is a sunset: a sky that fades from deep blue at the top to orange at the horizon,
// the upper half of the sun standing on the horizon, and a dark sea below it. It is stored as a
// run-length encoded 24-bit true-colour image of 160 x 100 pixels, top row first, with an image
// identification field naming it, ended by a zero byte so that viewers show it as a text.
#include <cstdio>
#include <string>
#include <vector>

#include "tga_writer.h"

namespace {

using namespace tools;

constexpr int kWidth = 160;
constexpr int kHeight = 100;
constexpr int kHorizonRow = 70;
constexpr int kSunCentreColumn = 80;
constexpr int kSunRadius = 22;
constexpr std::uint8_t kRunLengthTrueColorType = 10;
constexpr std::uint8_t kTopLeftOrigin = 0x20;
const std::string kImageIdentification = "Sunset sample image";

const RgbPixel kSkyTop{20, 30, 110};
const RgbPixel kSkyHorizon{250, 140, 40};
const RgbPixel kSun{255, 220, 90};
const RgbPixel kSea{10, 40, 70};

std::uint8_t blend(std::uint8_t from, std::uint8_t to, int step, int steps) {
  return static_cast<std::uint8_t>(from + (to - from) * step / steps);
}

RgbPixel pixelAt(int column, int row) {
  if (row >= kHorizonRow) return kSea;
  int dx = column - kSunCentreColumn;
  int dy = row - kHorizonRow;
  if (dx * dx + dy * dy <= kSunRadius * kSunRadius) return kSun;
  return RgbPixel{blend(kSkyTop.red, kSkyHorizon.red, row, kHorizonRow),
                  blend(kSkyTop.green, kSkyHorizon.green, row, kHorizonRow),
                  blend(kSkyTop.blue, kSkyHorizon.blue, row, kHorizonRow)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_image PATH\n");
    return 2;
  }
  TgaHeader header{};
  header.idLength = static_cast<std::uint8_t>(kImageIdentification.size() + 1);
  header.imageType = kRunLengthTrueColorType;
  header.imageWidth = kWidth;
  header.imageHeight = kHeight;
  header.pixelDepth = 24;
  header.imageDescriptor = kTopLeftOrigin;

  std::vector<std::uint8_t> bytes = encodeTgaHeader(header);
  bytes.insert(bytes.end(), kImageIdentification.begin(), kImageIdentification.end());
  bytes.push_back(0);
  for (int row = 0; row < kHeight; ++row) {
    std::vector<RgbPixel> pixels;
    for (int column = 0; column < kWidth; ++column) pixels.push_back(pixelAt(column, row));
    appendRunLengthRow(pixels, &bytes);
  }
  if (!writeFileBytes(argv[1], bytes)) {
    std::fprintf(stderr, "make_sample_image: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
