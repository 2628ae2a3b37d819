// Fuzz target: the whole adiinstall sequence in process on an arbitrary driver file and keyboard
// input, with a resident copy and file faults as the input says. Besides the sanitizers it checks
// that the program ends, that the file keeps its length and every byte no stage may change, and
// that the simulated memory changed only inside the resident copy's regions.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "harness/harness.h"
#include "sequence_input.h"


namespace {

using namespace fuzzinput;

constexpr std::uint16_t kMultiModeTag = 0x4031;
constexpr std::uint16_t kSingleModeTag = 0x6160;
constexpr std::uint16_t kPointerWords[] = {6, 8, 10, 12, 20};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "whole_sequence_fuzzer: %s\n", what);
  std::abort();
}

void check(bool condition, const char* what) {
  if (!condition) fail(what);
}

// Words of the driver as the image holds them: bytes beyond the file are 0.
std::uint16_t wordOf(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  auto at = [&bytes](std::size_t i) -> unsigned { return i < bytes.size() && i < 4096 ? bytes[i] : 0; };
  return static_cast<std::uint16_t>(at(offset) | at(offset + 1) << 8);
}

std::uint16_t regionOf(const std::vector<std::uint8_t>& bytes, std::size_t pointerWord) {
  return static_cast<std::uint16_t>(wordOf(bytes, pointerWord) - 0x100);
}

// What the driver file tells about itself, worked out here independently of the core.
struct Layout {
  bool accepted = false;  // a known tag and every fixed region inside the bytes read
  bool multiMode = false;
  std::uint16_t params = 0, modes = 0, config = 0, colors = 0;
  std::set<std::uint16_t> editable;  // image offsets some stage may change
  std::set<std::uint16_t> residentRegions;  // image offsets the resident update may write
};

Layout layoutOf(const std::vector<std::uint8_t>& file) {
  Layout l;
  std::uint16_t tag = wordOf(file, 4);
  if (tag != kMultiModeTag && tag != kSingleModeTag) return l;
  l.multiMode = tag == kMultiModeTag;
  l.params = regionOf(file, 6);
  l.modes = regionOf(file, 8);
  l.config = regionOf(file, 10);
  l.colors = regionOf(file, 12);
  std::size_t read = file.size() < 4096 ? file.size() : 4096;
  auto inside = [read](std::uint16_t start, std::size_t size) { return start + size <= read; };
  std::size_t modesSize = l.multiMode ? 60 : 16;
  std::size_t colorsSize = l.multiMode ? 46 : 9;
  l.accepted = inside(l.params, 6) && inside(l.modes, modesSize) && inside(l.config, 3) &&
               inside(l.colors, colorsSize);
  if (!l.accepted) return l;
  for (int field : {0, 3, 4, 5}) l.editable.insert(static_cast<std::uint16_t>(l.params + field));
  for (int i = 0; i < 3; ++i) {
    l.editable.insert(static_cast<std::uint16_t>(l.config + i));
    l.residentRegions.insert(static_cast<std::uint16_t>(l.config + i));
  }
  if (l.multiMode) {
    for (int entry = 0; entry < 23; ++entry) {
      if (entry != 4 && entry != 5) l.editable.insert(static_cast<std::uint16_t>(l.colors + 23 + entry));
    }
    for (int field : {3, 4, 5}) l.residentRegions.insert(static_cast<std::uint16_t>(l.params + field));
    for (int i = 0; i < 46; ++i) l.residentRegions.insert(static_cast<std::uint16_t>(l.colors + i));
  } else {
    for (int i = 0; i < 16; ++i) {
      l.editable.insert(static_cast<std::uint16_t>(l.modes + i));
      l.residentRegions.insert(static_cast<std::uint16_t>(l.modes + i));
    }
    for (int i = 0; i < 9; ++i) {
      l.editable.insert(static_cast<std::uint16_t>(l.colors + i));
      l.residentRegions.insert(static_cast<std::uint16_t>(l.colors + i));
    }
  }
  return l;
}

void placeCopy(const SequenceInput& input) {
  std::uint8_t mode = input.flags & 3;
  if (mode == kNoCopy) return;
  std::vector<std::uint8_t> copy = input.file;
  if (copy.size() < 0x16) copy.resize(0x16);
  if (mode == kMismatchingCopy) {
    // Change the tag or one pointer word.
    std::size_t which = input.detail % 6;
    std::size_t offset = which == 0 ? 4 : kPointerWords[which - 1];
    copy[offset] = static_cast<std::uint8_t>(copy[offset] + 1 + input.detail / 6);
  }
  std::uint16_t busy = (input.flags & kBusyCopy) != 0 ? static_cast<std::uint16_t>(1 | input.detail << 8) : 0;
  copy[14] = static_cast<std::uint8_t>(busy & 0xFF);
  copy[15] = static_cast<std::uint8_t>(busy >> 8);
  for (int v = 0; v < 256; ++v) {
    if (mode != kCopyBehindOneVector || v == input.detail) {
      harness::setVector(static_cast<std::uint8_t>(v), input.segment);
    }
  }
  harness::placeResidentCopy(input.segment, copy);
}

