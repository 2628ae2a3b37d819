// Standard streams, arguments and name rules of the fake platform, for tgainfo's and adiinfo's
// cores; their files are in the store of memory_files.cpp.
#include "fake_platform.h"
#include "harness_internal.h"
#include "system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace fake {

Platform platform;

namespace {

bool outputLost = false;  // a write of output failed

}  // namespace

void reset(NameRules rules) {
  platform = Platform{};
  platform.rules = rules;
  forgetOpenFiles();
  outputLost = false;
}

}  // namespace fake

namespace platform {

using fake::platform;

NameRules nameRules() { return platform.rules; }

bool nameKeptWhole(const char*) { return true; }

bool writeOutput(const char* text, std::size_t length) {
  platform.output.append(text, length);
  platform.log.push_back("write " + std::string(text, length));
  if (platform.failWrites) fake::outputLost = true;
  return !platform.failWrites;
}

bool outputComplete() {
  platform.log.push_back("flush");
  return !fake::outputLost;
}

int readInput() {
  platform.log.push_back("input");
  if (platform.inputPosition == platform.input.size()) return kEndOfInput;
  return static_cast<unsigned char>(platform.input[platform.inputPosition++]);
}

const char* argument(int argc, char** argv, int index) {
  return index >= 0 && index + 1 < argc ? argv[index + 1] : nullptr;
}

void exitProgram(int) { std::abort(); }

}  // namespace platform
