// Both programs on a terminal (a pseudo-terminal without echo): names holding 8-bit control
// bytes are shown inert, in the form "\x9B", so that a name cannot clear the screen or set the
// terminal's colours.
#include <string>

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "run_program.h"
#include "scratch_folder.h"

using namespace test_support;

namespace {

// Runs the program with the terminal as its standard handles, types input, and returns all it
// wrote.
std::string runOnTerminal(const char* program, const std::vector<std::string>& arguments,
                          const std::string& folder, const std::string& input) {
  struct termios modes {};
  cfmakeraw(&modes);
  modes.c_lflag |= ICANON | ISIG;  // lines as typed, no echo
  modes.c_iflag |= ICRNL;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, &modes, nullptr);
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  if (pid < 0) return "forkpty failed";
  if (!input.empty() && write(master, input.data(), input.size()) < 0) return "write failed";
  std::string output;
  char block[4096];
  for (;;) {
    ssize_t got = read(master, block, sizeof block);
    if (got <= 0) break;  // EIO once the program has ended
    output.append(block, static_cast<std::size_t>(got));
  }
  close(master);
  waitpid(pid, nullptr, 0);
  return output;
}

TEST(TerminalText, EightBitControlsInNamesAreShownInert) {
  ScratchFolder scratch;
  const std::string folder = scratch.text();
  const struct {
    const char* what;
    const char* program;
    std::vector<std::string> arguments;
    std::string input;
    std::string shown;
  } cases[] = {
      {"tgainfo, an argument", TGAINFO_PATH, {"x\x9b" "2J\x9bHLOOKS-CLEAN.tga"}, "",
       "Error: cannot open file X\\x9B2J\\x9BHLOOKS-CLEAN.TGA"},
      {"tgainfo, a typed name in UTF-8", TGAINFO_PATH, {}, "\xc2\x9b" "2J\xc3\xa9.tga\n",
       "Error: cannot open file \\xC2\\x9B2J\xc3\xa9.TGA"},
      {"adiinstall, a typed name", ADIINSTALL_PATH, {}, "C1-\x9b" "31mRED\xc2\x9b" "7mINV\n",
       "File C1-\\x9B31mRED\\xC2\\x9B7mINV does not exist!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string output = runOnTerminal(c.program, c.arguments, folder, c.input);
    EXPECT_NE(output.find(c.shown), std::string::npos) << output;
    EXPECT_EQ(output.find('\x9b'), std::string::npos) << "a raw CSI byte";
    EXPECT_EQ(output.find("\xc2\x9b"), std::string::npos) << "a raw UTF-8 CSI";
  }
}

}  // namespace
