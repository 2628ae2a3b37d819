// Finding the image on the host file system through the real binary: the extension trial order,
// the name typed at the prompt, names matched without regard to case, "\" as a separator. The
// Windows build runs these too (tests/windows/); where Windows' own name rules give another
// answer, the case says so.
#include <gtest/gtest.h>

#include "tga_writer.h"
#include "tool_runner.h"
#include "windows_program.h"

using namespace tgainfo_tests;

using namespace tools;

namespace fs = std::filesystem;

namespace {

const bool kWindows = windows_tests::isWindowsProgram(TGAINFO_BINARY);

class HostNames : public ::testing::Test {
 protected:
  // An image whose type line tells which file was read.
  void image(const fs::path& relative, std::uint8_t imageType = 2) {
    fs::create_directories((scratch.path() / relative).parent_path());
    writeBytes(scratch.path() / relative, encodeTgaHeader(distinctHeader(imageType)));
  }
  ToolResult run(std::vector<std::string> arguments, std::string input = "",
                 const fs::path& within = "") {
    return runTool({std::move(arguments), std::move(input), scratch.path() / within});
  }
  static std::string report(const std::string& name, const char* typeLine) {
    return "Header information for " + name + "\n" + typeLine + kDistinctValueLines;
  }
  ScratchFolder scratch;
};

constexpr const char* kRgb = "Image type: Uncompressed, RGB\n";
constexpr const char* kGrey = "Image type: Uncompressed, Black and White\n";
constexpr const char* kMapped = "Image type: Uncompressed, Color-Mapped\n";

struct TrialCase {
  std::vector<const char*> present;  // files in the directory; their type is 1, 2, 3 in this order
  const char* reported;              // null when none of the candidates opens
};

// Writes the case's files into folder and returns the type line of the file to be reported.
std::string writeTrialFiles(const TrialCase& c, const fs::path& folder) {
  std::uint8_t type = 1;
  std::string expectedType;
  for (const char* name : c.present) {
    writeBytes(folder / name, encodeTgaHeader(distinctHeader(type)));
    if (c.reported != nullptr && std::string(name) == c.reported) {
      expectedType = type == 1 ? kMapped : type == 2 ? kRgb : kGrey;
    }
    ++type;
  }
  return expectedType;
}

TEST_F(HostNames, NameWithoutExtensionTriesTgaThenWinThenPix) {
  const TrialCase cases[] = {
      {{"SUNSET.PIX"}, "SUNSET.PIX"},
      {{"SUNSET.WIN", "SUNSET.PIX"}, "SUNSET.WIN"},
      {{"SUNSET.PIX", "SUNSET.WIN", "SUNSET.TGA"}, "SUNSET.TGA"},
      {{"SUNSET", "SUNSET.BMP"}, nullptr},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.present.front());
    ScratchFolder own;
    std::string expectedType = writeTrialFiles(c, own.path());
    ToolResult result = runTool({{"sunset"}, "", own.path()});
    if (c.reported == nullptr) {
      EXPECT_EQ(result.output, "Error: cannot open file\n");
      EXPECT_EQ(result.exitCode, 1);
    } else {
      EXPECT_EQ(result.output, report(c.reported, expectedType.c_str()));
      EXPECT_EQ(result.exitCode, 0);
    }
  }
}

// A base name longer than 8 characters opens its own file first, then the file a DOS program
// would have made of it, its base cut to 8, with each extension in turn.
TEST_F(HostNames, LongBaseNameFindsTheFileCutToEight) {
  const TrialCase cases[] = {
      {{"LANDSCAP.TGA"}, "LANDSCAP.TGA"},
      {{"LANDSCAP.PIX", "LANDSCAPES.PIX"}, "LANDSCAPES.PIX"},
      {{"LANDSCAP.WIN", "LANDSCAP.PIX"}, "LANDSCAP.WIN"},
      {{"LANDSCA.TGA"}, nullptr},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(c.present.front());
    ScratchFolder own;
    std::string expectedType = writeTrialFiles(c, own.path());
    ToolResult result = runTool({{"landscapes"}, "", own.path()});
    EXPECT_EQ(result.output, c.reported == nullptr ? std::string("Error: cannot open file\n")
                                                   : report(c.reported, expectedType.c_str()));
    EXPECT_EQ(result.exitCode, c.reported == nullptr ? 1 : 0);
  }
}

