// Running a program under test with redirected standard input and output.
#include "run_program.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

std::string makeScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/adiinstall-test-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return "";
  return name.data();
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input) {
  std::string io = makeScratchFolder();
  std::string inputPath = io + "/input";
  std::string outputPath = io + "/output";
  std::ofstream(inputPath, std::ios::binary) << input;

  pid_t child = fork();
  if (child == 0) {
    int in = open(inputPath.c_str(), O_RDONLY);
    int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(outputPath, std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  unlink(inputPath.c_str());
  unlink(outputPath.c_str());
  rmdir(io.c_str());
  return run;
}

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
