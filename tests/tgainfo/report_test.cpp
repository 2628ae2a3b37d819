// The report of the real binary for headers built from named fields: every image type line, the
// signed printing of one- and two-byte fields, and the failures of short files and type 0.
#include <gtest/gtest.h>

#include "tga_writer.h"
#include "tool_runner.h"

using namespace tgainfo_tests;

using namespace tools;

namespace {

ToolResult reportFor(const std::vector<std::uint8_t>& fileBytes) {
  ScratchFolder scratch;
  writeBytes(scratch.path() / "IMAGE.TGA", fileBytes);
  return runTool({{"IMAGE.TGA"}, "", scratch.path()});
}

struct TypeCase {
  int imageType;
  const char* line;  // empty when the type has no line
};

// Types with an empty line still print the heading and all the values and exit with 0. The output
// is compared whole, so an extra or reordered line fails too.
TEST(TgaInfoReport, PrintsTheLineOfEachImageTypeAndTheValuesInOrder) {
  const TypeCase cases[] = {
      {1, "Image type: Uncompressed, Color-Mapped\n"},
      {2, "Image type: Uncompressed, RGB\n"},
      {3, "Image type: Uncompressed, Black and White\n"},
      {9, "Image type: Run-Length Encoded, Color-Mapped\n"},
      {10, "Image type: Run-Length Encoded, RGB\n"},
      {11, "Image type: Compressed, Black and White\n"},
      {4, ""}, {5, ""}, {8, ""}, {12, ""}, {200, ""}, {255, ""},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE("imageType " + std::to_string(c.imageType));
    ToolResult result =
        reportFor(encodeTgaHeader(distinctHeader(static_cast<std::uint8_t>(c.imageType))));
    EXPECT_EQ(result.output,
              std::string("Header information for IMAGE.TGA\n") + c.line + kDistinctValueLines);
    EXPECT_EQ(result.exitCode, 0);
  }
}

TEST(TgaInfoReport, PrintsOneByteFieldsAsSigned8BitAndWordsAsSigned16Bit) {
  ToolResult result = reportFor(encodeTgaHeader(signedValuesHeader()));
  EXPECT_EQ(result.output, std::string("Header information for IMAGE.TGA\n") + kSignedValueLines);
  EXPECT_EQ(result.exitCode, 0);
}

// The exact comparison also proves that no value lines follow, although the header holds distinct
// values for them.
TEST(TgaInfoReport, TypeZeroStopsAfterItsLineWithExitCode1) {
  ToolResult result = reportFor(encodeTgaHeader(distinctHeader(0)));
  EXPECT_EQ(result.output, "Header information for IMAGE.TGA\nNo image data included\n");
  EXPECT_EQ(result.exitCode, 1);
}

// A TGA header is 18 bytes long, so 17 is the longest file that must fail. The error stands alone:
// the heading line must not be printed before the header has been read whole.
TEST(TgaInfoReport, FileShorterThanTheHeaderIsAnInvalidHeader) {
  std::vector<std::uint8_t> whole = encodeTgaHeader(distinctHeader(2));
  // Empty, inside the first byte field, inside the first word, and one byte short.
  for (std::size_t length : {0, 1, 4, 17}) {
    SCOPED_TRACE("length " + std::to_string(length));
    // The braces copy the first bytes of the header into a new vector; length 0 gives an empty
    // file.
    ToolResult result = reportFor({whole.begin(), whole.begin() + static_cast<long>(length)});
    EXPECT_EQ(result.output, "Error: invalid header in file IMAGE.TGA\n");
    EXPECT_EQ(result.exitCode, 1);
  }
}

}  // namespace
