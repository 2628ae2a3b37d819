// Writes the seed corpora of the fuzz targets from the test fixtures:
// make_fuzz_seeds WHOLE_SEQUENCE_DIR NUMBER_PARSING_DIR
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "sequence_input.h"

using namespace tools;

namespace {

using namespace fuzzinput;

// The directory must exist, since ofstream creates none; a file that cannot be opened gives false.
// An older seed of the same number is replaced.
bool writeSeed(const std::string& directory, int number, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(directory + "/seed-" + std::to_string(number), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

const std::vector<std::string> kMultiModeAnswers = {
    "", "7a", "4", "2", "", "abc", "20", "261", "1", "", "$0F", "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "-1"};
const std::vector<std::string> kSingleModeAnswers = {
    "", "", "3", "2", "", "", "", "9", "", "q", "", "5", "", "300", "", ""};

}  // namespace

// Returns 2 for a wrong argument count, 1 at the first seed that cannot be written, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds WHOLE_SEQUENCE_DIR NUMBER_PARSING_DIR\n");
    return 2;
  }
  const std::string sequenceDir = argv[1];
  const std::string numberDir = argv[2];

  DriverDescription multi = fixtures::multiModeDriver();
  DriverDescription single = fixtures::singleModeDriver();
  // The variants are copies, so changing them leaves multi and single as the fixtures made them.
  DriverDescription fourColors = multi;
  fourColors.acadModes[2].colors = 4;
  DriverDescription shortSingle = single;
  // Pointers are file offsets plus 0x100. The 9 colour bytes of a single-mode driver run from 2990
  // to 2998, just inside the 3000-byte file.
  shortSingle.colorsPtr = 2990 + 0x100;
  shortSingle.fileSize = 3000;
  DriverDescription tiny = multi;
  tiny.fileSize = 100;
  // Parameters and modes share offset 22. The 6 parameter bytes end at 28, where the 3
  // configuration bytes begin; the 46 colour bytes from 31 end at 77, so every table still fits in
  // 100 bytes.
  tiny.paramsPtr = tiny.modesPtr = tiny.shadeModesPtr = 0x100 + 22;
  tiny.configPtr = 0x100 + 28;
  tiny.colorsPtr = 0x100 + 31;
  tiny.acadModes.clear();

  struct Seed {
    // Points at the locals above, which must outlive the seed list.
    const DriverDescription* driver;
    std::uint8_t flags;
    std::uint8_t detail;
    std::string answers;
  };
  const std::string multiAnswers = fixtures::lines(kMultiModeAnswers);
  const std::string singleAnswers = fixtures::lines(kSingleModeAnswers);
  // The detail byte is read according to the flags. With kMismatchingCopy, 3 picks the pointer
  // word at offset 10 and raises its low byte by 1; with kCopyBehindOneVector it is the vector
  // number; with kLimitWrite, 141 allows 141 * 17 = 2397 bytes.
  const std::vector<Seed> seeds = {
      {&multi, kNoCopy, 0, multiAnswers},
      {&multi, kMatchingCopy, 0, multiAnswers},
      {&multi, kMatchingCopy | kBusyCopy, 0, multiAnswers},
      {&multi, kMismatchingCopy, 3, multiAnswers},
      {&multi, kCopyBehindOneVector, 0x7A, multiAnswers},
      {&fourColors, kMatchingCopy, 0, fixtures::enters(40)},
      {&single, kNoCopy, 0, singleAnswers},
      {&single, kMatchingCopy, 0, singleAnswers},
      {&single, kMatchingCopy | kBusyCopy, 0, fixtures::enters(40)},
      {&shortSingle, kMatchingCopy, 0, singleAnswers},
      {&tiny, kMatchingCopy, 0, fixtures::lines({"", "61"}) + fixtures::enters(40)},
      {&multi, kFailRead, 0, multiAnswers},
      {&multi, kFailReopen, 0, multiAnswers},
      {&multi, kFailWrite, 0, multiAnswers},
      {&multi, kLimitWrite, 141, multiAnswers},
  };
  int number = 0;
  for (const Seed& seed : seeds) {
    SequenceInput input;
    input.flags = seed.flags;
    // Puts the copy at linear address 0x30100, well away from the vector table at 0.
    input.segment = 0x3000;
    input.detail = seed.detail;
    input.file = fixtures::bytesOf(*seed.driver);
    // decode takes the stored size modulo kMaxFileSize + 1, so a file of 4301 bytes would come
    // back as an empty one.
    if (input.file.size() > kMaxFileSize) input.file.resize(kMaxFileSize);
    input.answers = seed.answers;
    if (!writeSeed(sequenceDir, ++number, encode(input))) return 1;
  }

  // Each text goes to both parsers. 2147483647 is the largest decimal the reference takes, and
  // 2147483648 is refused. As a hex byte "int 60" gives 0x60, but "vector 7F" gives 0xEC, because
  // the first hex digits in it are the "ec" of the word.
  const char* const answers[] = {"300", "-256", "$FF", "$ffffffff", "+7", "  9", "2147483647",
                                 "2147483648", "- 5", "0x10", "3.5", "$", "int 60", "vector 7F",
                                 "beef", "h60", "-1", "G"};
  // Numbering starts again at 1, so the two directories must differ or these seeds would overwrite
  // the first ones.
  number = 0;
  for (const char* answer : answers) {
    std::string text = answer;
    if (!writeSeed(numberDir, ++number, std::vector<std::uint8_t>(text.begin(), text.end()))) return 1;
  }
  return 0;
}
