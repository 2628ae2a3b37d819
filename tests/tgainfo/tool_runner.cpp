// Runs the real tgainfo binary for the tests and captures what it prints.
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "file_bytes.h"
#include "run_program.h"

namespace tgainfo_tests {

using namespace tools;

ToolResult runTool(const ToolRun& run) {
  test_support::ProgramCall call;
  call.program = run.binary;
  call.arguments = run.arguments;
  call.folder = run.directory.string();
  call.input = run.input;
  call.pipes = true;
  call.captureErrors = true;
  call.asNobody = run.asNobody;
  test_support::ProgramRun done = test_support::runProgram(call);
  ToolResult result{done.output, done.errors, done.exitCode};
  if (!run.errorsExpected && !result.errors.empty()) {
    ADD_FAILURE() << run.binary << " wrote to standard error:\n" << result.errors;
  }
  return result;
}

// Throws on failure, so a test does not go on without its input file.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (!writeFileBytes(path.string(), bytes)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace tgainfo_tests
