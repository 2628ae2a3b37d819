// Runs a program as a user would from a shell: in a given folder, standard input from a text,
// standard output captured.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  int exitCode;  // -1 when the program did not end normally
  std::string output;
};

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input);

// A fresh empty folder below the system's temporary folder.
std::string makeScratchFolder();

std::vector<std::string> folderEntries(const std::string& folder);
