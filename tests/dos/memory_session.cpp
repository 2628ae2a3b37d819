// The programs in memory blocks of chosen sizes (HOLE.COM leaves a hole of that many KiB below
// the rest of memory), with the environment that the guides assume: the session empties its
// environment and fills it to that size first. In the block that README.md and dos/README.TXT
// give as its need each program runs as usual; in a block one KiB smaller, and in the smallest
// block that DOS still loads its file into, it refuses with one line and errorlevel 1 and
// changes no file. DOS's free memory reads the same before and after.
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "dos_cases.h"
#include "tga_writer.h"

namespace doscases {

using namespace tools;

namespace {

// One row for each DOS program: its name as its .COM file and the guides give it, its command
// tail, its standard input, a line of its output when it runs, and whether it edits the driver
// DRV.COM as its input asks (a new vector, 6Ah: the answers in IN.TXT, the setting in SET.TXT),
// or leaves it as it is.
struct MemoryProgram {
  const char* name;
  const char* arguments;
  const char* input;
  const char* ranLine;
  bool editsDriver;
};

const MemoryProgram kPrograms[] = {
    {"ADIINST", "", "IN.TXT", "AutoCAD ADI driver was successfully modified!", true},
    {"ADIINFO", " DRV.COM", "IN.TXT", "DRV.COM: multi-mode driver", false},
    {"ADISET", " DRV.COM", "SET.TXT", "Interrupt vector: 60 -> 6A", true},
    {"TGAINFO", " PIC", "IN.TXT", "Header information for PIC.TGA", false},
};

const char* const kGuides[] = {"README.md", "dos/README.TXT"};

std::string guideText(const char* guide) {
  std::ifstream in(std::string(SOURCE_DIR) + "/" + guide);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program's need as a guide gives it: the line that names the program and then the KB, as a
// row of README.md's table ("| `ADIINST` | 20 KB |") or of dos/README.TXT's list
// ("  ADIINST  20 KB"); 0 when there is none.
int guideKiB(const std::string& text, const std::string& program) {
  std::regex row("^[ |`]*" + program + "[ |`]+([0-9]+) KB");
  std::istringstream lines(text);
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, row)) return std::stoi(match[1]);
  }
  return 0;
}

// The environment size the guides assume: "an environment of up to 256 bytes"; 0 when none.
int guideEnvironmentBytes(std::string text) {
  for (char& c : text) c = c == '\n' ? ' ' : c;
  std::smatch match;
  if (!std::regex_search(text, match, std::regex("environment of up to +([0-9]+) +bytes"))) return 0;
  return std::stoi(match[1]);
}

// The figure that both guides agree on, or 0 and why not.
int agreedFigure(const std::vector<int>& figures, const std::string& what, std::string* problem) {
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (figures[i] == 0) {
      *problem = std::string(kGuides[i]) + " gives no " + what;
      return 0;
    }
    if (figures[i] != figures[0]) {
      *problem = std::string(kGuides[0]) + " gives " + std::to_string(figures[0]) + ", " +
                 kGuides[i] + " " + std::to_string(figures[i]) + " as the " + what;
      return 0;
    }
  }
  return figures[0];
}

// Environment variables, each "NAME=value" and its zero, that fill exactly bytes (at least 7;
// the check of the environment tells a smaller size).
std::vector<std::string> paddingVariables(int bytes) {
  std::vector<std::string> variables;
  for (int n = 1; bytes >= 7; ++n) {
    std::string name = "PAD" + std::to_string(n) + "=";
    int value = std::min(80, bytes - static_cast<int>(name.size()) - 1);
    // Leave enough for the next variable's name, its zero and one character.
    int left = bytes - static_cast<int>(name.size()) - value - 1;
    if (left > 0 && left < 8) value -= 8 - left;
    variables.push_back(name + std::string(value, 'x'));
    bytes -= static_cast<int>(variables.back().size()) + 1;
  }
  return variables;
}

std::uint64_t fileSize(const std::string& path) { return readFile(path).size(); }

// The holes a program is run in: refused in the smallest that DOS still loads its file into (a
// KiB above the file's size: DOS adds the environment's copy and some room) and in one KiB less
// than its need, run in its need.
struct Hole {
  int kib;
  bool fits;
};

std::vector<Hole> holesFor(int needKiB, std::uint64_t fileBytes) {
  std::vector<Hole> holes;
  int smallest = static_cast<int>((fileBytes + 1023) / 1024) + 1;
  if (smallest < needKiB - 1) holes.push_back({smallest, false});
  holes.push_back({needKiB - 1, false});
  holes.push_back({needKiB, true});
  return holes;
}

