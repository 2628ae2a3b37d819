// Images written by an existing encoder (ImageMagick's convert) are reported with the type, size,
// depth and colour map that the encoder was asked to make.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "tool_runner.h"

using namespace tgainfo_tests;

namespace {

bool convertIsInstalled() {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The last directory ends at size(), which sets start to size() + 1 and ends the loop. For
  // "/a:/b", 5 characters long, start goes 0, 3, 6.
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string candidate = directories.substr(start, end - start) + "/convert";
    // X_OK asks for permission to execute, so a file called convert that cannot be run does not
    // count.
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The first four members go into convert's command line, the others into the expected report.
// typeLine carries its own line end, and both colour map numbers are 0 for a picture without a
// map.
struct EncoderCase {
  const char* file;
  std::vector<std::string> picture;  // what convert draws, before the type and compression
  const char* type;                  // convert's -type
  const char* compression;           // convert's -compress
  const char* typeLine;
  int width;
  int height;
  int colorMapLength;
  int colorMapSize;
  int pixelDepth;
};

// Three colours: red ground with a blue and a lime square.
const std::vector<std::string> kThreeColours = {
    "-size", "30x20", "xc:red", "-fill", "blue", "-draw", "rectangle 0,0 9,9",
    "-fill", "lime", "-draw", "rectangle 20,0 29,9"};

TEST(TgaInfoEncoderImages, ReportsWhatTheEncoderWasAskedToMake) {
  if (!convertIsInstalled()) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) {
      FAIL() << "ImageMagick's convert is not installed; CI must install it";
    }
    GTEST_SKIP() << "ImageMagick's convert is not installed (apt-get install imagemagick)";
  }
  const EncoderCase cases[] = {
      {"rgb.tga", {"-size", "37x23", "gradient:red-blue"}, "TrueColor", "None",
       "Image type: Uncompressed, RGB\n", 37, 23, 0, 0, 24},
      {"rgb-rle.tga", {"-size", "41x19", "gradient:red-blue"}, "TrueColor", "RLE",
       "Image type: Run-Length Encoded, RGB\n", 41, 19, 0, 0, 24},
      {"rgba.tga", {"-size", "300x2", "gradient:red-none"}, "TrueColorAlpha", "None",
       "Image type: Uncompressed, RGB\n", 300, 2, 0, 0, 32},
      {"mapped.tga", kThreeColours, "Palette", "None",
       "Image type: Uncompressed, Color-Mapped\n", 30, 20, 3, 24, 8},
      {"mapped-rle.tga", kThreeColours, "Palette", "RLE",
       "Image type: Run-Length Encoded, Color-Mapped\n", 30, 20, 3, 24, 8},
      {"grey.tga", {"-size", "16x640", "gradient:black-white"}, "Grayscale", "None",
       "Image type: Uncompressed, Black and White\n", 16, 640, 0, 0, 8},
      {"grey-rle.tga", {"-size", "1000x1", "gradient:black-white"}, "Grayscale", "RLE",
       "Image type: Compressed, Black and White\n", 1000, 1, 0, 0, 8},
  };
  ScratchFolder scratch;
  for (const EncoderCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> arguments = c.picture;
    arguments.insert(arguments.end(), {"-type", c.type, "-compress", c.compression, c.file});
    ToolResult made = runTool({arguments, "", scratch.path(), "convert", false, true});
    ASSERT_EQ(made.exitCode, 0) << made.errors;

    std::string upper = c.file;
    for (char& character : upper) character = static_cast<char>(std::toupper(character));
    ToolResult result = runTool({{c.file}, "", scratch.path()});
    EXPECT_EQ(result.output, "Header information for " + upper + "\n" + c.typeLine +
                                 "Color map origin: 0\n"
                                 "Color map length: " + std::to_string(c.colorMapLength) + "\n"
                                 "Color map size: " + std::to_string(c.colorMapSize) + "\n"
                                 "X-origin of image: 0\n"
                                 "Y-origin of image: 0\n"
                                 "Width of image: " + std::to_string(c.width) + "\n"
                                 "Height of image: " + std::to_string(c.height) + "\n"
                                 "Image pixel size: " + std::to_string(c.pixelDepth) + "\n");
    EXPECT_EQ(result.exitCode, 0);
  }
}

}  // namespace
