// Files, keys, screens and checks shared by the DOSBox test cases.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>

#include "byte_differences.h"
#include "dos_cases.h"

namespace doscases {

// A file that cannot be opened gives an empty result, the same as an empty file, so a check on a
// file the session never wrote fails by its content.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readText(const std::string& path) {
  Bytes bytes = readFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// A failed write ends the whole process with code 2, which sets it apart from the 1 that main
// returns for failed checks.
void writeFile(const std::string& path, const Bytes& bytes) {
  if (!writeFileBytes(path, bytes)) {
    std::fprintf(stderr, "dos_cases: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

void writeText(const std::string& path, const std::string& text) {
  writeFile(path, Bytes(text.begin(), text.end()));
}

// The result of mkdir is ignored, so a folder left by an earlier run is used again with the files
// in it.
void makeFolder(const std::string& path) { mkdir(path.c_str(), 0755); }

bool fileExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

std::string withoutCarriageReturns(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

std::string withCarriageReturns(const std::string& text) {
  std::string dos;
  for (char c : text) {
    if (c == '\n') dos += '\r';
    dos += c;
  }
  return dos;
}

std::string withoutResidentLines(const std::string& dosOutput,
                                 std::vector<std::string>* residentLines) {
  std::string text;
  for (const std::string& line : textLines(dosOutput)) {
    if (line.rfind("Resident copy on interrupt ", 0) == 0) {
      residentLines->push_back(line);
    } else {
      text += line + "\n";
    }
  }
  return text;
}

DriverDescription residentTestDriver(DriverDescription driver, std::uint8_t vectorNumber) {
  // The displacement 0FFDh counts from the end of the three-byte jump: a COM file loads at 100h,
  // and 103h + 0FFDh = 1100h, the first byte after a 4096-byte image.
  const std::uint8_t jumpAndReturn[4] = {0xE9, 0xFD, 0x0F, 0xCF};  // jmp 1100h; iret
  for (int i = 0; i < 4; ++i) driver.firstBytes[i] = jumpAndReturn[i];
  driver.vectorNumber = vectorNumber;
  driver.fileSize = 4096;
  return driver;
}

Bytes driverImage(const DriverDescription& driver) {
  Bytes bytes = buildDriver(driver);
  // Pads with zeros or cuts to exactly 4096 bytes, the length the jump in residentTestDriver
  // relies on.
  bytes.resize(4096);
  return bytes;
}

std::vector<std::string> sampleEditAnswers() {
  std::vector<std::string> lines = {"", "", "2", "2", "6", "", "", "12"};
  lines.resize(lines.size() + 20);
  return lines;
}

DriverDescription editedSample() {
  DriverDescription d = residentSampleDriver();
  d.acadModeIndex = 1;
  d.shadeModeIndex = 0;
  d.shadeMode256 = 1;
  d.config[0] = 6;
  d.colors[6] = 12;
  return d;
}

// Upper and lower case share a scan code and differ in the low byte: "a" gives 1E61h, "A" gives
// 1E41h.
std::vector<std::uint16_t> typed(const std::string& text) {
  // Scan codes of a US keyboard for the characters the cases type.
  static const std::string kRowQ = "qwertyuiop";
  static const std::string kRowA = "asdfghjkl";
  static const std::string kRowZ = "zxcvbnm";
  std::vector<std::uint16_t> keys;
  for (char c : text) {
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::uint16_t scan = 0x39;  // space bar, also for characters the table lacks
    if (c >= '1' && c <= '9') scan = static_cast<std::uint16_t>(0x02 + (c - '1'));
    if (c == '0') scan = 0x0B;
    if (c == '$') scan = 0x05;
    if (c == '.') scan = 0x34;
    if (c == '-') scan = 0x0C;
    // The position in the row is the distance from its first key: "e" is at 2, so 10h + 2 = 12h.
    if (kRowQ.find(lower) != std::string::npos) scan = static_cast<std::uint16_t>(0x10 + kRowQ.find(lower));
    if (kRowA.find(lower) != std::string::npos) scan = static_cast<std::uint16_t>(0x1E + kRowA.find(lower));
    if (kRowZ.find(lower) != std::string::npos) scan = static_cast<std::uint16_t>(0x2C + kRowZ.find(lower));
    // Without the unsigned cast, a character above 7Fh would be sign-extended and overwrite the
    // scan code.
    keys.push_back(static_cast<std::uint16_t>(scan << 8 | static_cast<unsigned char>(c)));
  }
  return keys;
}

Bytes keyFile(const std::vector<std::uint16_t>& keys) {
  Bytes bytes;
  for (std::uint16_t key : keys) {
    // Low byte first, as the PC stores words: Enter, 1C0Dh, becomes 0D 1C.
    bytes.push_back(static_cast<std::uint8_t>(key & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(key >> 8));
  }
  return bytes;
}

namespace {
constexpr int kColumns = 80;
constexpr int kRows = 25;
}  // namespace

// Needs a full dump, since the index is not checked; row 1 starts at byte 160.
std::string Screen::row(int r) const {
  std::string text;
  for (int c = 0; c < kColumns; ++c) text += static_cast<char>(cells[(r * kColumns + c) * 2]);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::uint8_t Screen::attribute(int r, int column) const {
  return cells[(r * kColumns + column) * 2 + 1];
}

// Only a dump of exactly 4000 bytes counts; a missing file reads as empty and gives false.
bool loadScreen(const std::string& path, Screen* screen) {
  screen->cells = readFile(path);
  return screen->cells.size() == static_cast<std::size_t>(kColumns * kRows * 2);
}

namespace {

std::string printable(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      // Shows the line end as text and then breaks the line, so a CR LF against a bare LF can be
      // seen in the report.
      shown += "\\n\n      ";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

void CaseResult::expectEqual(const std::string& what, const std::string& actual,
                             const std::string& expected) {
  if (actual == expected) return;
  fail(what + " differs\n    expected: " + printable(expected) + "\n    actual:   " +
       printable(actual));
}

void CaseResult::expectBytes(const std::string& what, const Bytes& actual, const Bytes& expected) {
  if (actual != expected) fail(what + " differs: " + test_support::byteDifferences(actual, expected));
}

void expectRow(CaseResult& result, const Screen& screen, const std::string& text,
               const std::vector<ColorSpan>& spans) {
  for (int r = 0; r < kRows; ++r) {
    // The first row with this text decides; a later identical row is not looked at.
    if (screen.row(r) != text) continue;
    for (const ColorSpan& span : spans) {
      // A span must end within the 80 columns, or the index runs on into the next row.
      for (int c = span.column; c < span.column + span.length; ++c) {
        std::uint8_t foreground = screen.attribute(r, c) & 0x0F;
        if (foreground == span.foreground) continue;
        result.fail("row \"" + text + "\", column " + std::to_string(c + 1) + ": colour " +
                    std::to_string(foreground) + ", expected " + std::to_string(span.foreground));
        return;
      }
    }
    return;
  }
  std::string rows;
  for (int r = 0; r < kRows; ++r) rows += "\n      |" + screen.row(r);
  result.fail("no screen row reads \"" + text + "\"; the screen:" + rows);
}

void expectShownOnce(CaseResult& result, const Screen& screen, const std::string& text) {
  int shown = 0;
  for (int r = 0; r < kRows; ++r) {
    std::string row = screen.row(r);
    for (std::size_t at = row.find(text); at != std::string::npos; at = row.find(text, at + 1)) {
      ++shown;
    }
  }
  if (shown != 1) {
    result.fail("\"" + text + "\" shown " + std::to_string(shown) + " times, expected once");
  }
}

void expectBackground(CaseResult& result, const Screen& screen, std::uint8_t background) {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // The whole high nibble is compared, blink bit included: attribute 17h has background 1, 97h
      // has 9. The first wrong cell ends the check.
      std::uint8_t found = screen.attribute(r, c) >> 4;
      if (found == background) continue;
      result.fail("row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                  ": background " + std::to_string(found) + ", expected " +
                  std::to_string(background));
      return;
    }
  }
}

void expectResidentUpdate(CaseResult& result, const std::string& installerOutput) {
  std::size_t success = installerOutput.find("AutoCAD ADI driver was successfully modified!");
  result.expectEqual("installer: output from the success line on",
                     success == std::string::npos ? installerOutput
                                                  : installerOutput.substr(success),
                     dosLines({"AutoCAD ADI driver was successfully modified!", "", "",
                               "There is a driver in memory - attempting to modify parameters.",
                               "   Configuration data updated.",
                               "   AutoCAD color resolution updated.",
                               "   AutoShade color resolution updated.",
                               "   Color and Background data updated."}));
}

void prepareSession(const std::vector<SessionCase>& cases, const std::string& driveC) {
  std::string batch = "@echo off\r\n";
  for (const SessionCase& c : cases) {
    makeFolder(driveC + "/" + c.folder);
    c.prepare(driveC + "/" + c.folder, batch);
  }
  batch += "echo done> C:\\DONE.TXT\r\n";
  writeText(driveC + "/SESSION.BAT", batch);
}

int checkSession(const std::vector<SessionCase>& cases, const std::string& driveC,
                 const std::string& session) {
  int failed = 0;
  for (const SessionCase& c : cases) {
    CaseResult result;
    result.name = c.folder;
    c.check(driveC + "/" + c.folder, result);
    std::printf("%s %s %s\n", result.failures.empty() ? "PASS" : "FAIL", session.c_str(),
                c.folder.c_str());
    for (const std::string& failure : result.failures) std::printf("  %s\n", failure.c_str());
    if (!result.failures.empty()) ++failed;
  }
  std::printf("%s: %zu cases, %d failed\n", session.c_str(), cases.size(), failed);
  return failed;
}

}  // namespace doscases
