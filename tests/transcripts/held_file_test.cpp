// The driver file on a POSIX host, beside other programs: a file that no one may write is not
// taken, even by root; a record or OFD lock of another program keeps the file from the run; and
// the save goes to the file found at the start, also when a match regardless of case found it
// and a file of the name as typed appears meanwhile.
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver_builder.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "transcript_cases.h"

using namespace tools;
using namespace test_support;
using namespace transcripts;

namespace {

class HeldFile : public testing::Test {
 protected:
  void SetUp() override {
    folder = scratch.text();
    driver = buildDriver(sampleMultiModeDriver());
    edited = driver;
    edited[0x0910] = 0x61;
  }
  ScratchFolder scratch;
  std::string folder;
  std::vector<std::uint8_t> driver;
  std::vector<std::uint8_t> edited;
};

// Root may write any file, but a driver that no one may write is read-only, as on DOS.
TEST_F(HeldFile, FileThatNoOneMayWriteIsRefused) {
  const mode_t modes[] = {0444, 0555, 0400};
  for (mode_t mode : modes) {
    SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
    ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", driver));
    ASSERT_EQ(chmod((folder + "/MXDRVR.COM").c_str(), mode), 0);
    ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, answersNaming(""));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(endsWith(run.output, "[MXDRVR.COM]:\nFile MXDRVR.COM does not exist!\n"
                                     "Please re-run this program with a different driver name.\n"))
        << run.output;
    EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), driver);
    std::remove((folder + "/MXDRVR.COM").c_str());
  }
}

// A file of the kernel's own file systems is no driver, even one that may be written (the
// program's own name, /proc/self/comm): it is refused as a missing file before it is read.
TEST_F(HeldFile, FileOfTheKernelsOwnFileSystemsIsRefused) {
  for (const char* name : {"/proc/self/comm", "/sys/kernel/notes"}) {
    SCOPED_TRACE(name);
    ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, answersNaming(name));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(endsWith(run.output, std::string("[MXDRVR.COM]:\nFile ") + name +
                                         " does not exist!\n"
                                         "Please re-run this program with a different driver "
                                         "name.\n"))
        << run.output;
  }
}

// While the program waits at its last prompt, the driver is made read-only for it: chmod 444
// for an ordinary user, the file given to another user, chmod 444 or 000 for root, whom only a
// mode without write bits stops. The save then writes nothing. The ordinary user is 65534,
// run through setpriv from a copy of the program in the folder; without root only the first
// case can be made.
TEST_F(HeldFile, FileMadeReadOnlyDuringTheDialogueIsNotWritten) {
  constexpr uid_t kUser = 65534;
  const struct {
    const char* what;
    bool asUser;
    mode_t mode;
    uid_t owner;  // afterwards; kUser: unchanged
  } cases[] = {
      {"mode 444, an ordinary user", true, 0444, kUser},
      {"given to another user, an ordinary user", true, 0644, 0},
      {"mode 444, root", false, 0444, kUser},
      {"mode 000, root", false, 0000, kUser},
  };
  bool root = geteuid() == 0;
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  std::string program = folder + "/adiinstall";
  ASSERT_TRUE(writeFileBytes(program, readFileBytes(ADIINSTALL_PATH)));
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.what);
    if (!root && c.owner != kUser) return;
    std::string path = folder + "/MXDRVR.COM";
    ASSERT_TRUE(writeFileBytes(path, driver));
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    if (root) {
      ASSERT_EQ(chown(path.c_str(), kUser, kUser), 0);
    }
    LiveRun run = c.asUser && root ? startLive("/usr/bin/setpriv",
                                               {"--reuid=65534", "--regid=65534",
                                                "--clear-groups", program},
                                               folder)
                                   : startLive(program, {}, folder);
    std::string answers = answersNaming("");
    ASSERT_TRUE(sendInput(run, answers.substr(0, answers.size() - 1)));
    ASSERT_TRUE(readUntil(run, kLastPrompt)) << run.screen;
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (c.owner != kUser) {
      ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
    }
    ASSERT_TRUE(sendInput(run, "\n"));
    EXPECT_EQ(finishLive(run), 1);
    EXPECT_TRUE(endsWith(run.screen, std::string(kLastPrompt) + "\nI/O error\n")) << run.screen;
    EXPECT_EQ(readFileBytes(path), driver);
    std::remove(path.c_str());
  }();
}

// Another program's lock, taken by this test process on a descriptor of its own: a POSIX record
// lock (on the whole file, or a read lock on one byte) or an OFD lock.
TEST_F(HeldFile, RecordAndOfdLocksOfOtherProgramsAreRespected) {
  const struct {
    const char* what;
    int command;
    short type;
    off_t start;
    off_t length;  // 0: to the end of the file
  } cases[] = {
      {"a record write lock on the whole file", F_SETLK, F_WRLCK, 0, 0},
      {"a record read lock on its first byte", F_SETLK, F_RDLCK, 0, 1},
      {"an OFD write lock on the whole file", F_OFD_SETLK, F_WRLCK, 0, 0},
      {"an OFD read lock on the vector byte", F_OFD_SETLK, F_RDLCK, 0x0910, 1},
  };
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileBytes(folder + "/MXDRVR.COM", driver));
    int other = open((folder + "/MXDRVR.COM").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    struct flock lock = {};
    lock.l_type = c.type;
    lock.l_whence = SEEK_SET;
    lock.l_start = c.start;
    lock.l_len = c.length;
    ASSERT_EQ(fcntl(other, c.command, &lock), 0);
    ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, answersNaming(""));
    close(other);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        endsWith(run.output, "[MXDRVR.COM]:\nFile MXDRVR.COM is in use by another program.\n"))
        << run.output;
    EXPECT_EQ(readFileBytes(folder + "/MXDRVR.COM"), driver);
  }();
}

// The driver was found by its name in other letters; while the program waits at its last
// prompt, a file of the name as given is made. The save writes the file found at the start.
TEST_F(HeldFile, SaveGoesToTheFileFoundAtTheStart) {
  const struct {
    const char* what;
    const char* onDisk;
    const char* typed;  // "" takes MXDRVR.COM
    const char* madeMeanwhile;
  } cases[] = {
      {"the default name matched regardless of case", "mxdrvr.com", "", "MXDRVR.COM"},
      {"a typed name found upper-cased", "DRV.COM", "drv.com", "drv.com"},
      {"a typed name found with .com, upper-cased", "VGA.COM", "vga", "vga.com"},
  };
  std::vector<std::uint8_t> other = driver;
  other[0x0910] = 0x33;
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeFileBytes(folder + "/" + c.onDisk, driver));
    LiveRun run = startLive(ADIINSTALL_PATH, {}, folder);
    std::string answers = answersNaming(c.typed);
    ASSERT_TRUE(sendInput(run, answers.substr(0, answers.size() - 1)));
    ASSERT_TRUE(readUntil(run, kLastPrompt)) << run.screen;
    ASSERT_TRUE(writeFileBytes(folder + "/" + c.madeMeanwhile, other));
    ASSERT_TRUE(sendInput(run, "\n"));
    EXPECT_EQ(finishLive(run), 0);
    EXPECT_TRUE(endsWith(run.screen, kSuccessTail)) << run.screen;
    EXPECT_EQ(readFileBytes(folder + "/" + c.onDisk), edited);
    EXPECT_EQ(readFileBytes(folder + "/" + c.madeMeanwhile), other);
    std::remove((folder + "/" + c.onDisk).c_str());
    std::remove((folder + "/" + c.madeMeanwhile).c_str());
  }();
}

}  // namespace
