// A scripted platform for running the tgainfo core inside a test: standard input from a text,
// standard output into a text, image files held in memory, chosen name limits, and a log of every
// file operation in the order the core made them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tga_platform.h"

namespace fake {

using tgainfo::TgaNameRules;

struct Platform {
  TgaNameRules rules;
  std::string input;
  std::size_t inputPosition = 0;
  std::string output;
  // Found as DOS finds them: by the name with a to z upper-cased, so stored upper-cased.
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::size_t largestTransfer = 0;  // a read delivers at most this many bytes; 0: no limit
  bool failReads = false;           // every read reports an error
  bool failWrites = false;          // every write of output reports a failure
  // "input" (one character asked for), "open NAME", "open NAME failed", "read N got M",
  // "read N failed", "close", "write TEXT".
  std::vector<std::string> log;
};

extern Platform platform;

// Forgets everything and takes these limits.
void reset(TgaNameRules rules);

// Long names as on the host, and the DOS file system's limits.
constexpr TgaNameRules kLongNames{4095, 4095, 4095};
constexpr TgaNameRules kDosNames{79, 65, 8};

}  // namespace fake
