// Images are opened for reading only: a file without write permission is reported, a file
// without read permission is refused, a file whose reads would wait is not waited for. As root,
// permission bits do not bind, so the program is run as the unprivileged user (65534) then, from
// a copy in a directory that user can read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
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

// A plain file whose reads wait for data that may never come (the kernel's log, /proc/kmsg, which
// only root may read): the header read does not wait, and with nothing to read the header is
// invalid. A read would take the log's unread messages from the system's log reader, so the
// case runs only when there are none.
TEST(TgaInfoReadOnly, PlainFileWhoseReadsWaitIsNotWaitedFor) {
  int log = open("/proc/kmsg", O_RDONLY | O_NONBLOCK);
  if (log < 0) GTEST_SKIP() << "/proc/kmsg cannot be read here (it needs root)";
  pollfd unread{log, POLLIN, 0};
  bool messagesWaiting = poll(&unread, 1, 0) == 1;
  close(log);
  if (messagesWaiting) GTEST_SKIP() << "the kernel log has unread messages";
  ScratchFolder scratch;
  fs::create_symlink("/proc/kmsg", scratch.path() / "KMSG.TGA");
  // A run that waits is ended after 10 seconds (exit code 124).
  ToolResult run = runTool({{"10", TGAINFO_BINARY, "KMSG.TGA"}, "", scratch.path(), "timeout"});
  EXPECT_EQ(run.output, "Error: invalid header in file KMSG.TGA\n");
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
