// TGAINFO.COM in DOSBox: the name from the command tail or the prompt, the trial extensions in
// their order with the base name cut to 8 characters, directories, DOS device names, and the
// report with its failures and exit codes.
#include "dos_cases.h"
#include "tga_writer.h"

namespace doscases {

using namespace tools;

namespace {

struct TgaFile {
  std::string path;  // relative to the case's folder, "/" between folders
  Bytes bytes;
};

struct TgaCase {
  std::string folder;
  std::vector<TgaFile> files;
  std::string runIn;      // subfolder to run in, "" for the case's folder
  std::string arguments;  // command tail after the program name
  std::string input;      // standard input
  std::string expectedOutput;  // "\n" line ends; the program writes CR LF
  int expectedExitCode;
  std::string typedLine = "";  // when set: typed on the keyboard with Enter, not redirected
  std::string inputFrom = "IN.TXT";  // the file or device standard input is redirected from
  // When set: the keys typed before Enter instead of typedLine's letters, which are then the
  // line they edit to, as the screen shows it.
  std::vector<std::uint16_t> keys = {};
};

constexpr std::uint16_t kEscKey = 0x011B;

TgaHeader sunsetHeader() {
  TgaHeader header{};
  header.imageType = 10;
  header.imageWidth = 160;
  header.imageHeight = 100;
  header.pixelDepth = 24;
  header.imageDescriptor = 0x20;
  return header;
}

Bytes image(const TgaHeader& header) {
  Bytes bytes = encodeTgaHeader(header);
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
  return bytes;
}

const std::string kSunsetValues =
    "Image type: Run-Length Encoded, RGB\n"
    "Color map origin: 0\n"
    "Color map length: 0\n"
    "Color map size: 0\n"
    "X-origin of image: 0\n"
    "Y-origin of image: 0\n"
    "Width of image: 160\n"
    "Height of image: 100\n"
    "Image pixel size: 24\n";

std::string reportFor(const std::string& name, const std::string& values) {
  return "Header information for " + name + "\n" + values;
}

std::vector<TgaCase> tgaCases() {
  Bytes sunset = image(sunsetHeader());
  Bytes distinct = image(distinctHeader(2));
  const std::string distinctReport =
      std::string("Image type: Uncompressed, RGB\n") + kDistinctValueLines;

  Bytes shortFile = encodeTgaHeader(distinctHeader(2));
  shortFile.resize(17);

  std::vector<TgaCase> cases = {
      {"SUNSET", {{"SUNSET.TGA", sunset}}, "", "SUNSET", "",
       reportFor("SUNSET.TGA", kSunsetValues), 0},
      {"SECOND", {{"SUNSET.TGA", sunset}, {"OTHER.TGA", distinct}}, "", "sunset other.tga", "",
       reportFor("SUNSET.TGA", kSunsetValues), 0},
      {"PROMPT", {{"SUNSET.TGA", sunset}}, "", "", "sunset\r\n",
       "File name: " + reportFor("SUNSET.TGA", kSunsetValues), 0},
      // The keyboard line is read by the line editor and echoed on the screen.
      {"KEYED", {{"SUNSET.TGA", sunset}}, "", "", "",
       "File name: " + reportFor("SUNSET.TGA", kSunsetValues), 0, "sunset"},
      // The typed name is edited with the keys of adiinstall's prompts: Esc begins the line
      // again, Backspace takes a character back.
      {"KEYEDIT", {{"SUNSET.TGA", sunset}}, "", "", "",
       "File name: " + reportFor("SUNSET.TGA", kSunsetValues), 0, "sunset", "IN.TXT",
       [] {
         std::vector<std::uint16_t> k = typed("other");
         k.push_back(kEscKey);
         for (std::uint16_t key : typed("sunsex")) k.push_back(key);
         k.push_back(kBackspaceKey);
         for (std::uint16_t key : typed("t")) k.push_back(key);
         return k;
       }()},
      {"PROMPTNL", {{"SUNSET.TGA", sunset}}, "", "", "",
       "File name: Error: cannot open file\n", 1},
      // .WIN before .PIX, the base name cut to 8 characters.
      {"TRIAL", {{"LANDSCAP.WIN", distinct}, {"LANDSCAP.PIX", sunset}}, "", "landscapes", "",
       reportFor("LANDSCAP.WIN", distinctReport), 0},
      {"PIXONLY", {{"X.PIX", distinct}}, "", "x", "", reportFor("X.PIX", distinctReport), 0},
      {"FOLDER", {{"IMAGES/SUNSET.TGA", sunset}}, "", "images\\sunset", "",
       reportFor("IMAGES\\SUNSET.TGA", kSunsetValues), 0},
      {"PARENT", {{"SUNSET.TGA", sunset}, {"SUB/KEEP.TXT", {}}}, "SUB", "..\\sunset", "",
       reportFor("..\\SUNSET.TGA", kSunsetValues), 0},
      {"LOWER", {{"PIC.TGA", distinct}}, "", "pic.tga", "", reportFor("PIC.TGA", distinctReport), 0},
      // On DOS "SUNSET." names the file SUNSET; the report keeps the dot.
      {"LONEDOT", {{"SUNSET", sunset}}, "", "sunset.", "", reportFor("SUNSET.", kSunsetValues), 0},
      {"NOFILE", {}, "", "NOPE.TGA", "", "Error: cannot open file NOPE.TGA\n", 1},
      {"NOTRIAL", {{"NOPE", sunset}}, "", "NOPE", "", "Error: cannot open file\n", 1},
      // A name longer than DOS allows is refused and shown whole, typed or as the argument.
      {"LONGTYPE", {}, "", "", std::string(100, 'n') + ".tga\r\n",
       "File name: Error: cannot open file " + std::string(100, 'N') + ".TGA\n", 1},
      {"LONGARG", {}, "", std::string(100, 'n') + ".tga", "",
       "Error: cannot open file " + std::string(100, 'N') + ".TGA\n", 1},
      // Device names open a device, not an image.
      {"DEVICE", {}, "", "NUL.TGA", "", "Error: cannot open file NUL.TGA\n", 1},
      {"DEVTRIAL", {}, "", "CON", "", "Error: cannot open file\n", 1},
      {"SHORT", {{"SHORT.TGA", shortFile}}, "", "SHORT.TGA", "",
       "Error: invalid header in file SHORT.TGA\n", 1},
      {"TYPEZERO", {{"EMPTY.TGA", image(distinctHeader(0))}}, "", "EMPTY", "",
       "Header information for EMPTY.TGA\nNo image data included\n", 1},
      {"TYPE5", {{"ODD.TGA", image(distinctHeader(5))}}, "", "ODD", "",
       reportFor("ODD.TGA", kDistinctValueLines), 0},
      {"SIGNED", {{"SIGNED.TGA", image(signedValuesHeader())}}, "", "SIGNED", "",
       reportFor("SIGNED.TGA", kSignedValueLines), 0},
      // Input from NUL has ended at once, as an empty input has (DOSBox answers every read from
      // NUL with a full count of bytes and no line end). Last: a program that waits for NUL for
      // ever holds up every case after it.
      {"NULIN", {}, "", "", "", "File name: Error: cannot open file\n", 1, "", "NUL"},
  };
  return cases;
}

std::string dosPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// The break keys at the prompt with the output on the screen: "^C" once, right after the
// characters typed, exit code 255. TGAINFO hooks no int 1Bh: Ctrl-Break reaches it as the key
// word 0000h that the BIOS buffers for it.
struct TgaBreakCase {
  std::string folder;
  std::uint16_t key;
};

std::vector<SessionCase> tgaBreakCases() {
  std::vector<SessionCase> session;
  const TgaBreakCase cases[] = {{"TGACTRLC", kCtrlCKey}, {"TGABREAK", 0x0000}};
  for (const TgaBreakCase& c : cases) {
    SessionCase s;
    s.folder = c.folder;
    s.prepare = [c](const std::string& folderPath, std::string& batch) {
      writeFile(folderPath + "/SUNSET.TGA", image(sunsetHeader()));
      std::vector<std::uint16_t> keys = typed("sun");
      keys.push_back(c.key);
      writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
      batch += "cd \\" + c.folder + "\r\nC:\\TESTRUN.COM C:\\TGAINFO.COM\r\ncd \\\r\n";
    };
    s.check = [](const std::string& folderPath, CaseResult& result) {
      result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "255");
      Screen screen;
      if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
        result.fail("no screen after the run (SCREEN.BIN)");
        return;
      }
      expectRow(result, screen, "File name: sun^C", {});
      expectShownOnce(result, screen, "^C");
    };
    session.push_back(s);
  }
  return session;
}

}  // namespace

