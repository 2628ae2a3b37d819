// What a name leads to, for both programs: a FIFO is refused without being opened, and a link
// that another user put in a folder everyone may write (sticky, like /tmp) is not followed, in
// the name as written, upper-cased or matched regardless of case.
#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver_builder.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "transcript_cases.h"
#include "tga_writer.h"

using namespace tools;
using namespace test_support;
using namespace transcripts;

namespace {

constexpr uid_t kOtherUser = 65534;

// A process waiting to open the FIFO at its other end; it reports on its pipe once it is
// through, that is once something has opened the FIFO the other way.
struct FifoPeer {
  pid_t pid;
  int through;  // readable once the peer's open returned
};

FifoPeer waitAtFifo(const std::string& path, int flags) {
  int report[2];
  if (pipe(report) != 0) return {-1, -1};
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    close(report[0]);
    if (open(path.c_str(), flags) >= 0) (void)!write(report[1], "x", 1);
    _exit(0);
  }
  close(report[1]);
  return {pid, report[0]};
}

bool peerThrough(const FifoPeer& peer) {
  pollfd waitFor{peer.through, POLLIN, 0};
  return poll(&waitFor, 1, 300) == 1;
}

void releasePeer(const FifoPeer& peer, const std::string& path, int flags) {
  int handle = open(path.c_str(), flags | O_NONBLOCK);
  if (handle < 0) kill(peer.pid, SIGKILL);
  waitpid(peer.pid, nullptr, 0);
  if (handle >= 0) close(handle);
  close(peer.through);
}

TEST(PlantedNames, AFifoIsRefusedWithoutBeingOpened) {
  const struct {
    const char* what;
    const char* program;
    std::vector<std::string> arguments;
    const char* fifo;
    int peerFlags;  // how the other end waits
    std::string input;
    std::string outputEnd;
    int exitCode;
  } cases[] = {
      {"adiinstall, a reader waiting", ADIINSTALL_PATH, {}, "MXDRVR.COM", O_RDONLY, "\n",
       "File MXDRVR.COM does not exist!\nPlease re-run this program with a different driver "
       "name.\n",
       1},
      {"tgainfo, a writer waiting", TGAINFO_PATH, {"pic.tga"}, "PIC.TGA", O_WRONLY, "",
       "Error: cannot open file PIC.TGA\n", 1},
  };
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string folder = scratch.text();
    std::string fifo = folder + "/" + c.fifo;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FifoPeer peer = waitAtFifo(fifo, c.peerFlags);
    ASSERT_GT(peer.pid, 0);
    ProgramRun run = runProgram(c.program, c.arguments, folder, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode);
    ASSERT_GE(run.output.size(), c.outputEnd.size());
    EXPECT_EQ(run.output.substr(run.output.size() - c.outputEnd.size()), c.outputEnd);
    EXPECT_FALSE(peerThrough(peer)) << "the program opened the FIFO";
    releasePeer(peer, fifo, c.peerFlags == O_RDONLY ? O_WRONLY : O_RDONLY);
  }();
}

// A folder every user may write, with its sticky bit, holding the user's own files, another
// user's file and links to it.
class SharedFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "links of another user can only be made as root";
    folder = scratch.text() + "/shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // mode: the folder's; owner: the folder's and the link's.
  void share(mode_t mode, uid_t folderOwner) {
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    ASSERT_EQ(chown(folder.c_str(), folderOwner, folderOwner), 0);
  }
  void plantLink(const std::string& name, const std::string& target, uid_t owner) {
    std::string path = folder + "/" + name;
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    ASSERT_EQ(lchown(path.c_str(), owner, owner), 0);
  }
  void file(const std::string& name, const std::vector<std::uint8_t>& bytes, uid_t owner) {
    ASSERT_TRUE(writeFileBytes(folder + "/" + name, bytes));
    ASSERT_EQ(chown((folder + "/" + name).c_str(), owner, owner), 0);
  }
  ScratchFolder scratch;
  std::string folder;
};

TEST_F(SharedFolder, AdiinstallFollowsOnlyLinksOfTheUserOrTheFolderOwner) {
  const std::vector<std::uint8_t> driver = buildDriver(sampleMultiModeDriver());
  std::vector<std::uint8_t> edited = driver;
  edited[0x0910] = 0x61;
  const struct {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link, sticky shared folder", 01777, 0, kOtherUser, false},
      {"the folder owner's link", 01777, kOtherUser, kOtherUser, true},
      {"the user's own link", 01777, kOtherUser, 0, true},
      {"another user's link, folder without the sticky bit", 0777, 0, kOtherUser, true},
  };
  for (const auto& c : cases) [&] {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    share(c.folderMode, c.folderOwner);
    file("drv.com", driver, 0);
    file("victim.com", driver, kOtherUser);
    // The user types drv, meaning drv.com; DRV is the upper-cased name tried before drv.com.
    plantLink("DRV", "victim.com", c.linkOwner);
    ProgramRun run = runProgram(ADIINSTALL_PATH, {}, folder, answersNaming("drv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readFileBytes(folder + "/victim.com") == edited, c.followed) << "the link's target";
    EXPECT_EQ(readFileBytes(folder + "/drv.com") == edited, !c.followed) << "drv.com";
    EXPECT_TRUE(readFileBytes(folder + "/victim.com") == (c.followed ? edited : driver));
    EXPECT_TRUE(readFileBytes(folder + "/drv.com") == (c.followed ? driver : edited));
  }();
}

TEST_F(SharedFolder, TgainfoFollowsNoOtherUsersLinkInAnyPartOfTheName) {
  share(01777, 0);
  const std::vector<std::uint8_t> own = encodeTgaHeader(distinctHeader(2));
  const std::vector<std::uint8_t> others = encodeTgaHeader(distinctHeader(3));
  file("pic.tga", own, 0);
  ASSERT_EQ(mkdir((folder + "/other").c_str(), 0755), 0);
  ASSERT_TRUE(writeFileBytes(folder + "/other/pic.tga", others));
  ASSERT_TRUE(writeFileBytes(folder + "/other/SUNSET.TGA", others));
  ASSERT_TRUE(writeFileBytes(folder + "/other.tga", others));
  plantLink("PIC.TGA", "other.tga", kOtherUser);   // the upper-cased try of pic.TGA
  plantLink("Pic.tga", "other.tga", kOtherUser);   // first in byte order among the matches
  plantLink("LINKED", "other", kOtherUser);        // a folder part
  plantLink("SUNSET.TGA", "other.tga", kOtherUser);  // the name exactly as given
  const std::string rgb = "Image type: Uncompressed, RGB\n";
  const struct {
    const char* argument;
    std::string output;
  } cases[] = {
      {"pic", "Header information for PIC.TGA\n" + rgb + kDistinctValueLines},
      {"LINKED/SUNSET.TGA", "Error: cannot open file LINKED/SUNSET.TGA\n"},
      {"SUNSET.TGA", "Error: cannot open file SUNSET.TGA\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    ProgramRun run = runProgram(TGAINFO_PATH, {c.argument}, folder, "");
    EXPECT_EQ(run.output, c.output);
  }
}

}  // namespace
