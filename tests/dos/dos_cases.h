// Shared pieces of the DOSBox test cases: the session folder's files, keys for the keyboard
// buffer, screen dumps, and the record of failed checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "driver_builder.h"

namespace doscases {

using namespace tools;

using Bytes = std::vector<std::uint8_t>;

// Files of a session folder, by their path relative to it ("M0\\IN.TXT" style names are
// written with "/" here and converted by the batch file's own "\").
Bytes readFile(const std::string& path);
std::string readText(const std::string& path);
void writeFile(const std::string& path, const Bytes& bytes);
void writeText(const std::string& path, const std::string& text);
void makeFolder(const std::string& path);
bool fileExists(const std::string& path);

// Answer lines as a DOS text file: CR LF after each line.
std::string dosLines(const std::vector<std::string>& lines);

// A text file's lines, without their LF or CR LF ends.
std::vector<std::string> textLines(const std::string& text);
// The text with CR LF line ends as LF: what a DOS program writes against the host's output.
std::string withoutCarriageReturns(const std::string& text);
// LF line ends as CR LF, for the files a DOS program reads.
std::string withCarriageReturns(const std::string& text);
// ADIINFO's DOS output as the host program's report: LF line ends, and the lines on the resident
// copy (DOS only) taken out into residentLines.
std::string withoutResidentLines(const std::string& dosOutput,
                                 std::vector<std::string>* residentLines);

// A driver for the resident test driver's first 4096 bytes: bytes 0-2 jump to the install code
// that follows the image, byte 3 is the driver's interrupt handler (IRET).
DriverDescription residentTestDriver(DriverDescription driver, std::uint8_t vectorNumber);
Bytes driverImage(const DriverDescription& driver);

// The installer's edit of the build's sample driver: answers for AutoCAD mode 2 (index 1,
// 800 x 600 by 16 colours), AutoShade 320 x 200 with 256 colours, 6 status lines and 12 for the
// first colour prompt (table entry 6, the graphics area background), the rest kept; and the
// driver that the edit makes of the sample.
std::vector<std::string> sampleEditAnswers();
DriverDescription editedSample();

// Keys for the BIOS keyboard buffer: scan code in the high byte, character in the low byte.
constexpr std::uint16_t kEnterKey = 0x1C0D;
constexpr std::uint16_t kBackspaceKey = 0x0E08;
constexpr std::uint16_t kCtrlCKey = 0x2E03;
constexpr std::uint16_t kSnapshotMarker = 0xFFFF;  // the test runner dumps the screen here
constexpr std::uint16_t kCtrlBreakSignal = 0xFFFE;  // the test runner raises int 1Bh here
constexpr std::uint16_t kRewriteMarker = 0xFFFD;  // the test runner rewrites DRV.COM with SWAP.BIN
std::vector<std::uint16_t> typed(const std::string& text);
Bytes keyFile(const std::vector<std::uint16_t>& keys);

// An 80 x 25 text screen as dumped by the test runner.
struct Screen {
  Bytes cells;  // character, attribute, ...
  std::string row(int r) const;
  std::uint8_t attribute(int r, int column) const;
};
bool loadScreen(const std::string& path, Screen* screen);

// Collects the failed checks of one case.
struct CaseResult {
  std::string name;
  std::vector<std::string> failures;
  void fail(const std::string& what) { failures.push_back(what); }
  void expectEqual(const std::string& what, const std::string& actual, const std::string& expected);
  void expectBytes(const std::string& what, const Bytes& actual, const Bytes& expected);
};

// The installer's output from its success line on, after an edit with the driver resident:
// the file saved, then every part of the copy in memory updated.
void expectResidentUpdate(CaseResult& result, const std::string& installerOutput);

// Screen checks: the row that reads exactly text (blanks on the right aside) exists, and the
// cells from each span's first column on show its foreground colour.
struct ColorSpan {
  int column;
  int length;
  std::uint8_t foreground;
};
void expectRow(CaseResult& result, const Screen& screen, const std::string& text,
               const std::vector<ColorSpan>& spans);
void expectBackground(CaseResult& result, const Screen& screen, std::uint8_t background);
// The text shows exactly once on the whole screen ("^C" after a break).
void expectShownOnce(CaseResult& result, const Screen& screen, const std::string& text);

// One case of a DOSBox session: its folder (an 8.3 name), the files and batch lines it adds
// before the session, and its checks afterwards. Cases of a session run in the listed order.
struct SessionCase {
  std::string folder;
  std::function<void(const std::string& folderPath, std::string& batch)> prepare;
  std::function<void(const std::string& folderPath, CaseResult& result)> check;
};

// A session's run, DRIVE_C being the folder that is drive C: to DOS: the cases' folders and
// files with the batch file SESSION.BAT that runs them all and writes DONE.TXT at the end; and
// the check of what the session left there, one line per case and its failed checks, then the
// count of cases and of failed ones (returned).
void prepareSession(const std::vector<SessionCase>& cases, const std::string& driveC);
int checkSession(const std::vector<SessionCase>& cases, const std::string& driveC,
                 const std::string& session);

std::vector<SessionCase> residentSession();
std::vector<SessionCase> transcriptSession();
std::vector<std::string> hostOnlyTranscripts();  // transcripts that DOS cannot run
std::vector<SessionCase> tgainfoSession();
std::vector<SessionCase> adiinfoSession();  // compares with the host program's reports
std::vector<SessionCase> adisetSession();   // compares with the host program's lines and file
std::vector<SessionCase> sampleSession();  // needs the build's sample driver in the session folder
std::vector<SessionCase> memorySession();
std::vector<SessionCase> editingSession();
std::vector<SessionCase> videoSession();
// The guards session; without its cases on drives that DOSBox mounts (a floppy image, a
// CD-ROM folder) for a DOS that has only the files of drive C: (tests/freedos).
std::vector<SessionCase> fileGuardSession(bool mountedDrives = true);

}  // namespace doscases
