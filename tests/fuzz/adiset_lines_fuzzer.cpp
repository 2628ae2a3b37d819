// Fuzz target: the adiset core in process on any driver file and any settings lines, with the
// installer's dialogue as its oracle. When adiset takes the lines, the dialogue given adiset's
// answers at its prompts must end well and leave the same file bytes, and the same lines given
// again must change nothing; when adiset refuses them, the file is as it was. An input is one
// byte choosing the driver (the sample multi-mode or single-mode driver with up to 15 patched
// bytes, or raw bytes of a length given in two bytes), then the settings lines.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "adi_set.h"
#include "console_device.h"
#include "driver_builder.h"
#include "harness/harness.h"
#include "harness_internal.h"
#include "image/driver_image.h"
#include "image/setting_table.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "adiset_lines_fuzzer: %s\n", what);
  std::abort();
}

struct SetRun {
  int exitCode;
  std::string screen;
  Bytes fileAfter;
};

SetRun runSet(const Bytes& file, const std::string& lines) {
  harness::terminalReset();
  harness::filesClear();
  harness::memoryClear();
  harness::fileStore("DRV.COM", file);
  harness::terminalScript(lines);
  std::string name = "adiset", driver = "DRV.COM";
  char* argv[] = {name.data(), driver.data()};
  adiset::resetSetState();
  SetRun run;
  run.exitCode = harness::runGuarded([&argv] { platform::consoleExit(adiset::setDriver(2, argv)); });
  run.screen = harness::terminalScreen().text;
  run.fileAfter = harness::fileContents("DRV.COM");
  return run;
}

Bytes decodeDriver(const std::uint8_t*& data, std::size_t& size) {
  auto take = [&]() -> std::uint8_t {
    if (size == 0) return 0;
    --size;
    return *data++;
  };
  std::uint8_t choice = take();
  if ((choice & 3) == 3) {
    std::size_t length = take();
    length = (length | static_cast<std::size_t>(take()) << 8) % 4400;
    Bytes file;
    while (file.size() < length && size > 0) file.push_back(take());
    return file;
  }
  Bytes file = tools::buildDriver((choice & 1) ? tools::sampleSingleModeDriver()
                                               : tools::sampleMultiModeDriver());
  for (int patches = choice >> 4; patches > 0; --patches) {
    std::size_t offset = take();
    offset = (offset | static_cast<std::size_t>(take()) << 8) % file.size();
    file[offset] = take();
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes file = decodeDriver(data, size);
  std::string lines(reinterpret_cast<const char*>(data), size);

  SetRun set = runSet(file, lines);
  check(set.exitCode == 0 || set.exitCode == 1, "adiset ended otherwise than with 0 or 1");
  if (set.exitCode != 0) {
    check(set.fileAfter == file, "a refusal changed the file");
    return 0;
  }
  check(set.fileAfter.size() == file.size(), "the file changed its length");

  // The answers adiset gave the dialogue's prompts, in the dialogue's order.
  std::string answers = "DRV.COM\n";
  for (const adiinstall::Setting& setting : adiinstall::kSettings) {
    if (adiinstall::settingEntry(setting) == adiinstall::kNotInLayout) continue;
    adiset::Answer answer = adiset::dialogueAnswer(setting);
    answers.append(answer.text, answer.length);
    answers += "\n";
  }
  harness::RunSetup dialogue;
  dialogue.fileName = "DRV.COM";
  dialogue.fileBytes = file;
  dialogue.answers = answers;
  dialogue.snapshotMemory = false;
  harness::RunResult r = harness::runProgram(dialogue);
  check(r.exitCode == 0, "the dialogue did not take adiset's answers");
  check(r.fileAfter == set.fileAfter, "the dialogue left other bytes than adiset");

  SetRun again = runSet(set.fileAfter, lines);
  check(again.exitCode == 0, "the same lines were refused the second time");
  check(again.fileAfter == set.fileAfter, "the same lines changed the file the second time");
  check(again.screen.find("no setting changes") != std::string::npos,
        "the same lines saved the file the second time");
  return 0;
}
