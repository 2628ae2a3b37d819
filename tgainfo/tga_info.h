// The tgainfo program: name, open, header read, report, exit code.
#pragma once

namespace tgainfo {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBreak = 255;  // the break key at the prompt

// Runs the whole report for the first command-line argument, or, when argument is null, for a
// name typed at the prompt. Returns the exit code; all output has been written by then.
int runTgaInfo(const char* argument);

}  // namespace tgainfo
