// ADIINST.COM and ADIINFO.COM in DOSBox on files that DOS must not let them change or mistake
// for others: a driver rewritten from outside while the dialogue waits (DOSBox shares its folders
// with the host), names that DOS would cut to another file's 8.3 name, a file with the
// read-only attribute on a FAT disk image, and a driver on a CD-ROM drive. The FreeDOS tests run
// the cases on drive C: as the session guards-c (tests/freedos/run.sh).
#include "dos_cases.h"

namespace doscases {

namespace {

const std::string kMissingTail = "Please re-run this program with a different driver name.";

Bytes multiModeFile() { return buildDriver(sampleMultiModeDriver()); }

// The multi-mode driver storing another vector, as the installer saves it after that answer.
Bytes driverWithVector(std::uint8_t vector) {
  DriverDescription d = sampleMultiModeDriver();
  d.vectorNumber = vector;
  return buildDriver(d);
}

bool hasLine(const std::vector<std::string>& all, const std::string& line) {
  for (const std::string& l : all) {
    if (l == line) return true;
  }
  return false;
}

void expectLine(CaseResult& result, const std::string& path, const std::string& line) {
  if (!hasLine(textLines(readText(path)), line)) result.fail("no line \"" + line + "\" in " + path);
}

void expectScreenRow(CaseResult& result, const std::string& folderPath, const std::string& row) {
  Screen screen;
  if (!loadScreen(folderPath + "/SCREEN.BIN", &screen)) {
    result.fail("no screen after the run (SCREEN.BIN)");
    return;
  }
  for (int r = 0; r < 25; ++r) {
    if (screen.row(r) == row) return;
  }
  result.fail("no screen row \"" + row + "\"");
}

// The multi-mode driver as DRV.COM, typed at the keyboard: the name, the vector 61, then, at the
// AutoCAD menu, DRV.COM rewritten with SWAP.BIN, and Enter at the other 26 prompts. The save
// must find the file as it was loaded: a file rewritten with other bytes, or cut shorter, is
// refused ("I/O error", errorlevel 1, the file as it was rewritten); one rewritten with its own
// bytes is saved.
SessionCase rewrittenCase(const std::string& folder, const Bytes& swap, bool saved) {
  SessionCase session;
  session.folder = folder;
  session.prepare = [folder, swap](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DRV.COM", multiModeFile());
    writeFile(folderPath + "/SWAP.BIN", swap);
    std::vector<std::uint16_t> keys = typed("DRV.COM");
    keys.push_back(kEnterKey);
    std::vector<std::uint16_t> vector = typed("61");
    keys.insert(keys.end(), vector.begin(), vector.end());
    keys.push_back(kEnterKey);
    keys.push_back(kRewriteMarker);
    keys.insert(keys.end(), 26, kEnterKey);
    writeFile(folderPath + "/KEYS.BIN", keyFile(keys));
    batch += "cd \\" + folder + "\r\nC:\\TESTRUN.COM C:\\ADIINST.COM\r\ncd \\\r\n";
  };
  session.check = [swap, saved](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), saved ? "0" : "1");
    result.expectBytes("DRV.COM", readFile(folderPath + "/DRV.COM"),
                       saved ? driverWithVector(0x61) : swap);
    expectScreenRow(result, folderPath,
                    saved ? "AutoCAD ADI driver was successfully modified!" : "I/O error");
  };
  return session;
}

// A run with its answers in IN.TXT and its output in OUT.TXT, files of the folder that it must
// leave as they are, the exit code and a line the output must hold.
struct RedirectedRun {
  std::string folder;
  std::vector<std::pair<std::string, Bytes>> files;
  std::string command;  // the program and its arguments, run with TESTRUN
  std::vector<std::string> answers;
  std::string exitCode;
  std::string line;
  std::string before;  // batch lines before and after the run (mounts)
  std::string after;
};

SessionCase redirectedCase(const RedirectedRun& run) {
  SessionCase session;
  session.folder = run.folder;
  session.prepare = [run](const std::string& folderPath, std::string& batch) {
    for (const auto& file : run.files) {
      if (file.first.find('/') != std::string::npos) {
        makeFolder(folderPath + "/" + file.first.substr(0, file.first.find('/')));
      }
      writeFile(folderPath + "/" + file.first, file.second);
    }
    writeText(folderPath + "/IN.TXT", dosLines(run.answers));
    batch += "cd \\" + run.folder + "\r\n" + run.before + "C:\\TESTRUN.COM " + run.command +
             " < IN.TXT > OUT.TXT\r\n" + run.after + "cd \\\r\n";
  };
  session.check = [run](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), run.exitCode);
    expectLine(result, folderPath + "/OUT.TXT", run.line);
    for (const auto& file : run.files) {
      result.expectBytes(file.first, readFile(folderPath + "/" + file.first), file.second);
    }
  };
  return session;
}

