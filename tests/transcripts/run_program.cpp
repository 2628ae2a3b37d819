// Running a program under test with redirected standard input and output.
#include "run_program.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "windows_program.h"

namespace transcripts {

using windows_tests::isWindowsProgram;

namespace {

// In a forked child: replaces it with the program; exit code 127 when that fails.
[[noreturn]] void execProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // The pointers in argv lead into the strings of words, so words must stay alive and unchanged
  // until execv; the closing null pointer marks the end of the list.
  std::vector<std::string> words = windows_tests::programCommand(program, arguments);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

// mkdtemp replaces the six X's in place, so the pattern is copied into a writable, NUL-terminated
// buffer. The result is empty when no folder could be made; the caller removes the folder.
std::string makeScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/adiinstall-test-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return "";
  return name.data();
}

// Files instead of pipes let the child write any amount while the parent only waits, and its input
// ends after the given text. A failed setup shows as exit code 126, a failed exec as 127.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input) {
  std::string io = makeScratchFolder();
  std::string inputPath = io + "/input";
  std::string outputPath = io + "/output";
  std::ofstream(inputPath, std::ios::binary) << input;

  pid_t child = fork();
  if (child == 0) {
    // Both files are opened before chdir, since a relative TMPDIR would make their paths lead
    // elsewhere afterwards.
    int in = open(inputPath.c_str(), O_RDONLY);
    int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    execProgram(program, arguments);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(outputPath, std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  if (isWindowsProgram(program)) run.output = windows_tests::unixLineEnds(run.output);
  unlink(inputPath.c_str());
  unlink(outputPath.c_str());
  rmdir(io.c_str());
  return run;
}

// Sorted because readdir promises no order; a folder that cannot be opened gives an empty list.
std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// When a pipe cannot be made, the returned run keeps pid -1 and both handles at -1.
LiveRun startLive(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder, const LiveOptions& options) {
  LiveRun run;
  run.windowsProgram = isWindowsProgram(program);
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return run;
  run.pid = fork();
  if (run.pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The child must drop its copy of in[1], or its standard input would not end when finishLive
    // closes the parent's.
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    if (options.nonBlockingInput) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    if (options.closeStandardError) close(STDERR_FILENO);
    // An ignored signal stays ignored across execv, which is why this can be set here, before the
    // program starts.
    for (int signalNumber : options.ignoredSignals) signal(signalNumber, SIG_IGN);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execProgram(program, arguments);
  }
  close(in[0]);
  // While the parent held this write end, read would find no end of output after the child's exit.
  close(out[1]);
  run.input = in[1];
  run.output = out[0];
  return run;
}

bool sendInput(LiveRun& run, const std::string& text) {
  return write(run.input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// The text must stand at the very end of what has been read so far. Only polls that time out add
// to the wait, so output that keeps coming extends it.
bool readUntil(LiveRun& run, const std::string& text) {
  for (int waited = 0; waited < 10000;) {
    if (run.screen.size() >= text.size() &&
        run.screen.compare(run.screen.size() - text.size(), text.size(), text) == 0) {
      return true;
    }
    pollfd p{run.output, POLLIN, 0};
    if (poll(&p, 1, 100) == 0) {
      waited += 100;
      continue;
    }
    char block[4096];
    ssize_t got = read(run.output, block, sizeof block);
    if (got <= 0) return false;
    run.written.append(block, static_cast<std::size_t>(got));
    // All of written is converted again each time, because a CR LF pair may be split between two
    // reads.
    run.screen = run.windowsProgram ? windows_tests::unixLineEnds(run.written) : run.written;
  }
  return false;
}

// Closing the input first lets a program waiting for an answer see the end; draining the output
// before waitpid keeps it from blocking on a full pipe.
int finishLive(LiveRun& run) {
  close(run.input);
  readUntil(run, std::string(1, '\0'));  // the whole output: no output ends in a NUL
  close(run.output);
  int status = 0;
  waitpid(run.pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace transcripts
