// Running the Windows build of a program under Wine from the host tests.
#include "windows_program.h"

#include <cstdlib>

namespace windows_tests {

bool isWindowsProgram(const std::string& program) {
  return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

std::vector<std::string> programCommand(const std::string& program,
                                        const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  if (isWindowsProgram(program)) {
    const char* wine = std::getenv("WINE");
    words.push_back(wine != nullptr ? wine : "wine64");
  }
  words.push_back(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

std::string unixLineEnds(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines += "[LF without CR]";
    lines += text[i];
  }
  return lines;
}

}  // namespace windows_tests