// Answers of a whole multi-mode dialogue after the name: the vector 61, Enter at the rest.
std::vector<std::string> dialogue(const std::string& name) {
  std::vector<std::string> answers = {name, "61"};
  answers.resize(28);
  return answers;
}

std::string missing(const std::string& name) { return "File " + name + " does not exist!"; }

// Names with a part longer than DOS's 8.3, which DOS would cut to the name of the file beside
// them: refused as missing, that file untouched.
std::vector<SessionCase> longNameCases() {
  const Bytes driver = multiModeFile();
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"DRIVER12.COM", driver}, {"MXDRVR.COM", driver}, {"LONGFOLD/DRV.COM", driver}};
  std::vector<SessionCase> cases;
  const struct {
    const char* folder;
    const char* name;
  } installs[] = {
      {"LONGBASE", "DRIVER123.COM"},       // base name of 9
      {"LONGBAS2", "DRIVER123"},           // ... and with ".com" appended
      {"LONGEXT", "MXDRVR.COMX"},          // extension of 4
      {"LONGDIR", "LONGFOLDER\\DRV.COM"},  // a folder of 10
      {"TWODOTS", "MXDRVR.COM.X"},         // no 8.3 name holds two dots
  };
  for (const auto& c : installs) {
    cases.push_back(redirectedCase({c.folder, files, "C:\\ADIINST.COM", dialogue(c.name), "1",
                                    missing(c.name), "", ""}));
  }
  cases.push_back(redirectedCase({"LONGINFO", files, "C:\\ADIINFO.COM DRIVER123.COM", {}, "1",
                                  "DRIVER123.COM: does not exist", "", ""}));
  cases.push_back(redirectedCase({"LONGINF2", files, "C:\\ADIINFO.COM LONGFOLDER\\DRV.COM", {},
                                  "1", "LONGFOLDER\\DRV.COM: does not exist", "", ""}));
  return cases;
}

// A 1.44 MB FAT12 floppy image holding one file in its root folder, with the given attribute,
// in consecutive clusters from cluster 2.
constexpr std::size_t kSector = 512;
constexpr std::size_t kFirstDataSector = 33;  // boot sector, 2 FATs of 9, 14 root folder sectors

Bytes floppyImage(const std::string& name83, const Bytes& file, std::uint8_t attribute) {
  Bytes image(2880 * kSector, 0);
  const std::uint8_t boot[] = {0xEB, 0x3C, 0x90, 'A', 'D', 'I', 'T', 'E', 'S', 'T', ' ',
                               0x00, 0x02,        // bytes per sector
                               0x01,              // sectors per cluster
                               0x01, 0x00,        // reserved sectors
                               0x02,              // FATs
                               0xE0, 0x00,        // root folder entries
                               0x40, 0x0B,        // sectors
                               0xF0,              // media
                               0x09, 0x00,        // sectors per FAT
                               0x12, 0x00, 0x02, 0x00};  // sectors per track, heads
  std::copy(std::begin(boot), std::end(boot), image.begin());
  image[510] = 0x55;
  image[511] = 0xAA;
  std::size_t clusters = (file.size() + kSector - 1) / kSector;
  for (int fat = 0; fat < 2; ++fat) {
    std::uint8_t* table = image.data() + (1 + fat * 9) * kSector;
    auto set = [table](std::size_t cluster, std::uint16_t value) {
      std::size_t at = cluster * 3 / 2;
      if (cluster % 2 == 0) {
        table[at] = static_cast<std::uint8_t>(value);
        table[at + 1] = static_cast<std::uint8_t>((table[at + 1] & 0xF0) | (value >> 8));
      } else {
        table[at] = static_cast<std::uint8_t>((table[at] & 0x0F) | (value << 4));
        table[at + 1] = static_cast<std::uint8_t>(value >> 4);
      }
    };
    set(0, 0xFF0);
    set(1, 0xFFF);
    for (std::size_t i = 0; i < clusters; ++i) {
      set(2 + i, i + 1 == clusters ? 0xFFF : static_cast<std::uint16_t>(3 + i));
    }
  }
  std::uint8_t* entry = image.data() + 19 * kSector;
  for (std::size_t i = 0; i < 11; ++i) entry[i] = static_cast<std::uint8_t>(name83[i]);
  entry[11] = attribute;
  entry[25] = 0x52;  // a date in 2021 (bits 9-15: years from 1980), January 1st
  entry[24] = 0x21;
  entry[26] = 2;     // first cluster
  for (int i = 0; i < 4; ++i) entry[28 + i] = static_cast<std::uint8_t>(file.size() >> (8 * i));
  std::copy(file.begin(), file.end(), image.begin() + kFirstDataSector * kSector);
  return image;
}