TEST_F(HostNames, NameWithExtensionIsOpenedAsGivenAndOnlyThat) {
  image("SUNSET.TGA");
  EXPECT_EQ(run({"sunset.win"}).output, "Error: cannot open file SUNSET.WIN\n");
  // A lone dot is an extension: no trial names are built.
  ToolResult dot = run({"sunset."});
  EXPECT_EQ(dot.output, "Error: cannot open file SUNSET.\n");
  EXPECT_EQ(dot.exitCode, 1);
  image("sunset.");
  // Windows drops the trailing dot of a name: "sunset." names the file SUNSET, not there.
  EXPECT_EQ(run({"sunset."}).output,
            kWindows ? "Error: cannot open file SUNSET.\n" : report("SUNSET.", kRgb));
}

TEST_F(HostNames, LowerCaseFilesAndDirectoriesAreFoundUnderTheUpperCasedName) {
  image("Pictures/Evening/pic.tga");
  image("Pictures/Evening/landscapes.win", 3);
  EXPECT_EQ(run({"pictures/evening/pic.tga"}).output, report("PICTURES/EVENING/PIC.TGA", kRgb));
  // Long base names are used in full on the host.
  EXPECT_EQ(run({"Pictures/Evening/landscapes"}).output,
            report("PICTURES/EVENING/LANDSCAPES.WIN", kGrey));
}

TEST_F(HostNames, BackslashSeparatesDirectoriesAndKeepsParentDotsOutOfTheExtension) {
  image("images/sunset.pix");
  image("work/placeholder.tga");
  EXPECT_EQ(run({"IMAGES\\SUNSET"}).output, report("IMAGES\\SUNSET.PIX", kRgb));
  EXPECT_EQ(run({"..\\images\\sunset"}, "", "work").output, report("..\\IMAGES\\SUNSET.PIX", kRgb));
}

TEST_F(HostNames, OnlyTheFirstArgumentCounts) {
  image("first.tga");
  image("second.tga", 3);
  ToolResult result = run({"first.tga", "second.tga"}, "second.tga\n");
  EXPECT_EQ(result.output, report("FIRST.TGA", kRgb));
  EXPECT_EQ(result.exitCode, 0);
}

TEST_F(HostNames, DirectoriesAreNotImages) {
  fs::create_directory(scratch.path() / "folder.tga");
  fs::create_directory(scratch.path() / "album.tga");
  image("album.win");
  EXPECT_EQ(run({"folder.tga"}).output, "Error: cannot open file FOLDER.TGA\n");
  EXPECT_EQ(run({"album"}).output, report("ALBUM.WIN", kRgb));
}

