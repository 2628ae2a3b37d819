// Runs adiinstall, or one of its stages, in process against the test seams.
#include "harness.h"

#include <csetjmp>
#include <cstdlib>

#include "console_device.h"
#include "harness_internal.h"
#include "image/driver_file.h"
#include "program.h"

namespace harness {


using namespace adiinstall;

namespace {

std::jmp_buf* activeJump = nullptr;
int exitCodeSlot = 0;

void resetSeams() {
  terminalReset();
  filesClear();
  memoryClear();
}

}  // namespace

void leaveRun(int exitCode) {
  if (activeJump == nullptr) std::abort();  // the core ended outside a guarded run
  exitCodeSlot = exitCode;
  std::longjmp(*activeJump, 1);
}

// The core holds no objects with destructors, so jumping out of it skips nothing that matters.
int runGuarded(const std::function<void()>& body) {
  std::jmp_buf jump;
  std::jmp_buf* const outer = activeJump;
  activeJump = &jump;
  if (setjmp(jump) == 0) {
    body();
    exitCodeSlot = kStageReturned;
  }
  activeJump = outer;
  return exitCodeSlot;
}

RunResult runProgram(const RunSetup& setup) {
  resetSeams();
  fileStore(setup.fileName, setup.fileBytes, setup.fileReadOnly);
  fileFaults() = setup.faults;
  terminalScript(setup.answers);
  terminalBreakAt(setup.breakAtAccess);
  terminalBreakAfterScript(setup.breakAfterAnswers);
  terminalOutputFails(setup.outputFails);
  if (setup.placeMemory) setup.placeMemory();

  RunResult result;
  if (setup.snapshotMemory) result.memoryBefore = memorySnapshot();
  resetProgramState();
  result.exitCode = runGuarded([] { platform::consoleExit(runInstallation()); });
  result.screen = terminalScreen();
  result.finalColor = terminalColor();
  result.fileAfter = fileContents(setup.fileName);
  if (setup.snapshotMemory) result.memoryAfter = memorySnapshot();
  result.memoryWrites = memoryWrites();
  result.openFiles = openFileCount();
  result.consoleAccesses = terminalAccesses();
  return result;
}

StageResult runStage(const std::function<void()>& stage, const StageSetup& setup) {
  resetSeams();
  terminalScript(setup.answers);
  if (setup.placeMemory) setup.placeMemory();

  StageResult result;
  result.memoryBefore = memorySnapshot();
  // The state the sequence has built when the first editing stage starts.
  int prepared = runGuarded([&setup] {
    resetProgramState();
    std::size_t count = setup.fileBytes.size() < kImageSize ? setup.fileBytes.size() : kImageSize;
    for (std::size_t i = 0; i < count; ++i) driverImage.bytes[i] = setup.fileBytes[i];
    driverImage.bytesRead = static_cast<std::uint16_t>(count);
    layoutTag = readImageWord(kLayoutTagOffset);
    locateTables();
    colorCount = setup.colorCount;
  });
  result.imageBefore.assign(driverImage.bytes, driverImage.bytes + kImageSize);
  result.exitCode = prepared == kStageReturned ? runGuarded(stage) : prepared;
  result.screen = terminalScreen();
  result.imageAfter.assign(driverImage.bytes, driverImage.bytes + kImageSize);
  result.memoryAfter = memorySnapshot();
  result.memoryWrites = memoryWrites();
  return result;
}

std::map<std::size_t, int> changedBytes(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& after) {
  std::map<std::size_t, int> changes;
  std::size_t size = before.size() > after.size() ? before.size() : after.size();
  for (std::size_t i = 0; i < size; ++i) {
    int old = i < before.size() ? before[i] : -1;
    int now = i < after.size() ? after[i] : -1;
    if (old != now) changes[i] = now;
  }
  return changes;
}

}  // namespace harness
