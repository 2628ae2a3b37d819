// libFuzzer target for tgainfo: any name, typed or given as the argument, under the host's or the
// DOS file system's name rules, and any file content. The tgainfo core runs in process on the
// scripted platform; its output must equal what a reference written here from the report rules
// expects: which name is opened, the error lines, and the header values as signed numbers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "tga_info.h"
#include "tga_names.h"

using namespace tgainfo;

namespace {

std::string upperCased(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

struct Reference {
  std::string openedName;  // the one name that holds the file
  bool hasExtension;
  bool fitsLimits;
};

// The name rules: drive "X:", directory up to the last "\" or "/", extension from the last dot
// after it, base name cut to the platform's limit. A name without an extension is tried with
// ".TGA", ".WIN" and ".PIX", then, where the rules give a short base name limit and the base name
// is longer, with its base name cut to that limit (not inside a UTF-8 character) and the three
// again: the file is put under the last of those names, so every one is tried before it opens.
Reference referenceName(const std::string& name, const NameRules& rules) {
  std::size_t drive = name.size() >= 2 && name[1] == ':' ? 2 : 0;
  std::size_t lastSeparator = name.find_last_of("\\/");
  std::size_t afterDirectory =
      lastSeparator == std::string::npos || lastSeparator < drive ? drive : lastSeparator + 1;
  std::size_t dot = name.find_last_of('.');
  bool hasExtension = dot != std::string::npos && dot >= afterDirectory;
  Reference r;
  r.hasExtension = hasExtension;
  r.fitsLimits = name.size() <= rules.nameLimit && afterDirectory - drive <= rules.directoryLimit;
  if (hasExtension) {
    r.openedName = name;
  } else {
    std::string base = name.substr(afterDirectory).substr(0, rules.baseNameLimit);
    if (rules.shortBaseNameLimit != 0 && base.size() > rules.shortBaseNameLimit) {
      std::size_t cut = rules.shortBaseNameLimit;
      while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
      if (cut > 0) base.resize(cut);
    }
    r.openedName = name.substr(0, afterDirectory) + base + ".PIX";
  }
  return r;
}

std::string line(const char* label, long value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s: %ld\n", label, value);
  return text;
}

std::string expectedReport(const std::string& name, const std::vector<std::uint8_t>& file,
                           int* exitCode) {
  *exitCode = 1;
  if (file.size() < 18) return "Error: invalid header in file " + name + "\n";
  auto byte = [&](int at) { return static_cast<long>(static_cast<std::int8_t>(file[at])); };
  auto word = [&](int at) {
    return static_cast<long>(static_cast<std::int16_t>(file[at] | file[at + 1] << 8));
  };
  static const char* const kTypeLines[12] = {
      "No image data included\n",
      "Image type: Uncompressed, Color-Mapped\n",
      "Image type: Uncompressed, RGB\n",
      "Image type: Uncompressed, Black and White\n",
      nullptr, nullptr, nullptr, nullptr, nullptr,
      "Image type: Run-Length Encoded, Color-Mapped\n",
      "Image type: Run-Length Encoded, RGB\n",
      "Image type: Compressed, Black and White\n"};
  std::string text = "Header information for " + name + "\n";
  if (file[2] < 12 && kTypeLines[file[2]] != nullptr) text += kTypeLines[file[2]];
  if (file[2] == 0) return text;
  *exitCode = 0;
  return text + line("Color map origin", word(3)) + line("Color map length", word(5)) +
         line("Color map size", byte(7)) + line("X-origin of image", word(8)) +
         line("Y-origin of image", word(10)) + line("Width of image", word(12)) +
         line("Height of image", word(14)) + line("Image pixel size", byte(16));
}

}  // namespace

// Input: one control byte (bit 0: typed at the prompt, bit 1: DOS name rules), the name up to the
// first zero byte, then the file's content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool typed = data[0] & 1;
  NameRules rules = data[0] & 2 ? fake::kDosNames : fake::kLongNames;
  std::string name;
  std::size_t at = 1;
  for (; at < size && data[at] != 0; ++at) {
    // A typed line ends at its line end; neither program takes a zero byte in a name.
    if (data[at] != '\n' && data[at] != '\r') name.push_back(static_cast<char>(data[at]));
  }
  std::vector<std::uint8_t> file(data + (at < size ? at + 1 : size), data + size);
  if (!typed && name.empty()) return 0;  // an empty argument is no argument

  fake::reset(rules);
  Reference reference = referenceName(upperCased(name), rules);
  fake::platform.files[reference.openedName] = file;
  if (typed) fake::platform.input = name + "\n";

  int exitCode = runTgaInfo(typed ? nullptr : name.c_str());

  int expectedExit = 1;
  std::string expected = typed ? "File name: " : "";
  if (!reference.fitsLimits) {
    // A typed line is kept as far as the room for a name goes; one cut there is reported by
    // what was kept, where names are UTF-8 without the start of a character the cut split.
    std::string kept = typed ? name.substr(0, kNameCapacity) : name;
    if (platform::kNamesAreUtf8 && kept.size() < name.size()) {
      std::size_t start = kept.size();
      while (start > 0 && kept.size() - start < 3 &&
             (static_cast<unsigned char>(kept[start - 1]) & 0xC0) == 0x80) {
        --start;
      }
      if (start > 0) {
        unsigned char first = static_cast<unsigned char>(kept[start - 1]);
        std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (kept.size() - (start - 1) < needed) kept.resize(start - 1);
      }
    }
    expected += reference.hasExtension || kept.size() != name.size()
                    ? "Error: cannot open file " + upperCased(kept) + "\n"
                    : "Error: cannot open file\n";
  } else {
    expected += expectedReport(reference.openedName, file, &expectedExit);
  }
  if (fake::platform.output != expected || exitCode != expectedExit) {
    std::fprintf(stderr, "name \"%s\", %zu file bytes: exit %d, expected %d\n--- got\n%s--- expected\n%s",
                 name.c_str(), file.size(), exitCode, expectedExit,
                 fake::platform.output.c_str(), expected.c_str());
    std::abort();
  }
  return 0;
}
