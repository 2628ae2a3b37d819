// Running the Windows build of a program under Wine from the host tests: a program whose name
// ends in ".exe" is started through the Wine loader named by the environment variable WINE (the
// test script sets it, with the Wine prefix), and its CR LF line ends are read as LF.
#pragma once

#include <string>
#include <vector>

namespace windows_tests {

bool isWindowsProgram(const std::string& program);

// The words to execute: the program and its arguments, behind the Wine loader for a Windows
// program.
std::vector<std::string> programCommand(const std::string& program,
                                        const std::vector<std::string>& arguments);

// Text a Windows program wrote, with its CR LF line ends as LF. A line end without its CR is
// marked "[LF without CR]", so that a comparison with the expected text shows it.
std::string unixLineEnds(const std::string& text);

}  // namespace windows_tests
