// Images are opened for reading only: a file without write permission is reported, a file
// without read permission is refused, a file whose reads would wait is not waited for. As root,
// permission bits do not bind, so the program is run as the unprivileged user (65534) then, from
// a copy in a directory that user can read.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tga_writer.h"
#include "tool_runner.h"

using namespace tgainfo_tests;

using namespace tools;

namespace fs = std::filesystem;

namespace {

TEST(TgaInfoReadOnly, FileWithoutWritePermissionIsReportedAndUnreadableFileIsRefused) {
  ScratchFolder scratch("/tmp");
  fs::path binary = scratch.path() / "tgainfo";
  fs::copy_file(TGAINFO_BINARY, binary);
  fs::permissions(binary, fs::perms(0755));
  writeBytes(scratch.path() / "locked.tga", encodeTgaHeader(distinctHeader(2)));
  writeBytes(scratch.path() / "hidden.tga", encodeTgaHeader(distinctHeader(2)));
  fs::permissions(scratch.path() / "locked.tga", fs::perms(0444));
  fs::permissions(scratch.path() / "hidden.tga", fs::perms(0000));

  for (bool asNobody : {false, true}) {
    SCOPED_TRACE(asNobody ? "as user 65534" : "as the test's user");
    ToolResult locked = runTool({{"LOCKED.TGA"}, "", scratch.path(), binary.string(), asNobody});
    EXPECT_EQ(locked.output, std::string("Header information for LOCKED.TGA\n") +
                                 "Image type: Uncompressed, RGB\n" + kDistinctValueLines);
    EXPECT_EQ(locked.exitCode, 0);
  }

  // Only an unprivileged user is kept from reading; root reads a file of mode 0000.
  bool privileged = geteuid() == 0;
  ToolResult hidden = runTool({{"hidden.tga"}, "", scratch.path(), binary.string(), privileged});
  EXPECT_EQ(hidden.output, "Error: cannot open file HIDDEN.TGA\n");
  EXPECT_EQ(hidden.exitCode, 1);
}

// A plain file of the kernel's own file systems is no image, and a read of it may act or wait:
// the kernel's log (/proc/kmsg) would give its unread messages to the first reader, taking them
// from the system's log reader. Such a file, reached here through a link with an image's name,
// is refused before anything is read from it, as an invalid header. The files that are harmless
// to read come first: should one of them be read, the test stops before /proc/kmsg.
TEST(TgaInfoReadOnly, PlainFileWhoseReadsWaitIsNotWaitedFor) {
  ScratchFolder scratch;
  const struct {
    const char* target;
    const char* link;
  } cases[] = {
      {"/proc/self/status", "STATUS.TGA"},
      {"/sys/kernel/notes", "NOTES.WIN"},
      {"/proc/kmsg", "KMSG.TGA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    if (!fs::exists(c.target)) continue;
    fs::create_symlink(c.target, scratch.path() / c.link);
    // A run that waits is ended after 10 seconds (exit code 124).
    ToolResult run = runTool({{"10", TGAINFO_BINARY, c.link}, "", scratch.path(), "timeout"});
    ASSERT_EQ(run.output, std::string("Error: invalid header in file ") + c.link + "\n");
    ASSERT_EQ(run.exitCode, 1);
  }
}

}  // namespace
