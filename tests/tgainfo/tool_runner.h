// Runs the real tgainfo binary for the tests (test_support::runProgram, on pipes): arguments,
// standard input, working directory and, optionally, the unprivileged user; captures standard
// output, standard error and the exit code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "tga_header.h"

namespace tgainfo_tests {

using test_support::ScratchFolder;

struct ToolRun {
  std::vector<std::string> arguments;
  std::string input;  // standard input, ended after these bytes
  std::filesystem::path directory;
  std::string binary = TGAINFO_BINARY;
  bool asNobody = false;  // through setpriv as user and group 65534, when the tests run as root
  // tgainfo writes nothing to standard error; anything there (a sanitizer's report, say) fails
  // the test unless the program run is another one.
  bool errorsExpected = false;
};

struct ToolResult {
  std::string output;
  std::string errors;
  int exitCode;  // the exit status, or minus the signal that ended the program
};

ToolResult runTool(const ToolRun& run);

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tgainfo_tests
