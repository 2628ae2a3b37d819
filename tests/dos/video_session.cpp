// A typed dialogue of ADIINST in each video mode it may find: 80 x 25, 40 x 25, 80 x 50, the
// monochrome mode 7, and a graphics mode left by another program. In the text modes the screen
// memory is checked afterwards (VIDEO.COM dumps the active page with its size): colours, the
// background kept everywhere through scrolling, the normal colour on the lines scrolled in,
// wrapped lines, Backspace across a wrapped line.
// Under SHADOW.COM, which plays a multitasker's shadow buffer, the program must write into the
// buffer and report its changes: the buffer and the real screen must both show the dialogue.
// In the graphics mode (320 x 200 in 4 colours, whose pixels lie at B800h) the program must draw
// through the BIOS: the memory holds pixels, not the text as character cells.
// A name read from a file and echoed in the program's message holds the characters below 14
// that the screen does not take as controls, a tab, and characters above (ESC, DEL, 0DBh): each
// shows once as its cell, in order, and the tab runs to the next multiple of 8.
#include <algorithm>

#include "dos_cases.h"
#include "host_program.h"

namespace doscases {

namespace {

struct VideoCase {
  std::string folder;
  std::string mode;  // VIDEO.COM's argument
  bool text;
  int columns;
  int rows;
  bool shadow = false;
};

// A screen dump of VIDEO.COM: the characters and attributes of every row, one after the other,
// and the cell the hardware cursor stands at.
struct ModeScreen {
  int columns = 0;
  int rows = 0;
  std::string text;
  Bytes attributes;
  int cursorCell = 0;
};

bool loadModeScreen(const std::string& path, ModeScreen* screen) {
  Bytes bytes = readFile(path);
  if (bytes.size() < 2) return false;
  screen->columns = bytes[0];
  screen->rows = bytes[1];
  std::size_t cellsEnd = 2 + screen->columns * screen->rows * 2;
  if (bytes.size() != cellsEnd + 2) return false;
  for (std::size_t at = 2; at < cellsEnd; at += 2) {
    screen->text += static_cast<char>(bytes[at]);
    screen->attributes.push_back(bytes[at + 1]);
  }
  screen->cursorCell = bytes[cellsEnd] | bytes[cellsEnd + 1] << 8;
  return true;
}

// A line that reads text from the start of a row on, wrapped onto the next rows when longer
// than one, blank after it to the end of its last row, with each span in its foreground colour.
// Returns the line's last row, -1 when it is not found.
int expectLine(CaseResult& result, const ModeScreen& screen, const std::string& text,
                const std::vector<ColorSpan>& spans) {
  std::size_t width = screen.columns;
  std::size_t rowsUsed = text.empty() ? 1 : (text.size() + width - 1) / width;
  for (std::size_t start = 0; start + rowsUsed * width <= screen.text.size(); start += width) {
    std::string found = screen.text.substr(start, rowsUsed * width);
    if (found.compare(0, text.size(), text) != 0 ||
        found.find_first_not_of(' ', text.size()) != std::string::npos) {
      continue;
    }
    for (const ColorSpan& span : spans) {
      for (int c = span.column; c < span.column + span.length; ++c) {
        int foreground = screen.attributes[start + c] & 0x0F;
        if (foreground == span.foreground) continue;
        result.fail("line \"" + text + "\", column " + std::to_string(c + 1) + ": colour " +
                    std::to_string(foreground) + ", expected " + std::to_string(span.foreground));
        break;
      }
    }
    return static_cast<int>(start / width + rowsUsed - 1);
  }
  std::string shown;
  for (std::size_t at = 0; at < screen.text.size(); at += width) {
    shown += "\n      |" + screen.text.substr(at, width);
  }
  result.fail("no line reads \"" + text + "\"; the screen:" + shown);
  return -1;
}

SessionCase videoCase(const VideoCase& c) {
  SessionCase session;
  session.folder = c.folder;
  DriverDescription driver = residentTestDriver(sampleMultiModeDriver(), 0x60);
  session.prepare = [c, driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.COM", driverImage(driver));
    std::vector<std::uint16_t> keys(typed(std::string(40, 'X')));
    keys.insert(keys.end(), 40, kBackspaceKey);
    // The name, the vector, the modes, the layout, Graphics Area Background 9, Enter at 19
    // more colours, Dialog Line Drawing Color 3.
    std::vector<std::string> answers = {"DRV.COM", "6a", "1", "", "4", "", "", "9"};
    answers.resize(answers.size() + 19);
    answers.push_back("3");
    for (const std::string& answer : answers) {
      std::vector<std::uint16_t> k = typed(answer);
      keys.insert(keys.end(), k.begin(), k.end());
      keys.push_back(kEnterKey);
    }
    writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
    runHostProgram(folderPath, driverImage(driver), answers);
    batch += "cd \\" + c.folder + "\r\nC:\\VIDEO.COM " + c.mode +
             "\r\nC:\\TESTRUN.COM " + (c.shadow ? "C:\\SHADOW.COM " : "") + "C:\\ADIINST.COM\r\n";
    if (c.text) batch += "C:\\VIDEO.COM D\r\n";
    batch += "C:\\VIDEO.COM 03\r\ncd \\\r\n";
  };
  session.check = [c, driver](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "0");
    result.expectBytes("DRV.COM against the host program's", readFile(folderPath + "/DRV.COM"),
                       readFile(folderPath + "/HOST/DRV.COM"));
    if (!c.text) {
      Bytes pixels = readFile(folderPath + "/SCREEN.BIN");  // TESTRUN's copy of B800:0000
      std::string cells;
      for (std::size_t at = 0; at < pixels.size(); at += 2) cells += static_cast<char>(pixels[at]);
      if (cells.find("successfully") != std::string::npos) {
        result.fail("text written as character cells into the graphics memory");
      }
      bool drawn = false;
      for (std::uint8_t byte : pixels) drawn = drawn || (byte != 0 && byte != 0xFF);
      if (!drawn) result.fail("nothing drawn in the graphics memory");
      return;
    }
    ModeScreen screen;
    if (!loadModeScreen(folderPath + "/VSCREEN.BIN", &screen)) {
      result.fail("no screen dump (VSCREEN.BIN)");
      return;
    }
    for (std::size_t at = 0; at < screen.attributes.size(); ++at) {
      if ((screen.attributes[at] >> 4) == 1) continue;
      result.fail("cell " + std::to_string(at) + ": background " +
                  std::to_string(screen.attributes[at] >> 4) + ", expected 1");
      break;
    }
    // Two rows a prompt at 40 columns: the first colour prompts have scrolled away there.
    if (c.columns == 80) {
      expectLine(result, screen, "      Enter Graphics Area Background    [  0]:9",
                 {{0, 46, 7}, {46, 1, 15}});
    }
    expectLine(result, screen, "      Enter Dialog Line Drawing Color   [  5]:3",
               {{0, 46, 7}, {46, 1, 15}});
    // The dialogue scrolled the whole screen: two line ends follow the last line at the bottom.
    int last = expectLine(result, screen, "AutoCAD ADI driver was successfully modified!",
                          {{0, 45, 15}});
    if (last >= 0 && last != screen.rows - 3) {
      result.fail("the last line ends on row " + std::to_string(last + 1) + " of " +
                  std::to_string(screen.rows));
    }
    // The hardware cursor follows the text when the program ends: at the start of the last row.
    if (screen.cursorCell != (screen.rows - 1) * screen.columns) {
      result.fail("the hardware cursor stands at row " +
                  std::to_string(screen.cursorCell / std::max(screen.columns, 1) + 1) + ", column " +
                  std::to_string(screen.cursorCell % std::max(screen.columns, 1) + 1));
    }
    // The rows scrolled in after that line, in colour 15, take the background and the normal
    // colour 7: no stray colour under the cursor, no underline in mode 7.
    for (int at = (screen.rows - 2) * screen.columns; at < screen.rows * screen.columns; ++at) {
      if (screen.attributes[at] == 0x17) continue;
      result.fail("row " + std::to_string(at / screen.columns + 1) + ", column " +
                  std::to_string(at % screen.columns + 1) + " scrolled in with attribute " +
                  std::to_string(screen.attributes[at]) + ", expected 23 (grey on blue)");
      break;
    }
    if (c.shadow) {
      Bytes shown = readFile(folderPath + "/VSCREEN.BIN");
      shown.resize(shown.size() - 2);  // the cursor, which the shadow buffer does not hold
      result.expectBytes("the shadow buffer against the screen", readFile(folderPath + "/SHADOW.BIN"),
                         shown);
    }
    if (screen.columns != c.columns || screen.rows != c.rows) {
      result.fail("a screen of " + std::to_string(screen.columns) + " x " +
                  std::to_string(screen.rows) + ", expected " + std::to_string(c.columns) +
                  " x " + std::to_string(c.rows));
    }
    if (screen.text.find("XX") != std::string::npos) result.fail("erased characters still shown");
  };
  return session;
}

// The driver's name from a redirected file, the message about it on the screen.
SessionCase glyphCase() {
  SessionCase session;
  session.folder = "VGLYPHS";
  const std::string name = "\x01\x02\x03\x04\x05\x06\x0B\x0C\tA\x1B\x7F\xDBz";
  session.prepare = [name](const std::string& folderPath, std::string& batch) {
    writeText(folderPath + "/NAME.TXT", dosLines({name}));
    batch += "cd \\VGLYPHS\r\nC:\\TESTRUN.COM C:\\ADIINST.COM < NAME.TXT\r\ncd \\\r\n";
  };
  session.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "1");
    Screen screen;
    if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
      result.fail("no screen after the run (SCREEN.BIN)");
      return;
    }
    expectBackground(result, screen, 1);
    expectRow(result, screen,
              "File \x01\x02\x03\x04\x05\x06\x0B\x0C   A\x1B\x7F\xDBz does not exist!",
              {{0, 37, 7}});
  };
  return session;
}

}  // namespace

std::vector<SessionCase> videoSession() {
  const VideoCase cases[] = {
      {"V80X25", "03", true, 80, 25}, {"V40X25", "01", true, 40, 25},
      {"V80X50", "03L", true, 80, 50}, {"VMONO", "07", true, 80, 25},
      {"VGRAPH", "04", false, 0, 0},     {"VSHADOW", "03", true, 80, 25, true},
  };
  std::vector<SessionCase> session;
  for (const VideoCase& c : cases) session.push_back(videoCase(c));
  session.push_back(glyphCase());
  return session;
}

}  // namespace doscases