std::vector<SessionCase> tgainfoSession() {
  std::vector<SessionCase> session = tgaBreakCases();
  for (const TgaCase& c : tgaCases()) {
    SessionCase s;
    s.folder = c.folder;
    s.prepare = [c](const std::string& folderPath, std::string& batch) {
      for (const TgaFile& file : c.files) {
        std::size_t slash = file.path.find('/');
        if (slash != std::string::npos) makeFolder(folderPath + "/" + file.path.substr(0, slash));
        writeFile(folderPath + "/" + file.path, file.bytes);
      }
      std::string runIn = c.runIn.empty() ? c.folder : c.folder + "\\" + c.runIn;
      makeFolder(folderPath + "/" + c.runIn);
      writeText(folderPath + "/" + (c.runIn.empty() ? "" : c.runIn + "/") + "IN.TXT", c.input);
      std::string command = "C:\\TESTRUN.COM C:\\TGAINFO.COM";
      if (!c.arguments.empty()) command += " " + c.arguments;
      if (c.typedLine.empty()) {
        command += " < " + c.inputFrom;
      } else {
        std::vector<std::uint16_t> keys = c.keys.empty() ? typed(c.typedLine) : c.keys;
        keys.push_back(kEnterKey);
        writeFile(folderPath + "/" + (c.runIn.empty() ? "" : c.runIn + "/") + "KEYS.BIN",
                  keyFile(keys));
      }
      batch += "cd \\" + dosPath(runIn) + "\r\n" + command + " > OUT.TXT\r\ncd \\\r\n";
    };
    s.check = [c](const std::string& folderPath, CaseResult& result) {
      std::string runPath = folderPath + (c.runIn.empty() ? "" : "/" + c.runIn);
      result.expectEqual("exit code", readText(runPath + "/EXIT.TXT"),
                         std::to_string(c.expectedExitCode));
      result.expectEqual("output", readText(runPath + "/OUT.TXT"),
                         withCarriageReturns(c.expectedOutput));
      if (c.typedLine.empty()) return;
      Screen screen;
      if (!loadScreen(runPath + "/SCREEN.BIN", &screen)) {
        result.fail("no screen after the run (SCREEN.BIN)");
      } else {
        expectRow(result, screen, c.typedLine, {});  // the echo of the typed name
      }
    };
    session.push_back(s);
  }
  return session;
}

}  // namespace doscases
