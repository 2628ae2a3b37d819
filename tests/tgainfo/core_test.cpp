// The tgainfo core on a scripted platform: the names it tries, in order, under long names and
// under DOS limits; how it reads the typed name; and how it reads the header through its buffer.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_platform.h"
#include "tga_info.h"
#include "tga_names.h"
#include "tga_writer.h"

using namespace tgainfo;
using namespace tools;

namespace {

struct Given {
  const char* text;
  bool typed;  // at the prompt, ended by "\n", rather than as the argument
};

// fake::reset must come before this call, because it forgets the input set here. A typed name is
// passed by giving the core a null argument, which sends it to the prompt and then to the fake's
// input.
int runWith(const Given& given) {
  if (!given.typed) return runTgaInfo(given.text);
  fake::platform.input = std::string(given.text) + "\n";
  return runTgaInfo(nullptr);
}

// Failed and successful opens both stay in the list, in log order, so comparing it checks the
// sequence, the spelling and the outcome of the attempts together.
std::vector<std::string> opensTried() {
  std::vector<std::string> opens;
  for (const std::string& entry : fake::platform.log) {
    // rfind with position 0 can match only at the start of the entry, so this is a prefix test.
    if (entry.rfind("open ", 0) == 0) opens.push_back(entry);
  }
  return opens;
}

// Comparing the whole list with opensTried() also demands that no fourth open follows.
std::vector<std::string> failedOpens(const std::string& a, const std::string& b,
                                     const std::string& c) {
  return {"open " + a + " failed", "open " + b + " failed", "open " + c + " failed"};
}

struct TrialCase {
  Given given;
  fake::NameRules rules;
  const char* tried;  // the base of the three names tried, before ".TGA", ".WIN" and ".PIX"
};

// Names are passed to the platform as the user wrote them; only the report upper-cases them.

TEST(TgaInfoCore, NameWithoutExtensionTriesItsPartsWithEachExtensionInTurn) {
  const TrialCase cases[] = {
      {{"sunset", false}, fake::kDosNames, "sunset"},
      {{"sunset", true}, fake::kDosNames, "sunset"},
      {{"C:\\IMAGES\\SUNSET", false}, fake::kDosNames, "C:\\IMAGES\\SUNSET"},
      {{"LANDSCAPES", false}, fake::kDosNames, "LANDSCAP"},
      {{"c:\\pics\\landscapes", true}, fake::kDosNames, "c:\\pics\\landscap"},
      {{"..\\sunset", false}, fake::kDosNames, "..\\sunset"},
      {{"images/sub.dir/sunset", false}, fake::kLongNames, "images/sub.dir/sunset"},
      {{"c:sunset", false}, fake::kDosNames, "c:sunset"},
      {{"", true}, fake::kDosNames, ""},
  };
  for (const TrialCase& c : cases) {
    SCOPED_TRACE(std::string(c.given.text) + (c.given.typed ? " typed" : " as argument"));
    fake::reset(c.rules);
    EXPECT_EQ(runWith(c.given), kExitFailure);
    std::string base = c.tried;
    EXPECT_EQ(opensTried(), failedOpens(base + ".TGA", base + ".WIN", base + ".PIX"));
    EXPECT_EQ(fake::platform.output,
              std::string(c.given.typed ? "File name: " : "") + "Error: cannot open file\n");
  }
}

TEST(TgaInfoCore, DosDirectoryPartOfMoreThan65CharactersIsNotTried) {
  // 64 letters and the backslash make 65 characters, exactly the directory limit of kDosNames.
  // With "SUNSET" and an extension the name has 75 characters, below the total limit of 79.
  std::string fits = std::string(64, 'D') + "\\SUNSET";
  fake::reset(fake::kDosNames);
  EXPECT_EQ(runTgaInfo(fits.c_str()), kExitFailure);
  EXPECT_EQ(opensTried(), failedOpens(fits + ".TGA", fits + ".WIN", fits + ".PIX"));

  for (const char* extension : {"", ".TGA"}) {
    SCOPED_TRACE(extension);
    // One letter more makes the directory part 66 characters. Even with ".TGA" the whole name has
    // 76, still within 79, so it is the directory limit that refuses it.
    std::string tooLong = std::string(65, 'D') + "\\SUNSET" + extension;
    fake::reset(fake::kDosNames);
    EXPECT_EQ(runTgaInfo(tooLong.c_str()), kExitFailure);
    EXPECT_EQ(opensTried(), std::vector<std::string>{});
    // Only a name that came with an extension is shown in the error. Its letters are capitals
    // already, so the upper-casing in the report does not change it.
    EXPECT_EQ(fake::platform.output,
              *extension ? "Error: cannot open file " + tooLong + "\n" : "Error: cannot open file\n");
  }
}

TEST(TgaInfoCore, NameWithExtensionIsTriedOnceAsItStands) {
  // The last case puts the neighbours of a to z and of A to Z beside those letters, which catches
  // a range check that is off by one.
  const struct {
    const char* name;
    const char* reported;  // only a to z change case, not the characters beside them nor bytes
                           // of 128 and above
  } cases[] = {{"pic.tga", "PIC.TGA"},
               {"sunset.", "SUNSET."},
               {"a.b.c", "A.B.C"},
               {"..\\landscapes.pix", "..\\LANDSCAPES.PIX"},
               {"`az{@AZ[\xe4.t", "`AZ{@AZ[\xe4.T"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::reset(fake::kLongNames);
    EXPECT_EQ(runTgaInfo(c.name), kExitFailure);
    // The open gets the user's spelling; the upper-cased form appears in the message alone.
    EXPECT_EQ(opensTried(), std::vector<std::string>{"open " + std::string(c.name) + " failed"});
    EXPECT_EQ(fake::platform.output, "Error: cannot open file " + std::string(c.reported) + "\n");
  }
}

TEST(TgaInfoCore, NamesBeyondThePlatformLimitAreRefusedAndShownWhole) {
  std::string fits = std::string(75, 'N') + ".TGA";
  std::string tooLong = "N" + fits;
  fake::reset(fake::kDosNames);
  runTgaInfo(fits.c_str());
  EXPECT_EQ(opensTried(), std::vector<std::string>{"open " + fits + " failed"});

  fake::reset(fake::kDosNames);
  EXPECT_EQ(runTgaInfo(tooLong.c_str()), kExitFailure);
  EXPECT_EQ(opensTried(), std::vector<std::string>{});
  EXPECT_EQ(fake::platform.output, "Error: cannot open file " + tooLong + "\n");

  // A typed line is measured without its line end; the next line is left unread.
  fake::reset(fake::kDosNames);
  fake::platform.input = fits + "\r\nNEXT.TGA\n";
  runTgaInfo(nullptr);
  EXPECT_EQ(opensTried(), std::vector<std::string>{"open " + fits + " failed"});
  EXPECT_EQ(fake::platform.input.substr(fake::platform.inputPosition), "NEXT.TGA\n");

  fake::reset(fake::kDosNames);
  fake::platform.input = tooLong + "\n";
  runTgaInfo(nullptr);
  EXPECT_EQ(opensTried(), std::vector<std::string>{});
  EXPECT_EQ(fake::platform.output, "File name: Error: cannot open file " + tooLong + "\n");

  fake::reset(fake::kLongNames);
  std::string hostName = std::string(300, 'N') + ".TGA";
  runTgaInfo(hostName.c_str());
  EXPECT_EQ(opensTried(), std::vector<std::string>{"open " + hostName + " failed"});

  // A typed line of UTF-8 cut at the room for a name inside a character is shown without the
  // start of that character.
  fake::reset(fake::kLongNames);
  std::string accented;
  while (accented.size() <= kNameCapacity) accented += "\xC3\xA9";
  fake::platform.input = accented + "\n";
  runTgaInfo(nullptr);
  std::size_t shown = kNameCapacity % 2 == 0 ? kNameCapacity : kNameCapacity - 1;
  EXPECT_EQ(fake::platform.output,
            "File name: Error: cannot open file " + accented.substr(0, shown) + "\n");
}

TEST(TgaInfoCore, PromptIsShownBeforeInputIsAwaited) {
  fake::reset(fake::kDosNames);
  fake::platform.input = "sunset\r\n";
  runTgaInfo(nullptr);
  // ASSERT leaves the test here when the log is too short, which keeps the two index accesses
  // below in range.
  ASSERT_GE(fake::platform.log.size(), 2u);
  EXPECT_EQ(fake::platform.log[0], "write File name: ");
  EXPECT_EQ(fake::platform.log[1], "input");
  EXPECT_EQ(opensTried(), failedOpens("sunset.TGA", "sunset.WIN", "sunset.PIX"));
}

// The type line belongs to image type 10, the value distinctHeaderBytes() passes; the two must
// change together.
const std::string kDistinctReport = std::string("Header information for IMAGE.TGA\n") +
                                    "Image type: Run-Length Encoded, RGB\n" + kDistinctValueLines;

std::vector<std::uint8_t> distinctHeaderBytes() { return encodeTgaHeader(distinctHeader(10)); }

// The file operations of a run, the writes of output left out.
std::vector<std::string> fileOperations() {
  std::vector<std::string> operations;
  for (const std::string& entry : fake::platform.log) {
    if (entry.rfind("write ", 0) != 0 && entry != "input" && entry != "flush") {
      operations.push_back(entry);
    }
  }
  return operations;
}

// If the log has no "close", the search runs to its end, so a write anywhere then counts as one
// before the close.
bool anyWriteBeforeClose() {
  auto close = std::find(fake::platform.log.begin(), fake::platform.log.end(), "close");
  return std::any_of(fake::platform.log.begin(), close,
                     [](const std::string& entry) { return entry.rfind("write ", 0) == 0; });
}

TEST(TgaInfoCore, HeaderIsReadThroughOne512ByteTransferAndTheFileClosedBeforeTheReport) {
  std::vector<std::uint8_t> file = distinctHeaderBytes();
  // 3000 bytes are more than one transfer of 512, so a core that read on past the header would
  // leave a second read in the log.
  file.resize(3000, 0xEE);
  fake::reset(fake::kDosNames);
  fake::platform.files["IMAGE.TGA"] = file;
  EXPECT_EQ(runTgaInfo("image.tga"), kExitSuccess);
  EXPECT_EQ(fake::platform.output, kDistinctReport);
  EXPECT_EQ(fileOperations(),
            (std::vector<std::string>{"open image.tga", "read 512 got 512", "close"}));
  EXPECT_FALSE(anyWriteBeforeClose());
}

TEST(TgaInfoCore, HeaderDeliveredInPiecesIsReadWhole) {
  fake::reset(fake::kDosNames);
  fake::platform.files["IMAGE.TGA"] = distinctHeaderBytes();
  // One byte a read splits the two-byte fields, so the core must take a short read as a reason to
  // ask again, not as the end of the file.
  fake::platform.largestTransfer = 1;
  EXPECT_EQ(runTgaInfo("IMAGE.TGA"), kExitSuccess);
  EXPECT_EQ(fake::platform.output, kDistinctReport);
}

struct ShortCase {
  std::size_t length;
  std::size_t largestTransfer;
  bool failReads;
  std::vector<std::string> operations;
};

TEST(TgaInfoCore, ShortOrUnreadableHeaderStopsAtTheFirstIncompleteField) {
  // 17 bytes are one short of the 18-byte TGA header, so a second read is needed to learn that the
  // file has ended. The last case has the full 18 bytes, so its failure comes from the read error
  // and not from the length. In these cases the file is still closed, and no read follows the one
  // that gave nothing or failed.
  const ShortCase cases[] = {
      {17, 0, false, {"open IMAGE.TGA", "read 512 got 17", "read 512 got 0", "close"}},
      // A word split across two transfers, then the end of the file inside the next word.
      {4, 2, false, {"open IMAGE.TGA", "read 512 got 2", "read 512 got 2", "read 512 got 0", "close"}},
      {18, 0, true, {"open IMAGE.TGA", "read 512 failed", "close"}},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.length);
    std::vector<std::uint8_t> file = distinctHeaderBytes();
    file.resize(c.length);
    fake::reset(fake::kDosNames);
    fake::platform.files["IMAGE.TGA"] = file;
    fake::platform.largestTransfer = c.largestTransfer;
    fake::platform.failReads = c.failReads;
    EXPECT_EQ(runTgaInfo("IMAGE.TGA"), kExitFailure);
    EXPECT_EQ(fake::platform.output, "Error: invalid header in file IMAGE.TGA\n");
    EXPECT_EQ(fileOperations(), c.operations);
  }
}

TEST(TgaInfoCore, ReportNamesTheTrialNameThatOpened) {
  fake::reset(fake::kDosNames);
  // Only the third trial name exists, with its base cut to 8 letters, so the report must show that
  // name and not the longer one the user gave.
  fake::platform.files["C:\\PICS\\LANDSCAP.PIX"] = distinctHeaderBytes();
  EXPECT_EQ(runTgaInfo("c:\\pics\\landscapes"), kExitSuccess);
  EXPECT_EQ(opensTried(), (std::vector<std::string>{"open c:\\pics\\landscap.TGA failed",
                                                    "open c:\\pics\\landscap.WIN failed",
                                                    "open c:\\pics\\landscap.PIX"}));
  // Just the first line is compared; the rest of the report is covered by the tests above.
  EXPECT_EQ(fake::platform.output.substr(0, fake::platform.output.find('\n')),
            "Header information for C:\\PICS\\LANDSCAP.PIX");
}

// On the hosted targets a base name longer than 8 characters is tried whole, then cut to 8 as a
// DOS program would have named the file, each with the three extensions; the cut does not split
// a UTF-8 character. A name whose base fits tries the three once.
TEST(TgaInfoCore, LongBaseNameIsTriedWholeThenCutToEight) {
  const struct {
    const char* given;
    std::vector<std::string> bases;
  } cases[] = {
      {"LANDSCAPES", {"LANDSCAPES", "LANDSCAP"}},
      {"pics/landscapes", {"pics/landscapes", "pics/landscap"}},
      {"sunset", {"sunset"}},
      {"eightchr", {"eightchr"}},
      {"paysage\xC3\xA9t\xC3\xA9", {"paysage\xC3\xA9t\xC3\xA9", "paysage"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    fake::reset(fake::kLongNames);
    EXPECT_EQ(runTgaInfo(c.given), kExitFailure);
    std::vector<std::string> expected;
    for (const std::string& base : c.bases) {
      for (const std::string& open : failedOpens(base + ".TGA", base + ".WIN", base + ".PIX")) {
        expected.push_back(open);
      }
    }
    EXPECT_EQ(opensTried(), expected);
    EXPECT_EQ(fake::platform.output, "Error: cannot open file\n");
  }
  // The report names the file that opened; a long name opens its own file first.
  fake::reset(fake::kLongNames);
  fake::platform.files["LANDSCAP.WIN"] = distinctHeaderBytes();
  EXPECT_EQ(runTgaInfo("landscapes"), kExitSuccess);
  EXPECT_EQ(fake::platform.output.substr(0, fake::platform.output.find('\n')),
            "Header information for LANDSCAP.WIN");
  fake::platform.files["LANDSCAPES.PIX"] = distinctHeaderBytes();
  fake::platform.output.clear();
  EXPECT_EQ(runTgaInfo("landscapes"), kExitSuccess);
  EXPECT_EQ(fake::platform.output.substr(0, fake::platform.output.find('\n')),
            "Header information for LANDSCAPES.PIX");
}

}  // namespace