// The value an address held before the run: the first write to it remembers it.
std::uint8_t before(const std::vector<harness::MemoryWrite>& writes, std::uint32_t address) {
  for (const harness::MemoryWrite& w : writes) {
    if (w.address == address) return w.previous;
  }
  return harness::memoryPeek(address);
}

std::uint16_t wordBefore(const std::vector<harness::MemoryWrite>& writes, std::uint32_t address) {
  return static_cast<std::uint16_t>(before(writes, address) |
                                    before(writes, (address + 1) & (harness::kMemorySize - 1)) << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SequenceInput input = decode(data, size);
  harness::RunSetup setup;
  setup.fileBytes = input.file;
  setup.answers = input.answers;
  setup.snapshotMemory = false;
  setup.placeMemory = [&input] { placeCopy(input); };
  setup.faults.failRead = (input.flags & kFailRead) != 0;
  setup.faults.failReopen = (input.flags & kFailReopen) != 0;
  setup.faults.failWrite = (input.flags & kFailWrite) != 0;
  if ((input.flags & kLimitWrite) != 0) setup.faults.writeBudget = input.detail * 17L;
  bool writeFault = setup.faults.failWrite || setup.faults.writeBudget >= 0;

  harness::RunResult r = harness::runProgram(setup);

  check(r.exitCode != harness::kAskedForever, "kept asking after the end of input");
  check(r.exitCode != harness::kOutputWithoutEnd, "kept writing without end");
  check(r.exitCode == 0 || r.exitCode == 1 || r.exitCode == 255, "unexpected exit code");
  check(r.finalColor == 7, "did not end in colour 7");

  // The file: same length, and no byte changed that no stage may change.
  const std::vector<std::uint8_t>& file = input.file;
  check(r.fileAfter.size() == file.size(), "file length changed");
  Layout layout = layoutOf(file);
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (r.fileAfter[i] != file[i] && layout.editable.count(static_cast<std::uint16_t>(i)) == 0) {
      fail("a byte no stage may change was changed");
    }
  }
  if (r.exitCode != 0 && !writeFault) check(r.fileAfter == file, "file changed without a save");
  if (!layout.accepted) {
    check(r.exitCode != 0, "a driver with a foreign tag or tables outside the file was accepted");
    check(r.fileAfter == file, "a refused driver was changed");
  }
  if (r.exitCode == 0) {
    check(r.screen.text.find("AutoCAD ADI driver was successfully modified!\n") != std::string::npos,
          "no success line");
  }

  // The memory: written only after a successful save, only in a copy laid out like the image,
  // only inside the regions the update copies.
  if (r.memoryWrites.empty()) {
    if (r.exitCode == 0 && layout.accepted) {
      // Nothing written: then no copy laid out like the saved file was behind the vector.
      std::uint8_t vector = r.fileAfter[layout.params];
      std::uint16_t segment = wordBefore(r.memoryWrites, 4u * vector + 2);
      std::uint32_t base = static_cast<std::uint32_t>(segment) * 16;
      bool matches = wordBefore(r.memoryWrites, (base + 0x104) & 0xFFFFF) == wordOf(file, 4);
      for (std::uint16_t p : kPointerWords) {
        matches = matches && wordBefore(r.memoryWrites, (base + 0x100 + p) & 0xFFFFF) ==
                                 wordOf(r.fileAfter, p);
      }
      check(!matches, "a resident copy laid out like the image was not updated");
    }
    return 0;
  }
  check(r.exitCode == 0, "memory written by a run that did not succeed");
  std::uint8_t vector = r.fileAfter[layout.params];
  std::uint16_t segment = wordBefore(r.memoryWrites, 4u * vector + 2);
  std::uint32_t base = static_cast<std::uint32_t>(segment) * 16;
  check(wordBefore(r.memoryWrites, (base + 0x104) & 0xFFFFF) == wordOf(file, 4),
        "memory written in a copy of another layout");
  for (std::uint16_t p : kPointerWords) {
    check(wordBefore(r.memoryWrites, (base + 0x100 + p) & 0xFFFFF) == wordOf(r.fileAfter, p),
          "memory written in a copy with other pointer words");
  }
  std::set<std::uint32_t> allowed;
  for (std::uint16_t x : layout.residentRegions) {
    allowed.insert(harness::linearAddress(segment, static_cast<std::uint16_t>(0x100 + x)));
  }
  for (const harness::MemoryWrite& w : r.memoryWrites) {
    if (allowed.count(w.address) == 0) fail("memory written outside the resident copy's regions");
  }
  return 0;
}
