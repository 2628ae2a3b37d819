// The transcript cases. Screens are written out as the user sees them with redirected input:
// typed answers are not echoed, so each prompt runs straight into the next output.
#include "transcript_cases.h"

#include "driver_builder.h"
#include "expected_texts.h"

namespace transcripts {

using namespace tools;

namespace {

using expected::kBanner;

// The default in brackets is fixed text: it reads MXDRVR.COM even in cases whose driver file has
// another name.
const std::string kNamePrompt = "\nEnter name of driver to be modified [MXDRVR.COM]:";

// One message serves three refusals: an unknown layout tag, an empty file, and a table that
// reaches past the end of the file. It comes right after the name, before the vector prompt.
const std::string kNotCurrent = "\nThis is not a current QDX file.\n";

const std::string kSuccess = "\nAutoCAD ADI driver was successfully modified!\n\n";

// shown is the stored vector as two hexadecimal digits without a prefix; the answer is read as
// hexadecimal too, so 61 is stored as 0x61.
std::string vectorPrompt(const std::string& shown) {
  return "\nInput desired interrupt vector no [" + shown + "]:";
}

// The AutoCAD menu of the sample multi-mode driver, whose current mode is the given line.
std::string sampleMultiModeMenu(const std::string& currentLine) {
  return "\n                   Resolution Data\n" + expected::multiModeResolutionMenu(currentLine);
}

// Each value must arrive padded to three characters, as in "  3". The helper fits only dialogues
// without a retry, since a refused answer puts a message and a repeated prompt between these
// lines; editedMultiModeRun therefore spells its prompts out.
std::string configurationPrompts(const std::string& status, const std::string& menu,
                                 const std::string& prompt) {
  return "\n                 Configuration Data\n"
         "Enter desired number of Status Lines           [" + status + "]:" +
         "Enter desired number of Screen Menu Characters [" + menu + "]:" +
         "Enter desired number of Command Prompt Lines   [" + prompt + "]:";
}

const std::string kColorsHeading = "\n                 Edit Screen Colors\n";

// The 21 colour prompts of the sample multi-mode driver, all with their stored defaults.
const std::string kSampleMultiModeColorPrompts =
    "      Enter Graphics Area Background    [  0]:"
    "      Enter Border Color                [  8]:"
    "      Enter Cursor Color                [  7]:"
    "      Enter Grid Dot Color              [ 10]:"
    "      Enter XOR (dragging) Color        [ 14]:"
    "      Enter Screen Menu Highlight Color [ 15]:"
    "      Enter Text Background Color       [  0]:"
    "      Enter Text Foreground Color       [  7]:"
    "      Enter Alert Box Background        [  4]:"
    "      Enter Alert Box Foreground        [ 15]:"
    "      Enter Alert Box Border            [ 12]:"
    "      Enter Menu Bar Background         [  1]:"
    "      Enter Menu Bar Foreground         [ 15]:"
    "      Enter Menu Bar Border             [  9]:"
    "      Enter Pop-Up Menu Background      [  3]:"
    "      Enter Pop-Up Menu Foreground      [  0]:"
    "      Enter Pop-Up Menu Border          [ 11]:"
    "      Enter Dialog Box Background       [  6]:"
    "      Enter Dialog Box Foreground       [  0]:"
    "      Enter Dialog Box Border           [ 13]:"
    "      Enter Dialog Line Drawing Color   [  5]:";

// The 9 colour prompts of the sample single-mode driver; the flag bit of the grid dot and
// screen menu highlight colours is not shown.
const std::string kSampleSingleModeColorPrompts =
    "      Enter Border Color                [  9]:"
    "      Enter Cursor Color                [  7]:"
    "      Enter Grid Dot Color              [ 10]:"
    "      Enter XOR (dragging) Color        [ 14]:"
    "      Enter Screen Menu Highlight Color [ 14]:"
    "      Enter Mode Line Color             [ 11]:"
    "      Enter Coordinate Line Color       [ 10]:"
    "      Enter Screen Menu Text Color      [  7]:"
    "      Enter Command Prompt Text Color   [ 15]:";

// The AutoShade menu of a multi-mode driver in its 16-colour setting, whose AutoCAD mode has the
// given size.
std::string shadeMenu16(const std::string& size) {
  return "\n            AutoShade Rendering Display Resolution\n"
         "Current AutoShade Resolution is: (" + size + ") by  16  colors.\n"
         "Available resolutions are:\n"
         "                               1: " + size + "  by  16  colors.\n" +
         expected::kShadeAnalogOption +
         "Enter selection [ 0]:";
}

// The whole dialogue of the sample single-mode driver, every default as stored.
std::string sampleSingleModeScreen() {
  return kBanner + kNamePrompt + vectorPrompt("60") +
         "\n                   Resolution Data\n" + expected::singleModeResolutionMenu() +
         configurationPrompts("  3", "  8", "  4") + kColorsHeading +
         kSampleSingleModeColorPrompts + kSuccess;
}

// With the default argument this gives count presses of Enter, each accepting one prompt's
// default; a count of 0 gives an empty text.
std::string lines(int count, const std::string& line = "") {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// Table pointers count from 0x100, where DOS loads a .COM program, so the file offset is the
// pointer less 0x100 plus the field. With paramsPtr 0x100 + 24, field 0 is byte 24 of the file. An
// offset outside the bytes makes at() throw instead of damaging the expectation.
void setByte(std::vector<std::uint8_t>& bytes, std::uint16_t pointer, int field,
             std::uint8_t value) {
  bytes.at(static_cast<std::uint16_t>(pointer - 0x100) + field) = value;
}

TranscriptCase unchangedMultiModeRun() {
  TranscriptCase c;
  c.id = "KEEPALL";
  c.title = "Enter at every prompt of a multi-mode driver writes the file back byte for byte";
  c.driverName = "MXDRVR.COM";
  c.driver = buildDriver(sampleMultiModeDriver());
  // One answer for each prompt: name, vector, two menus, 3 configuration values and 21 colours
  // make 28. A layout with more or fewer prompts needs another count.
  c.answers = lines(28);
  c.expectedScreen =
      kBanner + kNamePrompt + vectorPrompt("60") +
      sampleMultiModeMenu(
          "            0. 1024 x 768 by  16 colors (Requires 512K display RAM)\n") +
      shadeMenu16("1024 x 768") +
      configurationPrompts("  3", "  8", "  4") + kColorsHeading + kSampleMultiModeColorPrompts +
      kSuccess;
  c.expectedExitCode = 0;
  c.driverAfter = c.driver;
  c.hostOnly = false;
  return c;
}

TranscriptCase editedMultiModeRun() {
  DriverDescription d = sampleMultiModeDriver();
  TranscriptCase c;
  c.id = "EDITMULT";
  c.title = "New values at the prompts of a multi-mode driver, with an invalid answer retried";
  c.driverName = "MXDRVR.COM";
  c.driver = buildDriver(d);
  // There are 29 answers for 28 prompts, because the invalid "x" uses up one and its prompt is
  // asked again. Eleven are written out, and the 18 Enters accept the colours after the first
  // three.
  c.answers =
      "\n"         // default driver name
      "61\n"       // interrupt vector
      "4\n"        // AutoCAD mode 640 x 400 x 256
      "2\n"        // AutoShade 320 x 200 x 256
      "2\n"        // status lines
      "x\n"        // invalid, asked again
      "\n"         // menu characters kept
      "300\n"      // prompt lines: stored modulo 256
      "1\n"        // graphics area background
      "$0F\n"      // border
      "-1\n" +     // cursor
      lines(18);
  // The colour prompts still show the stored defaults, although three of them get new answers;
  // only the AutoShade menu reflects an earlier answer, namely mode 4.
  c.expectedScreen =
      kBanner + kNamePrompt + vectorPrompt("60") +
      sampleMultiModeMenu(
          "            0. 1024 x 768 by  16 colors (Requires 512K display RAM)\n") +
      shadeMenu16("640 x 400") +
      "\n                 Configuration Data\n"
      "Enter desired number of Status Lines           [  3]:"
      "Enter desired number of Screen Menu Characters [  8]:"
      "Invalid data, please retry!\n"
      "Enter desired number of Screen Menu Characters [  8]:"
      "Enter desired number of Command Prompt Lines   [  4]:" +
      kColorsHeading + kSampleMultiModeColorPrompts + kSuccess;
  c.expectedExitCode = 0;
  // The expected file starts as a copy of the input and only the edited bytes are set, so a change
  // to some other byte counts as a difference too.
  c.driverAfter = c.driver;
  setByte(c.driverAfter, d.paramsPtr, 0, 0x61);
  // The menu counts from 1 and the stored mode from 0, so answer 4 becomes 3.
  setByte(c.driverAfter, d.paramsPtr, 3, 3);
  setByte(c.driverAfter, d.paramsPtr, 4, 0);
  setByte(c.driverAfter, d.paramsPtr, 5, 1);
  setByte(c.driverAfter, d.configPtr, 0, 2);
  // One byte holds the number of prompt lines: 300 - 256 = 44.
  setByte(c.driverAfter, d.configPtr, 2, 44);
  // With the 256-colour mode chosen, the edits land in the second 23 bytes of the 46-byte colour
  // region. The fields do not follow the order of the prompts: the background is field 6, the
  // border 9 and the cursor 1. "$0F" is hexadecimal for 15, and -1 wraps to 255 in a byte.
  setByte(c.driverAfter, d.colorsPtr, 23 + 6, 1);
  setByte(c.driverAfter, d.colorsPtr, 23 + 9, 15);
  setByte(c.driverAfter, d.colorsPtr, 23 + 1, 255);
  c.hostOnly = false;
  return c;
}

TranscriptCase singleModeRunWithSuffix() {
  DriverDescription d = sampleSingleModeDriver();
  // The fields are in file order, not prompt order: the border prompt shows field 3 (9), the
  // cursor field 1 (7), the grid dots field 2 (10). Field 0 is the screen menu highlight, where
  // 0x8E is the flag bit 0x80 plus colour 14, and the prompt shows 14.
  d.colors = {0x8E, 7, 0x0A, 9, 14, 11, 10, 7, 15};
  TranscriptCase c;
  c.id = "SINGLE";
  c.title = "A single-mode driver found by the second attempt with .com appended";
  c.driverName = "VGA.COM";
  c.driver = buildDriver(d);
  // A single-mode driver has 15 prompts: name, vector, one menu, 3 configuration values and 9
  // colours. There is no AutoShade menu, so the configuration comes right after the resolution.
  c.answers =
      "VGA\n"   // opens VGA.com, matched to VGA.COM
      "\n"      // vector kept
      "3\n"     // built-in record 3
      "\n\n\n"  // configuration kept
      "12\n"    // border
      "\n"      // cursor
      "5\n"     // grid dots: flag bit set after the prompt
      "\n"      // XOR
      "\n"      // screen menu highlight keeps 0x8E
      "\n\n\n\n";
  c.expectedScreen = sampleSingleModeScreen();
  c.expectedExitCode = 0;
  c.driverAfter = c.driver;
  const std::uint8_t record3[16] = {0x80, 0x02, 0x5E, 0x01, 0xB0, 0x6D, 0xE0, 0x6D,
                                    0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00};
  // Choosing a resolution in this layout copies a whole 16-byte record over the one at modesPtr,
  // whereas the multi-mode layout stores the number of the chosen mode.
  for (int i = 0; i < 16; ++i) setByte(c.driverAfter, d.modesPtr, i, record3[i]);
  setByte(c.driverAfter, d.colorsPtr, 3, 12);
  // The answer 5 is stored with the flag bit added: 5 + 0x80 = 0x85. The highlight needs no line
  // here, as Enter keeps its 0x8E, flag included.
  setByte(c.driverAfter, d.colorsPtr, 2, 0x85);
  c.hostOnly = false;
  return c;
}

// Builds a run that stops with exit code 1 at or soon after the name. The same bytes serve as the
// file before and after, so such a run must leave the driver as it was. screenAfterBanner holds
// only what follows the name prompt.
TranscriptCase fatalCase(const std::string& id, const std::string& title,
                         const std::string& driverName, std::vector<std::uint8_t> driver,
                         const std::string& answers, const std::string& screenAfterBanner) {
  TranscriptCase c;
  c.id = id;
  c.title = title;
  c.driverName = driverName;
  c.driver = driver;
  c.answers = answers;
  c.expectedScreen = kBanner + kNamePrompt + screenAfterBanner;
  c.expectedExitCode = 1;
  c.driverAfter = driver;
  c.hostOnly = false;
  return c;
}

// The layout tag lies at offsets 4 and 5, low byte first: 0x40 and 0x31 read as 0x3140. The rest
// stays a valid multi-mode driver, so only the tag can cause a refusal.
std::vector<std::uint8_t> withTagBytes(std::uint8_t low, std::uint8_t high) {
  std::vector<std::uint8_t> bytes = buildDriver(sampleMultiModeDriver());
  bytes[4] = low;
  bytes[5] = high;
  return bytes;
}

// A single-mode driver of 100 bytes whose tables follow the header closely.
TranscriptCase hundredByteDriver() {
  // The tables must not overlap: the 16-byte mode record at 32 ends where the configuration starts
  // at 48, and the 9 colours from 52 end at 61, within the 100 bytes. The file is shorter than one
  // 128-byte record.
  DriverDescription d = sampleSingleModeDriver();
  d.fileSize = 100;
  d.paramsPtr = 0x100 + 24;
  d.modesPtr = 0x100 + 32;
  d.configPtr = 0x100 + 48;
  d.colorsPtr = 0x100 + 52;
  TranscriptCase c;
  c.id = "SHORT100";
  c.title = "A 100-byte driver: no whole record, yet its edits are written back";
  c.driverName = "MXDRVR.COM";
  c.driver = buildDriver(d);
  // Four answers are written out: default name, vector 7f, resolution kept, 5 status lines. The 11
  // Enters cover the other two configuration values and the 9 colours, 15 in all.
  c.answers = "\n7f\n\n5\n" + lines(11);
  c.expectedScreen = sampleSingleModeScreen();
  c.expectedExitCode = 0;
  c.driverAfter = c.driver;
  setByte(c.driverAfter, d.paramsPtr, 0, 0x7F);
  setByte(c.driverAfter, d.configPtr, 0, 5);
  c.hostOnly = false;
  return c;
}

// A multi-mode driver of 3000 bytes whose configuration block lies in the last, incomplete
// 128-byte record.
TranscriptCase editInLastPartialRecord() {
  // 23 whole records take 2944 bytes and leave 56 over. The configuration block at 2950 thus
  // starts 6 bytes into the incomplete record, and the edit would be lost if only whole records
  // were written back.
  DriverDescription d = sampleMultiModeDriver();
  d.fileSize = 3000;
  d.configPtr = 0x100 + 2950;
  TranscriptCase c = unchangedMultiModeRun();  // the same screen
  c.id = "SHORT3K";
  c.title = "An edit in the last incomplete record of a 3000-byte file is kept";
  c.driverName = "SHORT.DRV";
  c.driver = buildDriver(d);
  // The name is typed in lower case while the file is SHORT.DRV, so the case also needs the name
  // matched in another case. Name, vector, two menus and the 6 are five answers; 23 Enters
  // complete the 28.
  c.answers = "short.drv\n\n\n\n6\n" + lines(23);
  // The copied case still expects the bytes of the standard sample driver, so the expectation must
  // be taken anew from this driver before its one edit.
  c.driverAfter = c.driver;
  setByte(c.driverAfter, d.configPtr, 0, 6);
  c.hostOnly = false;
  return c;
}

// Input that runs out ends the program with exit code 255, unlike the 1 of a refused name or
// vector. The file is expected unchanged even when earlier answers gave new values, since saving
// comes only after the last prompt.
TranscriptCase endOfInputCase(const std::string& id, const std::string& title,
                              const std::string& answers, const std::string& screen) {
  TranscriptCase c;
  c.id = id;
  c.title = title;
  c.driverName = "MXDRVR.COM";
  c.driver = buildDriver(sampleMultiModeDriver());
  c.answers = answers;
  c.expectedScreen = screen;
  c.expectedExitCode = 255;
  c.driverAfter = c.driver;
  c.hostOnly = false;
  return c;
}

// Names at the limit: the file system takes 79 characters, the answer keeps 80. A name that
// fits both opens, as typed or with ".com" appended.
TranscriptCase longNameCase(const std::string& id, const std::string& title,
                            const std::string& answer, const std::string& fileName) {
  // Taking over the unchanged run checks more than the opening: the whole dialogue must follow and
  // the file must come back byte for byte. The name and 27 Enters make up the 28 answers.
  TranscriptCase c = unchangedMultiModeRun();
  c.id = id;
  c.title = title;
  c.driverName = fileName;
  c.answers = answer + "\n" + lines(27);
  c.hostOnly = true;
  return c;
}

// A name that does not fit is never cut to one that does: it is refused as a missing file, and
// the file that a cut would name stays as it was. The message shows what the answer kept.
// shown: the name in the message, where it is not the answer's first 80 bytes.
TranscriptCase longNameRefused(const std::string& id, const std::string& title,
                               const std::string& answer, const std::string& fileName,
                               const std::string& shown = "") {
  TranscriptCase c = fatalCase(id, title, fileName, buildDriver(sampleMultiModeDriver()),
                               answer + "\n" + lines(27),
                               "\nFile " + (shown.empty() ? answer.substr(0, 80) : shown) +
                                   " does not exist!\n"
                               "Please re-run this program with a different driver name.\n");
  c.hostOnly = true;
  return c;
}

}  // namespace

std::string answersNaming(const std::string& name) {
  return name + "\n61\n" + std::string(26, '\n');
}

std::string answersUpToLastPrompt(const std::string& name) {
  std::string answers = answersNaming(name);
  answers.pop_back();
  return answers;
}

std::vector<std::uint8_t> withVector61(std::vector<std::uint8_t> driver) {
  driver.at(0x0910) = 0x61;
  return driver;
}

const char kLastPrompt[] = "Enter Dialog Line Drawing Color   [  5]:";
const char kSuccessTail[] = "successfully modified!\n\n";

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<TranscriptCase> transcriptCases() {
  std::vector<TranscriptCase> cases;
  cases.push_back(unchangedMultiModeRun());
  cases.push_back(editedMultiModeRun());
  cases.push_back(singleModeRunWithSuffix());
  cases.push_back(hundredByteDriver());
  cases.push_back(editInLastPartialRecord());

  cases.push_back(fatalCase("NODEFLT", "Enter alone and no MXDRVR.COM", "", {}, "\n",
                            "\nFile MXDRVR.COM does not exist!\n"
                            "Please re-run this program with a different driver name.\n"));
  cases.push_back(fatalCase("NONAME", "A name that exists neither as typed nor with .com",
                            "MXDRVR.COM", buildDriver(sampleMultiModeDriver()), "SUNSET.DRV\n",
                            "\nFile SUNSET.DRV does not exist!\n"
                            "Please re-run this program with a different driver name.\n"));
  cases.push_back(fatalCase("BADTAG", "The tag bytes 40 31 give 0x3140, which is no layout",
                            "MXDRVR.COM", withTagBytes(0x40, 0x31), "\n", kNotCurrent));
  cases.push_back(fatalCase("EMPTY", "An empty file has no layout tag", "MXDRVR.COM", {}, "\n",
                            kNotCurrent));
  {
    DriverDescription d = sampleMultiModeDriver();
    d.fileSize = 3000;
    d.colorsPtr = 0x100 + 2990;  // the 46-byte colour region would end past the file
    cases.push_back(fatalCase("OUTSIDE", "A colour region reaching past the end of the file",
                              "MXDRVR.COM", buildDriver(d), "\n", kNotCurrent));
  }
  cases.push_back(fatalCase("BADVECT", "An interrupt vector answer without a hexadecimal digit",
                            "MXDRVR.COM", buildDriver(sampleMultiModeDriver()), "\nxyz\n",
                            vectorPrompt("60") +
                                "\nCannot interpet input for New Vector, please retry.\n"));

  cases.push_back(endOfInputCase("EOFNAME", "Input ends at the name prompt", "",
                                 kBanner + kNamePrompt + "\n"));
  cases.push_back(endOfInputCase(
      "EOFCOLOR", "Input ends among the colour prompts: nothing is saved",
      "\n61\n1\n\n\n\n\n\n\n",
      kBanner + kNamePrompt + vectorPrompt("60") +
          sampleMultiModeMenu(
              "            0. 1024 x 768 by  16 colors (Requires 512K display RAM)\n") +
          shadeMenu16("640 x 480") +
          configurationPrompts("  3", "  8", "  4") + kColorsHeading +
          "      Enter Graphics Area Background    [  0]:"
          "      Enter Border Color                [  8]:"
          "      Enter Cursor Color                [  7]:\n"));

  const std::string name79(79, 'N');
  cases.push_back(longNameCase("LONG79", "A 79-character answer opens the file of that name",
                               name79, name79));
  cases.push_back(longNameCase("LONG75", "A 75-character answer opens the name with \".com\"",
                               std::string(75, 'K'), std::string(75, 'K') + ".com"));
  cases.push_back(longNameRefused("LONG80", "An 80-character answer is not cut to its first 79",
                                  name79 + "X", name79));
  cases.push_back(longNameRefused("LONG84",
                                  "An 84-character line is longer than the answer: not cut to 79",
                                  name79 + "X.orig", name79));
  // "a" and 44 "é": the 80 bytes kept end in the first byte of the 40th "é", which the message
  // leaves out rather than show half a character.
  std::string accented = "a";
  for (int i = 0; i < 44; ++i) accented += "\xC3\xA9";
  cases.push_back(longNameRefused("LONGUTF8", "A cut answer is shown without a split character",
                                  accented, accented.substr(0, 79), accented.substr(0, 79)));
  cases.push_back(longNameRefused("LONG77", "The \".com\" of a 77-character answer is not cut",
                                  std::string(77, 'M'), std::string(77, 'M') + ".c"));
  cases.push_back(fatalCase("VECTDOS", "A vector that DOS owns is refused: 21 would hang DOS",
                            "MXDRVR.COM", buildDriver(sampleMultiModeDriver()), "\n21\n",
                            vectorPrompt("60") +
                                "\nCannot interpet input for New Vector, please retry.\n"
                                "Vectors 00-4F and 70-77 belong to the machine; free to use: "
                                "50-6F and 78-FF.\n"));
  return cases;
}

}  // namespace transcripts