// A name is tried as written, then upper-cased, then matched regardless of case; a candidate
// that exists but is no plain file (a folder, a dangling link) does not end the search. A Windows
// folder cannot hold two entries whose names differ only in case, so those cases are the host's.
TEST_F(HostNames, NameAsWrittenThenUpperCasedThenAnyCase) {
  const struct {
    std::vector<const char*> images;  // their types are 1, 2, 3 in this order
    const char* folder;               // a folder of this name too, when not null
    const char* danglingLink;         // a link to nothing of this name, when not null
    const char* given;
    const char* typeLine;
    bool caseTwins;                   // two entries whose names differ only in case
  } cases[] = {
      {{"PIC.tga", "pic.tga"}, nullptr, nullptr, "pic.tga", kRgb, true},
      {{"PIC.tga", "pic.tga"}, nullptr, nullptr, "PIC.tga", kMapped, true},
      {{"pic.tga", "PIC.TGA"}, nullptr, nullptr, "Pic.tga", kRgb, true},
      {{"pic.tga"}, "PIC.TGA", nullptr, "Pic.tga", kMapped, true},
      {{"pic.tga"}, nullptr, "PIC.TGA", "Pic.tga", kMapped, true},
      {{"Pic.TGA"}, "PIC.TGA", nullptr, "pic.tga", kMapped, true},
      {{"pics/a.tga"}, nullptr, nullptr, "PICS/A.TGA", kMapped, false},
      {{"pics/a.tga"}, "PICS.TGA", nullptr, "Pics/a.tga", kMapped, false},
  };
  for (const auto& c : cases) {
    if (kWindows && c.caseTwins) continue;
    SCOPED_TRACE(c.given);
    ScratchFolder own;
    std::uint8_t type = 1;
    for (const char* name : c.images) {
      fs::create_directories((own.path() / name).parent_path());
      writeBytes(own.path() / name, encodeTgaHeader(distinctHeader(type++)));
    }
    if (c.folder != nullptr) fs::create_directory(own.path() / c.folder);
    if (c.danglingLink != nullptr) fs::create_symlink("nowhere", own.path() / c.danglingLink);
    ToolResult result = runTool({{c.given}, "", own.path()});
    std::string upper = c.given;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(result.output, report(upper, c.typeLine));
    EXPECT_EQ(result.exitCode, 0);
  }
}

// A name longer than the host's path limit is reported with the whole name, like any name that
// does not open. A Windows command line holds at most 32767 characters.
TEST_F(HostNames, NameBeyondThePathLimitIsReportedWhole) {
  const std::size_t length = kWindows ? 30000 : 100 * 1024;
  std::string name = std::string(length, 'n') + ".tga";
  ToolResult result = run({name});
  std::string upper = std::string(length, 'N') + ".TGA";
  EXPECT_EQ(result.output, "Error: cannot open file " + upper + "\n");
  EXPECT_EQ(result.exitCode, 1);
}

// A typed line longer than the room for a name is reported by its first 4095 characters,
// wherever its extension falls.
TEST_F(HostNames, TypedNameBeyondTheRoomIsReportedByItsFirst4095Characters) {
  const struct {
    const char* what;
    std::string line;
  } cases[] = {
      {"extension past the cut", std::string(5000, 'n') + ".tga"},
      {"extension within the kept part", std::string(4000, 'n') + ".tga" + std::string(1000, 'x')},
      {"no extension", std::string(5000, 'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string kept = c.line.substr(0, 4095);
    for (char& ch : kept) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ToolResult result = run({}, c.line + "\n");
    EXPECT_EQ(result.output, "File name: Error: cannot open file " + kept + "\n");
    EXPECT_EQ(result.exitCode, 1);
  }
}

struct PromptCase {
  const char* input;
  const char* output;  // after the prompt
  int exitCode;
};

TEST_F(HostNames, WithoutArgumentTheNameIsReadAfterThePrompt) {
  image("sunset.tga");
  image(".tga", 3);
  const PromptCase cases[] = {
      {"sunset\n", "Header information for SUNSET.TGA\n", 0},
      {"sunset.tga\r\n", "Header information for SUNSET.TGA\n", 0},
      {"sunset", "Header information for SUNSET.TGA\n", 0},
      {"sunset\nother.tga\n", "Header information for SUNSET.TGA\n", 0},
      // An empty line and the end of input alike give the bare extensions.
      {"\n", "Header information for .TGA\n", 0},
      {"", "Header information for .TGA\n", 0},
      {"missing.tga\n", "Error: cannot open file MISSING.TGA\n", 1},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.input);
    ToolResult result = run({}, c.input);
    std::string expected = std::string("File name: ") + c.output;
    EXPECT_EQ(result.output.substr(0, expected.size()), expected);
    EXPECT_EQ(result.exitCode, c.exitCode);
  }
  EXPECT_EQ(run({}, "sunset\n").output, "File name: " + report("SUNSET.TGA", kRgb));
}

}  // namespace