SessionCase programCase(const MemoryProgram& program, int needKiB, const std::string& problem) {
  SessionCase session;
  session.folder = program.name;
  DriverDescription driver = sampleMultiModeDriver();
  session.prepare = [=](const std::string& folderPath, std::string& batch) {
    if (needKiB == 0) return;
    writeFile(folderPath + "/DRV.COM", driverImage(driver));
    // The name, a new vector, then Enter at every further prompt.
    std::vector<std::string> answers = {"DRV.COM", "6a"};
    answers.resize(40);
    writeText(folderPath + "/IN.TXT", dosLines(answers));
    writeText(folderPath + "/SET.TXT", dosLines({"Interrupt vector: 6a"}));
    Bytes image = tools::encodeTgaHeader(tools::distinctHeader(2));
    image.resize(image.size() + 40, 0x5A);
    writeFile(folderPath + "/PIC.TGA", image);
    std::string& runs = batch;
    runs += "cd \\" + std::string(program.name) + "\r\n";
    for (const Hole& hole : holesFor(needKiB, fileSize(folderPath + "/../" + program.name + ".COM"))) {
      std::string kib = std::to_string(hole.kib);
      // The runs that fit come last, so that DRV.COM is still the original for those that do
      // not; KEPT.COM keeps what they left.
      if (hole.fits) runs += "copy DRV.COM KEPT.COM > NUL\r\n";
      runs += "C:\\HOLE.COM " + kib + " C:\\" + program.name + ".COM" + program.arguments +
              " < " + program.input + " > OUT" + kib + ".TXT\r\nren EXIT.TXT EXIT" + kib +
              ".TXT\r\n";
    }
    runs += "cd \\\r\n";
  };
  session.check = [=](const std::string& folderPath, CaseResult& result) {
    if (needKiB == 0) {
      result.fail(problem);
      return;
    }
    DriverDescription edited = driver;
    edited.vectorNumber = 0x6A;
    for (const Hole& hole : holesFor(needKiB, fileSize(folderPath + "/../" + program.name + ".COM"))) {
      std::string kib = std::to_string(hole.kib);
      std::string what = "in " + kib + " KiB: ";
      std::string output = readText(folderPath + "/OUT" + kib + ".TXT");
      result.expectEqual(what + "exit code", readText(folderPath + "/EXIT" + kib + ".TXT"),
                         hole.fits ? "0" : "1");
      if (!hole.fits) {
        result.expectEqual(what + "output", output,
                           std::string("Not enough memory to run ") + program.name + ".\r\n");
        continue;
      }
      result.expectBytes(what + "DRV.COM before", readFile(folderPath + "/KEPT.COM"),
                         driverImage(driver));
      result.expectBytes(what + "DRV.COM", readFile(folderPath + "/DRV.COM"),
                         driverImage(program.editsDriver ? edited : driver));
      if (output.find(std::string(program.ranLine) + "\r\n") == std::string::npos) {
        result.fail(what + "no line \"" + program.ranLine + "\" in: " + output);
      }
    }
  };
  return session;
}

// The environment emptied of DOSBox's variables and filled to the size the guides assume, for
// the rest of the session; the check reads it back.
SessionCase environmentCase(int environmentBytes) {
  SessionCase session;
  session.folder = "ENV";
  session.prepare = [=](const std::string&, std::string& batch) {
    batch += "set PATH=\r\nset COMSPEC=\r\nset BLASTER=\r\n";
    for (const std::string& variable : paddingVariables(environmentBytes)) {
      batch += "set " + variable + "\r\n";
    }
    batch += "set > C:\\ENV\\SET.TXT\r\n";
  };
  session.check = [=](const std::string& folderPath, CaseResult& result) {
    // Each variable takes its line's characters and a zero.
    std::istringstream lines(readText(folderPath + "/SET.TXT"));
    int bytes = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      bytes += static_cast<int>(line.size()) + 1;
    }
    result.expectEqual("environment bytes", std::to_string(bytes), std::to_string(environmentBytes));
  };
  return session;
}

}  // namespace

std::vector<SessionCase> memorySession() {
  std::vector<SessionCase> session;
  std::vector<std::string> texts;
  for (const char* guide : kGuides) texts.push_back(guideText(guide));
  std::string environmentProblem;
  std::vector<int> environments;
  for (const std::string& text : texts) environments.push_back(guideEnvironmentBytes(text));
  int environmentBytes = agreedFigure(environments, "environment size", &environmentProblem);
  if (environmentBytes != 0) session.push_back(environmentCase(environmentBytes));

  // MEM from here on runs with that environment too (and without a PATH).
  SessionCase before;
  before.folder = "MEMFIRST";
  before.prepare = [](const std::string&, std::string& batch) {
    batch += "Z:\\MEM.COM > C:\\MEMFIRST\\MEM.TXT\r\n";
  };
  before.check = [](const std::string& folderPath, CaseResult& result) {
    if (readText(folderPath + "/MEM.TXT").find("free") == std::string::npos) {
      result.fail("MEM printed no free memory");
    }
  };
  session.push_back(before);

  for (const MemoryProgram& program : kPrograms) {
    std::vector<int> figures;
    for (const std::string& text : texts) figures.push_back(guideKiB(text, program.name));
    std::string problem;
    int needKiB = agreedFigure(figures, std::string("memory figure for ") + program.name, &problem);
    if (environmentBytes == 0) {
      needKiB = 0;
      problem = environmentProblem;
    }
    session.push_back(programCase(program, needKiB, problem));
  }

  SessionCase after;
  after.folder = "MEMLAST";
  after.prepare = [](const std::string&, std::string& batch) {
    batch += "Z:\\MEM.COM > C:\\MEMLAST\\MEM.TXT\r\n";
  };
  after.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("MEM after the runs", readText(folderPath + "/MEM.TXT"),
                       readText(folderPath + "/../MEMFIRST/MEM.TXT"));
  };
  session.push_back(after);
  return session;
}

}  // namespace doscases
