// The programs run in memory blocks too small for them (HOLE.COM leaves a hole of a chosen size
// below the rest of memory): each refuses with one line and errorlevel 1, changes no file, and
// DOS's free memory reads the same afterwards; in a block just large enough each runs as usual.
#include "dos_cases.h"
#include "tga_writer.h"

namespace doscases {

using namespace tools;

namespace {

enum class Program { adiinstall, tgainfo, adiinfo, adiset };

struct MemoryCase {
  std::string folder;
  int holeKiB;
  Program program;
  bool fits;
};

const char* comName(Program program) {
  switch (program) {
    case Program::adiinstall: return "ADIINST";
    case Program::tgainfo: return "TGAINFO";
    case Program::adiinfo: return "ADIINFO";
    case Program::adiset: return "ADISET";
  }
  return "";
}

const std::string kSuccessLine = "AutoCAD ADI driver was successfully modified!";

SessionCase memoryCase(const MemoryCase& c) {
  SessionCase session;
  session.folder = c.folder;
  DriverDescription driver = sampleMultiModeDriver();
  session.prepare = [c, driver](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.COM", driverImage(driver));
    // The name, a new vector, then Enter at every further prompt.
    std::vector<std::string> answers = {"DRV.COM", "6a"};
    answers.resize(40);
    writeText(folderPath + "/IN.TXT", dosLines(answers));
    writeText(folderPath + "/SET.TXT", dosLines({"Interrupt vector: 6a"}));
    Bytes image = tools::encodeTgaHeader(tools::distinctHeader(2));
    image.resize(image.size() + 40, 0x5A);
    writeFile(folderPath + "/PIC.TGA", image);
    std::string program = std::string("C:\\") + comName(c.program) + ".COM" +
                          (c.program == Program::tgainfo   ? " PIC"
                           : c.program == Program::adiinfo ? " DRV.COM"
                           : c.program == Program::adiset  ? " DRV.COM"
                                                           : "");
    const char* input = c.program == Program::adiset ? "SET.TXT" : "IN.TXT";
    batch += "cd \\" + c.folder + "\r\nC:\\HOLE.COM " + std::to_string(c.holeKiB) + " " +
             program + " < " + input + " > OUT.TXT\r\ncd \\\r\n";
  };
  session.check = [c, driver](const std::string& folderPath, CaseResult& result) {
    std::string output = readText(folderPath + "/OUT.TXT");
    Bytes file = readFile(folderPath + "/DRV.COM");
    if (!c.fits) {
      result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "1");
      result.expectEqual("output", output,
                         std::string("Not enough memory to run ") + comName(c.program) + ".\r\n");
      result.expectBytes("DRV.COM", file, driverImage(driver));
      return;
    }
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), "0");
    if (c.program == Program::adiinstall || c.program == Program::adiset) {
      DriverDescription edited = driver;
      edited.vectorNumber = 0x6A;
      result.expectBytes("DRV.COM", file, driverImage(edited));
      const std::string& line =
          c.program == Program::adiset ? std::string("Interrupt vector: 60 -> 6A") : kSuccessLine;
      if (output.find(line) == std::string::npos) result.fail("no line " + line + ": " + output);
    } else if (c.program == Program::tgainfo &&
               output.find("Header information for PIC.TGA\r\n") != 0) {
      result.fail("no report: " + output);
    } else if (c.program == Program::adiinfo &&
               output.find("DRV.COM: multi-mode driver\r\n") != 0) {
      result.fail("no report: " + output);
    }
  };
  return session;
}

}  // namespace

std::vector<SessionCase> memorySession() {
  std::vector<SessionCase> session;
  SessionCase before;
  before.folder = "MEMFIRST";
  before.prepare = [](const std::string&, std::string& batch) {
    batch += "mem > C:\\MEMFIRST\\MEM.TXT\r\n";
  };
  before.check = [](const std::string& folderPath, CaseResult& result) {
    if (readText(folderPath + "/MEM.TXT").find("free") == std::string::npos) {
      result.fail("MEM printed no free memory");
    }
  };
  session.push_back(before);
  // Holes from the fault's range (ADIINST hung in 13 to 17 KiB), each below the program's need,
  // and holes above it: ADIINST needs 24,720 bytes and runs in 25 KiB; TGAINFO, with the
  // screen and the line editor, runs in 12 KiB; ADIINFO needs 13,888 bytes (its second read of a driver, to
  // compare, among them) and runs in 14 KiB,
  // not in 13 (the hole also holds the environment and memory control blocks DOS makes for the
  // program). (A smaller hole than 7 KiB cannot even hold TGAINFO's file: DOS refuses to start
  // it; ADIINST's own file, 13.5 KiB, no longer loads into 14 KiB.)
  const MemoryCase cases[] = {
      {"ADI15", 15, Program::adiinstall, false}, {"ADI16", 16, Program::adiinstall, false},
      {"ADI25", 25, Program::adiinstall, true},  {"TGA8", 8, Program::tgainfo, false},
      {"TGA12", 12, Program::tgainfo, true},     {"INFO13", 13, Program::adiinfo, false},
      {"INFO14", 14, Program::adiinfo, true},   {"SET31", 31, Program::adiset, false},
      {"SET32", 32, Program::adiset, true},
  };
  for (const MemoryCase& c : cases) session.push_back(memoryCase(c));
  SessionCase after;
  after.folder = "MEMLAST";
  after.prepare = [](const std::string&, std::string& batch) {
    batch += "mem > C:\\MEMLAST\\MEM.TXT\r\n";
  };
  after.check = [](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("MEM after the runs", readText(folderPath + "/MEM.TXT"),
                       readText(folderPath + "/../MEMFIRST/MEM.TXT"));
  };
  session.push_back(after);
  return session;
}

}  // namespace doscases