Bytes fileInImage(const Bytes& image, std::size_t size) {
  if (image.size() < kFirstDataSector * kSector + size) return {};
  auto start = image.begin() + kFirstDataSector * kSector;
  return Bytes(start, start + static_cast<std::ptrdiff_t>(size));
}

// DRV.COM on a floppy image mounted as A:, with the read-only attribute (21h with the archive
// bit) or without it (20h): a whole dialogue on A:DRV.COM is refused at the name as for a
// missing file, the file unchanged, where the attribute is set, and edits it where it is not.
SessionCase floppyCase(const std::string& folder, std::uint8_t attribute) {
  SessionCase session;
  session.folder = folder;
  const bool readOnly = (attribute & 1) != 0;
  session.prepare = [folder](const std::string& folderPath, std::string& batch) {
    (void)folderPath;
    writeText(folderPath + "/IN.TXT", dosLines(dialogue("A:DRV.COM")));
    batch += "cd \\" + folder + "\r\nimgmount a C:\\" + folder +
             "\\DISK.IMG -t floppy\r\nC:\\TESTRUN.COM C:\\ADIINST.COM < IN.TXT > OUT.TXT\r\n"
             "imgmount -u a\r\ncd \\\r\n";
  };
  session.check = [readOnly](const std::string& folderPath, CaseResult& result) {
    result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), readOnly ? "1" : "0");
    expectLine(result, folderPath + "/OUT.TXT",
               readOnly ? missing("A:DRV.COM") : "AutoCAD ADI driver was successfully modified!");
    Bytes original = multiModeFile();
    result.expectBytes("A:DRV.COM",
                       fileInImage(readFile(folderPath + "/DISK.IMG"), original.size()),
                       readOnly ? original : driverWithVector(0x61));
  };
  // The image is written before the session, with the folder.
  auto prepare = session.prepare;
  session.prepare = [prepare, attribute](const std::string& folderPath, std::string& batch) {
    writeFile(folderPath + "/DISK.IMG", floppyImage("DRV     COM", multiModeFile(), attribute));
    prepare(folderPath, batch);
  };
  return session;
}

// DRV.COM on a folder mounted as a CD-ROM drive (D:): refused at the name as for a missing
// file; ADIINFO still reports it.
std::vector<SessionCase> cdRomCases() {
  std::vector<SessionCase> cases;
  const Bytes driver = multiModeFile();
  for (bool install : {true, false}) {
    SessionCase session;
    session.folder = install ? "CDROM" : "CDROMINF";
    std::string folder = session.folder;
    session.prepare = [folder, install, driver](const std::string& folderPath, std::string& batch) {
      makeFolder(folderPath + "/CD");
      writeFile(folderPath + "/CD/DRV.COM", driver);
      writeText(folderPath + "/IN.TXT", dosLines(dialogue("D:DRV.COM")));
      batch += "cd \\" + folder + "\r\nmount d \"" + folderPath + "/CD\" -t cdrom\r\n" +
               "C:\\TESTRUN.COM " + (install ? "C:\\ADIINST.COM" : "C:\\ADIINFO.COM D:DRV.COM") +
               " < IN.TXT > OUT.TXT\r\nmount -u d\r\ncd \\\r\n";
    };
    session.check = [install, driver](const std::string& folderPath, CaseResult& result) {
      result.expectEqual("exit code", readText(folderPath + "/EXIT.TXT"), install ? "1" : "0");
      expectLine(result, folderPath + "/OUT.TXT",
                 install ? missing("D:DRV.COM") : "Interrupt vector: 60");
      result.expectBytes("CD/DRV.COM", readFile(folderPath + "/CD/DRV.COM"), driver);
    };
    cases.push_back(session);
  }
  return cases;
}

}  // namespace

std::vector<SessionCase> fileGuardSession(bool mountedDrives) {
  std::vector<SessionCase> session;
  Bytes original = multiModeFile();
  session.push_back(rewrittenCase("REPLACED", buildDriver(sampleSingleModeDriver()), false));
  session.push_back(rewrittenCase("CHANGED", driverWithVector(0x62), false));
  session.push_back(
      rewrittenCase("SHORTER", Bytes(original.begin(), original.begin() + 2000), false));
  session.push_back(rewrittenCase("REWRITE", original, true));
  for (SessionCase& c : longNameCases()) session.push_back(c);
  if (!mountedDrives) return session;
  session.push_back(floppyCase("READONLY", 0x21));
  session.push_back(floppyCase("WRITABLE", 0x20));
  for (SessionCase& c : cdRomCases()) session.push_back(c);
  return session;
}

}  // namespace doscases
